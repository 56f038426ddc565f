// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace Tobrin::Pelmora::RC::Views {

// Makes assistive technology read an item as it looks and lets it work the item as a tap would (Qt Quick 6.4 leaves
// these out): a disabled item reads disabled; the role set in QML wins over the control's own (a choice reads as a
// radio button, a title as a heading); an item inside a part of the window marked `coveredByModal` (what a shown
// popup covers) reads as not showing; the press and toggle actions of a button click it. Call it once the window's
// module is loaded, so that it is asked before Qt Quick's own factory.
void InstallAccessibleState();

}  // namespace Tobrin::Pelmora::RC::Views

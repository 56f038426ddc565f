// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace Tobrin::Pelmora::RC::Views {

// Makes assistive technology read a disabled item as disabled, as it looks (Qt Quick 6.4 leaves the state out). Call
// it once the window's module is loaded, so that it is asked before Qt Quick's own factory.
void InstallAccessibleState();

}  // namespace Tobrin::Pelmora::RC::Views

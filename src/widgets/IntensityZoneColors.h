// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>

namespace Tobrin::Pelmora::RC::IntensityZoneColors {

// The colour of an intensity zone, index 0 upwards; a zone outside the table is magenta.
QColor GetColor(int zone);
int Count();

}  // namespace Tobrin::Pelmora::RC::IntensityZoneColors

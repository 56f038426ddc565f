// SPDX-License-Identifier: Apache-2.0
#include "widgets/IntensityZoneColors.h"

#include <array>

namespace Tobrin::Pelmora::RC::IntensityZoneColors {

namespace {
// Maps a zone index to a colour through a fixed table whose order defines the index. GetColor and
// Count both take their limit from the table's size, so they cannot disagree.
const std::array<QColor, 7> Zones{QColor(0x8A, 0x9B, 0xA8), QColor(0x00, 0x71, 0xBC), QColor(0x39, 0xB5, 0x4A),
                                  QColor(0xF7, 0xC6, 0x00), QColor(0xF7, 0x93, 0x1E), QColor(0xED, 0x1C, 0x24),
                                  QColor(0x93, 0x27, 0x8F)};
}

QColor GetColor(int zone)
{
    // The sign test has to come before the cast, which would turn -1 into a huge index.
    return zone >= 0 && zone < int(Zones.size()) ? Zones[std::size_t(zone)] : QColor(Qt::magenta);
}

int Count()
{
    return int(Zones.size());
}

}  // namespace Tobrin::Pelmora::RC::IntensityZoneColors

// SPDX-License-Identifier: Apache-2.0
#include "mirror/IntensityChartSubinterval.h"

#include "widgets/IntensityZoneColors.h"

#include <algorithm>
#include <cmath>

namespace Tobrin::Pelmora::RC {

// Maps intensity values to zones and cuts a ramp into pieces that can be drawn in one colour each.
// Split finds the zones of both ends through ZoneOf, and Piece turns each resulting part into
// heights and a colour. The boundaries are expected in ascending order, because ZoneOf stops at
// the first match.
IntensityZoneScale::IntensityZoneScale(const QList<Web::Models::IntensityZone> &zones)
{
    _boundaries.reserve(zones.size() + 1);
    _boundaries.append(0);
    for (const auto &z : zones)
        _boundaries.append(z.Value);
}

int IntensityZoneScale::ZoneOf(double v) const
{
    const int z = ZoneCount();
    for (int k = 1; k <= z; ++k)
        if (v <= _boundaries[k])
            return k - 1;
    // Without zones this gives 0, so callers test IsEmpty before indexing.
    return std::max(0, z - 1);
}

double IntensityZoneScale::Height(double v, int zone) const
{
    if (IsEmpty())
        return 0;
    const double low = _boundaries[zone];
    const double range = _boundaries[zone + 1] - low;
    // With boundaries 0, 100, 200, 300, the value 150 in zone 1 gives (1 + 0.5) / 3 = 0.5. A zone
    // without range counts as full, which avoids dividing by zero.
    const double within = range > 0 ? (v - low) / range : 1.0;
    return std::clamp((zone + within) * ZoneHeight(), 0.0, 1.0);
}

QList<IntensityZoneScale::Part> IntensityZoneScale::Split(double from, double to, double width) const
{
    QList<Part> parts;
    if (IsEmpty())
        return parts;
    const QList<double> &B = _boundaries;
    const int zf = ZoneOf(from);
    const int zt = ZoneOf(to);
    // Not zero in the branches that divide by it, since equal values share a zone.
    const double d = to - from;
    if (zf == zt) {
        parts.append({from, to, width, zf});
    } else if (zf < zt) {
        // With boundaries 0, 100, 200, 300, a ramp from 50 to 250 over width 80 gives widths 20,
        // 40 and 20.
        parts.append({from, B[zf + 1], (B[zf + 1] - from) / d * width, zf});
        for (int z = zf + 1; z <= zt - 1; ++z)
            parts.append({B[z], B[z + 1], (B[z + 1] - B[z]) / d * width, z});
        parts.append({B[zt], to, (to - B[zt]) / d * width, zt});
    } else {
        parts.append({from, B[zf], (B[zf] - from) / d * width, zf});
        for (int z = zf - 1; z >= zt + 1; --z)
            parts.append({B[z + 1], B[z], (B[z] - B[z + 1]) / d * width, z});
        parts.append({B[zt + 1], to, std::abs((B[zt + 1] - to) / d * width), zt});
    }
    return parts;
}

IntensityChartSubinterval IntensityZoneScale::Piece(const Part &part, double widthScale) const
{
    IntensityChartSubinterval piece;
    piece.SetWidth(std::abs(widthScale * part.width));
    piece.SetFrom(Height(part.from, part.zone));
    piece.SetTo(Height(part.to, part.zone));
    piece.SetColor(IntensityZoneColors::GetColor(part.zone));
    return piece;
}

}  // namespace Tobrin::Pelmora::RC

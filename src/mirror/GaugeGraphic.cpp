// SPDX-License-Identifier: Apache-2.0
#include "mirror/GaugeGraphic.h"

#include "widgets/IntensityZoneColors.h"

#include <algorithm>

namespace Tobrin::Pelmora::RC {

// Turns intensity zone bounds and a current value into what two gauges show: a dial with coloured
// sectors and a needle, and a bar with a fill and a colour. InitializeGaugeGraphics takes the
// bounds first, and UpdateGaugeGraphics then places each value, doing nothing without usable
// zones. Neighbouring bounds form a zone, whose index picks the colour. GaugeGraphic's own
// versions of both are empty.
void GaugeGraphic::UpdateGaugeGraphics(float) {}

void GaugeGraphic::InitializeGaugeGraphics(const QList<int> &) {}

bool GaugeGraphic::UsableZones(const QList<int> &zones)
{
    // One zone needs two bounds, and the last bound is used as a divisor, so it has to be above 0.
    return zones.size() >= 2 && zones.constLast() > 0;
}

// ---- Dial

void GaugeArrow::InitializeGaugeGraphics(const QList<int> &intensityZones)
{
    zones = intensityZones;
    maxIntensity = zones.isEmpty() ? 0.0f : float(zones.constLast());
    _sectors.clear();
    ++_build;
    // No zone has index -1, so the next value that falls in a zone is signalled even if needle and
    // colour stay the same.
    _selected = -1;
    _scaled = UsableZones(zones);
    if (_scaled) {
        // Each sector is a share of the circle, a start angle and a colour. Bounds 0, 100, 200
        // give share 0.5 at -180, then 0.5 at 0; the reversal puts the lowest zone first.
        for (qsizetype i = zones.size() - 2; i >= 0; --i)
            _sectors.append({double(zones[i + 1] - zones[i]) / maxIntensity, -360.0 * zones[i] / maxIntensity,
                             IntensityZoneColors::GetColor(int(i))});
        std::reverse(_sectors.begin(), _sectors.end());
    }
    Q_EMIT changed();
}

void GaugeArrow::UpdateGaugeGraphics(float value)
{
    if (!UsableZones(zones))
        return;
    value = std::clamp(value, float(zones.constFirst()), float(zones.constLast()));
    int selected = -1;
    for (qsizetype i = 0; i + 1 < zones.size(); ++i) {
        // The first match wins, so a value on a bound belongs to the lower zone: with 0, 100, 200
        // a value of 100 selects zone 0.
        if (value >= 0 && value <= zones[i + 1] && value <= maxIntensity) {
            selected = int(i);
            break;
        }
    }
    if (selected < 0) {
        // A negative value selects nothing and leaves the needle and centre as they are.
        if (_selected != -1) {
            _selected = -1;
            Q_EMIT changed();
        }
        return;
    }
    const double needle = -360.0 * value / maxIntensity;
    const QColor center = IntensityZoneColors::GetColor(selected);
    if (selected == _selected && needle == _needle && center == _center)
        return;
    // Compared before _center is overwritten, so that centerColorChanged is sent only for a new
    // colour.
    const bool recolored = center != _center;
    _selected = selected;
    _needle = needle;
    _center = center;
    Q_EMIT changed();
    if (recolored)
        Q_EMIT centerColorChanged();
}

// ---- Bar

void SimpleGaugeGraphic::InitializeGaugeGraphics(const QList<int> &intensityZones)
{
    zones = intensityZones;
    maxIntensity = zones.isEmpty() ? 0.0f : float(zones.constLast());
    _scaled = UsableZones(zones);
    Q_EMIT changed();
}

void SimpleGaugeGraphic::UpdateGaugeGraphics(float value)
{
    if (!UsableZones(zones))
        return;
    for (qsizetype i = 0; i + 1 < zones.size(); ++i) {
        // The value is not clamped here as it is for the dial: one below 0 or above the last bound
        // matches no zone and leaves the bar as it was.
        if (value >= 0 && value <= zones[i + 1] && value <= maxIntensity) {
            const double fill = value / maxIntensity * _maxStatusBarFillAmout;
            const QColor color = IntensityZoneColors::GetColor(int(i));
            if (fill != _fill || color != _color) {
                _fill = fill;
                _color = color;
                Q_EMIT changed();
            }
            return;
        }
    }
}

}  // namespace Tobrin::Pelmora::RC

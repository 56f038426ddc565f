// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "web/models/ClassStateRecords.h"

#include <QColor>
#include <QList>

namespace Tobrin::Pelmora::RC {

// One piece of a profile chart: a quadrilateral over its width whose bottom is the chart's bottom and whose top runs
// from the height fraction `from` at the left to `to` at the right, in one zone's colour.
struct IntensityChartSubinterval {
    double width = 0;
    double from = 0;
    double to = 0;
    QColor color;

    void SetWidth(double w) { width = w; }
    void SetFrom(double f) { from = f; }
    void SetTo(double t) { to = t; }
    void SetColor(const QColor &c) { color = c; }

    friend bool operator==(const IntensityChartSubinterval &, const IntensityChartSubinterval &) = default;
};

// The zones of a profile chart: the boundaries B (0, then each zone's upper value) and the rule that splits a ramp
// into pieces that each lie within one zone. Every zone has the same share of the chart's height.
class IntensityZoneScale {
  public:
    struct Part {
        double from = 0;
        double to = 0;
        double width = 0;  // signed as computed; drawn as its absolute value
        int zone = 0;
    };

    IntensityZoneScale() = default;
    explicit IntensityZoneScale(const QList<Web::Models::IntensityZone> &zones);

    int ZoneCount() const { return int(_boundaries.size()) - 1; }
    bool IsEmpty() const { return ZoneCount() <= 0; }
    const QList<double> &Boundaries() const { return _boundaries; }
    double ZoneHeight() const { return IsEmpty() ? 0.0 : 1.0 / ZoneCount(); }
    // The smallest k in 1..Z with v <= B[k], minus 1; above the top boundary the top zone.
    int ZoneOf(double v) const;
    // The height fraction of v drawn in zone z, held within 0 and 1.
    double Height(double v, int zone) const;
    // The ramp from..to over width split at the zone boundaries, in drawing order; nothing without zones.
    QList<Part> Split(double from, double to, double width) const;
    // A piece of the ramp part, coloured with its zone.
    IntensityChartSubinterval Piece(const Part &part, double widthScale) const;

  private:
    QList<double> _boundaries;
};

}  // namespace Tobrin::Pelmora::RC

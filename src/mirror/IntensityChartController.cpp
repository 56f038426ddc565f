// SPDX-License-Identifier: Apache-2.0
#include "mirror/IntensityChartController.h"

#include <algorithm>
#include <cmath>

namespace Tobrin::Pelmora::RC {

// Turns a workout profile into coloured chart pieces and keeps the progress fraction beside them.
// CreateChart takes the current width and appends to the piece list, so ClearChart has to come
// first on a rebuild. A later width change only signals; the pieces keep the built width.
void IntensityChartController::SetWidth(double width)
{
    if (width == _width)
        return;
    _width = width;
    Q_EMIT widthChanged();
}

void IntensityChartController::CreateChart(const QList<Interval> &intervals, const QList<IntensityZone> &zones,
                                           int totalDuration)
{
    _scale = IntensityZoneScale(zones);
    _routeDuration = totalDuration;
    _builtWidth = _width;
    if (totalDuration > 0 && !_scale.IsEmpty()) {
        for (const Interval &interval : intervals)
            for (const auto &sub : interval.SubIntervals) {
                // 60 of a total of 600 at a built width of 500 gives 50.
                const double w = double(sub.Duration) / totalDuration * _builtWidth;
                for (const auto &part : _scale.Split(sub.From, sub.To, w))
                    _chartPieces.append(_scale.Piece(part, 1.0));
            }
    }
    Q_EMIT piecesChanged();
}

void IntensityChartController::ClearChart()
{
    _chartPieces.clear();
    Q_EMIT piecesChanged();
}

void IntensityChartController::UpdateProgressBar(double progress)
{
    // NaN never equals itself, so it would pass the next test and signal on each call.
    if (!std::isfinite(progress))
        progress = 0;
    if (progress == _progress)
        return;
    _progress = progress;
    Q_EMIT progressChanged();
}

}  // namespace Tobrin::Pelmora::RC

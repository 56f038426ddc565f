// SPDX-License-Identifier: Apache-2.0
#include "mirror/ZoomedIntensityChartController.h"

#include "widgets/TimeConvert.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace Tobrin::Pelmora::RC {

void ZoomedIntensityZoneStart::Initialize(const QString &number, const QString &name, const QString &range,
                                          const QString &duration)
{
    zoneNumber = number;
    zoneName = name;
    zoneRange = range;
    zoneDuration = duration;
}

// Does not rescale a chart that is already built: CreateChart copies the width into _rectWidth,
// and scrolling uses that copy until the next build.
void ZoomedIntensityChartController::SetWidth(double width)
{
    if (width == _width)
        return;
    _width = width;
    Q_EMIT widthChanged();
}

QVariantList ZoomedIntensityChartController::linesForView() const
{
    QVariantList out;
    out.reserve(_lines.size());
    for (const auto &line : _lines)
        out.append(QVariant::fromValue(line));
    return out;
}

// Appends to the existing pieces and lines, and new markers continue from the last one's end, so
// call ClearChart before building again.
void ZoomedIntensityChartController::CreateChart(const QList<Interval> &intervals, const QList<IntensityZone> &zones,
                                                 int totalDuration)
{
    _rectWidth = _width;
    // At 5 units a second in a view 1000 wide, a 120-second profile needs only 600 units and is
    // stretched to about 8.33 a second; one of 300 seconds needs 1500 and keeps 5. The zero test
    // also protects the division below.
    _stretched = totalDuration != 0 && zoomFactor * totalDuration < _rectWidth;
    _usableZoomFactor = _stretched ? float(_rectWidth / totalDuration) : zoomFactor;
    _scale = IntensityZoneScale(zones);
    _routeDuration = totalDuration;
    _chartX = 0;
    int n = 1;
    for (const Interval &interval : intervals) {
        for (qsizetype i = 0; i < interval.SubIntervals.size(); ++i) {
            const auto &sub = interval.SubIntervals.at(i);
            AddStartLine(n, sub.Duration, sub, i > 0);
        }
        for (const auto &sub : interval.SubIntervals)
            for (const auto &part : _scale.Split(sub.From, sub.To, sub.Duration))
                _chartPieces.append(_scale.Piece(part, _usableZoomFactor));
        ++n;
    }
    Q_EMIT piecesChanged();
    Q_EMIT progressChanged();
}

// The interval parameter is a single sub-interval, so the range and length in the label describe
// the first sub-interval, not the whole interval.
void ZoomedIntensityChartController::AddStartLine(int number, int width, const Web::Models::SubInterval &interval,
                                                  bool isSubInterval)
{
    ZoomedIntensityZoneStart line;
    // Sub-intervals shorter than 20 seconds get no label, though a first one still shows its
    // number.
    line.ShowLabel(!isSubInterval && interval.Duration >= 20);
    line.ShowNumber(!isSubInterval);
    // The very first marker has no line, as it stands at the chart's left edge.
    line.ShowLine(isSubInterval || number > 1);
    line.Initialize(QString::number(number), QStringLiteral("Interval ") + QString::number(number),
                    QString::number(interval.From) + u'-' + QString::number(interval.To) + u'%',
                    TimeConvert::SecondsToMinutes(interval.Duration));
    line.width = _usableZoomFactor * width;
    // Each marker starts where the previous one ends: lengths 60 and 30 at 5 units a second start
    // at 0 and 300.
    line.start = _lines.isEmpty() ? 0.0 : _lines.constLast().start + _lines.constLast().width;
    _lines.append(line);
}

void ZoomedIntensityChartController::ClearChart()
{
    _chartPieces.clear();
    _lines.clear();
    Q_EMIT piecesChanged();
}

void ZoomedIntensityChartController::UpdateProgressBar(int time)
{
    double progress = 0;
    double shift = 0;
    if (_routeDuration > 0) {
        progress = 1.0 - double(time) / _routeDuration;
        // A stretched profile fills the view exactly and never scrolls.
        const double range = _stretched ? 0.0 : std::max(0.0, double(_usableZoomFactor) * _routeDuration - _rectWidth);
        // With 5 units a second, 300 seconds, a view of 1000 and offset -200, the range is 500.
        // With 300 seconds left the shift is held at 0, with 240 left it is 100, and with 100 left
        // the computed 800 is held at 500, so the view never runs past either end.
        shift = std::clamp(double(_usableZoomFactor) * (_routeDuration - time) + offset, 0.0, range);
    }
    if (progress == _progress && -shift == _chartX)
        return;
    _progress = progress;
    _chartX = -shift;
    Q_EMIT progressChanged();
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "mirror/IntensityChartSubinterval.h"
#include "platform/SceneNode.h"

#include <QString>

namespace Tobrin::Pelmora::RC {

// The start marker of one sub-interval on the zoomed chart: the interval's number, and its name, range and length on
// the first sub-interval of an interval; a vertical start line on every other.
struct ZoomedIntensityZoneStart {
    Q_GADGET
    Q_PROPERTY(QString zoneNumber MEMBER zoneNumber)
    Q_PROPERTY(QString zoneName MEMBER zoneName)
    Q_PROPERTY(QString zoneRange MEMBER zoneRange)
    Q_PROPERTY(QString zoneDuration MEMBER zoneDuration)
    Q_PROPERTY(bool labelVisible MEMBER labelVisible)
    Q_PROPERTY(bool numberVisible MEMBER numberVisible)
    Q_PROPERTY(bool lineVisible MEMBER lineVisible)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double start MEMBER start)
  public:
    QString zoneNumber;
    QString zoneName;
    QString zoneRange;
    QString zoneDuration;
    bool labelVisible = false;
    bool numberVisible = false;
    bool lineVisible = false;
    double width = 0;
    double start = 0;  // where it stands on the chart

    void ShowLabel(bool show) { labelVisible = show; }
    void ShowNumber(bool show) { numberVisible = show; }
    void ShowLine(bool show) { lineVisible = show; }
    void Initialize(const QString &number, const QString &name, const QString &range, const QString &duration);

    friend bool operator==(const ZoomedIntensityZoneStart &, const ZoomedIntensityZoneStart &) = default;
};

// The profile stretched in time: each second a fixed width, scrolled so that the current moment stays at a fixed
// place in the view, with a start marker per sub-interval.
class ZoomedIntensityChartController : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE SetWidth NOTIFY widthChanged)
    Q_PROPERTY(double chartX READ chartX NOTIFY progressChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(double chartWidth READ chartWidth NOTIFY piecesChanged)
    Q_PROPERTY(QVariantList lines READ linesForView NOTIFY piecesChanged)
    Q_PROPERTY(float offset MEMBER offset NOTIFY offsetChanged)
  public:
    using Interval = Web::Models::Interval;
    using IntensityZone = Web::Models::IntensityZone;

    using SceneNode::SceneNode;

    float zoomFactor = 5;
    // The current moment stands -offset units from the left edge of the view while the chart scrolls.
    float offset = -200;

    void CreateChart(const QList<Interval> &intervals, const QList<IntensityZone> &zones, int totalDuration);
    void ClearChart();
    // time: seconds left in the profile.
    void UpdateProgressBar(int time);

    const QList<IntensityChartSubinterval> &Pieces() const { return _chartPieces; }
    const QList<ZoomedIntensityZoneStart> &Lines() const { return _lines; }
    QVariantList linesForView() const;
    float UsableZoomFactor() const { return _usableZoomFactor; }
    double width() const { return _width; }
    void SetWidth(double width);
    // The chart's place in its view: the negated scroll shift.
    double chartX() const { return _chartX; }
    double progress() const { return _progress; }
    // The whole chart's width in the view's units.
    double chartWidth() const { return _usableZoomFactor * _routeDuration; }

  Q_SIGNALS:
    void offsetChanged();
    void widthChanged();
    void progressChanged();
    void piecesChanged();

  private:
    void AddStartLine(int number, int width, const Web::Models::SubInterval &interval, bool isSubInterval);

    QList<IntensityChartSubinterval> _chartPieces;
    QList<ZoomedIntensityZoneStart> _lines;
    IntensityZoneScale _scale;
    float _usableZoomFactor = 5;
    bool _stretched = false;
    int _routeDuration = 0;
    double _width = 0;
    double _rectWidth = 0;
    double _chartX = 0;
    double _progress = 0;
};

}  // namespace Tobrin::Pelmora::RC

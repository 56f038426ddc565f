// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "mirror/IntensityChartSubinterval.h"
#include "platform/SceneNode.h"

namespace Tobrin::Pelmora::RC {

// The whole profile as a chart: time across, every zone a band of equal height, and the elapsed part covered by the
// progress overlay. Built once per initialization; per poll only the progress changes.
class IntensityChartController : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(double width READ width WRITE SetWidth NOTIFY widthChanged)
    Q_PROPERTY(double builtWidth READ builtWidth NOTIFY piecesChanged)
    Q_PROPERTY(int pieceCount READ pieceCount NOTIFY piecesChanged)
  public:
    using Interval = Web::Models::Interval;
    using IntensityZone = Web::Models::IntensityZone;

    using SceneNode::SceneNode;

    void CreateChart(const QList<Interval> &intervals, const QList<IntensityZone> &zones, int totalDuration);
    void ClearChart();
    // The overlay covers the chart from its left edge to this fraction of its width.
    void UpdateProgressBar(double progress);

    const QList<IntensityChartSubinterval> &Pieces() const { return _chartPieces; }
    int pieceCount() const { return int(_chartPieces.size()); }
    double progress() const { return _progress; }
    // The view's width; pieces are measured in it at the time of the build (builtWidth).
    double width() const { return _width; }
    void SetWidth(double width);
    double builtWidth() const { return _builtWidth; }

  Q_SIGNALS:
    void progressChanged();
    void widthChanged();
    void piecesChanged();

  private:
    QList<IntensityChartSubinterval> _chartPieces;
    int _routeDuration = 0;
    IntensityZoneScale _scale;
    double _progress = 0;
    double _width = 0;
    double _builtWidth = 0;
};

}  // namespace Tobrin::Pelmora::RC

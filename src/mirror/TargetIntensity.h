// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "web/models/ClassStateRecords.h"

#include <QColor>

#include <functional>
#include <optional>

namespace Tobrin::Pelmora::RC {

// Where a profile stands after a number of seconds: the sub-interval that runs then and its start.
struct ProfilePosition {
    const Web::Models::SubInterval *sub = nullptr;
    int start = 0;
};

// The current target intensity of the profile, as a whole percentage on its zone's colour.
class TargetIntensity : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString targetText READ targetText NOTIFY changed)
    Q_PROPERTY(QColor colorBackground READ colorBackground NOTIFY changed)
  public:
    using Interval = Web::Models::Interval;
    using SceneNode::SceneNode;

    // The colour of a target percentage (the second screen's zone colour; set in the scene).
    std::function<QColor(int)> targetColor;

    void InitializeTarget(int totalDuration, const QList<Interval> &intervals);
    void UpdateTarget(int durationLeft);

    // The first sub-interval (of positive length) with currentTime < start + Duration, when there is one.
    static std::optional<ProfilePosition> Running(const QList<Interval> &intervals, int currentTime);

    QString targetText() const { return _targetText; }
    QColor colorBackground() const { return _color; }
    double Target() const { return _target; }

  Q_SIGNALS:
    void changed();

  private:
    int _totalDuration = 0;
    int _currentTime = 0;
    QList<Interval> _intervals;
    double _target = 0;
    QString _targetText;
    QColor _color;
};

// The progress within the running sub-interval.
class SubintervalProgressBar : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(double fill READ fill NOTIFY changed)
  public:
    using Interval = Web::Models::Interval;
    using SceneNode::SceneNode;

    void InitializeProgressBar(int totalDuration, const QList<Interval> &intervals);
    // time: seconds left in the profile.
    void UpdateProgressBar(int time);

    double fill() const { return _fill; }

  Q_SIGNALS:
    void changed();

  private:
    int _currentTime = 0;
    int _totalDuration = 0;
    QList<Interval> _intervals;
    double _fill = 0;
};

}  // namespace Tobrin::Pelmora::RC

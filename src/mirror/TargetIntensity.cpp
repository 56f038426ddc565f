// SPDX-License-Identifier: Apache-2.0
#include "mirror/TargetIntensity.h"

#include <algorithm>
#include <cmath>

namespace Tobrin::Pelmora::RC {

// Treats the sub-intervals of all intervals as one timeline. With lengths 60 and 30, second 59
// gives the first with start 0, second 60 the second with start 60, and second 90 nothing. The
// result points into the given list, which must outlive it.
std::optional<ProfilePosition> TargetIntensity::Running(const QList<Interval> &intervals, int currentTime)
{
    int s = 0;
    for (const Interval &interval : intervals)
        for (const auto &sub : interval.SubIntervals) {
            if (sub.Duration > 0 && currentTime < s + sub.Duration)
                return ProfilePosition{&sub, s};
            // A negative length counts as zero, so starts never move backwards.
            s += std::max(0, sub.Duration);
        }
    return std::nullopt;
}

void TargetIntensity::InitializeTarget(int totalDuration, const QList<Interval> &intervals)
{
    _totalDuration = totalDuration;
    _intervals = intervals;
    // One second less than the total puts _currentTime at 1.
    UpdateTarget(totalDuration - 1);
}

void TargetIntensity::UpdateTarget(int durationLeft)
{
    _currentTime = _totalDuration - durationLeft;
    const auto at = Running(_intervals, _currentTime);
    // Past the end of the profile the last target, text and colour stay.
    if (!at)
        return;
    // From 50 to 100 over 60 seconds, 15 seconds in: f is 0.25 and the target 62.5. The text
    // rounds half to even and shows 62%, while the colour is asked for 63.
    const double f = std::clamp(double(_currentTime - at->start) / at->sub->Duration, 0.0, 1.0);
    _target = at->sub->From + (at->sub->To - at->sub->From) * f;
    // Adding 0.0 turns a negative zero into plain zero, which keeps "-0%" off the screen.
    const QString text = QString::number(std::nearbyint(_target) + 0.0, 'f', 0) + u'%';
    const QColor color = targetColor ? targetColor(int(std::ceil(_target))) : QColor();
    if (text == _targetText && color == _color)
        return;
    _targetText = text;
    _color = color;
    Q_EMIT changed();
}

void SubintervalProgressBar::InitializeProgressBar(int totalDuration, const QList<Interval> &intervals)
{
    _totalDuration = totalDuration;
    _intervals = intervals;
}

// Here a boundary belongs to the sub-interval that ends: with lengths 60 and 30, second 60 gives a
// fill of 1.0 on the first, while Running already returns the second. Past the end the fill stays
// as it was.
void SubintervalProgressBar::UpdateProgressBar(int time)
{
    _currentTime = _totalDuration - time;
    int s = 0;
    for (const Interval &interval : _intervals)
        for (const auto &sub : interval.SubIntervals) {
            // A sub-interval of no length is never the running one.
            if (sub.Duration > 0 && s + sub.Duration >= _currentTime) {
                const double fill = std::clamp(double(_currentTime - s) / sub.Duration, 0.0, 1.0);
                if (fill != _fill) {
                    _fill = fill;
                    Q_EMIT changed();
                }
                return;
            }
            s += std::max(0, sub.Duration);
        }
}

}  // namespace Tobrin::Pelmora::RC

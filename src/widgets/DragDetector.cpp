// SPDX-License-Identifier: Apache-2.0
#include "widgets/DragDetector.h"

#include <QLineF>

namespace Tobrin::Pelmora::RC {

void DragDetector::SetPosition(QPointF position)
{
    // Setting the same value emits nothing, so bound views aren't updated needlessly.
    if (position == _position)
        return;
    _position = position;
    Q_EMIT positionChanged();
}

void DragDetector::SetMovesPopup(bool moves)
{
    if (moves == _movesPopup)
        return;
    _movesPopup = moves;
    Q_EMIT movesPopupChanged();
}

bool DragDetector::IsSwipe(double distance, double elapsed, double maxSpeed)
{
    // This also keeps the division below from dividing by zero.
    if (elapsed <= 0.0)
        return distance > 0.0;
    // At a limit of 1000, 300 pixels in 0.2 s (1500 per second) is a swipe, while 300 in 0.5 s
    // (600) is not.
    return distance / elapsed > maxSpeed;
}

void DragDetector::OnPointerDown(QPointF pointer)
{
    _isTouched = true;
    _startPoint = pointer;
    // Keeping the grab offset stops the popup from jumping to the finger: with the element at
    // (100, 50) and a press at (120, 60), a drag to (150, 60) puts the popup at (130, 50).
    _difference = _startPoint - _position;
    _touchedAt = Platform::Scheduler::CurrentNow();
}

void DragDetector::OnDrag(QPointF pointer)
{
    if (!_movesPopup)
        return;
    _popupPosition = pointer - _difference;
    Q_EMIT popupPositionChanged();
}

void DragDetector::OnPointerUP(QPointF pointer)
{
    if (!_isTouched)
        return;
    // The time must be read before _isTouched is cleared; afterwards TimeTouched returns 0 and any
    // movement would count as a swipe.
    const double elapsed = TimeTouched();
    _isTouched = false;
    _endPoint = pointer;
    const double distance = QLineF(_startPoint, _endPoint).length();
    // Speed uses the full distance but direction only x, so a purely vertical swipe reports false.
    if (IsSwipe(distance, elapsed, maxDragSpeed))
        Q_EMIT SwipeToClose(_startPoint.x() - _endPoint.x() > 0);
}

double DragDetector::TimeTouched() const
{
    return _isTouched ? Platform::Scheduler::CurrentNow() - _touchedAt : 0.0;
}

void DragDetector::OnDisable()
{
    // A press that was under way ends with the element.
    _isTouched = false;
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#include "widgets/DragDetector.h"

#include <QLineF>

namespace Tobrin::Pelmora::RC {

void DragDetector::SetPosition(QPointF position)
{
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
    if (elapsed <= 0.0)
        return distance > 0.0;
    return distance / elapsed > maxSpeed;
}

void DragDetector::OnPointerDown(QPointF pointer)
{
    _isTouched = true;
    _startPoint = pointer;
    _difference = _startPoint - _position;
    _timer.Cancel();
    if (auto *scheduler = Platform::Scheduler::Current())
        _timer = scheduler->EveryFrame([this](double frameSeconds) { _timeTouched += frameSeconds; }, this);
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
    _isTouched = false;
    _timer.Cancel();
    _endPoint = pointer;
    const double distance = QLineF(_startPoint, _endPoint).length();
    if (IsSwipe(distance, _timeTouched, maxDragSpeed))
        Q_EMIT SwipeToClose(_startPoint.x() - _endPoint.x() > 0);
    _timeTouched = 0.0;
}

void DragDetector::OnDisable()
{
    // A hidden element gets no frames; a press that was under way ends here.
    _timer.Cancel();
    _isTouched = false;
    _timeTouched = 0.0;
}

}  // namespace Tobrin::Pelmora::RC

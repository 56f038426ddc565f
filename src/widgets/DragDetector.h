// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Scheduler.h"

#include <QPointF>

namespace Tobrin::Pelmora::RC {

// Lets a popup follow the finger and reports a fast swipe. Positions are in the pointer's (window) coordinates.
class DragDetector : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(double maxDragSpeed MEMBER maxDragSpeed)
    Q_PROPERTY(QPointF position READ position WRITE SetPosition NOTIFY positionChanged)
    Q_PROPERTY(bool movesPopup READ movesPopup WRITE SetMovesPopup NOTIFY movesPopupChanged)
    Q_PROPERTY(QPointF popupPosition READ popupPosition NOTIFY popupPositionChanged)
  public:
    using SceneNode::SceneNode;

    double maxDragSpeed = 1000.0;  // pixels per second

    // The detector element's own position, from the view.
    QPointF position() const { return _position; }
    void SetPosition(QPointF position);
    // Whether a popup follows the drag (the scene's popup reference); its place is popupPosition.
    bool movesPopup() const { return _movesPopup; }
    void SetMovesPopup(bool moves);
    QPointF popupPosition() const { return _popupPosition; }

    Q_INVOKABLE void OnPointerDown(QPointF pointer);
    Q_INVOKABLE void OnDrag(QPointF pointer);
    Q_INVOKABLE void OnPointerUP(QPointF pointer);

    bool IsTouched() const { return _isTouched; }
    // Seconds since the press, on the scheduler's clock (0 when not touched).
    double TimeTouched() const;
    // Whether a release after elapsed seconds over distance pixels is a swipe: faster than maxDragSpeed, and with no
    // elapsed time any movement at all.
    static bool IsSwipe(double distance, double elapsed, double maxSpeed);

  Q_SIGNALS:
    // True when the swipe went to the left.
    void SwipeToClose(bool toLeft);
    void positionChanged();
    void movesPopupChanged();
    void popupPositionChanged();

  protected:
    void OnDisable() override;

  private:
    QPointF _position;
    bool _movesPopup = false;
    QPointF _popupPosition;
    QPointF _startPoint;
    QPointF _endPoint;
    QPointF _difference;
    bool _isTouched = false;
    double _touchedAt = 0.0;
};

}  // namespace Tobrin::Pelmora::RC

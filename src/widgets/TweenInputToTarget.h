// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

#include <QPointF>

namespace Tobrin::Pelmora::RC {

// Moves a panel to targetPosition while one of its text inputs has the keyboard focus, and back to its origin when
// none has; whole-unit positions over tweenDuration. The view reports the focus (hasFocusedField) and places the
// panel at localPosition.
class TweenInputToTarget : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(bool hasFocusedField READ hasFocusedField WRITE SetHasFocusedField NOTIFY hasFocusedFieldChanged)
    Q_PROPERTY(QPointF localPosition READ localPosition NOTIFY localPositionChanged)
  public:
    using SceneNode::SceneNode;

    QPointF targetPosition;
    double tweenDuration = 0.25;

    bool hasFocusedField() const { return _hasToMove; }
    void SetHasFocusedField(bool focused);
    QPointF localPosition() const { return _position; }
    bool IsOnStartingPosition() const { return _isOnStartingPosition; }

  Q_SIGNALS:
    void hasFocusedFieldChanged();
    void localPositionChanged();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void Evaluate();
    void MoveTo(QPointF target);

    QPointF _startingPosition;
    QPointF _position;
    bool _hasToMove = false;
    bool _isOnStartingPosition = true;
    Platform::Tween _tween;
};

}  // namespace Tobrin::Pelmora::RC

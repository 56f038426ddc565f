// SPDX-License-Identifier: Apache-2.0
#include "widgets/TweenInputToTarget.h"

namespace Tobrin::Pelmora::RC {

// Slides a position between the origin and a target as focus comes and goes. SetHasFocusedField
// records the wish, Evaluate compares it with the side last headed for, and MoveTo starts a tween
// or, without a scheduler, jumps. A focus change while inactive is kept, and OnEnable acts on it.
void TweenInputToTarget::SetHasFocusedField(bool focused)
{
    if (focused == _hasToMove)
        return;
    _hasToMove = focused;
    Q_EMIT hasFocusedFieldChanged();
    Evaluate();
}

void TweenInputToTarget::Start()
{
    _startingPosition = QPointF(0, 0);
}

void TweenInputToTarget::OnEnable()
{
    Evaluate();
}

void TweenInputToTarget::Evaluate()
{
    if (!activeInHierarchy())
        return;
    if (_isOnStartingPosition && _hasToMove) {
        MoveTo(targetPosition);
        // Flipped when the move begins, not when it ends, so losing the focus halfway turns the
        // panel back at once.
        _isOnStartingPosition = false;
    } else if (!_isOnStartingPosition && !_hasToMove) {
        MoveTo(_startingPosition);
        _isOnStartingPosition = true;
    }
}

void TweenInputToTarget::MoveTo(QPointF target)
{
    auto apply = [this](const QPointF &p) {
        if (p == _position)
            return;
        _position = p;
        Q_EMIT localPositionChanged();
    };
    // Stops the running tween before a new one starts from the position reached so far; otherwise
    // both could write _position.
    _tween.Kill();
    if (!Platform::Scheduler::Current()) {
        apply(target);
        return;
    }
    _tween = Platform::Tween::Position(this, _position, target, tweenDuration, apply);
    _tween.SetSnapping(true);
}

}  // namespace Tobrin::Pelmora::RC

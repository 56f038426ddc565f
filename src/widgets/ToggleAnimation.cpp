// SPDX-License-Identifier: Apache-2.0
#include "widgets/ToggleAnimation.h"

namespace Tobrin::Pelmora::RC {

double ToggleAnimation::RestingX() const
{
    return _isOn ? -_knobWidth / 2 : _knobWidth / 2;
}

void ToggleAnimation::SetKnobWidth(double width)
{
    if (width == _knobWidth)
        return;
    _knobWidth = width;
    Q_EMIT knobWidthChanged();
    // A resized view puts the knob at its new resting place at once: a tween started before the view had its width
    // (the first one, at start) would end in the middle.
    _knobTween.Kill();
    SetKnobX(RestingX());
}

void ToggleAnimation::Start()
{
    MoveKnob(StartSeconds, Platform::Tween::DefaultEase());
}

void ToggleAnimation::SetValue(bool on)
{
    SetValueWithoutNotify(on);
    Q_EMIT ValueChanged(on);
}

void ToggleAnimation::SetValueWithoutNotify(bool on)
{
    if (on != _isOn) {
        _isOn = on;
        Q_EMIT isOnChanged();
    }
    MoveKnob(ChangeSeconds, QEasingCurve(QEasingCurve::OutCubic));
}

void ToggleAnimation::MoveKnob(double seconds, const QEasingCurve &ease)
{
    _knobTween.Kill();
    if (!Platform::Scheduler::Current()) {
        SetKnobX(RestingX());
        return;
    }
    _knobTween = Platform::Tween::Float(
        this, _knobX, RestingX(), seconds, [this](double x) { SetKnobX(x); }, ease);
}

void ToggleAnimation::SetKnobX(double x)
{
    if (x == _knobX)
        return;
    _knobX = x;
    Q_EMIT knobXChanged();
}

}  // namespace Tobrin::Pelmora::RC

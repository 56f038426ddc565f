// SPDX-License-Identifier: Apache-2.0
#include "widgets/ToggleAnimation.h"

namespace Tobrin::Pelmora::RC {

void ToggleAnimation::Start()
{
    SetMotion(StartSeconds, QEasingCurve::OutQuad);
}

void ToggleAnimation::SetValue(bool on)
{
    SetValueWithoutNotify(on);
    Q_EMIT ValueChanged(on);
}

void ToggleAnimation::SetValueWithoutNotify(bool on)
{
    // The motion first, so that the view moves the knob with it.
    SetMotion(ChangeSeconds, QEasingCurve::OutCubic);
    if (on != _isOn) {
        _isOn = on;
        Q_EMIT isOnChanged();
    }
}

void ToggleAnimation::SetMotion(double seconds, QEasingCurve::Type ease)
{
    if (seconds == _seconds && ease == _ease.type())
        return;
    _seconds = seconds;
    _ease = QEasingCurve(ease);
    Q_EMIT motionChanged();
}

}  // namespace Tobrin::Pelmora::RC

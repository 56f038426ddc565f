// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QEasingCurve>

namespace Tobrin::Pelmora::RC {

// An on/off switch with an animated knob: the knob rests at its "on" side when on, at the other when off. The view
// moves it over durationMs with easingType: 0.1 s at start, 0.25 s (cubic ease-out) on every change.
class ToggleAnimation : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY motionChanged)
    Q_PROPERTY(int easingType READ easingType NOTIFY motionChanged)
  public:
    using SceneNode::SceneNode;

    static constexpr double StartSeconds = 0.1;
    static constexpr double ChangeSeconds = 0.25;

    bool isOn() const { return _isOn; }
    int durationMs() const { return int(_seconds * 1000.0 + 0.5); }
    int easingType() const { return int(_ease.type()); }

    // The toggle's value-changed event: switches the toggle to on, animates the knob and tells the listeners.
    Q_INVOKABLE void SetValue(bool on);
    // Sets the state without telling the listeners (a panel showing a stored value); the knob moves as on a change.
    void SetValueWithoutNotify(bool on);

  Q_SIGNALS:
    void ValueChanged(bool on);
    void isOnChanged();
    void motionChanged();

  protected:
    void Start() override;

  private:
    void SetMotion(double seconds, QEasingCurve::Type ease);

    bool _isOn = false;
    double _seconds = 0.0;
    QEasingCurve _ease = QEasingCurve(QEasingCurve::OutQuad);
};

}  // namespace Tobrin::Pelmora::RC

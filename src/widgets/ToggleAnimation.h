// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace Tobrin::Pelmora::RC {

// An on/off switch with an animated knob: the knob rests at -w/2 when on and +w/2 when off (w: knobWidth, from the
// view), reached in 0.1 s at start and in 0.25 s (cubic ease-out) on every change.
class ToggleAnimation : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
    Q_PROPERTY(double knobWidth READ knobWidth WRITE SetKnobWidth NOTIFY knobWidthChanged)
    Q_PROPERTY(double knobX READ knobX NOTIFY knobXChanged)
  public:
    using SceneNode::SceneNode;

    static constexpr double StartSeconds = 0.1;
    static constexpr double ChangeSeconds = 0.25;

    bool isOn() const { return _isOn; }
    double knobWidth() const { return _knobWidth; }
    void SetKnobWidth(double width);
    double knobX() const { return _knobX; }
    double RestingX() const;

    // The toggle's value-changed event: switches the toggle to on, animates the knob and tells the listeners.
    Q_INVOKABLE void SetValue(bool on);
    // Sets the state without telling the listeners (a panel showing a stored value); the knob moves as on a change.
    void SetValueWithoutNotify(bool on);

  Q_SIGNALS:
    void ValueChanged(bool on);
    void isOnChanged();
    void knobWidthChanged();
    void knobXChanged();

  protected:
    void Start() override;

  private:
    void MoveKnob(double seconds, const QEasingCurve &ease);
    void SetKnobX(double x);

    bool _isOn = false;
    double _knobWidth = 0.0;
    double _knobX = 0.0;
    Platform::Tween _knobTween;
};

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Scheduler.h"

#include <QEasingCurve>

namespace UIScreens::Panels {

// The login screen's bottom bar (reset locations, add location, forgot PIN) and the back control, which take turns:
// while the bar is hidden the back control is in view. Hiding fades the bar out and slides it down, and only then
// slides the back control in; showing brings the bar back and slides the back control out at once. The panel
// publishes the phase, the duration of each move and the easings; the view moves the bar and the back control.
class LoginBottomPanel : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY phaseChanged)
    Q_PROPERTY(int easingType READ easingType NOTIFY phaseChanged)
    // The back control goes out of view with its own easing.
    Q_PROPERTY(int backOutEasingType READ backOutEasingType CONSTANT)
    Q_PROPERTY(bool buttonsShown READ buttonsShown NOTIFY buttonsShownChanged)
  public:
    // HidingBar: the bar leaves; BackEntering: then the back control comes; ShowingBar: the bar comes back while the
    // back control leaves.
    enum class Phase { BarShown, HidingBar, BackEntering, BackShown, ShowingBar };
    Q_ENUM(Phase)

    using SceneNode::SceneNode;

    QEasingCurve ease = QEasingCurve(QEasingCurve::OutCubic);
    double _animTime = 0.5;

    Q_INVOKABLE void ShowButtons();
    Q_INVOKABLE void HideButtons();

    Phase phase() const { return _phase; }
    int durationMs() const { return int(_animTime * 1000.0 + 0.5); }
    int easingType() const { return int(ease.type()); }
    int backOutEasingType() const { return int(QEasingCurve::OutQuad); }
    bool buttonsShown() const { return _buttonsShown; }

  Q_SIGNALS:
    void phaseChanged();
    void buttonsShownChanged();

  protected:
    void OnEnable() override;

  private:
    void Move(Phase during, Phase after);
    void SetPhase(Phase phase);
    void SetButtonsShown(bool shown);

    Phase _phase = Phase::BarShown;
    bool _buttonsShown = true;
    Platform::TaskHandle _moveEnd;
};

}  // namespace UIScreens::Panels

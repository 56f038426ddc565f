// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Scheduler.h"

#include <QColor>

namespace Lorvik::SceneNavigation {

// The dimming layer behind popups: a full-screen colour that fades in and out. It publishes the phase of its fade,
// the two colours and the fade's duration; the view animates the colour.
class PopupBlockerController : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(int fadeMs READ fadeMs NOTIFY phaseChanged)
    Q_PROPERTY(QColor enabledColor READ enabledColor NOTIFY phaseChanged)
    Q_PROPERTY(QColor disabledColor READ disabledColor NOTIFY phaseChanged)
  public:
    // Clear: at the disabled colour; Dimmed: at the enabled colour.
    enum class Phase { Clear, FadingIn, Dimmed, FadingOut };
    Q_ENUM(Phase)

    using SceneNode::SceneNode;

    QColor blockerEnabledColor = QColor::fromRgbF(0, 0, 0, 0.3f);
    QColor blockerDisabledColor = QColor::fromRgbF(0, 0, 0, 0);
    double blockerEnabled = 0.3;
    double blockerDisabled = 0.0;

    // The disabled colour becomes the enabled colour at opacity 0.
    void Init();
    // From the disabled colour to the enabled one (restarted when it is under way).
    void StartShowingBlocker(double time);
    // From where the colour is to the disabled one; deactivation is left to the caller.
    void StartHidingBlocker(double time);

    Phase phase() const { return _phase; }
    int fadeMs() const { return _fadeMs; }
    QColor enabledColor() const { return blockerEnabledColor; }
    QColor disabledColor() const { return blockerDisabledColor; }
    bool IsFading() const { return _phase == Phase::FadingIn || _phase == Phase::FadingOut; }

  Q_SIGNALS:
    void phaseChanged();

  private:
    void Fade(Phase during, Phase after, double time);
    void SetPhase(Phase phase);

    Phase _phase = Phase::Dimmed;
    int _fadeMs = 0;
    Platform::TaskHandle _fadeEnd;
};

}  // namespace Lorvik::SceneNavigation

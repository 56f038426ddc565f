// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Scheduler.h"

#include <QEasingCurve>

#include <functional>
#include <memory>
#include <vector>

namespace Lorvik::SceneNavigation {

class PopupBlockerController;

// Anything that slides in and out: the base of every screen and popup.
//
// It publishes the phase of its slide, the side it comes from, the side it leaves to, the duration and the easing;
// the view moves itself (the distances come from its own size and the window's). A slide ends after its duration,
// when the callbacks run.
class DefaultHolder : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(AppearancePosition side READ side NOTIFY phaseChanged)
    Q_PROPERTY(AppearancePosition exitSide READ exitSide NOTIFY phaseChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY phaseChanged)
    Q_PROPERTY(int easingType READ easingType NOTIFY phaseChanged)
    Q_PROPERTY(bool inTransition READ IsInTransition NOTIFY inTransitionChanged)
    Q_PROPERTY(double AnimationDuration READ AnimationDuration WRITE SetAnimationDuration)
  public:
    enum class AppearancePosition { Default = -1, Center = 0, Left = 1, Top = 2, Right = 3, Bottom = 4 };
    Q_ENUM(AppearancePosition)
    enum class Phase { Hidden, Entering, Shown, Leaving };
    Q_ENUM(Phase)

    using Action = std::function<void()>;
    static constexpr double UseDefaultAnimationDuration = -1.0;

    using SceneNode::SceneNode;

    QEasingCurve easeFunc = QEasingCurve(QEasingCurve::InExpo);
    AppearancePosition defaultAppearancePosition = AppearancePosition::Left;
    double animDuration = 0.5;
    bool isHideToStartPos = true;

    void Show(AppearancePosition appearancePosition = AppearancePosition::Default,
              double animationDuration = UseDefaultAnimationDuration, bool hideToStartPos = false, Action onShowed = {},
              Action onStartHiding = {}, Action onEndHiding = {});
    // The same with a dimming blocker that fades in with the slide and out with the hide.
    void Show(PopupBlockerController *blocker, AppearancePosition appearancePosition = AppearancePosition::Default,
              double animationDuration = UseDefaultAnimationDuration, bool hideToStartPos = false, Action onShowed = {},
              Action onStartHiding = {}, Action onEndHiding = {});
    // Slides out unless a slide is in progress; always true.
    Q_INVOKABLE bool Hide() { return Hide(Action{}); }
    bool Hide(Action onHided);
    // Ends a running slide at once, at its end: in place and shown, or hidden, with its callbacks run.
    void FinishTransition();

    double AnimationDuration() const { return animDuration; }
    void SetAnimationDuration(double seconds) { animDuration = seconds; }
    bool IsInTransition() const { return _isIntransition; }
    // Sliding out: it goes whatever comes next.
    bool IsHiding() const { return _hiding; }
    AppearancePosition CurrentAppearancePosition() const { return _appearancePosition; }

    Phase phase() const { return _phase; }
    AppearancePosition side() const { return _appearancePosition; }
    // Where the slide-out goes: back to the side it came from, or to the opposite one.
    AppearancePosition exitSide() const;
    int durationMs() const;
    int easingType() const { return int(easeFunc.type()); }

  Q_SIGNALS:
    void phaseChanged();
    void inTransitionChanged();

  protected:
    // Runs at every show, just before the holder becomes active.
    virtual void CustomInit() {}

  private:
    void Initialise(AppearancePosition appearancePosition, bool hideToStartPos);
    void SlideOut(Action onHided);
    void CleanUp();
    void SetInTransition(bool inTransition);
    void SetPhase(Phase phase);
    // Ends the current slide after animDuration with done (a new slide or FinishTransition replaces it).
    void EndSlideLater(Action done);

    AppearancePosition _appearancePosition = AppearancePosition::Left;
    std::vector<Action> _onStartHidingCallback;
    std::vector<Action> _onEndHidingCallback;
    bool _isIntransition = false;
    bool _hiding = false;
    Phase _phase = Phase::Hidden;
    Platform::TaskHandle _slideEnd;
    std::shared_ptr<Action> _slideEndAction;
};

}  // namespace Lorvik::SceneNavigation

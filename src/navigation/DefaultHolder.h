// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Tween.h"

#include <QEasingCurve>
#include <QPointF>
#include <QSizeF>

#include <functional>
#include <vector>

namespace Lorvik::SceneNavigation {

class PopupBlockerController;

// Anything that slides in and out: the base of every screen and popup.
//
// Positions are anchored offsets from the resting place in the layout's y-up axis (Top starts above, Bottom below);
// the view maps them to its own axis. The element's size and the screen size come from the view (tests set them).
class DefaultHolder : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QPointF anchoredPosition READ anchoredPosition NOTIFY anchoredPositionChanged)
    Q_PROPERTY(QSizeF size READ size WRITE SetSize NOTIFY sizeChanged)
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE SetScreenSize NOTIFY screenSizeChanged)
    Q_PROPERTY(bool inTransition READ IsInTransition NOTIFY inTransitionChanged)
    Q_PROPERTY(double AnimationDuration READ AnimationDuration WRITE SetAnimationDuration)
  public:
    enum class AppearancePosition { Default = -1, Center = 0, Left = 1, Top = 2, Right = 3, Bottom = 4 };
    Q_ENUM(AppearancePosition)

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
    bool IsHiding() const { return _fadeOut.IsActive(); }
    AppearancePosition CurrentAppearancePosition() const { return _appearancePosition; }
    QPointF StartPos() const { return _startPos; }
    QPointF EndPos() const { return _endPos; }

    QPointF anchoredPosition() const { return _anchoredPosition; }
    QSizeF size() const { return _size; }
    void SetSize(QSizeF size);
    QSizeF screenSize() const { return _screenSize; }
    void SetScreenSize(QSizeF size);

    // Where a slide from this side starts (w, h: the element; W, H: the screen); Default and Center: no movement.
    static QPointF StartPosition(AppearancePosition position, QSizeF element, QSizeF screen);

  Q_SIGNALS:
    void anchoredPositionChanged();
    void sizeChanged();
    void screenSizeChanged();
    void inTransitionChanged();

  protected:
    // Runs at every show, just before the holder becomes active.
    virtual void CustomInit() {}

  private:
    void Initialise(AppearancePosition appearancePosition, bool hideToStartPos);
    void SlideOut(Action onHided);
    void CleanUp();
    void SetInTransition(bool inTransition);
    void SetAnchoredPosition(const QPointF &position);

    AppearancePosition _appearancePosition = AppearancePosition::Left;
    std::vector<Action> _onStartHidingCallback;
    std::vector<Action> _onEndHidingCallback;
    bool _isIntransition = false;
    QPointF _startPos;
    QPointF _endPos;
    QPointF _showPos;
    QPointF _anchoredPosition;
    QSizeF _size;
    QSizeF _screenSize = QSizeF(1280, 800);
    Platform::Tween _fadeInSequence;
    Platform::Tween _fadeOut;
};

}  // namespace Lorvik::SceneNavigation

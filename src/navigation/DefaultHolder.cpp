// SPDX-License-Identifier: Apache-2.0
#include "navigation/DefaultHolder.h"

#include "navigation/PopupBlockerController.h"

#include <QPointer>

#include <utility>

namespace Lorvik::SceneNavigation {

// Drives a holder through Hidden, Entering, Shown and Leaving, with a timed task marking the end
// of each slide that the view draws. Show stores the hide callbacks, activates the node and starts
// the slide in; Hide runs the start callbacks, slides out and finishes with the end callbacks and
// CleanUp. Both slides end through EndSlideLater, which FinishTransition can bring forward.
// _isIntransition keeps a second slide from starting meanwhile.
DefaultHolder::AppearancePosition DefaultHolder::exitSide() const
{
    // A holder that came from Left leaves to Left with this flag set and to Right without it;
    // Center and Default have no opposite.
    if (isHideToStartPos)
        return _appearancePosition;
    switch (_appearancePosition) {
    case AppearancePosition::Left:
        return AppearancePosition::Right;
    case AppearancePosition::Right:
        return AppearancePosition::Left;
    case AppearancePosition::Top:
        return AppearancePosition::Bottom;
    case AppearancePosition::Bottom:
        return AppearancePosition::Top;
    case AppearancePosition::Center:
    case AppearancePosition::Default:
        break;
    }
    return _appearancePosition;
}

int DefaultHolder::durationMs() const
{
    // Adding 0.5 rounds to the nearest millisecond: 0.0126 s gives 13.1, cut to 13.
    return animDuration > 0 ? int(animDuration * 1000.0 + 0.5) : 0;
}

void DefaultHolder::Show(AppearancePosition appearancePosition, double animationDuration, bool hideToStartPos,
                         Action onShowed, Action onStartHiding, Action onEndHiding)
{
    if (_isIntransition)
        return;
    SetInTransition(true);
    if (onStartHiding)
        _onStartHidingCallback.push_back(std::move(onStartHiding));
    if (onEndHiding)
        _onEndHidingCallback.push_back(std::move(onEndHiding));
    // A given duration stays in force for the hide and for later shows that use the default.
    if (animationDuration != UseDefaultAnimationDuration)
        animDuration = animationDuration;

    // The side must be set before the phase changes, because the view learns of both through
    // phaseChanged.
    Initialise(appearancePosition, hideToStartPos);
    SetActive(true);

    // From rest (shown) too: the view slides in again from the start.
    SetPhase(Phase::Entering);
    EndSlideLater([this, onShowed = std::move(onShowed)] {
        // Still in transition here, so a Hide called from onShowed has no effect.
        if (onShowed)
            onShowed();
        SetInTransition(false);
        // A listener of inTransitionChanged may already have started a hide, whose Leaving must
        // not be overwritten.
        if (_phase == Phase::Entering)
            SetPhase(Phase::Shown);
    });
}

void DefaultHolder::Show(PopupBlockerController *blocker, AppearancePosition appearancePosition,
                         double animationDuration, bool hideToStartPos, Action onShowed, Action onStartHiding,
                         Action onEndHiding)
{
    QPointer<PopupBlockerController> target(blocker);
    if (blocker) {
        // Reads animDuration when the hide starts, not now; the QPointer covers a blocker
        // destroyed by then.
        onStartHiding = [this, target, before = std::move(onStartHiding)] {
            if (before)
                before();
            if (target)
                target->StartHidingBlocker(animDuration);
        };
        onEndHiding = [target, before = std::move(onEndHiding)] {
            if (before)
                before();
            if (target)
                target->SetActive(false);
        };
    }
    Show(appearancePosition, animationDuration, hideToStartPos, std::move(onShowed), std::move(onStartHiding),
         std::move(onEndHiding));
    if (blocker)
        blocker->StartShowingBlocker(animDuration);
}

bool DefaultHolder::Hide(Action onHided)
{
    if (!_isIntransition) {
        SetInTransition(true);
        SlideOut(std::move(onHided));
    }
    return true;
}

void DefaultHolder::FinishTransition()
{
    _slideEnd.Cancel();
    // Emptied before the call, so the action can start a new slide without losing that slide's own
    // action.
    if (auto done = std::exchange(_slideEndAction, nullptr); done && *done)
        (*done)();
}

void DefaultHolder::EndSlideLater(Action done)
{
    _slideEnd.Cancel();
    auto action = std::make_shared<Action>(std::move(done));
    _slideEndAction = action;
    auto run = [this, action] {
        // The shared pointer identifies the slide: a task left from a replaced one finds another
        // pointer and does nothing.
        if (_slideEndAction != action)
            return;
        _slideEndAction.reset();
        (*action)();
    };
    // With no scheduler the slide ends at once, inside the Show or Hide call.
    if (auto *scheduler = Platform::Scheduler::Current())
        _slideEnd = scheduler->After(animDuration, std::move(run), this);
    else
        run();
}

void DefaultHolder::Initialise(AppearancePosition appearancePosition, bool hideToStartPos)
{
    _appearancePosition =
        appearancePosition == AppearancePosition::Default ? defaultAppearancePosition : appearancePosition;
    isHideToStartPos = hideToStartPos;
    CustomInit();
}

void DefaultHolder::SlideOut(Action onHided)
{
    const auto startHiding = _onStartHidingCallback;
    for (const auto &callback : startHiding)
        callback();
    if (onHided)
        _onEndHidingCallback.push_back(std::move(onHided));
    // Added last, so the caller's callbacks run while the node has not yet been deactivated by
    // CleanUp.
    _onEndHidingCallback.push_back([this] { CleanUp(); });

    _hiding = true;
    SetPhase(Phase::Leaving);
    EndSlideLater([this] {
        _hiding = false;
        // Iterates over a copy, because CleanUp clears the member list from within this loop.
        const auto endHiding = _onEndHidingCallback;
        for (const auto &callback : endHiding)
            callback();
    });
}

void DefaultHolder::CleanUp()
{
    SetActive(false);
    SetInTransition(false);
    SetPhase(Phase::Hidden);
    _onStartHidingCallback.clear();
    _onEndHidingCallback.clear();
}

void DefaultHolder::SetInTransition(bool inTransition)
{
    if (inTransition == _isIntransition)
        return;
    _isIntransition = inTransition;
    Q_EMIT inTransitionChanged();
}

void DefaultHolder::SetPhase(Phase phase)
{
    if (phase == _phase)
        return;
    _phase = phase;
    Q_EMIT phaseChanged();
}

}  // namespace Lorvik::SceneNavigation

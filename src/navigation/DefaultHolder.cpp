// SPDX-License-Identifier: Apache-2.0
#include "navigation/DefaultHolder.h"

#include "navigation/PopupBlockerController.h"

#include <QPointer>

namespace Lorvik::SceneNavigation {

QPointF DefaultHolder::StartPosition(AppearancePosition position, QSizeF element, QSizeF screen)
{
    const double w = element.width(), h = element.height(), W = screen.width(), H = screen.height();
    switch (position) {
    case AppearancePosition::Left:
        return {-W - w, 0};
    case AppearancePosition::Top:
        return {0, h + H};
    case AppearancePosition::Right:
        return {w + W, 0};
    case AppearancePosition::Bottom:
        return {0, -H - h};
    case AppearancePosition::Center:
    case AppearancePosition::Default:
        break;
    }
    return {0, 0};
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
    if (animationDuration != UseDefaultAnimationDuration)
        animDuration = animationDuration;

    Initialise(appearancePosition, hideToStartPos);
    SetActive(true);

    SetAnchoredPosition(_startPos);
    _fadeInSequence.Kill();
    _fadeInSequence = Platform::Tween::Position(
        this, _startPos, _showPos, animDuration, [this](const QPointF &p) { SetAnchoredPosition(p); }, easeFunc);
    _fadeInSequence.OnComplete([this, onShowed = std::move(onShowed)] {
        if (onShowed)
            onShowed();
        SetInTransition(false);
    });
}

void DefaultHolder::Show(PopupBlockerController *blocker, AppearancePosition appearancePosition,
                         double animationDuration, bool hideToStartPos, Action onShowed, Action onStartHiding,
                         Action onEndHiding)
{
    QPointer<PopupBlockerController> target(blocker);
    if (blocker) {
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
    _fadeInSequence.Kill(true);
    _fadeOut.Kill(true);
}

void DefaultHolder::SetSize(QSizeF size)
{
    if (size == _size)
        return;
    _size = size;
    Q_EMIT sizeChanged();
}

void DefaultHolder::SetScreenSize(QSizeF size)
{
    if (size == _screenSize)
        return;
    _screenSize = size;
    Q_EMIT screenSizeChanged();
}

void DefaultHolder::Initialise(AppearancePosition appearancePosition, bool hideToStartPos)
{
    _appearancePosition =
        appearancePosition == AppearancePosition::Default ? defaultAppearancePosition : appearancePosition;
    isHideToStartPos = hideToStartPos;
    _startPos = StartPosition(_appearancePosition, _size, _screenSize);
    _endPos = isHideToStartPos ? _startPos : -_startPos;
    CustomInit();
}

void DefaultHolder::SlideOut(Action onHided)
{
    _fadeInSequence.Kill();
    const auto startHiding = _onStartHidingCallback;
    for (const auto &callback : startHiding)
        callback();
    if (onHided)
        _onEndHidingCallback.push_back(std::move(onHided));
    _onEndHidingCallback.push_back([this] { CleanUp(); });

    _fadeOut.Kill();
    _fadeOut = Platform::Tween::Position(
        this, _anchoredPosition, _endPos, animDuration, [this](const QPointF &p) { SetAnchoredPosition(p); }, easeFunc);
    _fadeOut.OnComplete([this] {
        const auto endHiding = _onEndHidingCallback;
        for (const auto &callback : endHiding)
            callback();
    });
}

void DefaultHolder::CleanUp()
{
    SetActive(false);
    SetInTransition(false);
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

void DefaultHolder::SetAnchoredPosition(const QPointF &position)
{
    if (position == _anchoredPosition)
        return;
    _anchoredPosition = position;
    Q_EMIT anchoredPositionChanged();
}

}  // namespace Lorvik::SceneNavigation

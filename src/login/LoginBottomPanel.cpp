// SPDX-License-Identifier: Apache-2.0
#include "login/LoginBottomPanel.h"

namespace UIScreens::Panels {

using Platform::Tween;

void LoginBottomPanel::OnEnable()
{
    ShowButtons();
}

void LoginBottomPanel::StopTweens()
{
    _groupTween.Kill();
    _barTween.Kill();
    _backTween.Kill();
}

void LoginBottomPanel::ShowButtons()
{
    // The running tweens go first, so that an old one and a new one never drive the same value in
    // opposite directions.
    StopTweens();
    SetButtonsShown(true);
    // The target is fixed when the tween is made: with the default width of 64 the back control
    // moves to -64, out of view. This tween is the one that is given no ease.
    _backTween = Tween::To<double>(
        this, [this] { return _backX; }, [this](const double &x) { SetBackX(x); }, -_backWidth, _animTime);
    _groupTween = Tween::To<double>(
        this, [this] { return _opacity; }, [this](const double &a) { SetOpacity(a); }, 1.0, _animTime, ease);
    _barTween = Tween::To<double>(
        this, [this] { return _barY; }, [this](const double &y) { SetBarY(y); }, 0.0, _animTime, ease);
}

void LoginBottomPanel::HideButtons()
{
    StopTweens();
    SetButtonsShown(false);
    _groupTween = Tween::To<double>(
        this, [this] { return _opacity; }, [this](const double &a) { SetOpacity(a); }, 0.0, _animTime, ease);
    _barTween = Tween::To<double>(
        this, [this] { return _barY; }, [this](const double &y) { SetBarY(y); }, -_barHeight, _animTime, ease);
    // The back control comes in only after the bar has gone down, so hiding takes two animation
    // times, 1 second at the default 0.5. Keeping the second tween in _backTween lets StopTweens
    // reach it as well.
    _barTween.OnComplete([this] {
        _backTween = Tween::To<double>(
            this, [this] { return _backX; }, [this](const double &x) { SetBackX(x); }, 0.0, _animTime, ease);
    });
}

void LoginBottomPanel::SetBarHeight(double height)
{
    if (height == _barHeight)
        return;
    _barHeight = height;
    Q_EMIT barHeightChanged();
}

void LoginBottomPanel::SetBackWidth(double width)
{
    if (width == _backWidth)
        return;
    // A back control at rest out of view stays out of view at its new width.
    if (_buttonsShown && !_backTween.IsActive() && _backX == -_backWidth)
        SetBackX(-width);
    // Stored only after the check above, which has to compare _backX with the old width: at rest
    // at -64, a new width of 80 moves the control to -80. A running tween is left alone and keeps
    // its old target.
    _backWidth = width;
    Q_EMIT backWidthChanged();
}

void LoginBottomPanel::SetOpacity(double value)
{
    if (value == _opacity)
        return;
    _opacity = value;
    Q_EMIT opacityChanged();
}

void LoginBottomPanel::SetBarY(double value)
{
    if (value == _barY)
        return;
    _barY = value;
    Q_EMIT barYChanged();
}

void LoginBottomPanel::SetBackX(double value)
{
    if (value == _backX)
        return;
    _backX = value;
    Q_EMIT backXChanged();
}

void LoginBottomPanel::SetButtonsShown(bool shown)
{
    if (shown == _buttonsShown)
        return;
    _buttonsShown = shown;
    Q_EMIT buttonsShownChanged();
}

}  // namespace UIScreens::Panels

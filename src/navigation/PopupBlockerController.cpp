// SPDX-License-Identifier: Apache-2.0
#include "navigation/PopupBlockerController.h"

namespace Lorvik::SceneNavigation {

void PopupBlockerController::Init()
{
    blockerDisabledColor = blockerEnabledColor;
    blockerDisabledColor.setAlphaF(0);
}

void PopupBlockerController::StartShowingBlocker(double time)
{
    _blockerColorTween.Kill();
    SetColor(blockerDisabledColor);
    SetActive(true);
    _blockerColorTween = Platform::Tween::Colour(this, blockerDisabledColor, blockerEnabledColor, time,
                                                 [this](const QColor &c) { SetColor(c); });
}

void PopupBlockerController::StartHidingBlocker(double time)
{
    _blockerColorTween.Kill();
    _blockerColorTween =
        Platform::Tween::Colour(this, _color, blockerDisabledColor, time, [this](const QColor &c) { SetColor(c); });
}

void PopupBlockerController::SetColor(const QColor &color)
{
    if (color == _color)
        return;
    _color = color;
    Q_EMIT colorChanged();
}

}  // namespace Lorvik::SceneNavigation

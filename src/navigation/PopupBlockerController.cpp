// SPDX-License-Identifier: Apache-2.0
#include "navigation/PopupBlockerController.h"

namespace Lorvik::SceneNavigation {

// Steps the dimming layer through its fade phases. Showing and hiding both go through Fade, which
// publishes the moving phase at once and leaves the resting phase to a scheduled task, or sets it
// directly when there is no scheduler.
void PopupBlockerController::Init()
{
    blockerDisabledColor = blockerEnabledColor;
    blockerDisabledColor.setAlphaF(0);
}

void PopupBlockerController::StartShowingBlocker(double time)
{
    // A fade-in under way starts again from the disabled colour.
    SetPhase(Phase::Clear);
    SetActive(true);
    Fade(Phase::FadingIn, Phase::Dimmed, time);
}

void PopupBlockerController::StartHidingBlocker(double time)
{
    Fade(Phase::FadingOut, Phase::Clear, time);
}

void PopupBlockerController::Fade(Phase during, Phase after, double time)
{
    // Without this the end task of an earlier fade could set its resting phase in the middle of
    // the new one.
    _fadeEnd.Cancel();
    // Set before SetPhase, whose signal also announces fadeMs; 0.25 seconds becomes 250.
    _fadeMs = time > 0 ? int(time * 1000.0 + 0.5) : 0;
    SetPhase(during);
    if (auto *scheduler = Platform::Scheduler::Current())
        _fadeEnd = scheduler->After(
            time, [this, after] { SetPhase(after); }, this);
    else
        SetPhase(after);
}

void PopupBlockerController::SetPhase(Phase phase)
{
    if (phase == _phase)
        return;
    _phase = phase;
    Q_EMIT phaseChanged();
}

}  // namespace Lorvik::SceneNavigation

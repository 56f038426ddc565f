// SPDX-License-Identifier: Apache-2.0
#include "login/LoginBottomPanel.h"

namespace UIScreens::Panels {

void LoginBottomPanel::OnEnable()
{
    // Each enabling brings the bar back, whichever phase the panel was left in.
    ShowButtons();
}

void LoginBottomPanel::ShowButtons()
{
    SetButtonsShown(true);
    Move(Phase::ShowingBar, Phase::BarShown);
}

void LoginBottomPanel::HideButtons()
{
    SetButtonsShown(false);
    Move(Phase::HidingBar, Phase::BackEntering);
}

void LoginBottomPanel::Move(Phase during, Phase after)
{
    // A reversal in mid-move must drop the old end, or it would set a phase of the abandoned
    // direction.
    _moveEnd.Cancel();
    SetPhase(during);
    auto *scheduler = Platform::Scheduler::Current();
    if (!scheduler) {
        // BackEntering is no resting phase, so without a scheduler hiding goes straight to
        // BackShown.
        SetPhase(after == Phase::BackEntering ? Phase::BackShown : after);
        return;
    }
    _moveEnd = scheduler->After(
        _animTime,
        [this, after] {
            // Hiding chains two moves: with 0.5 s each, BackShown comes after 1 s.
            if (after == Phase::BackEntering)
                Move(Phase::BackEntering, Phase::BackShown);
            else
                SetPhase(after);
        },
        this);
}

void LoginBottomPanel::SetPhase(Phase phase)
{
    if (phase == _phase)
        return;
    _phase = phase;
    Q_EMIT phaseChanged();
}

void LoginBottomPanel::SetButtonsShown(bool shown)
{
    if (shown == _buttonsShown)
        return;
    _buttonsShown = shown;
    Q_EMIT buttonsShownChanged();
}

}  // namespace UIScreens::Panels

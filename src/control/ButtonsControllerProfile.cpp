// SPDX-License-Identifier: Apache-2.0
#include "control/ButtonsControllerProfile.h"

namespace Tobrin::Pelmora::RC {

// Maps each polled intensity-profile state to control looks and opens the two views that need no
// request. isCompetitionSlider keeps its default of false, so the base class sends clicks and
// volume through IpClick and IpSetVolume. Flush must stay last, because the start mode and the
// looks before it only mark the panel as changed.
void ButtonsControllerProfile::SetButtonsByIntensityState(const Web::Models::IntensityProfileState &state)
{
    _intensityProfileState = state;
    SetCorrectVolumeSliderState(state.Volume);
    SetCorrectButtonState(QStringLiteral("stand"), state.BtnStand);
    SetCorrectButtonState(QStringLiteral("sprint"), state.BtnSprint);
    SetCorrectButtonState(QStringLiteral("seated"), state.BtnSeated);
    SetCorrectButtonState(QStringLiteral("tt"), state.BtnTT);
    SetCorrectButtonState(QStringLiteral("onlyGauges"), state.BtnOnlyGauges);
    SetCorrectButtonState(QStringLiteral("gaugePlusVideo"), state.BtnGaugePlusVideo);
    SetCorrectButtonState(QStringLiteral("video"), state.BtnVideo);
    SetCorrectButtonState(QStringLiteral("prev"), state.BtnBack);
    SetCorrectButtonState(QStringLiteral("start"), state.BtnStart);
    SetCorrectButtonState(QStringLiteral("next"), state.BtnNext);
    SetCorrectButtonState(QStringLiteral("script"), state.BtnScript);
    SetCorrectButtonState(QStringLiteral("profile"), state.BtnProfileOverview);
    SetCorrectButtonState(QStringLiteral("intervalZoom"), state.BtnIntervalZoom);
    SetCorrectButtonState(QStringLiteral("end"), QStringLiteral("Default"));
    // This look is derived from the start button: "Active" disables the control, and every other
    // word, even an empty one, enables it.
    SetCorrectButtonState(QStringLiteral("showExternalScreen"),
                          state.BtnStart == u"Active" ? QStringLiteral("Disabled") : QStringLiteral("Default"));
    ApplyStartButtonMode(state.StartButtonMode);
    Flush();
}

void ButtonsControllerProfile::EndPressed()
{
    if (openEndConfirmation)
        openEndConfirmation();
}

void ButtonsControllerProfile::ShowExternalScreenPressed()
{
    // Before the first poll the look is a default one with interactable false, so a press does
    // nothing until a state has been applied.
    if (Look(QStringLiteral("showExternalScreen")).interactable && openSecondScreen)
        openSecondScreen();
}

}  // namespace Tobrin::Pelmora::RC

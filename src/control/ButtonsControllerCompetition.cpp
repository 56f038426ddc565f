// SPDX-License-Identifier: Apache-2.0
#include "control/ButtonsControllerCompetition.h"

#include "control/HcpPopup.h"
#include "control/TeamBikesPopup.h"
#include "navigation/DefaultScreen.h"

namespace Tobrin::Pelmora::RC {

// Maps each polled competition state to the looks of the race controls and opens the teams, HCP
// and end popups. Setting isCompetitionSlider here makes the base class send clicks and volume
// through CoClick and CoSetVolume. A poll applies looks, start mode and team availability first
// and calls Flush last, so they share one changed signal. Team availability lives in teamPopup, so
// without that popup teams count as unavailable.
ButtonsControllerCompetition::ButtonsControllerCompetition(QObject *parent) : ButtonController(parent)
{
    isCompetitionSlider = true;
}

void ButtonsControllerCompetition::SetButtonsByCompetitionState(const Web::Models::CompetitionState &state)
{
    _competitionState = state;
    SetCorrectVolumeSliderState(state.Volume);
    SetCorrectButtonState(QStringLiteral("elevationZoom"), state.BtnElevationZoom);
    SetCorrectButtonState(QStringLiteral("map"), state.BtnMap);
    SetCorrectButtonState(QStringLiteral("race"), state.BtnRace);
    SetCorrectButtonState(QStringLiteral("team"), state.BtnTeam);
    SetCorrectButtonState(QStringLiteral("hcp"), state.BtnHCP);
    SetCorrectButtonState(QStringLiteral("levelOut"), state.BtnLevelOut);
    SetCorrectButtonState(QStringLiteral("onlyGauges"), state.BtnOnlyGauges);
    SetCorrectButtonState(QStringLiteral("gaugePlusVideo"), state.BtnGaugePlusVideo);
    SetCorrectButtonState(QStringLiteral("video"), state.BtnVideo);
    SetCorrectButtonState(QStringLiteral("summary"), state.BtnSummary);
    SetCorrectButtonState(QStringLiteral("prev"), state.BtnBack);
    SetCorrectButtonState(QStringLiteral("start"), state.BtnStart);
    SetCorrectButtonState(QStringLiteral("next"), state.BtnNext);
    // The end control gets a fixed word instead of a polled one, so after the first call this has
    // no effect.
    SetCorrectButtonState(QStringLiteral("end"), QStringLiteral("Default"));
    const QString mode = ApplyStartButtonMode(state.StartButtonMode);
    // "Play" with a start button that is not "Active" matches neither branch and keeps the earlier
    // availability, as does an unknown mode, for which the returned word is empty.
    if (mode == u"Play" && state.BtnStart == u"Active")
        SetTeamsAvailable(true);
    else if (mode == u"Pause")
        SetTeamsAvailable(false);
    Flush();
}

bool ButtonsControllerCompetition::teamsAvailable() const
{
    return teamPopup && teamPopup->IsTeamPopupAvailable();
}

void ButtonsControllerCompetition::SetTeamsAvailable(bool available)
{
    if (!teamPopup || teamPopup->IsTeamPopupAvailable() == available)
        return;
    teamPopup->SetIsTeamPopupAvailable(available);
    // Only marks the panel; the Flush at the end of SetButtonsByCompetitionState emits the signal
    // that teamsAvailable relies on.
    Changed();
}

void ButtonsControllerCompetition::TeamPressed()
{
    // teamsAvailable() is true only if teamPopup exists, so the dereference after it is valid; the
    // order of the two tests matters.
    if (!teamsAvailable() || teamPopup->activeSelf())
        return;
    if (services.mainScreen)
        services.mainScreen->TryToShowPopup(teamPopup.data());
}

void ButtonsControllerCompetition::HcpPressed()
{
    if (!hcpPopup || hcpPopup->activeSelf())
        return;
    if (services.mainScreen)
        services.mainScreen->TryToShowPopup(hcpPopup.data());
}

void ButtonsControllerCompetition::EndPressed()
{
    if (openEndConfirmation)
        openEndConfirmation();
}

}  // namespace Tobrin::Pelmora::RC

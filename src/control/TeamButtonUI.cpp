// SPDX-License-Identifier: Apache-2.0
#include "control/TeamButtonUI.h"

#include "control/TeamBikesPopup.h"

namespace Tobrin::Pelmora::RC {

// Offers one team for choosing. A click only sets the popup's current team; isOn compares with
// that on each read, so choosing one button turns the previous one off without the buttons knowing
// each other.
void TeamButtonUI::Init(const RC::Team &team, TeamBikesPopup *teamBikesPopup)
{
    _team = team;
    _teamManager = teamBikesPopup;
    setObjectName(team.teamName);
    connect(teamBikesPopup, &TeamBikesPopup::currentTeamChanged, this, &TeamButtonUI::isOnChanged);
}

void TeamButtonUI::Click()
{
    if (_teamManager)
        _teamManager->SetCurrentTeam(_team);
}

bool TeamButtonUI::isOn() const
{
    return _teamManager && _team.Equals(_teamManager->CurrentTeam());
}

}  // namespace Tobrin::Pelmora::RC

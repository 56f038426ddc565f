// SPDX-License-Identifier: Apache-2.0
#include "control/TeamBikeUI.h"

#include "control/TeamBikesPopup.h"

namespace Tobrin::Pelmora::RC {

// Holds its own copy of a bike and repaints it with the popup's current team; the popup reads the
// copies back on confirm. Taps before Init, or with no team chosen, change nothing.
void TeamBikeUI::Init(const Web::Models::TeamBike &bike, TeamBikesPopup *teamBikesPopup)
{
    _bike = bike;
    _teamBikesPopup = teamBikesPopup;
    setObjectName(QStringLiteral("Bike ") + bike.Number);
    _background = TeamColors::GetColorByTeamNumber(bike.TeamIntNumber());
    Q_EMIT changed();
}

void TeamBikeUI::OnClick()
{
    if (!_teamBikesPopup)
        return;
    const Team current = _teamBikesPopup->CurrentTeam();
    if (current.IsEmpty())
        return;
    // With team 2 chosen, a bike of team 2 goes to -1 and a bike of team 4 goes to 2.
    if (_bike.TeamIntNumber() == current.teamNumber)
        ClearBike();
    else
        Paint(current.teamNumber);
}

QString TeamBikeUI::teamLabel() const
{
    const int team = teamNumber();
    // Team 0 reads "1"; a number coloured white reads empty.
    return team >= 0 && _background != QColor(Qt::white) ? QString::number(team + 1) : QString();
}

void TeamBikeUI::ClearBike()
{
    Paint(-1);
}

void TeamBikeUI::Paint(int team)
{
    _bike.SetTeamIntNumber(team);
    _background = TeamColors::GetColorByTeamNumber(team);
    Q_EMIT changed();
}

}  // namespace Tobrin::Pelmora::RC

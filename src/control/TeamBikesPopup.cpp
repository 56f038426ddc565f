// SPDX-License-Identifier: Apache-2.0
#include "control/TeamBikesPopup.h"

#include "app/AppManager.h"
#include "control/TeamBikeUI.h"
#include "control/TeamButtonUI.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace Tobrin::Pelmora::RC {

using Web::Models::ResponseTeamBikeList;

// Fetches the team assignment on each opening and builds a button per team and a tile per bike
// from it. Edits live in the tiles and in _teamsCount until confirm gathers them into _teamList
// and sends that through PendingCommands. The current team links the two halves: buttons show it
// and tiles are painted with it. Closing drops the answer still awaited and clears buttons, tiles
// and choice, so that the next opening starts from empty lists.
const QString TeamBikesPopup::ListFailure = QStringLiteral(
    "The studio machine did not send the teams. Check that it is in \"Remote\" mode, then close this window and "
    "open it again.");

void TeamBikesPopup::OnEnable()
{
    DefaultPopup::OnEnable();
    SetFailure(QString());
    // Stays on until a list with data arrives. The failure paths leave it on and add the text, and
    // without a web service it stays as it is.
    SetLoading(true);
    if (!services.web)
        return;
    services.web->CoGetTeams(services.Token(), this,
                             _opening.Fetch(
                                 [this](const ResponseTeamBikeList &list) {
                                     if (!activeSelf())
                                         return;
                                     if (list.Data.IsEmpty()) {
                                         qCInfo(Platform::lcControl) << "The studio machine sent no teams";
                                         SetFailure(ListFailure);
                                         return;
                                     }
                                     SetLoading(false);
                                     Init(list.Data);
                                 },
                                 [this](const Web::Answer<ResponseTeamBikeList> &answer) {
                                     if (!activeSelf())
                                         return;
                                     // A failed request also notifies the user; an answer without
                                     // usable teams is just logged. Both end in the same failure
                                     // text.
                                     if (answer.Failed())
                                         services.Notify(QStringLiteral("No teams Error From server"));
                                     else
                                         qCInfo(Platform::lcControl) << "The studio machine sent no teams";
                                     SetFailure(ListFailure);
                                 }));
}

void TeamBikesPopup::OnDisable()
{
    // Renewed first, so an answer to this opening cannot fill the popup after Clear or during the
    // next opening.
    _opening.Renew();
    Clear();
    DefaultPopup::OnDisable();
}

void TeamBikesPopup::SetLoading(bool loading)
{
    ShowLoadingAnimation(loading);
    if (loading == _loading)
        return;
    _loading = loading;
    Q_EMIT loadingChanged();
}

void TeamBikesPopup::SetFailure(const QString &text)
{
    if (text == _failureText)
        return;
    _failureText = text;
    // Shares the signal of the loading state, which the failureText property names as its
    // notifier.
    Q_EMIT loadingChanged();
}

void TeamBikesPopup::SetCurrentTeam(const Team &team)
{
    // Two empty teams count as the same whatever their names, so clearing an empty choice emits
    // nothing.
    if (team.Equals(_currentTeam) || (team.IsEmpty() && _currentTeam.IsEmpty()))
        return;
    _currentTeam = team;
    Q_EMIT currentTeamChanged();
}

// Adds to the buttons and tiles already there, so both lists must be empty when it is called. A
// TeamsCount of 9 yields seven buttons and two log lines.
void TeamBikesPopup::Init(const Web::Models::TeamBikeList &teamList)
{
    _teamList = teamList;
    for (int i = 0; i < teamList.TeamsCount; ++i)
        CreateTeamButton();
    for (const auto &bike : teamList.Bikes) {
        auto *tile = new TeamBikeUI(this);
        tile->Init(bike, this);
        _bikesCreated << tile;
    }
    Q_EMIT contentChanged();
}

void TeamBikesPopup::CreateTeamButton()
{
    if (_teamsCount >= _maxTeamsCount) {
        qCInfo(Platform::lcControl) << "Can't increase  TEAMS at MAX";
        return;
    }
    Team team;
    team.teamName = QStringLiteral("Team ") + QString::number(_teamsCount + 1);
    // Numbers count from 0 and names from 1: with two teams present the new one is "Team 3" with
    // number 2. Teams come and go at the end of the list, so a team's number is also its button's
    // index.
    team.teamNumber = _teamsCount;
    team.teamColor = GetColorByTeamNumber(_teamsCount);
    auto *button = new TeamButtonUI(this);
    button->Init(team, this);
    _teamButtonsCreated << button;
    ++_teamsCount;
    _teamsCountText = QString::number(_teamsCount);
}

void TeamBikesPopup::AddTeam()
{
    // At the maximum this adds nothing, and the count written back is unchanged.
    CreateTeamButton();
    _teamList.TeamsCount = _teamsCount;
    Q_EMIT contentChanged();
}

void TeamBikesPopup::RemoveTeam()
{
    if (_teamsCount <= 0) {
        qCInfo(Platform::lcControl) << "Can't reduce more TEAMS = 0";
        return;
    }
    --_teamsCount;
    _teamList.TeamsCount = _teamsCount;
    _teamsCountText = QString::number(_teamsCount);
    // Taking the last team leaves the numbers without gaps. With three teams, number 2 goes and
    // its bikes return to -1, so no tile keeps a team that has no button.
    TeamButtonUI *last = _teamButtonsCreated.takeLast();
    for (TeamBikeUI *tile : std::as_const(_bikesCreated)) {
        if (tile->TeamBike().TeamIntNumber() == last->Team().teamNumber)
            tile->ClearBike();
    }
    // The choice is dropped whichever team it was, and before the button is destroyed.
    SetCurrentTeam(Team{});
    last->DestroyButton();
    Q_EMIT contentChanged();
}

void TeamBikesPopup::OnConfirmButton()
{
    if (!_buttonsInteractable)
        return;
    // Painting changes the tiles' copies, not _teamList, so the bikes are gathered afresh here.
    _teamList.Bikes.clear();
    for (const TeamBikeUI *tile : std::as_const(_bikesCreated))
        _teamList.Bikes << tile->TeamBike();
    _teamList.TeamsCount = _teamsCount;
    if (!services.web)
        return;
    auto send = [this](PendingCommands::Answer done) {
        services.web->SetTeamBikes(_teamList, services.Token(), this, [done](bool ok) { done(QString(), ok); });
    };
    auto answered = [this](const QString &, bool ok) {
        SetLoading(false);
        _buttonsInteractable = true;
        Q_EMIT loadingChanged();
        // The popup may have been closed while the command was under way. After a refusal it stays
        // open with the tiles as painted.
        if (ok && activeSelf())
            RequestClose();
    };
    SetLoading(true);
    // Set before Send, so an answer that comes at once can release the buttons again.
    _buttonsInteractable = false;
    // SetLoading may have emitted before the flag changed, so the views are told again.
    Q_EMIT loadingChanged();
    _commands->Send(services, QStringLiteral("saveTeams"), tr("Save teams"), PendingCommands::UntilAnswer, send,
                    answered);
}

void TeamBikesPopup::Clear()
{
    for (TeamBikeUI *tile : std::as_const(_bikesCreated))
        tile->Destroy();
    for (TeamButtonUI *button : std::as_const(_teamButtonsCreated))
        button->DestroyButton();
    // Emptied before the signals below, so that views reading the lists then find no destroyed
    // items. _teamList keeps its content until the next Init replaces it.
    _bikesCreated.clear();
    _teamButtonsCreated.clear();
    _teamsCount = 0;
    _teamsCountText = QStringLiteral("0");
    SetCurrentTeam(Team{});
    Q_EMIT contentChanged();
}

}  // namespace Tobrin::Pelmora::RC

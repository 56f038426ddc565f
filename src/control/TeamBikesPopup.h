// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ControlServices.h"
#include "control/ListProperty.h"
#include "control/PendingCommands.h"
#include "control/Team.h"
#include "navigation/DefaultPopup.h"
#include "web/Latest.h"
#include "web/models/ContentRecords.h"

#include <QList>

namespace Tobrin::Pelmora::RC {

class TeamBikeUI;
class TeamButtonUI;

// The teams of a competition: loads the studio's assignment when shown, lets the instructor add and remove up to
// seven teams and paint the bikes with the chosen team, and sends the whole assignment on confirm; it closes once the
// machine has taken them and stays, edits kept, when it has not. Edits not confirmed are dropped when it closes.
class TeamBikesPopup : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_MOC_INCLUDE("control/TeamBikeUI.h")
    Q_MOC_INCLUDE("control/TeamButtonUI.h")
    Q_PROPERTY(QQmlListProperty<Tobrin::Pelmora::RC::TeamBikeUI> bikes READ bikes NOTIFY contentChanged)
    Q_PROPERTY(QQmlListProperty<Tobrin::Pelmora::RC::TeamButtonUI> teams READ teams NOTIFY contentChanged)
    Q_PROPERTY(QString teamsCount READ teamsCountText NOTIFY contentChanged)
    Q_PROPERTY(bool loadingVisible READ loadingVisible NOTIFY loadingChanged)
    Q_PROPERTY(bool buttonsInteractable READ buttonsInteractable NOTIFY loadingChanged)
    Q_PROPERTY(bool canAddTeam READ canAddTeam NOTIFY contentChanged)
    Q_PROPERTY(bool canRemoveTeam READ canRemoveTeam NOTIFY contentChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY loadingChanged)
  public:
    using DefaultPopup::DefaultPopup;

    static constexpr int _maxTeamsCount = 7;

    ControlServices services;

    bool IsTeamPopupAvailable() const { return _isTeamPopupAvailable; }
    void SetIsTeamPopupAvailable(bool available) { _isTeamPopupAvailable = available; }
    Team CurrentTeam() const { return _currentTeam; }
    void SetCurrentTeam(const Team &team);

    void Init(const Web::Models::TeamBikeList &teamList);
    Q_INVOKABLE void AddTeam();
    Q_INVOKABLE void RemoveTeam();
    Q_INVOKABLE void OnConfirmButton();
    static QColor GetColorByTeamNumber(int index) { return TeamColors::GetColorByTeamNumber(index); }

    const Web::Models::TeamBikeList &TeamList() const { return _teamList; }
    QList<TeamBikeUI *> BikeTiles() const { return _bikesCreated; }
    QList<TeamButtonUI *> TeamButtons() const { return _teamButtonsCreated; }
    QQmlListProperty<TeamBikeUI> bikes() { return ReadOnlyList(this, &_bikesCreated); }
    QQmlListProperty<TeamButtonUI> teams() { return ReadOnlyList(this, &_teamButtonsCreated); }
    QString teamsCountText() const { return _teamsCountText; }
    bool loadingVisible() const { return _loading; }
    bool buttonsInteractable() const { return _buttonsInteractable; }
    // Set when the teams did not come or could not be read; the popup then keeps its loading look.
    QString failureText() const { return _failureText; }
    static const QString ListFailure;
    bool canAddTeam() const { return _teamsCount < _maxTeamsCount; }
    bool canRemoveTeam() const { return _teamsCount > 0; }

  Q_SIGNALS:
    void currentTeamChanged();
    void contentChanged();
    void loadingChanged();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void CreateTeamButton();
    void SetLoading(bool loading);
    void SetFailure(const QString &text);
    void Clear();

    bool _isTeamPopupAvailable = false;
    Team _currentTeam;
    Web::Models::TeamBikeList _teamList;
    QList<TeamBikeUI *> _bikesCreated;
    QList<TeamButtonUI *> _teamButtonsCreated;
    int _teamsCount = 0;
    QString _teamsCountText = QStringLiteral("0");
    bool _loading = false;
    bool _buttonsInteractable = true;
    QString _failureText;
    Web::Latest _opening;  // answers of an earlier opening are dropped
    PendingCommands *_commands = new PendingCommands(this);
};

}  // namespace Tobrin::Pelmora::RC

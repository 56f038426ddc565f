// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ButtonController.h"
#include "control/ButtonName.h"
#include "web/models/ClassStateRecords.h"

#include <QPointer>

#include <functional>

namespace Tobrin::Pelmora::RC {

class HcpPopup;
class TeamBikesPopup;

// The controls of a competition: transport, the race views, teams, HCP, level-out, the end of the race and the
// volume. Every press sends one "coclick", except teams and HCP, which open their popups.
class ButtonsControllerCompetition : public ButtonController {
    Q_OBJECT
    Q_PROPERTY(bool teamsAvailable READ teamsAvailable NOTIFY changed)
  public:
    explicit ButtonsControllerCompetition(QObject *parent = nullptr);

    // ---- Scene set-up
    QPointer<TeamBikesPopup> teamPopup;
    QPointer<HcpPopup> hcpPopup;
    std::function<void()> openEndConfirmation;

    void SetButtonsByCompetitionState(const Web::Models::CompetitionState &competitionState);
    const Web::Models::CompetitionState &CompetitionState() const { return _competitionState; }

    Q_INVOKABLE void StartPressed() { Click(ButtonName::Start); }
    Q_INVOKABLE void PausePressed() { Click(ButtonName::Pause); }
    Q_INVOKABLE void PrevPressed() { Click(ButtonName::Back); }
    Q_INVOKABLE void NextPressed() { Click(ButtonName::Next); }
    Q_INVOKABLE void MapPressed() { Click(ButtonName::Map); }
    Q_INVOKABLE void ElevationZoomPressed() { Click(ButtonName::ElevationZoom); }
    Q_INVOKABLE void RacePressed() { Click(ButtonName::Race); }
    Q_INVOKABLE void LevelOutPressed() { Click(ButtonName::LevelOut); }
    Q_INVOKABLE void SummaryPressed() { Click(ButtonName::Summary); }
    Q_INVOKABLE void OnlyGaugesPressed() { Click(ButtonName::OnlyGauges); }
    Q_INVOKABLE void GaugePlusVideoPressed() { Click(ButtonName::GaugePlusVideo); }
    Q_INVOKABLE void VideoPressed() { Click(ButtonName::Video); }
    // Opens the teams popup while teams may still be changed; otherwise nothing.
    Q_INVOKABLE void TeamPressed();
    Q_INVOKABLE void HcpPressed();
    Q_INVOKABLE void EndPressed();
    Q_INVOKABLE void ConfirmEndPressed() { Click(ButtonName::End); }
    Q_INVOKABLE void ConfirmPopupEndPressed() { Click(ButtonName::PopupEnd); }
    Q_INVOKABLE void ConfirmPopupCancelPressed() { Click(ButtonName::PopupCancel); }

    bool teamsAvailable() const;

  private:
    void SetTeamsAvailable(bool available);

    Web::Models::CompetitionState _competitionState;
};

}  // namespace Tobrin::Pelmora::RC

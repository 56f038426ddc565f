// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ButtonController.h"
#include "control/ButtonName.h"
#include "web/models/ClassStateRecords.h"

#include <QPointer>

#include <functional>

namespace Tobrin::Pelmora::RC {

// Gives each race button a control key and a button value and hands both to the inherited Click.
// The key is what the pending mark is held under, while the value is what the machine receives, so
// buttons that share a key block one another until the mark ends. The latest competition state is
// held as a member for the code that opens popups or reads it.
class HcpPopup;
class TeamBikesPopup;

// The controls of a competition: transport, the race views, teams, HCP, level-out, the end of the race and the
// volume. Every press sends one "coclick", except teams and HCP, which open their popups.
class ButtonsControllerCompetition : public Tobrin::Pelmora::RC::ButtonController {
    Q_OBJECT
    Q_PROPERTY(bool teamsAvailable READ teamsAvailable NOTIFY changed)
  public:
    // The inherited isCompetitionSlider starts false, and Click and the volume slider send the
    // competition requests only while it is true, so it must be set for this panel.
    explicit ButtonsControllerCompetition(QObject *parent = nullptr);

    // ---- Scene set-up
    QPointer<TeamBikesPopup> teamPopup;
    // A QPointer turns null by itself when the popup is destroyed, so test it before each use.
    QPointer<HcpPopup> hcpPopup;
    std::function<void()> openEndConfirmation;

    void SetButtonsByCompetitionState(const Web::Models::CompetitionState &competitionState);
    // Returns a reference to the member, so a caller that needs to compare it with a later state
    // must take a copy.
    const Web::Models::CompetitionState &CompetitionState() const { return _competitionState; }

    Q_INVOKABLE void StartPressed()
    {
        // Start and resume send the same button value; being paused changes only the label that
        // names the command if it fails.
        Click(QStringLiteral("start"), ButtonName::Start, paused() ? tr("Resume race") : tr("Start race"));
    }
    Q_INVOKABLE void PausePressed() { Click(QStringLiteral("pause"), ButtonName::Pause, tr("Pause race")); }
    // The control key is "prev" although the value sent is Back; the pending mark is looked up
    // under the key.
    Q_INVOKABLE void PrevPressed() { Click(QStringLiteral("prev"), ButtonName::Back, tr("Previous segment")); }
    Q_INVOKABLE void NextPressed() { Click(QStringLiteral("next"), ButtonName::Next, tr("Next segment")); }
    Q_INVOKABLE void MapPressed() { Click(QStringLiteral("map"), ButtonName::Map, tr("Map view")); }
    Q_INVOKABLE void ElevationZoomPressed()
    {
        Click(QStringLiteral("elevationZoom"), ButtonName::ElevationZoom, tr("Elevation zoom"));
    }
    Q_INVOKABLE void RacePressed() { Click(QStringLiteral("race"), ButtonName::Race, tr("Race view")); }
    Q_INVOKABLE void LevelOutPressed() { Click(QStringLiteral("levelOut"), ButtonName::LevelOut, tr("Level out")); }
    Q_INVOKABLE void SummaryPressed() { Click(QStringLiteral("summary"), ButtonName::Summary, tr("Race summary")); }
    Q_INVOKABLE void OnlyGaugesPressed()
    {
        Click(QStringLiteral("onlyGauges"), ButtonName::OnlyGauges, tr("Only gauges"));
    }
    Q_INVOKABLE void GaugePlusVideoPressed()
    {
        Click(QStringLiteral("gaugePlusVideo"), ButtonName::GaugePlusVideo, tr("Gauges and video"));
    }
    Q_INVOKABLE void VideoPressed() { Click(QStringLiteral("video"), ButtonName::Video, tr("Video only")); }
    // Opens the teams popup while teams may still be changed; otherwise nothing.
    Q_INVOKABLE void TeamPressed();
    Q_INVOKABLE void HcpPressed();
    Q_INVOKABLE void EndPressed();
    // All three replies to ending the race share the key "end", so after one is sent the others
    // send nothing while it is pending.
    Q_INVOKABLE void ConfirmEndPressed() { Click(QStringLiteral("end"), ButtonName::End, tr("End race")); }
    Q_INVOKABLE void ConfirmPopupEndPressed() { Click(QStringLiteral("end"), ButtonName::PopupEnd, tr("End race")); }
    Q_INVOKABLE void ConfirmPopupCancelPressed()
    {
        Click(QStringLiteral("end"), ButtonName::PopupCancel, tr("Let every rider finish"));
    }

    // Notified through the panel's shared changed signal, so a change here also makes bindings on
    // paused and the start and pause visibility read again.
    bool teamsAvailable() const;

  private:
    void SetTeamsAvailable(bool available);

    Web::Models::CompetitionState _competitionState;
};

}  // namespace Tobrin::Pelmora::RC

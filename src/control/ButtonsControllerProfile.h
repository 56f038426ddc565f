// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ButtonController.h"
#include "control/ButtonName.h"
#include "web/models/ClassStateRecords.h"

#include <functional>

namespace Tobrin::Pelmora::RC {

// The controls of an intensity-profile class: transport, riding cues, studio-screen layouts, the script, the end of
// the class and the volume. Every press sends one "ipclick".
class ButtonsControllerProfile : public Tobrin::Pelmora::RC::ButtonController {
    Q_OBJECT
  public:
    using ButtonController::ButtonController;

    // ---- Scene set-up: what the two buttons without a request open.
    std::function<void()> openEndConfirmation;
    // Empty until the scene sets it; calling an empty std::function throws, so check it first.
    std::function<void()> openSecondScreen;

    void SetButtonsByIntensityState(const Web::Models::IntensityProfileState &intensityProfileState);
    // The reference follows the member: after the next state is stored, a caller still holding it
    // sees the new values.
    const Web::Models::IntensityProfileState &IntensityProfileState() const { return _intensityProfileState; }

    Q_INVOKABLE void StartPressed()
    {
        // The value is Start in both cases, and paused() only chooses the wording of the label.
        // Click sends it as "ipclick" as long as the inherited isCompetitionSlider keeps its
        // default of false.
        Click(QStringLiteral("start"), ButtonName::Start, paused() ? tr("Resume class") : tr("Start class"));
    }
    Q_INVOKABLE void PausePressed() { Click(QStringLiteral("pause"), ButtonName::Pause, tr("Pause class")); }
    // Two quick taps send one request, because the second finds "prev" pending. "next" has its own
    // key and is not held back by it.
    Q_INVOKABLE void PrevPressed() { Click(QStringLiteral("prev"), ButtonName::Back, tr("Previous interval")); }
    Q_INVOKABLE void NextPressed() { Click(QStringLiteral("next"), ButtonName::Next, tr("Next interval")); }
    Q_INVOKABLE void StandPressed() { Click(QStringLiteral("stand"), ButtonName::Stand, tr("Stand")); }
    Q_INVOKABLE void SprintPressed() { Click(QStringLiteral("sprint"), ButtonName::Sprint, tr("Sprint")); }
    Q_INVOKABLE void SeatedPressed() { Click(QStringLiteral("seated"), ButtonName::Seated, tr("Seated")); }
    // Each riding cue has its own key, so a pending sprint does not stop a time trial from being
    // sent.
    Q_INVOKABLE void TTPressed() { Click(QStringLiteral("tt"), ButtonName::TT, tr("Time trial")); }
    Q_INVOKABLE void OnlyGaugesPressed()
    {
        Click(QStringLiteral("onlyGauges"), ButtonName::OnlyGauges, tr("Only gauges"));
    }
    Q_INVOKABLE void GaugePlusVideoPressed()
    {
        Click(QStringLiteral("gaugePlusVideo"), ButtonName::GaugePlusVideo, tr("Gauges and video"));
    }
    // The three layout buttons use separate keys as well; tapping two in a row sends both
    // requests.
    Q_INVOKABLE void VideoPressed() { Click(QStringLiteral("video"), ButtonName::Video, tr("Video only")); }
    Q_INVOKABLE void ScriptPressed() { Click(QStringLiteral("script"), ButtonName::Script, tr("Script note")); }
    Q_INVOKABLE void ProfilePressed()
    {
        // The key "profile" and the value ProfileOverview differ; views look up the pending mark
        // by the key.
        Click(QStringLiteral("profile"), ButtonName::ProfileOverview, tr("Profile overview"));
    }
    Q_INVOKABLE void IntervalZoomPressed()
    {
        Click(QStringLiteral("intervalZoom"), ButtonName::IntervalZoom, tr("Interval zoom"));
    }
    Q_INVOKABLE void EndPressed();
    // The request that ends the class goes out here, under the key "end", so a second confirmation
    // sends nothing while the first is pending.
    Q_INVOKABLE void ConfirmEndPressed() { Click(QStringLiteral("end"), ButtonName::End, tr("End class")); }
    Q_INVOKABLE void ShowExternalScreenPressed();

  private:
    Web::Models::IntensityProfileState _intensityProfileState;
};

}  // namespace Tobrin::Pelmora::RC

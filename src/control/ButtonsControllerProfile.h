// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ButtonController.h"
#include "control/ButtonName.h"
#include "web/models/ClassStateRecords.h"

#include <functional>

namespace Tobrin::Pelmora::RC {

// The controls of an intensity-profile class: transport, riding cues, studio-screen layouts, the script, the end of
// the class and the volume. Every press sends one "ipclick".
class ButtonsControllerProfile : public ButtonController {
    Q_OBJECT
  public:
    using ButtonController::ButtonController;

    // ---- Scene set-up: what the two buttons without a request open.
    std::function<void()> openEndConfirmation;
    std::function<void()> openSecondScreen;

    void SetButtonsByIntensityState(const Web::Models::IntensityProfileState &intensityProfileState);
    const Web::Models::IntensityProfileState &IntensityProfileState() const { return _intensityProfileState; }

    Q_INVOKABLE void StartPressed() { Click(ButtonName::Start); }
    Q_INVOKABLE void PausePressed() { Click(ButtonName::Pause); }
    Q_INVOKABLE void PrevPressed() { Click(ButtonName::Back); }
    Q_INVOKABLE void NextPressed() { Click(ButtonName::Next); }
    Q_INVOKABLE void StandPressed() { Click(ButtonName::Stand); }
    Q_INVOKABLE void SprintPressed() { Click(ButtonName::Sprint); }
    Q_INVOKABLE void SeatedPressed() { Click(ButtonName::Seated); }
    Q_INVOKABLE void TTPressed() { Click(ButtonName::TT); }
    Q_INVOKABLE void OnlyGaugesPressed() { Click(ButtonName::OnlyGauges); }
    Q_INVOKABLE void GaugePlusVideoPressed() { Click(ButtonName::GaugePlusVideo); }
    Q_INVOKABLE void VideoPressed() { Click(ButtonName::Video); }
    Q_INVOKABLE void ScriptPressed() { Click(ButtonName::Script); }
    Q_INVOKABLE void ProfilePressed() { Click(ButtonName::ProfileOverview); }
    Q_INVOKABLE void IntervalZoomPressed() { Click(ButtonName::IntervalZoom); }
    Q_INVOKABLE void EndPressed();
    Q_INVOKABLE void ConfirmEndPressed() { Click(ButtonName::End); }
    Q_INVOKABLE void ShowExternalScreenPressed();


  private:
    Web::Models::IntensityProfileState _intensityProfileState;
};

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#include "control/ButtonController.h"

#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace Tobrin::Pelmora::RC {

// Turns polled state words into control looks and runs the volume slider, which the user and the
// poll both move. Looks, start mode and subclass changes only mark the panel dirty, so a subclass
// must call Flush after applying a state. Volume changes bypass this and signal at once. Clicks
// and volume go out as "co" or "ip" requests, depending on isCompetitionSlider.
void ButtonController::SetCorrectButtonState(const QString &button, const QString &setState)
{
    // An unknown control starts from a default look with an empty state, so its first valid word
    // passes the comparison below.
    ButtonLook look = _looks.value(button);
    if (setState == u"Default") {
        look.highlightVisible = true;
        look.highlightColor = _defaultColor;
        look.interactable = true;
    } else if (setState == u"Active") {
        look.highlightVisible = true;
        look.highlightColor = _activeColor;
        look.interactable = true;
    } else if (setState == u"Pressed") {
        look.highlightVisible = false;
        look.interactable = true;
    } else if (setState == u"Disabled") {
        look.highlightVisible = false;
        look.interactable = false;
    } else {
        return;
    }
    if (look.state == setState)
        return;
    look.state = setState;
    _looks.insert(button, look);
    _lookStates.insert(button, setState);
    // The property map updates the bindings on this key straight away, while changed() waits for
    // Flush.
    _lookMap->insert(button, setState);
    Changed();
}

void ButtonController::Flush()
{
    if (!_dirty)
        return;
    _dirty = false;
    Q_EMIT changed();
}

QString ButtonController::ApplyStartButtonMode(const QString &startButtonMode)
{
    const bool play = startButtonMode == u"Play";
    if (!play && startButtonMode != u"Pause")
        return {};
    // The two flags must end up opposite. From the initial true/false, "Play" changes nothing,
    // while "Pause" gives false/true and marks the panel.
    if (_startVisible != play || _pauseVisible == play) {
        _startVisible = play;
        _pauseVisible = !play;
        Changed();
    }
    return startButtonMode;
}

void ButtonController::Click(QLatin1String button) const
{
    if (!services.web)
        return;
    const QString value(button);
    auto log = [value](const QString &answer, bool ok) { LogAnswer(qPrintable(value), answer, ok); };
    if (isCompetitionSlider)
        services.web->CoClick(value, services.Token(), nullptr, log);
    else
        services.web->IpClick(value, services.Token(), nullptr, log);
}

void ButtonController::OnVolumeSliderTouchDown()
{
    // A release timer left from the previous touch would otherwise clear the held flag in the
    // middle of this drag.
    _releaseTimer.Cancel();
    if (!_isTochedVolumeSlider) {
        _isTochedVolumeSlider = true;
        Q_EMIT volumeChanged();
    }
}

void ButtonController::OnVolumeSliderMoved(double value)
{
    if (value == _volume)
        return;
    _volume = value;
    Q_EMIT volumeChanged();
}

void ButtonController::OnVolumeSliderTouchUp(double value)
{
    OnVolumeSliderMoved(value);
    const int volume = Web::WebExecutor::VolumeFromSlider(value);
    if (services.web) {
        auto log = [](const QString &answer, bool ok) { LogAnswer("volume", answer, ok); };
        if (isCompetitionSlider)
            services.web->CoSetVolume(volume, services.Token(), nullptr, log);
        else
            services.web->IpSetVolume(volume, services.Token(), nullptr, log);
    }
    _releaseTimer.Cancel();
    // Polls during the delay may still carry the old volume, so the flag is cleared only when the
    // timer fires. A new touch at 1 s cancels it, and the delay starts afresh at the next release.
    if (auto *scheduler = Platform::Scheduler::Current())
        _releaseTimer = scheduler->After(
            ReleaseDelaySeconds,
            [this] {
                _isTochedVolumeSlider = false;
                Q_EMIT volumeChanged();
            },
            this);
}

void ButtonController::SetCorrectVolumeSliderState(int volume)
{
    if (_isTochedVolumeSlider)
        return;
    // Polled volume is in percent: 45 becomes 0.45. The divisor must stay a double, as integer
    // division would turn 45 into 0.
    OnVolumeSliderMoved(volume / 100.0);
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#include "control/ButtonController.h"

#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace Tobrin::Pelmora::RC {

// Turns polled state words into control looks and taps into requests. Looks and start/pause
// visibility only mark the panel dirty, and Flush then emits one signal for the whole applied
// state. Clicks and volume both go through _commands, which holds the pending marks, and
// isCompetitionSlider picks the request kind for both. The slider has its own path: touch, move
// and release share _volume and a held flag that keeps polled values out.
void ButtonController::SetCorrectButtonState(const QString &button, const QString &setState)
{
    ButtonLook look = _looks.value(button);
    if (setState == u"Default" || setState == u"Active" || setState == u"Pressed")
        look.interactable = true;
    else if (setState == u"Disabled")
        look.interactable = false;
    else
        return;
    // A repeated word ends here, so a poll that brings nothing new leaves the maps alone and
    // causes no signal.
    if (look.state == setState)
        return;
    look.state = setState;
    _looks.insert(button, look);
    _lookStates.insert(button, setState);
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
    // The two flags are kept opposite: "Play" gives start true and pause false, "Pause" the
    // reverse. Either flag being off triggers the update.
    if (_startVisible != play || _pauseVisible == play) {
        _startVisible = play;
        _pauseVisible = !play;
        Changed();
    }
    return startButtonMode;
}

void ButtonController::SetPaused(bool paused)
{
    if (paused == _paused)
        return;
    _paused = paused;
    // Emitted directly, without the dirty mark, so the change shows even when no Flush follows.
    Q_EMIT changed();
}

void ButtonController::OnDisable()
{
    SetPaused(false);
    // Sends out a change still marked dirty, so it is not left waiting while the panel is hidden.
    Flush();
    SceneNode::OnDisable();
}

void ButtonController::Click(const QString &control, QLatin1String button, const QString &label)
{
    if (!services.web)
        return;
    const QString value(button);
    _commands->Send(services, control, label, PendingCommands::UntilNextState, [this, value](auto done) {
        if (isCompetitionSlider)
            services.web->CoClick(value, services.Token(), this, std::move(done));
        else
            services.web->IpClick(value, services.Token(), this, std::move(done));
    });
}

void ButtonController::OnVolumeSliderTouchDown()
{
    // Stops the timer of an earlier release, which would otherwise end the hold in the middle of
    // this new drag.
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
    SendVolume(Web::WebExecutor::VolumeFromSlider(value));
    _releaseTimer.Cancel();
    if (auto *scheduler = Platform::Scheduler::Current())
        _releaseTimer = scheduler->After(
            ReleaseDelaySeconds,
            [this] {
                _isTochedVolumeSlider = false;
                Q_EMIT volumeChanged();
            },
            this);
}

void ButtonController::SendVolume(int volume)
{
    if (!services.web)
        return;
    static const QString control = QStringLiteral("volume");
    if (_commands->IsPending(control)) {
        // Only the latest level is kept: with 40 on its way, releases at 60 and then 70 leave 70,
        // which is sent once 40 is answered.
        _queuedVolume = volume;
        return;
    }
    _queuedVolume.reset();
    auto send = [this, volume](auto done) {
        if (isCompetitionSlider)
            services.web->CoSetVolume(volume, services.Token(), this, std::move(done));
        else
            services.web->IpSetVolume(volume, services.Token(), this, std::move(done));
    };
    // The level released meanwhile goes once this one is answered; after a failure it is dropped with it.
    auto answered = [this, volume](const QString &, bool ok) {
        // The exchange empties the queue even after a failure, so an old level cannot go out with
        // a later answer.
        const std::optional<int> next = std::exchange(_queuedVolume, std::nullopt);
        if (ok && next && *next != volume)
            SendVolume(*next);
    };
    _commands->Send(services, control, tr("Music volume"), PendingCommands::UntilAnswer, send, answered);
}

void ButtonController::SetCorrectVolumeSliderState(int volume)
{
    if (_isTochedVolumeSlider)
        return;
    // Clamped before scaling to the slider's range: 37 gives 0.37, 130 gives 1.0 and -5 gives 0.
    OnVolumeSliderMoved(qBound(0, volume, 100) / 100.0);
}

}  // namespace Tobrin::Pelmora::RC

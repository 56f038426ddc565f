// SPDX-License-Identifier: Apache-2.0
#include "control/MainPanelUpdate.h"

#include "app/AppManager.h"
#include "control/AutoEndSessionPopup.h"
#include "control/BottomButtons.h"
#include "control/ButtonsControllerCompetition.h"
#include "control/ButtonsControllerProfile.h"
#include "control/GaugeSelectPanel.h"
#include "control/NextIntervalColorsIndicator.h"
#include "control/ScriptPopup.h"
#include "login/ConnectionLostPanel.h"
#include "navigation/DefaultPopup.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "widgets/InfoPanel.h"

#include <limits>
#include <utility>

namespace Tobrin::Pelmora::RC {

using Web::Models::ResponseGetScreenState;

namespace {
// A control the machine offers: a known look other than "Disabled".
bool Offered(const QString &look)
{
    // An empty look counts as not offered: "Pressed" gives true, "" and "Disabled" give false.
    return !look.isEmpty() && look != u"Disabled";
}
}  // namespace

MainPanelUpdate::MainPanelUpdate(QObject *parent) : SceneNode(parent) {}

void MainPanelUpdate::OnDestroy()
{
    // The watch made in StartUpdating outlives StopUpdating, so it is ended here.
    disconnect(_tokenWatch);
}

// Runs on each token change. The epoch goes first, so that answers from the connection before
// cannot be applied once the pause is lifted; the unit setting is then due again from the next
// answer.
void MainPanelUpdate::NewConnection()
{
    _epoch.Renew();
    _imperialPending = true;
    // A pause for a loss of the connection before is over.
    UnpauseUpdating();
}

// ---- The loop

void MainPanelUpdate::StartUpdating()
{
    // Connected once: a stop and a new start find the connection and do not add a second, which
    // would run NewConnection twice for one token.
    if (!_tokenWatch && services.appManager)
        _tokenWatch = connect(services.appManager, &AppManager::tokenChanged, this, [this] { NewConnection(); });
    _update = true;
    if (_loopRunning)
        return;
    // Set before WatchFreshness, which starts a check only for a running loop.
    _loopRunning = true;
    WatchFreshness(true);
    // Goes out just ahead of the first poll. Whichever readable answer arrives first passes the
    // unit setting on and clears the flag for the other.
    if (_imperialPending)
        InitLocationSettings();
    UpdateButtonStates();
}

void MainPanelUpdate::StopUpdating()
{
    // Answers to polls sent before the stop count for nothing.
    _epoch.Renew();
    _update = false;
    _loopTask.Cancel();
    _freshnessTask.Cancel();
    _loopRunning = false;
    // Otherwise a later UnpauseUpdating would schedule a turn for a stopped loop. The pause itself
    // is left as it is: a loop started while paused sends one poll and is then held in AfterSend.
    _heldAtPause = false;
}

void MainPanelUpdate::PauseUpdating()
{
    // Renewed even when already paused, so polls sent since the pause began are dropped as well.
    _epoch.Renew();
    if (_pauseUpdate)
        return;
    _pauseUpdate = true;
    Q_EMIT pausedChanged();
}

void MainPanelUpdate::UnpauseUpdating()
{
    if (_pauseUpdate) {
        _pauseUpdate = false;
        Q_EMIT pausedChanged();
        // Gives the machine a full time-out again after the pause, while the count towards stale
        // goes on from the last readable answer.
        WatchFreshness(false);
    }
    // Not held means that the timer of the current turn is still due, as when a pause lasts 0.2 s
    // of the 0.5 s between polls. Scheduling here too would start a second chain of turns.
    if (!_heldAtPause)
        return;
    _heldAtPause = false;
    // Goes on in AfterSend and not with a poll, so updateRate passes first, and a pause that began
    // again before the next frame holds the loop again.
    if (auto *scheduler = Platform::Scheduler::Current())
        _loopTask = scheduler->NextFrame([this] { AfterSend(); }, this);
}

// One turn: send, then wait for the pause to end and for updateRate.
void MainPanelUpdate::UpdateButtonStates()
{
    if (!_update) {
        _loopRunning = false;
        return;
    }
    if (services.web) {
        // Several polls can be out at once, so each callback keeps its own number and stateApplied
        // names the poll that was answered, not the latest one sent.
        const quint64 poll = ++_pollsSent;
        services.web->GetCurrentState(
            services.Token(), this,
            _epoch.Bind([this, poll](const Web::Answer<ResponseGetScreenState> &answer) { OnAnswer(answer, poll); }));
    }
    AfterSend();
}

void MainPanelUpdate::AfterSend()
{
    if (_pauseUpdate) {
        _heldAtPause = true;
        return;
    }
    if (auto *scheduler = Platform::Scheduler::Current())
        _loopTask = scheduler->After(
            updateRate, [this] { UpdateButtonStates(); }, this);
}

void MainPanelUpdate::InitLocationSettings()
{
    if (!services.web)
        return;
    services.web->GetCurrentState(services.Token(), this,
                                  _epoch.Bind([this](const Web::Answer<ResponseGetScreenState> &answer) {
                                      // A failure is left to the polls, which open the panel for
                                      // it. When a poll answer came first the flag is down and
                                      // this one is not needed.
                                      if (!answer.record || !_imperialPending)
                                          return;
                                      // Stored but not applied: buttons, timers and popups wait
                                      // for the first poll answer.
                                      _currentState = *answer.record;
                                      _imperialPending = false;
                                      if (services.appManager)
                                          services.appManager->SetIsImperialLocation(_currentState.Data.IsImperial);
                                  }));
}

void MainPanelUpdate::OnAnswer(const Web::Answer<ResponseGetScreenState> &answer, quint64 poll)
{
    // A turn already scheduled when the pause began still sends one poll. That poll carries the
    // current epoch, so it is this test that drops its answer.
    if (_pauseUpdate)
        return;
    // A failed request pauses at once. An answer that arrived but does not read goes on to
    // ApplyState, which ignores it and lets the time-out run.
    if (answer.Failed()) {
        PollFailed();
        return;
    }
    if (ApplyState(answer.record))
        Q_EMIT stateApplied(poll);
}

// Reached from a failed poll and from the time-out. The pause renews the epoch, so failures of the
// other outstanding polls do not come here again.
void MainPanelUpdate::PollFailed()
{
    if (connectionLost)
        connectionLost->Show();
    PauseUpdating();
}

// ---- Freshness

// Restarts the count towards the time-out (and, from the start of a loop, towards stale), then makes sure a check is
// due. Readable answers only move the marks on; the check that is due then looks again for the rest of the time.
void MainPanelUpdate::WatchFreshness(bool fromNow)
{
    auto *scheduler = Platform::Scheduler::Current();
    if (!scheduler)
        return;
    _watchFrom = scheduler->Now();
    if (fromNow)
        _readAt = _watchFrom;
    if (_loopRunning && !_freshnessTask.IsPending())
        CheckFreshness();
}

// Handles the marks that have passed, then schedules itself for the next one. With staleAfter at
// 2.0, a check due at 12.0 that finds the last readable answer at 11.5 marks nothing and comes
// back at 13.5.
void MainPanelUpdate::CheckFreshness()
{
    auto *scheduler = Platform::Scheduler::Current();
    if (!_loopRunning || !scheduler)
        return;
    // The sums of doubles can fall a hair short of the limit when the check runs on time. Without
    // the slack such a check would miss its mark and schedule another for a tiny rest.
    constexpr double slack = 1e-6;
    const double now = scheduler->Now();
    const double timeout = services.web ? services.web->GetTimeouts().get : Web::WebExecutor::DefaultTimeoutSeconds;
    if (!_pauseUpdate && now - _watchFrom + slack >= timeout) {
        qCInfo(Platform::lcControl) << "No readable state answer within the time-out";
        // This sets _pauseUpdate, so the time-out no longer counts when the next check is worked
        // out below.
        PollFailed();
    }
    if (now - _readAt + slack >= staleAfter)
        SetStale(true);
    double next = std::numeric_limits<double>::infinity();
    if (!_stale)
        next = _readAt + staleAfter;
    if (!_pauseUpdate)
        next = std::min(next, _watchFrom + timeout);
    // Still infinite when the panel is both stale and paused: no check is due then, and
    // UnpauseUpdating starts one again through WatchFreshness.
    if (next != std::numeric_limits<double>::infinity())
        _freshnessTask = scheduler->After(
            next - now, [this] { CheckFreshness(); }, this);
}

void MainPanelUpdate::SetStale(bool stale)
{
    if (_stale == stale)
        return;
    _stale = stale;
    Q_EMIT staleChanged();
}

// Goes past OnAnswer, so the text is applied even during a pause and no stateApplied follows.
bool MainPanelUpdate::ApplyAnswer(const QString &answer)
{
    return ApplyState(Web::ReadAnswer<ResponseGetScreenState>(answer));
}

bool MainPanelUpdate::ApplyState(const std::optional<ResponseGetScreenState> &state)
{
    // The marks stay where they are, so a run of unreadable answers leads to stale and then to the
    // time-out.
    if (!state) {
        qCInfo(Platform::lcControl) << "A state answer that does not read was ignored";
        return false;
    }
    _currentState = *state;
    if (auto *scheduler = Platform::Scheduler::Current())
        _readAt = _watchFrom = scheduler->Now();
    if (_stale) {
        // While stale only the time-out was due: the next stale check is due sooner.
        SetStale(false);
        _freshnessTask.Cancel();
        CheckFreshness();
    }
    Apply(_currentState.Data);
    return true;
}

// ---- Applying an answer

void MainPanelUpdate::Apply(const Web::Models::ScreenState &state)
{
    // Comes before the interval colours: a change of mode in here clears the marker strip, and
    // would wipe colours set earlier for the same answer.
    SetAllButtonsToCorrect(state);
    if (infoPanel)
        infoPanel->UpdateTimeAndBattarey(state.IsImperial);
    // The same condition that selects the intensity-profile mode. Other answers leave the marker
    // strip alone here.
    const bool intensityAnswer = !state.IntensityProfileState.IsEmpty() && state.CompetitionState.IsEmpty();
    if (intensityAnswer && nextIntervalColors) {
        // No next interval (the last one runs): no marks of the one before.
        const auto &s = state.IntensityProfileState;
        if (s.NextIntervalZones.isEmpty() || s.NextInterval.isEmpty())
            nextIntervalColors->ClearIndicators();
        else
            nextIntervalColors->SetColors(s.NextIntervalZones);
    }
    if (bottomButtons)
        bottomButtons->SetTitles(state.Route, state.Video, state.Music);
    PopupScriptCorrection(state);
    if (gaugePanel)
        gaugePanel->SetGauge(state.GaugeType);
    if (autoEndSessionPopup)
        autoEndSessionPopup->UpdatePopup(state.AutoEndPopup, state.IsIntensityProfile);
    HandleVideoFail(state.VideoFailed);
    Set(_isImperial, state.IsImperial, ImperialBit);
    // Once per connection, when this answer came before that of InitLocationSettings. The
    // IsImperial property, in contrast, follows each applied answer.
    if (_imperialPending) {
        _imperialPending = false;
        if (services.appManager)
            services.appManager->SetIsImperialLocation(state.IsImperial);
    }
    // Last, so that whoever listens reads the values of one whole answer and not a mix of two.
    NotifyChanges();
}

void MainPanelUpdate::NotifyChanges()
{
    // Taken and cleared before the signals go out, so that a bit set from within a slot is kept
    // for its own notification.
    const quint32 changes = std::exchange(_changed, 0);
    if (!changes)
        return;
    using Signal = void (MainPanelUpdate::*)();
    // If just the countdown changed, changes is 1 << 2, or 4: countdownTextChanged goes out, then
    // changed(). With no bit set neither does.
    static constexpr std::pair<Changed, Signal> notifiers[] = {
        {ImperialBit, &MainPanelUpdate::isImperialChanged},
        {ModeBit, &MainPanelUpdate::modeChanged},
        {CountdownBit, &MainPanelUpdate::countdownTextChanged},
        {ThisIntervalBit, &MainPanelUpdate::thisIntervalTextChanged},
        {NextIntervalBit, &MainPanelUpdate::nextIntervalTextChanged},
        {SubIntervalBit, &MainPanelUpdate::subIntervalTextChanged},
        {SubIntervalBoxBit, &MainPanelUpdate::subIntervalBoxVisibleChanged},
        {ElapsedBit, &MainPanelUpdate::elapsedTextChanged},
        {NextKomBit, &MainPanelUpdate::nextKomTextChanged},
        {ToFinishBit, &MainPanelUpdate::toFinishTextChanged},
        {ClassPausedBit, &MainPanelUpdate::classPausedChanged},
    };
    for (const auto &[bit, signal] : notifiers)
        if (changes & bit)
            Q_EMIT(this->*signal)();
    Q_EMIT changed();
}

void MainPanelUpdate::SetAllButtonsToCorrect(const Web::Models::ScreenState &state)
{
    const bool profileEmpty = state.IntensityProfileState.IsEmpty();
    const bool competitionEmpty = state.CompetitionState.IsEmpty();
    // Mode, buttons and timers stay as the last answer left them. An answer with both states
    // filled matches neither branch below and leaves them too.
    if (profileEmpty && competitionEmpty) {
        qCInfo(Platform::lcControl) << "NO profile NOR competition";
        return;
    }
    if (!profileEmpty && competitionEmpty) {
        SetMode(IntensityProfile);
        if (intensityProfileButtons)
            intensityProfileButtons->SetButtonsByIntensityState(state.IntensityProfileState);
        SetIntensityProfileTimers(state.IntensityProfileState);
    } else if (profileEmpty && !competitionEmpty) {
        SetMode(Competition);
        if (competitionButtons)
            competitionButtons->SetButtonsByCompetitionState(state.CompetitionState);
        SetCompetitionTimers(state.CompetitionState);
    }
}

void MainPanelUpdate::SetMode(Mode mode)
{
    if (_mode == mode)
        return;
    // The marker strip shows and hides with the intensity-profile timers, cleared each time.
    if ((_mode == IntensityProfile || mode == IntensityProfile) && nextIntervalColors)
        nextIntervalColors->ClearIndicators();
    // Set after the marker test, which needs both the old and the new mode, as leaving the profile
    // mode clears the strip too.
    _mode = mode;
    _changed |= ModeBit;
    if (intensityProfileButtons)
        intensityProfileButtons->SetActive(mode == IntensityProfile);
    if (competitionButtons)
        competitionButtons->SetActive(mode == Competition);
}

void MainPanelUpdate::SetIntensityProfileTimers(const Web::Models::IntensityProfileState &s)
{
    Set(_countdownText, s.Countdown, CountdownBit);
    Set(_thisIntervalText, s.ThisInterval, ThisIntervalBit);
    Set(_subIntervalBoxVisible, s.IsSubIntervalVisible, SubIntervalBoxBit);
    Set(_subIntervalText, s.SubInterval, SubIntervalBit);
    Set(_nextIntervalText, s.NextInterval, NextIntervalBit);
    SetClassPaused(intensityProfileButtons, s.StartButtonMode,
                   Offered(s.BtnBack) || Offered(s.BtnNext) || Offered(s.BtnStand) || Offered(s.BtnSeated) ||
                       Offered(s.BtnSprint) || Offered(s.BtnTT));
    // The mirror hooks are called for each profile answer, changed or not, and may be unset.
    if (secondScreen.SetTimers)
        secondScreen.SetTimers(s.ThisInterval, s.NextInterval, s.IsSubIntervalVisible, s.SubInterval);
    if (secondScreen.SetZoom)
        secondScreen.SetZoom(s.BtnIntervalZoom == u"Pressed");
}

void MainPanelUpdate::SetCompetitionTimers(const Web::Models::CompetitionState &s)
{
    Set(_elapsedText, s.ElapsedTime, ElapsedBit);
    Set(_nextKomText, s.NextCOMSprint, NextKomBit);
    Set(_toFinishText, s.ToFinish, ToFinishBit);
    // A competition has just back and next to show that it is under way; the profile side also
    // counts its position and sprint controls.
    SetClassPaused(competitionButtons, s.StartButtonMode, Offered(s.BtnBack) || Offered(s.BtnNext));
}

// Start offered again while the class's own controls are live: held, not waiting to begin or finished. Another
// word than "Play" or "Pause" leaves the mark as it was, as it leaves the start and pause controls. The panel's start
// control resumes while the mark is up.
void MainPanelUpdate::SetClassPaused(ButtonController *panel, const QString &startButtonMode, bool underWay)
{
    // "Play" with the next control offered sets the mark; "Play" with the back and next controls,
    // and others counted, "Disabled" or empty clears it.
    if (startButtonMode == u"Play")
        Set(_classPaused, underWay, ClassPausedBit);
    else if (startButtonMode == u"Pause")
        Set(_classPaused, false, ClassPausedBit);
    // Told for each answer, also when the mark did not change.
    if (panel)
        panel->SetPaused(_classPaused);
}

void MainPanelUpdate::PopupScriptCorrection(const Web::Models::ScreenState &state)
{
    if (!scriptPopup)
        return;
    const auto &script = state.IntensityProfileState.PopupScript;
    // Number 0 stands for no script and hides the popup.
    if (script.CurrentNumber == 0)
        scriptPopup->Hide();
    else
        scriptPopup->Show(&script);
}

void MainPanelUpdate::HandleVideoFail(bool videoFailed)
{
    // Toggles only when the popup and the answer differ. Without the comparison, each answer that
    // repeats the failure would flip the popup.
    if (videoFailedPopup && videoFailed != videoFailedPopup->activeSelf())
        services.Toggle(videoFailedPopup);
}

// Tells the machine and leaves the popup open; HandleVideoFail closes it when a later answer no
// longer reports the failure.
void MainPanelUpdate::VideoFailedPopupOkay()
{
    // The callback captures nothing of this object, so it is sent without a receiver.
    if (services.web)
        services.web->VideoFailedClose(services.Token(), nullptr, [](const QString &answer, bool ok) {
            LogAnswer("VideoFailPopupClicked", answer, ok);
        });
}

}  // namespace Tobrin::Pelmora::RC

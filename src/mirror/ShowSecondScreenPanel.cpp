// SPDX-License-Identifier: Apache-2.0
#include "mirror/ShowSecondScreenPanel.h"

#include "app/AppManager.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "widgets/IntensityZoneColors.h"
#include "widgets/TimeConvert.h"

namespace UIScreens::Panels {

namespace RC = Tobrin::Pelmora::RC;
namespace Models = RC::Web::Models;

namespace {
// Runs the studio mirror from showing to hiding: it asks for the settings and the external state,
// then polls that state and passes each answer to the gauges, charts, countdown and results board.
// OnEnable starts both the first request and the poll; OnDisable cancels the poll and drops what
// was received. Callbacks are bound to _showing, which is renewed at both ends so that late
// answers do not reach a later showing. The latest answer sits in response and counts only while
// _hasData is true.
const char ClosedMessage[] = "The studio display stopped answering, so the mirror was closed. Open it again once the "
                             "connection is back.";
}

QString ShowSecondScreenPanel::Token() const
{
    // Asked for anew with each request, so a changed token is used from the next poll on.
    return appManager ? appManager->Token() : QString();
}

// ---- From the main panel's poll

void ShowSecondScreenPanel::SetTimers(const QString &thisInterval, const QString &nextInterval,
                                      bool isSubIntervalVisible, const QString &subInterval)
{
    // Compared before the fields are overwritten; a switch of mode alone also counts as a change.
    bool changed = thisInterval != _thisInterval || isSubIntervalVisible != _subIntervalVisible;
    _thisInterval = thisInterval;
    _subIntervalVisible = isSubIntervalVisible;
    // Only the text of the visible mode is stored and compared; the other keeps its last value
    // until the mode switches.
    if (isSubIntervalVisible) {
        changed = changed || subInterval != _subInterval;
        _subInterval = subInterval;
    } else {
        changed = changed || nextInterval != _nextInterval;
        _nextInterval = nextInterval;
    }
    if (changed)
        Q_EMIT timersChanged();
}

void ShowSecondScreenPanel::SetZoom(bool zoom)
{
    if (zoom == _zoom)
        return;
    // Only the flag changes here; the charts are swapped when the next poll answer is handled.
    _zoom = zoom;
    Q_EMIT stateChanged();
}

void ShowSecondScreenPanel::OnCloseActions()
{
    // The poll step tests this flag and ends without scheduling another.
    _isUpdating = false;
    if (ftpResultsScreen)
        ftpResultsScreen->ClearFTPResultsScreen();
}

QColor ShowSecondScreenPanel::GetTargetColor(int targetValue) const
{
    if (!_hasData)
        return QColor(Qt::magenta);
    const auto &zones = response.Data.Config.IntensityZones;
    // Zones have to be in rising order, as the first upper value that reaches the target wins.
    // With 55, 75 and 90, a target of 75 gives index 1, 76 gives index 2, and 91 falls through to
    // magenta.
    for (qsizetype i = 0; i < zones.size(); ++i)
        if (zones.at(i).Value >= targetValue)
            return RC::IntensityZoneColors::GetColor(int(i));
    return QColor(Qt::magenta);
}

// ---- Showing and hiding

void ShowSecondScreenPanel::OnEnable()
{
    // Renewed before any request is bound, so the callbacks made below belong to this showing.
    _showing.Renew();
    SetWaiting(true);
    if (countdown)
        countdown->SetActive(false);
    InitializeSecondScreen();
    // The first poll goes out at once, beside the initial request; either answer can end the
    // waiting state.
    UpdateSecondScreen();
    Q_EMIT stateChanged();
}

void ShowSecondScreenPanel::OnDisable()
{
    // Answers still under way belong to this showing and are dropped.
    _showing.Renew();
    _pollTask.Cancel();
    _isUpdating = false;
    SetWaiting(false);
    ClearSecondScreen();
    // The next showing starts from its own first answer: nothing of this one is kept.
    response = SecondScreenResponse{};
    _hasData = false;
    if (target)
        target->InitializeTarget(0, {});
    if (subintervalProgress)
        subintervalProgress->InitializeProgressBar(0, {});
    if (ftpResultsScreen)
        ftpResultsScreen->SetFTPResultsActive(false);
    // A results popup may have hidden the gauges; the next showing must not inherit that.
    SetGaugesVisible(true);
}

void ShowSecondScreenPanel::SetWaiting(bool waiting)
{
    if (waiting == _waiting)
        return;
    _waiting = waiting;
    Q_EMIT stateChanged();
}

// ---- Initializing

void ShowSecondScreenPanel::InitializeSecondScreen()
{
    // The setting outlives a showing, so a known placement applies at once while a fresh one is
    // fetched.
    if (_setting)
        PlaceGaugesBySetting(_setting->Data.IsIntensityProfileOnBottom);
    if (!web)
        return;
    web->GetSettings(Token(), this, _showing.Bind([this](const RC::Web::Answer<ResponseSettings> &answer) {
        // Without a record the earlier setting and placement stay in force.
        if (!answer.record)
            return;
        _setting = answer.record;
        PlaceGaugesBySetting(_setting->Data.IsIntensityProfileOnBottom);
    }));
    web->GetCurrentExternalState(
        Token(), ScreenId, this,
        _showing.Bind([this](const RC::Web::Answer<SecondScreenResponse> &answer) { HandleInitialAnswer(answer); }));
}

void ShowSecondScreenPanel::BuildCharts(const Models::SecondScreenConfiguration &data)
{
    const auto &profile = data.Config.IntensityProfileConfiguration;
    const auto &zones = data.Config.IntensityZones;
    const int total = profile.TotalDuration;
    // These copies are what the poll compares with, to rebuild the charts only when the profile or
    // zones differ.
    _drawnProfile = profile;
    _drawnZones = zones;
    if (chart) {
        chart->ClearChart();
        chart->CreateChart(profile.Intervals, zones, total);
    }
    if (zoomedChart) {
        zoomedChart->ClearChart();
        zoomedChart->CreateChart(profile.Intervals, zones, total);
        // The zoomed chart is driven by the time left, not by a fraction as the other chart is.
        zoomedChart->UpdateProgressBar(total - 1);
    }
    if (guidelines) {
        guidelines->ClearGuidelines();
        guidelines->CreateGuidelines(zones);
    }
    if (target)
        target->InitializeTarget(total, profile.Intervals);
    if (subintervalProgress)
        subintervalProgress->InitializeProgressBar(total, profile.Intervals);
    // Without zones there is no colour or band for a target.
    const bool drawn = !profile.Intervals.isEmpty() && !zones.isEmpty();
    // The legend's texts are shown only when there is no profile to draw.
    if (guidelines)
        drawn ? guidelines->HideTexts() : guidelines->ShowTexts();
    if (target)
        target->SetActive(drawn);
}

void ShowSecondScreenPanel::HandleInitialAnswer(const RC::Web::Answer<SecondScreenResponse> &answer)
{
    // The waiting state stays on, and a later poll answer can still fill the screen.
    if (!answer.record)
        return;
    response = *answer.record;
    _hasData = true;
    const Models::SecondScreenConfiguration &data = response.Data;
    BuildCharts(data);
    const auto &popup = data.State.FtpResultPopup;
    if (ftpResultsScreen)
        ftpResultsScreen->InitializeFTPResults(popup, this);
    // The results board and the gauges take turns: an active popup hides the gauges.
    SetGaugesVisible(!popup.Active);
    if (gauges)
        gauges->UpdateGauges(data.State.GaugesState.GaugeStates, data.Config.GaugeConfiguration);
    SetWaiting(false);
    Q_EMIT stateChanged();
}

// ---- The poll

void ShowSecondScreenPanel::UpdateSecondScreen()
{
    _isUpdating = true;
    // The step has to schedule itself, so it is held by a shared pointer. It captures only a weak
    // one, since a strong one would make it own itself and never be freed.
    auto step = std::make_shared<std::function<void()>>();
    *step = _showing.Bind([this, weak = std::weak_ptr<std::function<void()>>(step)] {
        // Returning here ends the chain, because the next run is scheduled further down.
        if (!_isUpdating || !activeInHierarchy())
            return;
        if (web)
            web->GetCurrentExternalState(Token(), ScreenId, this,
                                         _showing.Bind([this](const RC::Web::Answer<SecondScreenResponse> &answer) {
                                             HandlePollAnswer(answer);
                                         }));
        auto *scheduler = Platform::Scheduler::Current();
        const auto next = weak.lock();
        // The delay runs from sending the request, not from its answer, so a slow answer does not
        // hold up the next poll. The scheduled callback holds the strong pointer that keeps the
        // step alive until then.
        if (scheduler && next)
            _pollTask = scheduler->After(
                PollSeconds, [next] { (*next)(); }, this);
    });
    (*step)();
}

void ShowSecondScreenPanel::HandlePollAnswer(const RC::Web::Answer<SecondScreenResponse> &answer)
{
    // Cleared before the checks, so after a failed or empty answer no old data is used and
    // GetTargetColor gives magenta.
    response = SecondScreenResponse{};
    _hasData = false;
    if (answer.Failed()) {
        // A panel that is already hidden or in transition is left alone, so a failure then neither
        // closes it nor notifies.
        if (activeSelf() && !IsInTransition()) {
            qCInfo(Platform::lcMirror) << "External state poll failed; closing the mirror";
            RequestClose();
            if (notify)
                notify(QString::fromLatin1(ClosedMessage));
        }
        return;
    }
    if (!answer.record)
        return;
    response = *answer.record;
    _hasData = true;
    const Models::SecondScreenConfiguration &data = response.Data;
    const auto &profile = data.Config.IntensityProfileConfiguration;
    const auto &time = data.State.IntensityProfileTimestamp;
    const int total = profile.TotalDuration;

    if (hasTotalText)
        SetTotalText(RC::TimeConvert::SecondsToHours(time.DurationLeft));
    // Done before the duration is looked at, so riders' values appear without a profile too.
    if (gauges)
        gauges->UpdateGauges(data.State.GaugesState.GaugeStates, data.Config.GaugeConfiguration);

    // Without a duration neither chart is shown; with one, the zoom flag picks exactly one of
    // them.
    const bool drawCharts = total > 0;
    if (zoomedChart)
        zoomedChart->SetActive(drawCharts && _zoom);
    if (chart)
        chart->SetActive(drawCharts && !_zoom);
    // Stays hidden during the countdown, as the ride has not begun.
    if (subintervalProgress)
        subintervalProgress->SetActive(drawCharts && _zoom && time.CountdownLeft <= 0);
    if (cyclistAnimation)
        cyclistAnimation->SetActive(drawCharts && _zoom);

    const auto &popup = data.State.FtpResultPopup;
    if (ftpResultsScreen) {
        // Acts only when the popup's state differs from the board's, so repeated answers do not
        // set up the results again.
        if (popup.Active && !ftpResultsScreen->activeSelf()) {
            ftpResultsScreen->SetActive(true);
            ftpResultsScreen->InitializeFTPResults(popup, this);
            SetGaugesVisible(false);
        } else if (!popup.Active && ftpResultsScreen->activeSelf()) {
            ftpResultsScreen->SetFTPResultsActive(false);
            SetGaugesVisible(true);
        }
    }
    SetWaiting(false);
    // While results are shown, progress, countdown and placement stay as they were.
    if (popup.Active) {
        Q_EMIT stateChanged();
        return;
    }

    if (total > 0) {
        // Allows one new clearing once the profile goes away again.
        _cleared = false;
        // A profile loaded (or changed) while the mirror is open is drawn.
        if (profile.Intervals != _drawnProfile.Intervals || total != _drawnProfile.TotalDuration ||
            data.Config.IntensityZones != _drawnZones)
            BuildCharts(data);
        const int t = time.DurationLeft;
        if (target)
            target->UpdateTarget(t);
        if (subintervalProgress)
            subintervalProgress->UpdateProgressBar(t);
        if (cyclistAnimation)
            cyclistAnimation->SetRidingType(data.State.IntensityProfileState.RidingType);
        if (time.CountdownLeft <= 0) {
            if (countdown)
                countdown->SetActive(false);
            // Turns time left into the elapsed share: 900 left of 3600 gives 0.75. The cast avoids
            // integer division, which would give 0.
            if (chart)
                chart->UpdateProgressBar(1.0 - double(t) / total);
            // At 0 the zoomed chart keeps its last position.
            if (zoomedChart && t != 0)
                zoomedChart->UpdateProgressBar(t);
        } else {
            if (countdown) {
                countdown->SetActive(true);
                countdown->SetName(profile.Name);
                countdown->SetTimer(time.CountdownLeft);
            }
            // During the countdown both charts stand at the start: 0 elapsed here, the whole
            // duration left for the zoomed one.
            if (chart)
                chart->UpdateProgressBar(0);
            if (zoomedChart)
                zoomedChart->UpdateProgressBar(total);
        }
        PlaceGaugesByPoll(data.Config.IsIntensityProfileOnBottom);
    } else if (!_cleared) {
        // Runs once when the duration drops to 0, since clearing sets _cleared and later answers
        // skip this branch. The new initial request then fills the gauges again.
        ClearSecondScreen();
        InitializeSecondScreen();
    }
    Q_EMIT stateChanged();
}

// ---- Clearing and placing

void ShowSecondScreenPanel::ClearSecondScreen()
{
    _cleared = true;
    // Forgetting the drawn copies lets the poll see a returning profile as changed and build it
    // again.
    _drawnProfile = {};
    _drawnZones.clear();
    if (chart)
        chart->ClearChart();
    if (zoomedChart)
        zoomedChart->ClearChart();
    if (guidelines)
        guidelines->ClearGuidelines();
    if (gauges)
        gauges->ClearGauges();
}

void ShowSecondScreenPanel::PlaceGaugesBySetting(bool isIntensityProfileOnBottom)
{
    // Shared by the settings and the poll, so the view is told only when the order really changes.
    if (isIntensityProfileOnBottom == _gaugesFirst)
        return;
    _gaugesFirst = isIntensityProfileOnBottom;
    Q_EMIT stateChanged();
}

void ShowSecondScreenPanel::PlaceGaugesByPoll(const QString &value)
{
    if (value.isEmpty())
        return;
    // Trimmed and lowered first, so " True " counts as "true". An empty text or "null" means no
    // choice and keeps the current order.
    const QString word = value.trimmed().toLower();
    if (word == u"null")
        return;
    qCInfo(Platform::lcMirror).noquote() << "IntensityProfileScreenPosition " + value;
    // The same sense as the settings' flag: "true" puts the gauges first, "false" last; other words leave them.
    if (word == u"true")
        PlaceGaugesBySetting(true);
    else if (word == u"false")
        PlaceGaugesBySetting(false);
}

void ShowSecondScreenPanel::SetGaugesVisible(bool visible)
{
    if (visible == _gaugesVisible)
        return;
    _gaugesVisible = visible;
    Q_EMIT stateChanged();
}

void ShowSecondScreenPanel::SetTotalText(const QString &text)
{
    // Polls often repeat the same text, and this keeps them from signalling the view.
    if (text == _totalText)
        return;
    _totalText = text;
    Q_EMIT stateChanged();
}

}  // namespace UIScreens::Panels

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ControlServices.h"
#include "platform/SceneNode.h"
#include "platform/Scheduler.h"
#include "web/Latest.h"
#include "web/models/ClassStateRecords.h"

#include <QPointer>

#include <functional>

namespace Lorvik::SceneNavigation {
class DefaultPopup;
}
namespace UIScreens::Panels {
class ConnectionLostPanel;
}
namespace Tobrin::Pelmora::RC {

class AutoEndSessionPopup;
class BottomButtons;
class ButtonController;
class ButtonsControllerCompetition;
class ButtonsControllerProfile;
class GaugeSelectPanel;
class InfoPanel;
class NextIntervalColorsIndicator;
class ScriptPopup;

// The heartbeat of the main screen: while it is shown, "GetCurrentState" every half second without waiting for
// earlier answers, each answer applied in arrival order to everything the instructor sees. A failed poll opens the
// connection-lost panel and pauses until it has a new token.
//
// Every poll carries the connection epoch it was sent in; pausing and each new token start a new one, and answers of
// an older epoch (failures included) are dropped, so the polls still outstanding when the machine stopped answering
// cannot reopen the panel after the recovery.
//
// A screen that is not fresh says so: with no readable answer for staleAfter seconds the panel is `stale` (until the
// next readable one), and when the answers stay unreadable for as long as a request's time-out it is treated as a
// failed poll.
class MainPanelUpdate : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(bool IsImperial READ IsImperial NOTIFY isImperialChanged)
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownTextChanged)
    Q_PROPERTY(QString thisIntervalText READ thisIntervalText NOTIFY thisIntervalTextChanged)
    Q_PROPERTY(QString nextIntervalText READ nextIntervalText NOTIFY nextIntervalTextChanged)
    Q_PROPERTY(QString subIntervalText READ subIntervalText NOTIFY subIntervalTextChanged)
    Q_PROPERTY(bool subIntervalBoxVisible READ subIntervalBoxVisible NOTIFY subIntervalBoxVisibleChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedTextChanged)
    Q_PROPERTY(QString nextKomText READ nextKomText NOTIFY nextKomTextChanged)
    Q_PROPERTY(QString toFinishText READ toFinishText NOTIFY toFinishTextChanged)
    Q_PROPERTY(bool connectionLost READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool stale READ stale NOTIFY staleChanged)
    // The class is under way but held: the start control is offered again.
    Q_PROPERTY(bool classPaused READ classPaused NOTIFY classPausedChanged)
  public:
    enum Mode { NoClass = 0, IntensityProfile = 1, Competition = 2 };
    Q_ENUM(Mode)

    // The hooks of the second screen (the mirror fills them in).
    struct SecondScreenHooks {
        std::function<void(const QString &thisInterval, const QString &nextInterval, bool isSubIntervalVisible,
                           const QString &subInterval)>
            SetTimers;
        std::function<void(bool zoomed)> SetZoom;
    };

    explicit MainPanelUpdate(QObject *parent = nullptr);

    // ---- Scene set-up
    ControlServices services;
    double updateRate = 0.5;
    double staleAfter = 2.0;
    QPointer<ButtonsControllerProfile> intensityProfileButtons;
    QPointer<ButtonsControllerCompetition> competitionButtons;
    QPointer<BottomButtons> bottomButtons;
    QPointer<InfoPanel> infoPanel;
    QPointer<NextIntervalColorsIndicator> nextIntervalColors;
    QPointer<GaugeSelectPanel> gaugePanel;
    QPointer<UIScreens::Panels::ConnectionLostPanel> connectionLost;
    QPointer<ScriptPopup> scriptPopup;
    QPointer<AutoEndSessionPopup> autoEndSessionPopup;
    QPointer<Lorvik::SceneNavigation::DefaultPopup> videoFailedPopup;
    SecondScreenHooks secondScreen;

    // At most one loop runs: starting while one runs only keeps it going.
    void StartUpdating();
    void StopUpdating();
    void PauseUpdating();
    void UnpauseUpdating();
    Q_INVOKABLE void VideoFailedPopupOkay();

    // Applies one answer as a poll answer of the current epoch would be (also for benchmarks and tools); false when
    // it does not read.
    bool ApplyAnswer(const QString &answer);

    bool IsImperial() const { return _isImperial; }
    bool IsUpdating() const { return _loopRunning; }
    bool paused() const { return _pauseUpdate; }
    bool stale() const { return _stale; }
    bool classPaused() const { return _classPaused; }
    Mode mode() const { return _mode; }
    quint64 PollsSent() const { return _pollsSent; }
    const Web::Models::ResponseGetScreenState &CurrentState() const { return _currentState; }
    QString countdownText() const { return _countdownText; }
    QString thisIntervalText() const { return _thisIntervalText; }
    QString nextIntervalText() const { return _nextIntervalText; }
    QString subIntervalText() const { return _subIntervalText; }
    bool subIntervalBoxVisible() const { return _subIntervalBoxVisible; }
    QString elapsedText() const { return _elapsedText; }
    QString nextKomText() const { return _nextKomText; }
    QString toFinishText() const { return _toFinishText; }

  Q_SIGNALS:
    // Each property tells its own change, so that a new countdown re-evaluates only what shows it; after them, once
    // for the whole answer, changed().
    void isImperialChanged();
    void modeChanged();
    void countdownTextChanged();
    void thisIntervalTextChanged();
    void nextIntervalTextChanged();
    void subIntervalTextChanged();
    void subIntervalBoxVisibleChanged();
    void elapsedTextChanged();
    void nextKomTextChanged();
    void toFinishTextChanged();
    void classPausedChanged();
    void changed();
    void pausedChanged();
    void staleChanged();
    // The state answer of poll number poll (counted from 1) has been applied.
    void stateApplied(quint64 poll);

  protected:
    void OnDestroy() override;

  private:
    void UpdateButtonStates();
    void AfterSend();
    void OnAnswer(const Web::Answer<Web::Models::ResponseGetScreenState> &answer, quint64 poll);
    bool ApplyState(const std::optional<Web::Models::ResponseGetScreenState> &state);
    void PollFailed();
    void WatchFreshness(bool fromNow);
    void CheckFreshness();
    void SetStale(bool stale);
    void Apply(const Web::Models::ScreenState &state);
    void SetAllButtonsToCorrect(const Web::Models::ScreenState &state);
    void SetIntensityProfileTimers(const Web::Models::IntensityProfileState &state);
    void SetCompetitionTimers(const Web::Models::CompetitionState &state);
    void SetMode(Mode mode);
    void SetClassPaused(ButtonController *panel, const QString &startButtonMode, bool underWay);
    void PopupScriptCorrection(const Web::Models::ScreenState &state);
    void HandleVideoFail(bool videoFailed);
    void InitLocationSettings();
    void NewConnection();
    // The properties whose change is told at the end of an answer, one bit each.
    enum Changed : quint32 {
        ImperialBit = 1u << 0,
        ModeBit = 1u << 1,
        CountdownBit = 1u << 2,
        ThisIntervalBit = 1u << 3,
        NextIntervalBit = 1u << 4,
        SubIntervalBit = 1u << 5,
        SubIntervalBoxBit = 1u << 6,
        ElapsedBit = 1u << 7,
        NextKomBit = 1u << 8,
        ToFinishBit = 1u << 9,
        ClassPausedBit = 1u << 10,
    };
    template <class T> void Set(T &field, const T &value, Changed bit)
    {
        if (field == value)
            return;
        field = value;
        _changed |= bit;
    }
    void NotifyChanges();

    Web::Models::ResponseGetScreenState _currentState;
    bool _update = false;
    bool _pauseUpdate = false;
    bool _loopRunning = false;
    bool _heldAtPause = false;     // the loop waits for the pause to end
    bool _imperialPending = true;  // the next applied answer is the first of this connection
    Web::Latest _epoch;
    quint64 _pollsSent = 0;
    Platform::TaskHandle _loopTask;
    Platform::TaskHandle _freshnessTask;
    double _readAt = 0.0;     // scheduler time of the last readable answer, or of the loop's start
    double _watchFrom = 0.0;  // the time-out counts from here: the last readable answer, the start or the recovery
    bool _stale = false;
    bool _classPaused = false;
    bool _isImperial = false;
    Mode _mode = NoClass;
    QString _countdownText;
    QString _thisIntervalText;
    QString _nextIntervalText;
    QString _subIntervalText;
    bool _subIntervalBoxVisible = false;
    QString _elapsedText;
    QString _nextKomText;
    QString _toFinishText;
    quint32 _changed = 0;
    QMetaObject::Connection _tokenWatch;
};

}  // namespace Tobrin::Pelmora::RC

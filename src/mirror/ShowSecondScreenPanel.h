// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "mirror/Countdown.h"
#include "mirror/FTPResultsScreen.h"
#include "mirror/GaugesController.h"
#include "mirror/IntensityChartController.h"
#include "mirror/IntensityZoneGuidelineController.h"
#include "mirror/TargetIntensity.h"
#include "mirror/ZoomedIntensityChartController.h"
#include "navigation/DefaultPopup.h"
#include "platform/Scheduler.h"
#include "web/Latest.h"
#include "web/models/ClassStateRecords.h"
#include "web/models/ContentRecords.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace Tobrin::Pelmora::RC {
// Holds the state behind the mirror popup and publishes it to the view as read-only properties.
// Two signals announce changes: timersChanged covers the interval texts and their visibility,
// stateChanged covers the rest. The timer texts and the zoom flag are handed in through SetTimers
// and SetZoom, while the panel's own requests bring answers to HandleInitialAnswer and
// HandlePollAnswer. Visibility of the charts, bars, target, countdown and FTP board is not stored
// here but read from the nodes themselves, so stateChanged has to follow a change of their active
// state or the view keeps the old value.
class AppManager;
namespace Web {
// A forward declaration is enough for a pointer that is only stored. The chart, target and
// countdown classes need their full headers, because the inline getters convert those pointers to
// SceneNode.
class WebExecutor;
}
}  // namespace Tobrin::Pelmora::RC

namespace UIScreens::Panels {

// The mirror of the studio's external screen: while shown it asks the studio machine for the screen's state four
// times a second and drives the gauges, the charts, the target, the timers and the FTP board from each answer.
class ShowSecondScreenPanel : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(QString thisIntervalText READ thisIntervalText NOTIFY timersChanged)
    Q_PROPERTY(QString nextIntervalText READ nextIntervalText NOTIFY timersChanged)
    Q_PROPERTY(QString subIntervalText READ subIntervalText NOTIFY timersChanged)
    Q_PROPERTY(bool subIntervalVisible READ subIntervalVisible NOTIFY timersChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY stateChanged)
    Q_PROPERTY(bool zoom READ zoom NOTIFY stateChanged)
    Q_PROPERTY(bool gaugesVisible READ gaugesVisible NOTIFY stateChanged)
    Q_PROPERTY(bool gaugesFirst READ gaugesFirst NOTIFY stateChanged)
    Q_PROPERTY(bool chartVisible READ chartVisible NOTIFY stateChanged)
    Q_PROPERTY(bool zoomedChartVisible READ zoomedChartVisible NOTIFY stateChanged)
    Q_PROPERTY(bool subintervalProgressVisible READ subintervalProgressVisible NOTIFY stateChanged)
    Q_PROPERTY(bool cyclistVisible READ cyclistVisible NOTIFY stateChanged)
    Q_PROPERTY(bool countdownVisible READ countdownVisible NOTIFY stateChanged)
    Q_PROPERTY(bool targetVisible READ targetVisible NOTIFY stateChanged)
    Q_PROPERTY(bool ftpVisible READ ftpVisible NOTIFY stateChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY stateChanged)
  public:
    using SecondScreenResponse = Tobrin::Pelmora::RC::Web::Models::SecondScreenResponse;
    using ResponseSettings = Tobrin::Pelmora::RC::Web::Models::ResponseSettings;

    using DefaultPopup::DefaultPopup;

    static constexpr double PollSeconds = 0.25;
    static constexpr int ScreenId = 1;

    // ---- Set in the scene
    Tobrin::Pelmora::RC::AppManager *appManager = nullptr;
    Tobrin::Pelmora::RC::Web::WebExecutor *web = nullptr;
    // Null until the scene assigns it; targetVisible reads false until then.
    Tobrin::Pelmora::RC::TargetIntensity *target = nullptr;
    Tobrin::Pelmora::RC::SubintervalProgressBar *subintervalProgress = nullptr;
    Tobrin::Pelmora::RC::CyclistAnimation *cyclistAnimation = nullptr;
    Tobrin::Pelmora::RC::IntensityZoneGuidelineController *guidelines = nullptr;
    Tobrin::Pelmora::RC::IntensityChartController *chart = nullptr;
    Tobrin::Pelmora::RC::ZoomedIntensityChartController *zoomedChart = nullptr;
    Tobrin::Pelmora::RC::GaugesController *gauges = nullptr;
    Tobrin::Pelmora::RC::Countdown *countdown = nullptr;
    Tobrin::Pelmora::RC::FTPResultsScreen *ftpResultsScreen = nullptr;
    bool hasTotalText = true;
    // Tells the user why the mirror closed (the navigation's notification; set in the scene).
    std::function<void(const QString &)> notify;

    // ---- From the main panel's poll
    void SetTimers(const QString &thisInterval, const QString &nextInterval, bool isSubIntervalVisible,
                   const QString &subInterval);
    void SetZoom(bool zoom);

    // Invokable, so the view can call it by name.
    Q_INVOKABLE void OnCloseActions();
    // Has the signature of TargetIntensity::targetColor, so it can serve as that callback.
    QColor GetTargetColor(int targetValue) const;

    void InitializeSecondScreen();
    void ClearSecondScreen();

    // Refers to the panel's own member: a caller that needs the values beyond the next change, or
    // beyond the panel's life, must copy them.
    const SecondScreenResponse &Response() const { return response; }
    // Can be empty, so test it before reading a setting.
    const std::optional<ResponseSettings> &Settings() const { return _setting; }
    bool IsUpdating() const { return _isUpdating; }
    bool IsCleared() const { return _cleared; }

    QString thisIntervalText() const { return _thisInterval; }
    QString nextIntervalText() const { return _nextInterval; }
    QString subIntervalText() const { return _subInterval; }
    // A flag of its own: an empty sub-interval text does not by itself make this false.
    bool subIntervalVisible() const { return _subIntervalVisible; }
    QString totalText() const { return _totalText; }
    bool zoom() const { return _zoom; }
    // A stored flag, unlike chartVisible and its neighbours: switching the gauges node on or off
    // directly does not change it.
    bool gaugesVisible() const { return _gaugesVisible; }
    bool gaugesFirst() const { return _gaugesFirst; }
    // Worked out at each read from the node's current state, so there is no second copy to keep in
    // step.
    bool chartVisible() const { return Shown(chart); }
    bool zoomedChartVisible() const { return Shown(zoomedChart); }
    bool subintervalProgressVisible() const { return Shown(subintervalProgress); }
    bool cyclistVisible() const { return Shown(cyclistAnimation); }
    bool countdownVisible() const { return Shown(countdown); }
    bool targetVisible() const { return Shown(target); }
    bool ftpVisible() const { return Shown(ftpResultsScreen); }
    // Shown and no answer drawn yet.
    bool waiting() const { return _waiting; }

  Q_SIGNALS:
    void timersChanged();
    void stateChanged();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // A null node counts as hidden, which lets the view read the properties before the scene has
    // set the pointers. It tests activeSelf, the node's own flag, whereas BlockerScript tests
    // activeInHierarchy for its panels.
    static bool Shown(const Platform::SceneNode *node) { return node && node->activeSelf(); }
    void UpdateSecondScreen();
    void HandleInitialAnswer(const Tobrin::Pelmora::RC::Web::Answer<SecondScreenResponse> &answer);
    void HandlePollAnswer(const Tobrin::Pelmora::RC::Web::Answer<SecondScreenResponse> &answer);
    void BuildCharts(const Tobrin::Pelmora::RC::Web::Models::SecondScreenConfiguration &data);
    // The placement has two inputs: a flag here and a text in PlaceGaugesByPoll.
    void PlaceGaugesBySetting(bool isIntensityProfileOnBottom);
    void PlaceGaugesByPoll(const QString &value);
    void SetGaugesVisible(bool visible);
    void SetWaiting(bool waiting);
    void SetTotalText(const QString &text);
    QString Token() const;

    bool _zoom = false;
    // Starts true, as a new panel has drawn nothing yet.
    bool _cleared = true;
    bool _isUpdating = false;
    std::optional<ResponseSettings> _setting;
    SecondScreenResponse response;
    // Kept beside response because a default-constructed response exists from the start and does
    // not show whether an answer has come.
    bool _hasData = false;
    // The profile the charts were built from.
    Tobrin::Pelmora::RC::Web::Models::IntensityProfileConfiguration _drawnProfile;
    // Held by value like the profile above, so it does not depend on the lifetime of the answer it
    // came from.
    QList<Tobrin::Pelmora::RC::Web::Models::IntensityZone> _drawnZones;
    Tobrin::Pelmora::RC::Web::Latest _showing;  // answers of an earlier showing are dropped
    // Keeping the handle is what makes it possible to cancel a scheduled poll.
    Platform::TaskHandle _pollTask;

    QString _thisInterval;
    QString _nextInterval;
    QString _subInterval;
    bool _subIntervalVisible = false;
    QString _totalText;
    bool _gaugesVisible = true;
    // Both gauge flags start true, so the view shows the gauges, in first place, until something
    // changes them.
    bool _gaugesFirst = true;
    bool _waiting = false;
};

}  // namespace UIScreens::Panels

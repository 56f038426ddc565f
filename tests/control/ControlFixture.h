// SPDX-License-Identifier: Apache-2.0
// The whole scene over the fake transport and the virtual scheduler, connected (token "tok-1" at 10.0.0.1) with the
// main screen shown, so that the live class components run wired as the app wires them.
#pragma once

#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "control/AutoEndSessionPopup.h"
#include "control/BottomButtons.h"
#include "control/ButtonsControllerCompetition.h"
#include "control/ButtonsControllerProfile.h"
#include "control/GaugeSelectPanel.h"
#include "control/HcpPopup.h"
#include "control/HideShowUsersPanel.h"
#include "control/MainPanelUpdate.h"
#include "control/NextIntervalColorsIndicator.h"
#include "control/ScriptPopup.h"
#include "control/TeamBikeUI.h"
#include "control/TeamBikesPopup.h"
#include "control/TeamButtonUI.h"
#include "login/ConnectionLostPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "navigation/NotificationPopup.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/DeviceFacts.h"
#include "platform/PreferenceStore.h"
#include "platform/SecureStore.h"
#include "platform/VirtualScheduler.h"
#include "scene/Scene.h"
#include "scene/SceneControl.h"
#include "support/FakeHttpTransport.h"
#include "web/WebExecutor.h"
#include "web/models/RecordJson.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrlQuery>

#include <memory>

namespace ControlTest {

using namespace Tobrin::Pelmora::RC;
namespace Models = Tobrin::Pelmora::RC::Web::Models;

// A state of a running intensity-profile class, every button "Default".
inline Models::ScreenState ProfileState()
{
    Models::ScreenState s;
    auto &p = s.IntensityProfileState;
    // The loop writes through pointers to separate fields, so a button missing from this list
    // keeps the model's own default instead of "Default".
    for (QString *b :
         {&p.BtnBack, &p.BtnGaugePlusVideo, &p.BtnIntervalZoom, &p.BtnNext, &p.BtnOnlyGauges, &p.BtnProfileOverview,
          &p.BtnSeated, &p.BtnSprint, &p.BtnStand, &p.BtnStart, &p.BtnTT, &p.BtnVideo, &p.BtnScript})
        *b = QStringLiteral("Default");
    // "Play" beside interval buttons that are not "Disabled" is what the panels take for a held
    // class, so a test that needs a running one sets "Pause" itself.
    p.StartButtonMode = QStringLiteral("Play");
    p.Countdown = QStringLiteral("04:00");
    p.ThisInterval = QStringLiteral("2/11 Build 75%");
    p.NextInterval = QStringLiteral("Next: Threshold 95% for 04:00");
    p.Volume = 60;
    s.IsIntensityProfile = true;
    s.GaugeType = QStringLiteral("Power");
    return s;
}

// The race counterpart of ProfileState: it fills CompetitionState and leaves IsIntensityProfile
// and GaugeType at the model's defaults.
inline Models::ScreenState RaceState()
{
    Models::ScreenState s;
    auto &c = s.CompetitionState;
    for (QString *b : {&c.BtnBack, &c.BtnElevationZoom, &c.BtnGaugePlusVideo, &c.BtnHCP, &c.BtnLevelOut, &c.BtnMap,
                       &c.BtnNext, &c.BtnOnlyGauges, &c.BtnRace, &c.BtnStart, &c.BtnSummary, &c.BtnTeam, &c.BtnVideo})
        *b = QStringLiteral("Default");
    c.StartButtonMode = QStringLiteral("Play");
    c.ElapsedTime = QStringLiteral("00:03:10");
    c.NextCOMSprint = QStringLiteral("Sprint in 1.20 km");
    c.ToFinish = QStringLiteral("8.80 km");
    c.Volume = 70;
    return s;
}

// Wraps the state in the response envelope and serialises it as the body of a poll's answer. The
// Status set here travels inside the JSON and is separate from the HTTP status passed to Reply.
inline QByteArray Answer(const Models::ScreenState &state)
{
    Models::ResponseGetScreenState r;
    r.Status = 200;
    r.Data = state;
    return Models::ToJsonBytes(r);
}

// Members are destroyed in reverse order, so the scene goes first, while the scheduler, transport,
// stores and device it was given still exist. Keep scene declared below them.
struct Fixture {
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope{&scheduler};
    Platform::FakeHttpTransport http;
    Platform::MemoryPreferenceStore preferences;
    Platform::MemorySecureStore secureStore;
    Platform::FakeDeviceFacts device;
    std::unique_ptr<Scene> scene;
    // Taken from the scene after Start() and not owned here.
    ControlScene *c = nullptr;

    explicit Fixture(bool showMain = true)
    {
        SceneServices services;
        // The scene receives addresses of this object's members, so a Fixture has to stay where it
        // was built.
        services.transport = &http;
        services.preferences = &preferences;
        services.secureStore = &secureStore;
        services.device = &device;
        scene = std::make_unique<Scene>(services);
        scene->Start();
        scene->WebExecutor()->SetBaseIP(QStringLiteral("10.0.0.1"));
        scene->appManager()->SetToken(QStringLiteral("tok-1"));
        c = scene->control();
        scheduler.RunFrames(2);
        if (showMain)
            ShowMain();
    }
    MainPanelUpdate &Panel() { return *c->mainPanel; }
    UIScreens::Panels::ConnectionLostPanel &Lost() { return *scene->login()->connectionLostPanel; }

    void ShowMain()
    {
        scene->navigation()->SetNextScreen(scene->mainScreen(), 0);
        scheduler.RunFrames(2);
    }
    // Advances virtual time without real waiting. Tests let 0.5 s or more pass between two states
    // so that the next poll has left before Apply looks for it.
    void Settle(double seconds = 0.6) { scheduler.Advance(seconds); }

    // ---- Requests
    QString NameAt(qsizetype i) const { return http.At(i).url.path().section(u'/', -1); }
    QString Query(qsizetype i, const char *key) const
    {
        return QUrlQuery(http.At(i).url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
    // Indexes come out in sending order, so first() is the oldest match and last() the newest.
    // Answered requests are included unless pendingOnly is set.
    QList<qsizetype> Named(const QString &name, bool pendingOnly = false) const
    {
        QList<qsizetype> out;
        for (qsizetype i = 0; i < http.Count(); ++i)
            if (NameAt(i) == name && (!pendingOnly || !http.At(i).answered))
                out << i;
        return out;
    }
    QList<qsizetype> Polls(bool pendingOnly = false) const
    {
        return Named(QStringLiteral("GetCurrentState"), pendingOnly);
    }
    int Count(const QString &name) const { return int(Named(name).size()); }
    // Processes the pending Qt events after answering, so that a test can check the outcome on its
    // next line.
    void Reply(qsizetype i, const QByteArray &body, int status = 200)
    {
        http.Answer(i, status, body);
        QCoreApplication::processEvents();
    }
    // Answers every outstanding poll with the state.
    void Apply(const Models::ScreenState &state)
    {
        // The list is taken before the first reply, so a poll sent in reaction to one stays
        // pending. With no poll outstanding nothing is applied and no error is raised.
        for (qsizetype i : Polls(true))
            Reply(i, Answer(state));
    }
    void AnswerAll(const QString &name, const QByteArray &body, int status = 200)
    {
        for (qsizetype i : Named(name, true))
            Reply(i, body, status);
    }
};

}  // namespace ControlTest

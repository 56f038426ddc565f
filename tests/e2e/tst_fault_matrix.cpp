// SPDX-License-Identifier: Apache-2.0
// Every fault of the simulator met on every screen that talks to the machine (127.0.16.x): the app's views over the
// scene, the simulator on a thread of its own. For each screen and fault: the screen's own reaction, a state on screen
// that says what happened, an event loop that never stalls, no QML warning, a bounded peak memory for the 10 MB
// answer, and a screen that works again once the fault is gone. docs/fault-matrix.md is the table of these rows.
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "app/PreferenceKeys.h"
#include "booking/BookingPanel.h"
#include "booking/BookingPanelsManager.h"
#include "booking/BookingSetup.h"
#include "control/HideShowUsersPanel.h"
#include "control/MainPanelUpdate.h"
#include "control/TeamBikesPopup.h"
#include "library/LibrarySetup.h"
#include "library/SelectInstructorPanel.h"
#include "login/ConnectionLostPanel.h"
#include "login/LoginSetup.h"
#include "mirror/ShowSecondScreenPanel.h"
#include "navigation/DefaultPopup.h"
#include "navigation/NotificationPopup.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/PreferenceStore.h"
#include "platform/QtHttpTransport.h"
#include "scene/SceneControl.h"
#include "scene/SceneMirror.h"
#include "settings/SettingsPanel.h"
#include "sim/SimulatorThread.h"
#include "ui/UiHarness.h"
#include "web/IDs.h"
#include "web/WebExecutor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Tobrin::Pelmora::RC;
using Requests = IDs::WebRequests::GetRequests;

namespace {

// Refuse and Move strike the machine as a whole; the others are laid on the one request that feeds
// the screen under test. Run tells the two groups apart, because the first ends in the
// connection-lost panel and the second in the screen's own reaction.
enum class Fault { Hang, Refuse, Move, Delay, Status400, Status401, Status500, Malformed, Cut, Oversize };

constexpr double TimeoutSeconds = 1.0;  // every request of the app; the simulator's delay goes past it
constexpr qint64 OversizeBytes = 10 * 1024 * 1024;
// Each request in flight holds at most the transport's answer limit; a poll has a few in flight before it fails.
constexpr qint64 PeakGrowthKiB = (4 * Platform::QtHttpTransport::DefaultAnswerLimit + 8 * 1024 * 1024) / 1024;

// Peak resident memory of the process so far, in KiB (0 where /proc is not there).
qint64 PeakKiB()
{
    // VmHWM is the kernel's high-water mark, which does not fall when memory is released, so Run
    // takes it before and after and compares the growth. Where the file is missing both readings
    // are 0 and the memory check passes.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Skips the six characters of the label and takes the number before the unit: "VmHWM:  51200
    // kB" gives 51200.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// One app with its views, and one simulator on another thread. The simulator is reached through
// sim.Call, and callers read what the function wrote as soon as Call returns, so it has to finish
// before that. ui is declared after transport and sim, and so is destroyed before both.
struct Rig {
    Sim::SimulatorThread sim;
    std::optional<Sim::SimulatorThread::Endpoints> endpoints;
    Platform::QtHttpTransport transport;
    std::unique_ptr<UiHarness> ui;
    QString error;
    QString locationNetworkId;
    qint64 longestStallMs = 0;  // the longest time the event loop did not come round while waiting

    int address = 0;

    Rig(int address, const QString &scenario) : address(address)
    {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.16.%1").arg(address))};
        config.control = false;
        config.scenario = scenario;
        endpoints = sim.Start(config, &error);
        if (!endpoints)
            return;
        sim.Call([this](Sim::StudioSimulator &s) { locationNetworkId = s.LocationNetworkId(); });
        SceneServices services;
        services.transport = &transport;
        services.cloudBaseUrl = endpoints->cloud.toString();
        services.proxyBaseUrl = endpoints->proxy.toString();
        ui = std::make_unique<UiHarness>(services);
    }
    Scene &S() { return ui->Scene(); }
    ControlScene &Control() { return *S().control(); }
    UIScreens::Panels::ConnectionLostPanel &Lost() { return *S().login()->connectionLostPanel; }
    // How many requests of that name the machine received in the next ms milliseconds.
    int SeenDuring(const QString &name, int ms)
    {
        // Clears the request record first, so requests from before the pause do not count. With
        // 1500 ms and a result of at least 2, a caller knows that polling goes on, not just that a
        // last request was under way.
        sim.Call([](Sim::StudioSimulator &s) { s.ClearRequests(); });
        Pause(ms);
        int n = 0;
        sim.Call([&](Sim::StudioSimulator &s) { n = int(s.RequestsNamed(name).size()); });
        return n;
    }
    bool WaitFor(const std::function<bool()> &cond, int timeoutMs = 10000)
    {
        // round measures the gap between two turns of the event loop. Each wait starts its own
        // timer, so time spent outside WaitFor, such as taking a screenshot, is not counted as a
        // stall.
        QElapsedTimer round;
        round.start();
        return QTest::qWaitFor(
            [&] {
                // The app's clock follows the real one, as its time-outs do.
                const qint64 ms = round.restart();
                longestStallMs = std::max(longestStallMs, ms);
                // The app's step is the real time passed, capped at 0.05 seconds: a 10 ms gap
                // moves it by 0.01, a 400 ms gap by just 0.05. A slow turn therefore does not make
                // the app jump ahead in one big step.
                ui->Advance(std::min(0.05, ms / 1000.0));
                return cond();
            },
            timeoutMs);
    }
    void Pause(int ms)
    {
        // Goes through WaitFor with a condition that cannot hold, so the app's clock and the stall
        // measurement keep running; a plain sleep would stop both.
        WaitFor([] { return false; }, ms);
    }
    bool ConnectAndShowMain()
    {
        if (!ui || !ui->Load())
            return false;
        Web::WebExecutor *web = S().WebExecutor();
        web->SetTimeouts({TimeoutSeconds, TimeoutSeconds, TimeoutSeconds, TimeoutSeconds});
        bool done = false;
        web->Connect(endpoints->studios.first().toString(), nullptr, [&](const QString &answer, bool ok) {
            if (ok)
                S().appManager()->SetToken(QString(answer).remove(u'"'));
            done = true;
        });
        if (!WaitFor([&] { return done; }) || !S().appManager()->HasToken())
            return false;
        // The login screens are passed over here, so the saved location, its id and the email are
        // set by hand.
        S().appManager()->SetLastSavedLocation(QStringLiteral("Pelmora Studio Harbour"));
        S().appManager()->SetLastSavedLocationID(locationNetworkId);
        S().Services().preferences->SetString(QString::fromLatin1(PrefKeys::Email), endpoints->email);
        S().navigation()->SetNextScreen(S().mainScreen(), 0);
        return WaitFor([&] { return Control().mainPanel->mode() != MainPanelUpdate::NoClass; });
    }
    QString Notice()
    {
        auto *n = S().notificationPopup();
        return n->activeInHierarchy() ? n->text() : QString();
    }
    void Apply(Fault fault, const QString &request)
    {
        sim.Call([&](Sim::StudioSimulator &s) {
            switch (fault) {
            case Fault::Hang:
                s.Hang(request);
                break;
            case Fault::Refuse:
                s.Refuse();
                break;
            case Fault::Move:
                // Screen 3, say, moves from ending 3 to 103, clear of the endings 1 to 7 that the
                // screens use.
                s.MoveTo(QHostAddress(QStringLiteral("127.0.16.%1").arg(100 + address)));
                break;
            case Fault::Delay:
                // 2 seconds against a time-out of 1: the app has given up by the time the answer
                // comes.
                s.Delay(TimeoutSeconds + 1.0, request);
                break;
            case Fault::Status400:
                s.ForceStatus(400, request);
                break;
            case Fault::Status401:
                s.ForceStatus(401, request);
                break;
            case Fault::Status500:
                s.ForceStatus(500, request);
                break;
            case Fault::Malformed:
                s.MalformedJson(request);
                break;
            case Fault::Cut:
                s.CutMidAnswer(request);
                break;
            case Fault::Oversize:
                s.Oversize(OversizeBytes, request);
                break;
            }
        });
    }
    void ClearFaults()
    {
        sim.Call([](Sim::StudioSimulator &s) { s.ClearFaults(); });
    }
};

// A screen that talks to the machine: the request that feeds it and how it is opened, seen loaded, seen failed.
struct Screen {
    // The scenario must give the screen something to show: the teams need "competition", the other
    // screens run in "class".
    QString scenario;
    QString request;
    std::function<bool(Rig &)> open;    // opens it (nothing for the main screen, which is always there)
    std::function<bool(Rig &)> loaded;  // what the screen shows once its answer is in
    std::function<bool(Rig &)> failed;  // what it shows when its request fails
    // What it shows after an answer that is not JSON; empty: the same as a failure.
    std::function<bool(Rig &)> unreadable;
    std::function<void(Rig &)> close;
};

// Presses the key just when the holder is open. A screen such as the mirror closes itself on
// failure, and the key would then reach whatever lies beneath.
bool Escape(Rig &r, Lorvik::SceneNavigation::DefaultHolder *holder)
{
    if (holder->activeSelf())
        r.ui->Key(Qt::Key_Escape);
    return r.WaitFor([&] { return !holder->activeSelf(); });
}

Screen MainScreenRow()
{
    Screen s;
    s.scenario = QStringLiteral("class");
    s.request = Requests::GetCurrentState;
    s.open = [](Rig &) { return true; };
    s.loaded = [](Rig &r) { return !r.Lost().activeSelf() && r.SeenDuring(Requests::GetCurrentState, 1500) >= 2; };
    s.failed = [](Rig &r) {
        return r.Lost().activeSelf() && r.ui->Find(QStringLiteral("connectionLostPanel")) &&
               r.ui->Find(QStringLiteral("retryButton"));
    };
    // Unreadable answers for as long as the time-out (shorter here than the two seconds to the stale look) count as
    // a failed poll: no unreadable row of its own.
    s.close = [](Rig &) {};
    return s;
}

Screen MirrorRow()
{
    Screen s;
    s.scenario = QStringLiteral("class");
    s.request = Requests::GetCurrentExternalState;
    s.open = [](Rig &r) { return r.ui->Tap(QStringLiteral("openMirror")); };
    s.loaded = [](Rig &r) {
        auto *panel = r.S().mirror()->panel;
        return panel->activeSelf() && !panel->IsInTransition() && !panel->waiting() &&
               r.S().mirror()->gauges->count() > 0;
    };
    s.failed = [](Rig &r) { return !r.S().mirror()->panel->activeSelf() && !r.Notice().isEmpty(); };
    // The mirror stays open, waiting for an answer it can read.
    s.unreadable = [](Rig &r) { return r.S().mirror()->panel->activeSelf() && r.S().mirror()->panel->waiting(); };
    s.close = [](Rig &r) { Escape(r, r.S().mirror()->panel); };
    return s;
}

Screen TeamsRow()
{
    Screen s;
    s.scenario = QStringLiteral("competition");
    s.request = Requests::CoGetTeams;
    s.open = [](Rig &r) {
        // The team item may not be drawn yet when the fault has just been applied, so the tap
        // waits for it to appear.
        return r.WaitFor([&] { return r.ui->Find(QStringLiteral("team")) != nullptr; }) &&
               r.ui->Tap(QStringLiteral("team"));
    };
    s.loaded = [](Rig &r) {
        TeamBikesPopup *teams = r.Control().teamsPopup;
        return teams->activeSelf() && !teams->loadingVisible() && !teams->IsInTransition();
    };
    s.unreadable = [](Rig &r) {
        // loadingVisible stays true in this state and the failure text goes with it; loaded asks
        // for the opposite, so the two cannot be confused.
        TeamBikesPopup *teams = r.Control().teamsPopup;
        return teams->loadingVisible() && !teams->failureText().isEmpty() && r.ui->Find(QStringLiteral("teamsFailure"));
    };
    // Copies the function into the lambda, since s is a local that is gone when the row is used.
    // For that s.unreadable has to be assigned first. A failed request differs from an unreadable
    // answer by the notice it must also raise.
    s.failed = [unreadable = s.unreadable](Rig &r) {
        return unreadable(r) && r.Notice() == u"No teams Error From server";
    };
    s.close = [](Rig &r) { Escape(r, r.Control().teamsPopup); };
    return s;
}

Screen RidersRow()
{
    Screen s;
    s.scenario = QStringLiteral("class");
    s.request = Requests::GetHideShowUsers;
    s.open = [](Rig &r) { return r.ui->Tap(QStringLiteral("openRiders")); };
    s.loaded = [](Rig &r) { return r.Control().ridersPanel->listed() && !r.Control().ridersPanel->IsInTransition(); };
    // No unreadable state is given, so Run holds a malformed answer to this same check.
    s.failed = [](Rig &r) {
        HideShowUsersPanel *riders = r.Control().ridersPanel;
        return riders->activeSelf() && !riders->listed() && !riders->failureText().isEmpty() &&
               r.ui->Find(QStringLiteral("ridersFailure"));
    };
    s.close = [](Rig &r) { Escape(r, r.Control().ridersPanel); };
    return s;
}

Screen BookingRow()
{
    Screen s;
    s.scenario = QStringLiteral("class");
    s.request = Requests::GetSessions;
    s.open = [](Rig &r) { return r.ui->Tap(QStringLiteral("openBooking")); };
    s.loaded = [](Rig &r) {
        auto *panel = r.S().booking()->bookingPanel;
        return panel->activeInHierarchy() && !panel->IsInTransition() && !panel->loadingVisible() &&
               panel->failureText().isEmpty();
    };
    s.failed = [](Rig &r) {
        auto *panel = r.S().booking()->bookingPanel;
        return panel->activeInHierarchy() && !panel->failureText().isEmpty();
    };
    s.close = [](Rig &r) {
        r.ui->Key(Qt::Key_Escape);
        r.WaitFor([&] { return !r.S().booking()->bookingPanel->activeSelf(); });
    };
    return s;
}

Screen ContentRow()
{
    Screen s;
    s.scenario = QStringLiteral("class");
    s.request = Requests::GetInstructors;
    s.open = [](Rig &r) {
        r.S().library()->OpenContent(0);
        return true;
    };
    s.loaded = [](Rig &r) {
        auto *panel = r.S().library()->instructorPanel;
        return panel->activeSelf() && !panel->IsInTransition() && panel->buttons()->count() > 0;
    };
    s.failed = [](Rig &r) {
        // The refresh button must be usable again, so that the user can retry from here.
        auto *panel = r.S().library()->instructorPanel;
        return panel->activeSelf() && !panel->loadingVisible() && panel->refreshInteractable() &&
               !panel->message().isEmpty();
    };
    s.close = [](Rig &r) { Escape(r, r.S().library()->instructorPanel); };
    return s;
}

Screen SettingsRow()
{
    Screen s;
    s.scenario = QStringLiteral("class");
    s.request = Requests::GetSettings;
    s.open = [](Rig &r) { return r.ui->Tap(QStringLiteral("openSettings")); };
    s.loaded = [](Rig &r) {
        auto *settings = r.S().settingsPanel();
        return settings->activeSelf() && settings->settingsLoaded() && !settings->IsInTransition();
    };
    s.failed = [](Rig &r) {
        auto *settings = r.S().settingsPanel();
        return settings->activeSelf() && settings->loadFailed() && !settings->loadingVisible();
    };
    s.close = [](Rig &r) { Escape(r, r.S().settingsPanel()); };
    return s;
}

}  // namespace

// Lets QTest columns hold a Fault through QVariant. The macro has to stand outside the namespace,
// after the enum.
Q_DECLARE_METATYPE(Fault)

class TestFaultMatrix : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Seven screens by ten faults make 70 rows. The number passed to Run is the screen's address
    // ending, and each row has a Rig of its own, so no fault lingers into the next.
    void mainScreen_data() { Faults(); }
    void mainScreen() { Run(MainScreenRow(), 1); }
    void mirror_data() { Faults(); }
    void mirror() { Run(MirrorRow(), 2); }
    void teams_data() { Faults(); }
    void teams() { Run(TeamsRow(), 3); }
    void riders_data() { Faults(); }
    void riders() { Run(RidersRow(), 4); }
    void booking_data() { Faults(); }
    void booking() { Run(BookingRow(), 5); }
    void content_data() { Faults(); }
    void content() { Run(ContentRow(), 6); }
    void settings_data() { Faults(); }
    void settings() { Run(SettingsRow(), 7); }

  private:
    static void Faults()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("hang") << Fault::Hang;
        QTest::newRow("refuse") << Fault::Refuse;
        QTest::newRow("move") << Fault::Move;
        QTest::newRow("delay") << Fault::Delay;
        QTest::newRow("400") << Fault::Status400;
        QTest::newRow("401") << Fault::Status401;
        QTest::newRow("500") << Fault::Status500;
        QTest::newRow("malformed") << Fault::Malformed;
        QTest::newRow("cut") << Fault::Cut;
        QTest::newRow("10 MB") << Fault::Oversize;
    }
    static void Run(const Screen &screen, int address);
};

void TestFaultMatrix::Run(const Screen &screen, int address)
{
    QFETCH(Fault, fault);
    Rig r(address, screen.scenario);
    QVERIFY2(r.ui, qPrintable(r.error));
    QVERIFY(r.ConnectAndShowMain());
    r.ui->Resize(1280, 800);
    const bool machineWide = fault == Fault::Refuse || fault == Fault::Move;
    const qint64 peakBefore = PeakKiB();
    r.longestStallMs = 0;

    r.Apply(fault, screen.request);
    QVERIFY(screen.open(r));
    if (machineWide) {
        // The machine is gone: the poll fails and the connection-lost panel covers the main screen.
        QVERIFY(r.WaitFor([&] { return r.Lost().activeSelf() && r.ui->Find(QStringLiteral("retryButton")); }, 15000));
    } else if (fault == Fault::Malformed && screen.unreadable) {
        r.Pause(int(TimeoutSeconds * 1000) + 500);
        QVERIFY(screen.unreadable(r));
    } else {
        QVERIFY(r.WaitFor([&] { return screen.failed(r); }));
    }
    // Pictures once every popup has settled.
    QVERIFY(r.WaitFor([&] {
        const auto popups = r.S().Popups();
        return std::none_of(popups.begin(), popups.end(), [](auto *p) { return p->IsInTransition(); });
    }));
    r.Pause(300);
    const QString name = QStringLiteral("fault-%1-%2")
                             .arg(QString::fromLatin1(QTest::currentTestFunction()),
                                  QString::fromLatin1(QTest::currentDataTag()).remove(u' '));
    QVERIFY(!r.ui->Screenshot(name + QStringLiteral("-1280x800")).isEmpty());
    r.ui->Resize(390, 844);
    r.Pause(400);
    QVERIFY(!r.ui->Screenshot(name + QStringLiteral("-390x844")).isEmpty());
    r.ui->Resize(1280, 800);
    QVERIFY2(r.longestStallMs < 2000, qPrintable(QStringLiteral("the event loop stalled %1 ms").arg(r.longestStallMs)));
    if (fault == Fault::Oversize)
        QVERIFY2(PeakKiB() - peakBefore < PeakGrowthKiB,
                 qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(PeakKiB() - peakBefore)));

    // The fault ends: after a retry where the connection was lost, the screen opens and loads again.
    r.ClearFaults();
    // A notice stays while it is read: a long one several seconds.
    const int noticeMs = 16000;
    QVERIFY(r.WaitFor([&] { return !r.S().notificationPopup()->activeSelf(); }, noticeMs));
    if (r.Lost().activeSelf()) {
        QVERIFY(r.WaitFor([&] { return r.Lost().retryInteractable(); }));
        QVERIFY(r.ui->Tap(QStringLiteral("retryButton")));
        QVERIFY(r.WaitFor([&] { return !r.Lost().activeSelf(); }, 15000));
    }
    screen.close(r);
    QVERIFY(r.WaitFor([&] { return !r.S().notificationPopup()->activeSelf(); }, noticeMs));
    QVERIFY(screen.open(r));
    QVERIFY(r.WaitFor([&] { return screen.loaded(r); }));
    QVERIFY2(r.ui->Warnings().isEmpty(), qPrintable(r.ui->Warnings().join(u'\n')));
}

QTEST_MAIN(TestFaultMatrix)
#include "tst_fault_matrix.moc"

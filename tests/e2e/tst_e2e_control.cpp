// SPDX-License-Identifier: Apache-2.0
// The live class from the app's components against the studio simulator over loopback (127.0.14.x): a whole
// intensity-profile class and a race with teams and HCP, the machine lost mid-class and found at a new address, and
// two tablets (two processes of this test, each with its own settings and token) on one class.
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "control/AutoEndSessionPopup.h"
#include "control/ButtonsControllerCompetition.h"
#include "control/ButtonsControllerProfile.h"
#include "control/GaugeSelectPanel.h"
#include "control/HcpPopup.h"
#include "control/MainPanelUpdate.h"
#include "control/NextIntervalColorsIndicator.h"
#include "control/ScriptPopup.h"
#include "control/TeamBikeUI.h"
#include "control/TeamBikesPopup.h"
#include "control/TeamButtonUI.h"
#include "login/ConnectionLostPanel.h"
#include "login/EnterPinPanel.h"
#include "login/LocationButton.h"
#include "login/LocationLists.h"
#include "login/LoginPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "login/SelectLocationPanel.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/DeviceFacts.h"
#include "platform/PreferenceStore.h"
#include "platform/QtHttpTransport.h"
#include "platform/QtScheduler.h"
#include "platform/SecureStore.h"
#include "platform/VirtualScheduler.h"
#include "scene/Scene.h"
#include "scene/SceneControl.h"
#include "sim/ClassModel.h"
#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"
#include "web/WebExecutor.h"
#include "widgets/AgeSelector.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace Tobrin::Pelmora::RC;
namespace Models = Tobrin::Pelmora::RC::Web::Models;

namespace {

QHostAddress Loopback(int last)
{
    return QHostAddress(QStringLiteral("127.0.14.%1").arg(last));
}

QString Unquoted(QString answer)
{
    while (answer.startsWith(u'"'))
        answer.remove(0, 1);
    while (answer.endsWith(u'"'))
        answer.chop(1);
    return answer;
}

// Counts the polls a tablet sends and remembers which one answered last, so that a tablet can say which poll showed
// a change.
class CountingTransport : public Platform::HttpTransport {
  public:
    void Get(const QUrl &url, double timeoutSeconds, Completion done) override
    {
        if (!url.path().endsWith(u"/GetCurrentState")) {
            inner.Get(url, timeoutSeconds, std::move(done));
            return;
        }
        const int number = ++polls;
        inner.Get(url, timeoutSeconds, [this, number, done = std::move(done)](const Platform::HttpResult &r) {
            lastAnswered = number;
            done(r);
        });
    }
    void Post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, double timeoutSeconds,
              Completion done) override
    {
        inner.Post(url, body, contentType, timeoutSeconds, std::move(done));
    }
    void GetImage(const QUrl &url, double timeoutSeconds, ImageCompletion done) override
    {
        inner.GetImage(url, timeoutSeconds, std::move(done));
    }

    Platform::QtHttpTransport inner;
    int polls = 0;
    int lastAnswered = 0;
};

// One tablet: the whole scene with its own preferences, PIN store, device id and token.
struct Tablet {
    CountingTransport transport;
    Platform::MemoryPreferenceStore preferences;
    Platform::MemorySecureStore secureStore;
    Platform::FakeDeviceFacts device;
    std::unique_ptr<Scene> scene;

    Tablet(const Sim::StudioSimulator &sim, const QString &deviceId)
    {
        device.deviceId = deviceId;
        SceneServices services;
        services.transport = &transport;
        services.preferences = &preferences;
        services.secureStore = &secureStore;
        services.device = &device;
        services.cloudBaseUrl = sim.CloudBaseUrl().toString();
        services.proxyBaseUrl = sim.ProxyBaseUrl().toString();
        scene = std::make_unique<Scene>(services);
        scene->WebExecutor()->SetTimeouts({2, 2, 2, 2});
        scene->Start();
    }
    ControlScene &C() { return *scene->control(); }
    MainPanelUpdate &Panel() { return *C().mainPanel; }
    UIScreens::Panels::ConnectionLostPanel &Lost() { return *scene->login()->connectionLostPanel; }
    bool OnMain() const { return scene->navigation()->CurrentScreen() == scene->mainScreen(); }
    QString BaseHost() const { return QUrl(scene->WebExecutor()->IPBaseUrl()).host(); }

    // Connects to one address as the login does and shows the main screen.
    void ConnectTo(const QHostAddress &address, const std::function<bool(const std::function<bool()> &)> &waitFor)
    {
        bool done = false;
        scene->WebExecutor()->Connect(address.toString(), nullptr, [&](const QString &answer, bool ok) {
            if (ok)
                scene->appManager()->SetToken(Unquoted(answer));
            done = true;
        });
        waitFor([&] { return done; });
        scene->navigation()->SetNextScreen(scene->mainScreen(), 0);
    }
};

// The simulator on a manual clock and one tablet on virtual time, in this process.
struct Studio {
    std::unique_ptr<Sim::StudioSimulator> sim;
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope{&scheduler};
    std::unique_ptr<Tablet> tablet;
    QString error;

    Studio(const QList<int> &addresses, const QString &scenario)
    {
        Sim::SimConfig config;
        config.studios.clear();
        for (int last : addresses)
            config.studios << Loopback(last);
        config.control = false;
        config.manualClock = true;
        config.scenario = scenario;
        sim = std::make_unique<Sim::StudioSimulator>(config);
        if (!sim->Start(&error))
            return;
        tablet = std::make_unique<Tablet>(*sim, QStringLiteral("e2e-control-tablet"));
    }
    ControlScene &C() { return tablet->C(); }
    MainPanelUpdate &Panel() { return tablet->Panel(); }
    UIScreens::Panels::ConnectionLostPanel &Lost() { return tablet->Lost(); }

    bool WaitFor(const std::function<bool()> &cond, int timeoutMs = 8000)
    {
        return QTest::qWaitFor(
            [&] {
                scheduler.Advance(0.05);
                return cond();
            },
            timeoutMs);
    }
    // Lets the polls run this long on the virtual clock (the simulator's clock stays).
    void Poll(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05) {
            scheduler.Advance(0.05);
            QTest::qWait(2);
        }
    }
    bool Settled(Lorvik::SceneNavigation::DefaultHolder *holder)
    {
        return WaitFor([&] { return holder->activeSelf() && !holder->IsInTransition(); });
    }
    bool Closed(Lorvik::SceneNavigation::DefaultHolder *holder)
    {
        return WaitFor([&] { return !holder->activeSelf(); });
    }

    // The cloud login of the demo instructor, the location and a new PIN, as the instructor does it.
    bool SignIn()
    {
        auto *login = tablet->scene->login();
        auto shows = [&](Lorvik::SceneNavigation::DefaultPopup *p) {
            return WaitFor([&] { return login->screen->CurrentPopup() == p && !p->IsInTransition(); });
        };
        if (!shows(login->loginPanel))
            return false;
        login->loginPanel->SetEmailField(sim->DemoEmail());
        login->loginPanel->SetPasswordField(sim->DemoPassword());
        login->loginPanel->SubmitPressed();
        if (!shows(login->selectLocationPanel) || login->selectLocationPanel->Entries().size() != 1)
            return false;
        login->selectLocationPanel->Entries().first()->Press();
        if (!WaitFor([&] { return login->screen->PendingLocation().has_value(); }) || !shows(login->pinCreatePanel))
            return false;
        login->pinCreatePanel->SetPinInputField(QStringLiteral("3141"));
        login->pinCreatePanel->SetPinConfirmField(QStringLiteral("3141"));
        login->pinCreatePanel->PinCreateButtonPressed();
        return WaitFor([&] { return tablet->OnMain(); });
    }
    bool Connect(int mode)
    {
        tablet->ConnectTo(sim->StudioAddresses().first(), [this](const auto &c) { return WaitFor(c); });
        return WaitFor([&] { return Panel().mode() == mode; });
    }

    // ---- What the app shows against what the machine holds
    template <class S> using Looks = QList<std::pair<const char *, QString S::*>>;
    // The looks of a panel and its start/pause swap against a state record; empty when they agree.
    template <class S> static QString PanelMismatch(const ButtonController &b, const S &s, const Looks<S> &looks)
    {
        for (const auto &[name, field] : looks)
            if (b.Look(QString::fromLatin1(name)).state != s.*field)
                return QStringLiteral("%1: %2 vs %3").arg(name, b.Look(QString::fromLatin1(name)).state, s.*field);
        if (b.startVisible() != (s.StartButtonMode == u"Play") || b.pauseVisible() != (s.StartButtonMode == u"Pause"))
            return QStringLiteral("start/pause: %1").arg(s.StartButtonMode);
        if (!b.volumeHeld() && qRound(b.volume() * 100) != s.Volume)
            return QStringLiteral("volume %1 vs %2").arg(b.volume()).arg(s.Volume);
        return {};
    }
    QString ProfileMismatch()
    {
        using P = Models::IntensityProfileState;
        static const Looks<P> looks{{"prev", &P::BtnBack},
                                    {"start", &P::BtnStart},
                                    {"next", &P::BtnNext},
                                    {"stand", &P::BtnStand},
                                    {"seated", &P::BtnSeated},
                                    {"sprint", &P::BtnSprint},
                                    {"tt", &P::BtnTT},
                                    {"onlyGauges", &P::BtnOnlyGauges},
                                    {"gaugePlusVideo", &P::BtnGaugePlusVideo},
                                    {"video", &P::BtnVideo},
                                    {"script", &P::BtnScript},
                                    {"profile", &P::BtnProfileOverview},
                                    {"intervalZoom", &P::BtnIntervalZoom}};
        const P s = sim->CurrentState().IntensityProfileState;
        if (Panel().countdownText() != s.Countdown || Panel().thisIntervalText() != s.ThisInterval ||
            Panel().nextIntervalText() != s.NextInterval || Panel().subIntervalBoxVisible() != s.IsSubIntervalVisible)
            return QStringLiteral("timers: %1 | %2").arg(Panel().thisIntervalText(), s.ThisInterval);
        return PanelMismatch(*C().profileButtons, s, looks);
    }
    QString RaceMismatch()
    {
        using R = Models::CompetitionState;
        static const Looks<R> looks{{"prev", &R::BtnBack},
                                    {"start", &R::BtnStart},
                                    {"next", &R::BtnNext},
                                    {"map", &R::BtnMap},
                                    {"elevationZoom", &R::BtnElevationZoom},
                                    {"race", &R::BtnRace},
                                    {"team", &R::BtnTeam},
                                    {"hcp", &R::BtnHCP},
                                    {"levelOut", &R::BtnLevelOut},
                                    {"summary", &R::BtnSummary},
                                    {"onlyGauges", &R::BtnOnlyGauges},
                                    {"video", &R::BtnVideo},
                                    {"gaugePlusVideo", &R::BtnGaugePlusVideo}};
        const R s = sim->CurrentState().CompetitionState;
        if (Panel().elapsedText() != s.ElapsedTime || Panel().nextKomText() != s.NextCOMSprint ||
            Panel().toFinishText() != s.ToFinish)
            return QStringLiteral("timers: %1 vs %2").arg(Panel().elapsedText(), s.ElapsedTime);
        return PanelMismatch(*C().competitionButtons, s, looks);
    }
    // The app catches up with the machine within a few polls.
    bool Follows(bool race = false)
    {
        QString last;
        const bool ok = WaitFor([&] {
            last = race ? RaceMismatch() : ProfileMismatch();
            return last.isEmpty();
        });
        if (!ok)
            qWarning() << "the app does not follow the machine:" << last;
        return ok;
    }
    int Sent(const QString &name) const { return int(sim->RequestsNamed(name).size()); }
};

// Virtual time in step with real time, for a machine that answers late by a real delay.
bool RealTime(Platform::VirtualScheduler &scheduler, const std::function<bool()> &cond, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (cond())
            return true;
        QTest::qWait(20);
        scheduler.Advance(0.02);
    }
    return cond();
}

// ---- A tablet in a process of its own (this binary run with --tablet)

int RunTablet(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    Platform::QtScheduler scheduler;
    Platform::CurrentSchedulerScope scope(&scheduler);
    CountingTransport transport;
    Platform::MemoryPreferenceStore preferences;
    Platform::MemorySecureStore secureStore;
    Platform::FakeDeviceFacts device;
    device.deviceId = args.at(3);
    SceneServices services;
    services.transport = &transport;
    services.preferences = &preferences;
    services.secureStore = &secureStore;
    services.device = &device;
    // The tablet connects straight to its address; the cloud and the proxy stay unused, both on the simulator's cloud
    // so that nothing could leave loopback.
    services.cloudBaseUrl = args.at(4);
    services.proxyBaseUrl = args.at(4);
    Scene scene(services);
    scene.Start();
    auto out = [](const QString &line) {
        std::fprintf(stdout, "%s\n", qPrintable(line));
        std::fflush(stdout);
    };

    ControlScene &c = *scene.control();
    QString lastReport;
    auto report = [&] {
        const QString line = QStringLiteral("state mode=%1 pause=%2 poll=%3")
                                 .arg(c.mainPanel->mode())
                                 .arg(c.profileButtons->pauseVisible() ? 1 : 0)
                                 .arg(transport.lastAnswered);
        if (line.section(u' ', 0, 2) != lastReport.section(u' ', 0, 2))
            out(line);
        lastReport = line;
    };
    QObject::connect(c.mainPanel, &MainPanelUpdate::changed, &app, report);
    QObject::connect(c.profileButtons, &ButtonController::changed, &app, report);

    scene.WebExecutor()->Connect(args.at(2), nullptr, [&](const QString &answer, bool ok) {
        if (!ok) {
            out(QStringLiteral("failed"));
            app.exit(3);
            return;
        }
        scene.appManager()->SetToken(Unquoted(answer));
        scene.navigation()->SetNextScreen(scene.mainScreen(), 0);
        out(QStringLiteral("ready"));
    });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (n <= 0) {
            app.quit();
            return;
        }
        const QString commands = QString::fromLatin1(buffer, int(n));
        for (const QString &command : commands.split(u'\n', Qt::SkipEmptyParts)) {
            if (command == u"start")
                c.profileButtons->StartPressed();
            else if (command == u"quit")
                app.quit();
        }
    });
    return app.exec();
}

// The parent's side of a tablet process: its lines as they come.
struct TabletProcess {
    QProcess process;
    QStringList lines;
    QByteArray pending;

    void Start(const QHostAddress &address, const QString &deviceId, const QString &cloud)
    {
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] {
            pending += process.readAllStandardOutput();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                lines << QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
            }
        });
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--tablet"), address.toString(), deviceId, cloud});
    }
    // The first line that starts with the prefix, from index from on; -1 when none.
    int Find(const QString &prefix, int from = 0) const
    {
        for (int i = from; i < lines.size(); ++i)
            if (lines.at(i).startsWith(prefix))
                return i;
        return -1;
    }
    void Stop()
    {
        process.write("quit\n");
        if (!process.waitForFinished(5000))
            process.kill();
    }
};

}  // namespace

class TestE2eControl : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void wholeIntensityProfileClass();
    void notNowKeepsTheClassGoing();
    void raceWithTeamsAndHcp();
    void lostMidClassAndFoundAtANewAddress();
    void twoTabletsOnOneClass();
    void lateMachineTakesOneCommandPerTap();
};

void TestE2eControl::wholeIntensityProfileClass()
{
    Studio s({1}, QStringLiteral("class"));
    QVERIFY2(s.tablet, qPrintable(s.error));
    QVERIFY(s.Connect(MainPanelUpdate::IntensityProfile));
    QVERIFY(s.Follows());
    ButtonsControllerProfile &b = *s.C().profileButtons;
    QVERIFY(b.startVisible());

    // Start: the countdown before the class, then the first interval.
    b.StartPressed();
    QVERIFY(s.WaitFor([&] { return b.pauseVisible(); }));
    QVERIFY(s.Follows());
    s.sim->Advance(11);
    QVERIFY(s.Follows());
    QVERIFY(s.Panel().thisIntervalText().startsWith(u"1/"));
    QVERIFY(s.C().nextIntervalColors->Shown(0));

    // Next and back.
    b.NextPressed();
    QVERIFY(s.WaitFor([&] { return s.Panel().thisIntervalText().startsWith(u"2/"); }));
    QVERIFY(s.Follows());
    b.PrevPressed();
    QVERIFY(s.WaitFor([&] { return s.Panel().thisIntervalText().startsWith(u"1/"); }));
    QVERIFY(s.Follows());

    // Riding cues and layouts of the studio screen, each shown as the machine has it.
    for (auto press : {&ButtonsControllerProfile::StandPressed, &ButtonsControllerProfile::TTPressed,
                       &ButtonsControllerProfile::OnlyGaugesPressed, &ButtonsControllerProfile::ProfilePressed,
                       &ButtonsControllerProfile::IntervalZoomPressed}) {
        const int before = s.Sent(QStringLiteral("ipclick"));
        (b.*press)();
        QVERIFY(s.WaitFor([&] { return s.Sent(QStringLiteral("ipclick")) == before + 1; }));
        QVERIFY(s.Follows());
    }
    QCOMPARE(b.Look(QStringLiteral("tt")).state, QStringLiteral("Active"));
    QCOMPARE(b.Look(QStringLiteral("intervalZoom")).state, s.sim->CurrentState().IntensityProfileState.BtnIntervalZoom);

    // Volume: held, the polls leave the slider; released, one request; then the polls move it again.
    b.OnVolumeSliderTouchDown();
    b.OnVolumeSliderMoved(0.3);
    s.Poll(1.0);
    QCOMPARE(b.volume(), 0.3);
    QCOMPARE(s.Sent(QStringLiteral("IpSetVolume")), 0);
    b.OnVolumeSliderTouchUp(0.25);
    QVERIFY(s.WaitFor([&] { return s.sim->CurrentState().IntensityProfileState.Volume == 25; }));
    QCOMPARE(s.Sent(QStringLiteral("IpSetVolume")), 1);
    QVERIFY(s.Follows());

    // Pause and go on.
    b.PausePressed();
    QVERIFY(s.WaitFor([&] { return b.startVisible(); }));
    QVERIFY(s.Follows());
    QVERIFY(s.Panel().classPaused());
    b.StartPressed();
    QVERIFY(s.WaitFor([&] { return b.pauseVisible(); }));
    QVERIFY(!s.Panel().classPaused());

    // The script note: shown with its count, closed by its close control, gone once the machine closed it.
    ScriptPopup &note = *s.C().scriptPopup;
    b.ScriptPressed();
    QVERIFY(s.WaitFor([&] { return note.activeSelf(); }));
    QVERIFY(note.scriptsAmount().contains(u'/'));
    QCOMPARE(note.title(), s.sim->CurrentState().IntensityProfileState.PopupScript.Heading);
    note.OnExitButton();
    QVERIFY(s.WaitFor([&] { return !note.activeSelf(); }));

    // Near the end the machine asks; the instructor confirms, and the class ends.
    auto *run = s.sim->Machine().Class().Profile();
    QVERIFY(run);
    s.sim->Advance(run->Plan().TotalDuration() - run->Elapsed(s.sim->Now()) - 20);
    AutoEndSessionPopup &autoEnd = *s.C().autoEndPopup;
    QVERIFY(s.Settled(&autoEnd));
    // The last interval: no zone marks left of the one before.
    QCOMPARE(s.Panel().nextIntervalText(), QStringLiteral("Last interval"));
    for (int i = 0; i < s.C().nextIntervalColors->Count(); ++i)
        QVERIFY(!s.C().nextIntervalColors->Shown(i));
    QCOMPARE(autoEnd.countdownText(), QString::number(s.sim->CurrentState().AutoEndPopup.Countdown));
    autoEnd.AutoEndConfirmButton();
    QVERIFY(s.Closed(&autoEnd));
    QCOMPARE(s.Sent(QStringLiteral("AutoEndPopupYesClicked")), 1);
    QVERIFY(s.Follows());
    QCOMPARE(s.Lost().activeSelf(), false);
}

void TestE2eControl::notNowKeepsTheClassGoing()
{
    Studio s({3}, QStringLiteral("class"));
    QVERIFY2(s.tablet, qPrintable(s.error));
    QVERIFY(s.Connect(MainPanelUpdate::IntensityProfile));
    ButtonsControllerProfile &b = *s.C().profileButtons;
    b.StartPressed();
    QVERIFY(s.WaitFor([&] { return b.pauseVisible(); }));
    auto *run = s.sim->Machine().Class().Profile();
    QVERIFY(run);
    s.sim->Advance(11);
    s.sim->Advance(run->Plan().TotalDuration() - run->Elapsed(s.sim->Now()) - 20);
    AutoEndSessionPopup &autoEnd = *s.C().autoEndPopup;
    QVERIFY(s.Settled(&autoEnd));

    // "Not now": one answer to the machine, the notice goes, and no end confirmation takes its place.
    autoEnd.AutoEndCancelButton();
    autoEnd.AutoEndCancelButton();
    QVERIFY(s.Closed(&autoEnd));
    QCOMPARE(s.Sent(QStringLiteral("ipclick")), 2);  // start, then the one answer
    QVERIFY(!s.C().confirmEndProfile->activeSelf());
    QVERIFY(!s.sim->CurrentState().AutoEndPopup.Active);

    // Well past the plan's end the class is still running and the notice stays away.
    s.sim->Advance(60);
    s.Poll(1.0);
    QVERIFY(s.Follows());
    QVERIFY(b.pauseVisible());
    QVERIFY(!autoEnd.activeSelf());
    QVERIFY(s.Panel().thisIntervalText() != u"Class finished");
    QCOMPARE(s.Sent(QStringLiteral("AutoEndPopupYesClicked")), 0);

    // The instructor ends it.
    b.EndPressed();
    QVERIFY(s.Settled(s.C().confirmEndProfile));
    b.ConfirmEndPressed();
    QVERIFY(s.WaitFor([&] { return s.Panel().thisIntervalText() == u"Class finished"; }));
    QVERIFY(s.Follows());
}

void TestE2eControl::raceWithTeamsAndHcp()
{
    Studio s({2}, QStringLiteral("competition"));
    QVERIFY2(s.tablet, qPrintable(s.error));
    QVERIFY(s.Connect(MainPanelUpdate::Competition));
    ButtonsControllerCompetition &b = *s.C().competitionButtons;
    QVERIFY(s.WaitFor([&] { return b.teamsAvailable(); }));
    QVERIFY(s.Follows(true));

    // Three teams; the first two bikes to team 1, the third to team 3; sent and held by the machine.
    TeamBikesPopup &teams = *s.C().teamsPopup;
    b.TeamPressed();
    QVERIFY(s.WaitFor([&] { return teams.activeSelf() && !teams.loadingVisible() && !teams.IsInTransition(); }));
    while (teams.TeamButtons().size() < 3)
        teams.AddTeam();
    QVERIFY(teams.BikeTiles().size() >= 3);
    teams.TeamButtons().at(0)->Click();
    teams.BikeTiles().at(0)->OnClick();
    teams.BikeTiles().at(1)->OnClick();
    teams.TeamButtons().at(2)->Click();
    teams.BikeTiles().at(2)->OnClick();
    const int bike0 = teams.BikeTiles().at(0)->bikeNumber().toInt();
    const int bike2 = teams.BikeTiles().at(2)->bikeNumber().toInt();
    teams.OnConfirmButton();
    QVERIFY(s.Closed(&teams));
    Sim::RaceRun *race = s.sim->Machine().Class().Race();
    QVERIFY(s.WaitFor([&] { return race->TeamsCount() == 3; }));
    QCOMPARE(race->TeamOf(bike0), 0);
    QCOMPARE(race->TeamOf(bike2), 2);

    // Opened again, the popup shows what the machine holds.
    b.TeamPressed();
    QVERIFY(s.WaitFor([&] { return teams.activeSelf() && !teams.loadingVisible() && !teams.IsInTransition(); }));
    QCOMPARE(teams.TeamButtons().size(), 3);
    QCOMPARE(teams.BikeTiles().at(0)->teamNumber(), 0);
    QCOMPARE(teams.BikeTiles().at(2)->teamNumber(), 2);
    teams.RequestClose();
    QVERIFY(s.Closed(&teams));

    // HCP: the Pro preset, lowered by one step on the stepper.
    HcpPopup &hcp = *s.C().hcpPopup;
    b.HcpPressed();
    QVERIFY(s.Settled(&hcp));
    hcp.CustomFTPPro();
    QCOMPARE(hcp.selectFtpSelector()->GetValue(), 500);
    hcp.OnConfirmButton();
    QVERIFY(s.Closed(&hcp));
    QVERIFY(s.WaitFor([&] { return race->HcpFtp() == 500; }));

    // The race runs; teams close with the start; map and race views follow the machine.
    b.StartPressed();
    QVERIFY(s.WaitFor([&] { return b.pauseVisible(); }));
    QVERIFY(!b.teamsAvailable());
    s.sim->Advance(15);
    QVERIFY(s.Follows(true));
    b.MapPressed();
    QVERIFY(s.WaitFor([&] { return b.Look(QStringLiteral("map")).state == u"Pressed"; }));
    QVERIFY(s.Follows(true));
    b.TeamPressed();
    s.Poll(0.5);
    QVERIFY(!teams.activeSelf());

    // End: confirmed, the machine ends the race.
    b.EndPressed();
    QVERIFY(s.Settled(s.C().confirmEndCompetition));
    b.ConfirmEndPressed();
    QVERIFY(s.WaitFor([&] { return race->GetPhase() == Sim::Phase::Finished || !s.sim->Machine().Class().Race(); }));
}

void TestE2eControl::lostMidClassAndFoundAtANewAddress()
{
    Studio s({10, 11}, QStringLiteral("class"));
    QVERIFY2(s.tablet, qPrintable(s.error));
    QVERIFY(s.SignIn());
    QVERIFY(s.WaitFor([&] { return s.Panel().mode() == MainPanelUpdate::IntensityProfile; }));
    s.C().profileButtons->StartPressed();
    QVERIFY(s.WaitFor([&] { return s.C().profileButtons->pauseVisible(); }));
    s.sim->Advance(11);
    QVERIFY(s.Follows());
    QVERIFY(s.C().profileButtons->Look(QStringLiteral("next")).interactable);

    int opened = 0;
    QObject::connect(&s.Lost(), &Platform::SceneNode::activeSelfChanged, [&] { opened += s.Lost().activeSelf(); });
    // The machine refuses: the panel opens once, though every outstanding poll fails.
    s.sim->Refuse();
    QVERIFY(s.WaitFor([&] { return s.Lost().activeSelf(); }));
    QVERIFY(s.Panel().paused());
    s.Poll(3);
    QCOMPARE(opened, 1);
    const int pollsWhileLost = s.Sent(QStringLiteral("GetCurrentState"));
    s.Poll(1);
    QCOMPARE(s.Sent(QStringLiteral("GetCurrentState")), pollsWhileLost);

    // The ladder fails while the machine is off; the retry is offered again.
    s.Lost().TryReconnecting();
    QVERIFY(s.WaitFor([&] { return s.Lost().retryInteractable(); }));

    // It comes back at a new address: found through the cloud's addresses, and the class goes on.
    const QString firstHost = s.tablet->BaseHost();
    s.sim->ClearFaults();
    QVERIFY(s.sim->MoveTo(Loopback(12), QHostAddress(firstHost)));
    s.Lost().TryReconnecting();
    QVERIFY(s.WaitFor([&] { return !s.Lost().activeSelf(); }));
    QVERIFY(s.tablet->BaseHost() != firstHost);
    QVERIFY(!s.Panel().paused());
    QVERIFY(s.Follows());
    const QString interval = s.Panel().thisIntervalText();
    s.C().profileButtons->NextPressed();
    QVERIFY(s.WaitFor([&] { return s.Panel().thisIntervalText() != interval; }));
    QVERIFY(s.Follows());
    // The polls that failed before the recovery do not bring the panel back.
    s.Poll(3);
    QCOMPARE(opened, 1);
}

void TestE2eControl::twoTabletsOnOneClass()
{
    // One machine on two addresses: each tablet on its own, so that the log tells their polls apart.
    Sim::SimConfig config;
    config.studios = {Loopback(21), Loopback(22)};
    config.control = false;
    Sim::StudioSimulator sim(config);
    QString error;
    QVERIFY2(sim.Start(&error), qPrintable(error));

    TabletProcess a;
    TabletProcess b;
    a.Start(Loopback(21), QStringLiteral("tablet-a"), sim.CloudBaseUrl().toString());
    b.Start(Loopback(22), QStringLiteral("tablet-b"), sim.CloudBaseUrl().toString());
    auto shows = [](TabletProcess &t, const QString &prefix, int from = 0) {
        return QTest::qWaitFor([&] { return t.Find(prefix, from) >= 0; }, 15000);
    };
    QVERIFY2(shows(a, QStringLiteral("state mode=1 pause=0")), qPrintable(a.lines.join('\n')));
    QVERIFY2(shows(b, QStringLiteral("state mode=1 pause=0")), qPrintable(b.lines.join('\n')));
    QCOMPARE(sim.ActiveTokenCount(), 2);

    a.process.write("start\n");
    QVERIFY(QTest::qWaitFor([&] { return !sim.RequestsNamed(QStringLiteral("ipclick")).isEmpty(); }, 5000));
    QVERIFY2(shows(b, QStringLiteral("state mode=1 pause=1")), qPrintable(b.lines.join('\n')));

    // The poll of b that showed the start is at most the first one the machine received after the start.
    int pollsOfBBefore = 0;
    for (const Sim::SeenRequest &r : sim.LastRequests(2000)) {
        if (r.name == u"ipclick")
            break;
        if (r.name == u"GetCurrentState" && r.localAddress == Loopback(22).toString())
            ++pollsOfBBefore;
    }
    const QString line = b.lines.at(b.Find(QStringLiteral("state mode=1 pause=1")));
    const int showedBy = line.section(QStringLiteral("poll="), 1).toInt();
    QVERIFY2(showedBy >= 1 && showedBy <= pollsOfBBefore + 1,
             qPrintable(QStringLiteral("%1, %2 polls before the start").arg(line).arg(pollsOfBBefore)));
    QVERIFY(shows(a, QStringLiteral("state mode=1 pause=1")));
    a.Stop();
    b.Stop();
}

// The machine answers 2 s late: two taps on "Next interval" 1 s apart send one command and move the class by one
// interval; the control is pending from the tap until the poll shows the new interval, never the old look between.
void TestE2eControl::lateMachineTakesOneCommandPerTap()
{
    Studio s({3}, QStringLiteral("class"));
    QVERIFY2(s.tablet, qPrintable(s.error));
    s.tablet->scene->WebExecutor()->SetTimeouts({10, 10, 10, 10});
    QVERIFY(s.Connect(MainPanelUpdate::IntensityProfile));
    ButtonsControllerProfile &b = *s.C().profileButtons;
    b.StartPressed();
    QVERIFY(s.WaitFor([&] { return b.pauseVisible(); }));
    s.sim->Advance(11);
    QVERIFY(s.WaitFor(
        [&] { return b.Look(QStringLiteral("next")).interactable && !b.IsPending(QStringLiteral("start")); }));
    QVERIFY(s.Follows());
    const QString before = s.Panel().thisIntervalText();
    const int interval = before.section(u'/', 0, 0).toInt();
    QVERIFY(interval >= 1);
    const int sentBefore = s.Sent(QStringLiteral("ipclick"));

    s.sim->Delay(2.0);
    b.NextPressed();
    QVERIFY(b.IsPending(QStringLiteral("next")));
    QVERIFY(!RealTime(
        s.scheduler, [&] { return !b.IsPending(QStringLiteral("next")); }, 1000));
    b.NextPressed();
    QString flippedBack;
    QVERIFY(RealTime(
        s.scheduler,
        [&] {
            if (b.IsPending(QStringLiteral("next")))
                return false;
            if (s.Panel().thisIntervalText() == before)
                flippedBack = QStringLiteral("the pending look ended on the old interval");
            return true;
        },
        10000));
    QVERIFY2(flippedBack.isEmpty(), qPrintable(flippedBack));
    QVERIFY(s.Panel().thisIntervalText().startsWith(QString::number(interval + 1) + u'/'));
    QCOMPARE(s.Sent(QStringLiteral("ipclick")), sentBefore + 1);
    QVERIFY(s.sim->RequestsNamed(QStringLiteral("ipclick")).last().query.contains(u"button=next"));
    s.sim->ClearFaults();
    QVERIFY(s.Follows());
    QVERIFY(s.Panel().thisIntervalText().startsWith(QString::number(interval + 1) + u'/'));
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--tablet") == 0)
        return RunTablet(argc, argv);
    QCoreApplication app(argc, argv);
    TestE2eControl test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_control.moc"

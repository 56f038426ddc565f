// SPDX-License-Identifier: Apache-2.0
// A new connection starts clean, against the studio simulator over loopback (127.0.19.x): after a connection lost to a
// hanging machine and "Back to login", and after a plain log-out, the PIN opens a main screen that polls and shows no
// connection loss of the connection before. Each sequence runs many times with short time-outs, as the answers of the
// old connection arrive at varying moments.
#include "SceneStudio.h"
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "control/MainPanelUpdate.h"
#include "login/ConnectionLostPanel.h"
#include "login/EnterPinPanel.h"
#include "login/LocationButton.h"
#include "login/LoginPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "login/SelectLocationPanel.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/VirtualScheduler.h"
#include "scene/Scene.h"
#include "scene/SceneControl.h"
#include "settings/SettingsPanel.h"
#include "sim/StudioSimulator.h"
#include "web/WebExecutor.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace Tobrin::Pelmora::RC;

namespace {

constexpr int Repeats = 20;
const QString Pin = QStringLiteral("4711");

struct Studio : SceneStudio {
    explicit Studio(int address)
    {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.19.%1").arg(address))};
        config.control = false;
        if (!Build(config))
            return;
        // Short time-outs: a hanging machine is noticed within a second.
        scene->WebExecutor()->SetTimeouts({1, 1, 1, 1});
        scene->Start();
    }
    LoginScene &Login() { return *scene->login(); }
    UIScreens::Panels::SettingsPanel *Settings() { return scene->settingsPanel(); }
    MainPanelUpdate &Panel() { return *scene->control()->mainPanel; }
    UIScreens::Panels::ConnectionLostPanel &Lost() { return *Login().connectionLostPanel; }

    bool WaitFor(const std::function<bool()> &cond, int ms = 8000)
    {
        return QTest::qWaitFor(
            [&] {
                scheduler.Advance(0.05);
                return cond();
            },
            ms);
    }
    // Lets the network and the frames run for this long of the scene's time.
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05) {
            QTest::qWait(5);
            scheduler.Advance(0.05);
        }
    }
    bool Settled(Lorvik::SceneNavigation::DefaultHolder *holder)
    {
        return WaitFor([&] { return holder->activeInHierarchy() && !holder->IsInTransition(); });
    }
    bool OnScreen(Lorvik::SceneNavigation::DefaultScreen *screen)
    {
        return WaitFor([&] { return scene->navigation()->CurrentScreen() == screen && screen->activeSelf(); });
    }
    bool SignIn()
    {
        if (!Settled(Login().loginPanel))
            return false;
        Login().loginPanel->SetEmailField(sim->DemoEmail());
        Login().loginPanel->SetPasswordField(sim->DemoPassword());
        Login().loginPanel->SubmitPressed();
        if (!Settled(Login().selectLocationPanel) ||
            !WaitFor([&] { return !Login().selectLocationPanel->Entries().isEmpty(); }))
            return false;
        Login().selectLocationPanel->Entries().first()->Press();
        if (!Settled(Login().pinCreatePanel) || !WaitFor([&] { return Login().screen->PendingLocation().has_value(); }))
            return false;
        Login().pinCreatePanel->SetPinInputField(Pin);
        Login().pinCreatePanel->SetPinConfirmField(Pin);
        Login().pinCreatePanel->PinCreateButtonPressed();
        return OnScreen(scene->mainScreen());
    }
    bool EnterPin()
    {
        auto *pin = Login().enterPinPanel;
        if (!Settled(pin) || !WaitFor([&] { return pin->connectEnabled(); }))
            return false;
        pin->SetPinInputField(Pin);
        pin->PinEnterButtonPressed();
        return OnScreen(scene->mainScreen());
    }
    // The main screen of the connection just made: polling, its states applied and no connection loss, for longer
    // than the time-out and the stale mark. Empty when so, else what is wrong.
    QString Clean()
    {
        const quint64 before = Panel().PollsSent();
        quint64 applied = 0;
        const auto watch = QObject::connect(&Panel(), &MainPanelUpdate::stateApplied, &Panel(), [&] { ++applied; });
        Run(3.0);
        QObject::disconnect(watch);
        if (Lost().activeSelf())
            return QStringLiteral("connection lost shown");
        if (Panel().paused())
            return QStringLiteral("polling paused");
        if (!Panel().IsUpdating())
            return QStringLiteral("polling stopped");
        if (Panel().PollsSent() < before + 3 || applied < 3)
            return QStringLiteral("%1 polls sent, %2 applied").arg(Panel().PollsSent() - before).arg(applied);
        return {};
    }
};

}  // namespace

class TestE2eReconnect : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void newConnectionStartsClean_data();
    void newConnectionStartsClean();
};

void TestE2eReconnect::newConnectionStartsClean_data()
{
    QTest::addColumn<bool>("hang");
    QTest::addColumn<int>("address");
    QTest::newRow("lost to a hanging machine, back to login") << true << 10;
    QTest::newRow("plain log-out") << false << 11;
}

void TestE2eReconnect::newConnectionStartsClean()
{
    QFETCH(bool, hang);
    QFETCH(int, address);
    Studio s(address);
    QVERIFY2(s.scene, qPrintable(s.error));
    QVERIFY(s.SignIn());
    QCOMPARE(s.Clean(), QString());

    for (int round = 1; round <= Repeats; ++round) {
        const QString at = QStringLiteral("round %1").arg(round);
        if (hang) {
            s.sim->Hang();
            QVERIFY2(s.WaitFor([&] { return s.Lost().activeSelf(); }), qPrintable(at));
            // A while on the panel, with the old polls and the hung ones still under way.
            s.Run(0.5 + 0.1 * (round % 8));
            s.Lost().BackToLogin();
            QVERIFY2(s.OnScreen(s.Login().screen), qPrintable(at));
            s.Run(0.05 * (round % 5));
            s.sim->ClearFaults();
        } else {
            auto *settings = s.Settings();
            s.scene->mainScreen()->TryToShowPopup(settings);
            s.Run(0.05 * (round % 7));
            settings->LogOut();
            QVERIFY2(s.OnScreen(s.Login().screen), qPrintable(at));
        }
        QVERIFY2(s.EnterPin(), qPrintable(at));
        const QString fault = s.Clean();
        QVERIFY2(fault.isEmpty(), qPrintable(at + QStringLiteral(": ") + fault));
    }
}

QTEST_MAIN(TestE2eReconnect)
#include "tst_e2e_reconnect.moc"

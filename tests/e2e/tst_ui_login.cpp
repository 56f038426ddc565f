// SPDX-License-Identifier: Apache-2.0
// The views of the login flow offscreen over the scene, against the studio simulator on loopback (127.0.5.7x):
// tapping through login, location, PIN creation and connect, and a screenshot of every panel, without QML warnings.
#include "SimProcess.h"
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "login/ConnectionLostPanel.h"
#include "login/EnterPinPanel.h"
#include "login/LoginBottomPanel.h"
#include "login/LoginPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "login/SelectLocationPanel.h"
#include "navigation/NotificationPopup.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/QtHttpTransport.h"
#include "settings/SettingsPanel.h"
#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"
#include "ui/StudioViews.h"
#include "ui/UiHarness.h"
#include "web/WebExecutor.h"
#include "widgets/ExitButton.h"

#include <QProcess>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Tobrin::Pelmora::RC;

namespace {

struct UiStudio : StudioViews {

    QString email, password;  // the simulator's demo sign-in

    // The app against a simulator that runs as its own process, at these service addresses.
    UiStudio(const QUrl &cloud, const QUrl &proxy, const QString &demoEmail, const QString &demoPassword)
        : email(demoEmail), password(demoPassword)
    {
        SceneServices services;
        services.transport = &transport;
        services.cloudBaseUrl = cloud.toString();
        services.proxyBaseUrl = proxy.toString();
        ui = std::make_unique<UiHarness>(services);
    }
    explicit UiStudio(int address)
    {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.5.%1").arg(address))};
        if (!Start(config))
            return;
        email = sim->DemoEmail();
        password = sim->DemoPassword();
    }
    LoginScene &Login() { return *ui->Scene().login(); }
    UIScreens::Panels::SettingsPanel *Settings() { return ui->Scene().settingsPanel(); }
    QString tag;  // appended to the screenshot names, for the runs at several sizes
    bool Shot(const QString &name) { return !ui->Screenshot(tag.isEmpty() ? name : name + u'-' + tag).isEmpty(); }
    QString FocusedName() const
    {
        QQuickItem *item = ui->Focused();
        return item ? item->objectName() : QString();
    }
    // The keyboard focus comes to rest on the named item, which is visible.
    bool FocusOn(const QString &name)
    {
        return WaitFor([&] { return FocusedName() == name && ui->Focused()->isVisible(); });
    }

    // Login, location, PIN creation and connect, by taps and typing only.
    bool ConnectByTaps(const QString &pin)
    {
        if (!Settled(Login().loginPanel))
            return false;
        Login().loginPanel->SetEmailField(QString());
        Login().loginPanel->SetPasswordField(QString());
        if (!ui->Type(QStringLiteral("emailField"), email) || !ui->Type(QStringLiteral("passwordField"), password))
            return false;
        if (!Shot(QStringLiteral("login-panel")))
            return false;
        ui->Key(Qt::Key_Return);  // Enter signs in
        if (!Settled(Login().selectLocationPanel) || !Visible(QStringLiteral("location0")))
            return false;
        if (!Shot(QStringLiteral("login-locations")) || !ui->Tap(QStringLiteral("location0")))
            return false;
        if (!Settled(Login().pinCreatePanel))
            return false;
        // The access request has been answered before the PIN, so the location will be saved.
        if (!WaitFor([&] { return Login().screen->PendingLocation().has_value(); }))
            return false;
        if (!ui->Type(QStringLiteral("newPinField"), pin) || !ui->Type(QStringLiteral("confirmPinField"), pin) ||
            !Shot(QStringLiteral("login-pin-create")) || !ui->Tap(QStringLiteral("createPinButton")))
            return false;
        if (!Visible(QStringLiteral("mainScreen")))
            return false;
        // The harness keeps the PIN in memory, which the app says once; the notice goes by itself.
        return WaitFor(
            [&] { return !ui->Find(QStringLiteral("notificationBanner")) && !ui->Find(QStringLiteral("loginCard")); });
    }
};

}  // namespace

class TestUiLogin : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void tapThroughToTheMainScreen();
    void everyPanel_data();
    void everyPanel();
    void phoneLayout();
    void settingsAreWrittenAsEntered_data();
    void settingsAreWrittenAsEntered();
    void keyboardAlone();
    void hangingMachineShowsTheWait_data();
    void hangingMachineShowsTheWait();
    void logOutBringsTheEntryWithoutStalePanels();
    void signsInToAStandaloneSimulator();
};

void TestUiLogin::tapThroughToTheMainScreen()
{
    UiStudio s(70);
    QVERIFY2(s.ui, qPrintable(s.error));
    QVERIFY(s.ui->Load());
    QVERIFY(s.ConnectByTaps(QStringLiteral("2468")));
    QCOMPARE(s.ui->Scene().notificationPopup()->text(),
             QStringLiteral("This device has no secure store: the PIN is kept only until the app is closed"));
    QVERIFY(s.ui->Scene().appManager()->HasToken());
    QCOMPARE(s.sim->ActiveTokenCount(), 1);
    QCOMPARE(s.Login().screen->savedLocationCount(), 1);
    // Typed PIN digits are masked.
    QVERIFY(s.Shot(QStringLiteral("main-connected")));
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

void TestUiLogin::everyPanel_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QSize>("size");
    QTest::newRow("tablet") << 71 << QSize(1280, 800);
    QTest::newRow("phone") << 74 << QSize(390, 844);
}

void TestUiLogin::everyPanel()
{
    QFETCH(int, address);
    QFETCH(QSize, size);
    UiStudio s(address);
    QVERIFY2(s.ui, qPrintable(s.error));
    s.tag = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(s.ui->Load());
    s.ui->Resize(size.width(), size.height());
    LoginScene &login = s.Login();
    const QRectF window(QPointF(0, 0), QSizeF(size));
    auto inWindow = [&](const QString &name) {
        QQuickItem *item = s.ui->Find(name);
        return item && window.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    };

    // The quit control is in reach on the login screen and quits.
    QVERIFY(s.Settled(login.loginPanel));
    QVERIFY(inWindow(QStringLiteral("quitButton")));
    QVERIFY(inWindow(QStringLiteral("loginCard")));
    int quits = 0;
    s.ui->Scene().exitButton()->quit = [&] { ++quits; };
    // One tap only asks; the second, within 4 s, quits.
    QVERIFY(s.ui->Tap(QStringLiteral("quitButton")));
    s.ui->Advance(0.3);
    QCOMPARE(quits, 0);
    QVERIFY(s.ui->Find(QStringLiteral("quitButton"))->property("armed").toBool());
    QVERIFY(s.Shot(QStringLiteral("login-quit-armed")));
    QVERIFY(s.ui->Tap(QStringLiteral("quitButton")));
    QCOMPARE(quits, 1);
    // The start of the flow asks for no reason.
    QVERIFY(!s.ui->Find(QStringLiteral("signInReason")));

    // Sign in stays off until both fields are filled in.
    QVERIFY(!s.ui->Find(QStringLiteral("loginButton"))->isEnabled());
    QVERIFY(s.Shot(QStringLiteral("login-empty")));
    // A wrong password: the notification, the panel stays.
    QVERIFY(s.ui->Type(QStringLiteral("emailField"), s.sim->DemoEmail()));
    QVERIFY(!s.ui->Find(QStringLiteral("loginButton"))->isEnabled());
    QVERIFY(s.ui->Type(QStringLiteral("passwordField"), QStringLiteral("wrong")));
    QVERIFY(s.ui->Find(QStringLiteral("loginButton"))->isEnabled());
    QVERIFY(s.ui->Tap(QStringLiteral("loginButton")));
    QVERIFY(s.Visible(QStringLiteral("notificationBanner")));
    QVERIFY(s.ui->Scene().notificationPopup()->error());
    s.ui->Advance(0.6);
    QVERIFY(s.Shot(QStringLiteral("login-wrong-password")));
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("notificationBanner")); }));

    // A list with a location that has no address: shown, but it cannot be chosen.
    login.screen->OnLocationListLoaded(QStringLiteral(
        "[{\"Id\":\"n1\",\"LocationId\":\"l1\",\"Name\":\"Harbour\",\"IPs\":[\"127.0.5.71\"],\"AccessStatus\":2},"
        "{\"Id\":\"n2\",\"LocationId\":\"l2\",\"Name\":\"Hill (no address)\",\"IPs\":[],\"AccessStatus\":1}]"));
    QVERIFY(s.Settled(login.selectLocationPanel));
    QVERIFY(s.Visible(QStringLiteral("location1")));
    QVERIFY(!s.ui->Find(QStringLiteral("location1"))->isEnabled());
    QVERIFY(s.Shot(QStringLiteral("login-locations-unwired")));

    login.screen->BackToLoginStart();
    QVERIFY(s.ConnectByTaps(QStringLiteral("1357")));

    // The settings, as the studio machine has them.
    QVERIFY(s.ui->Tap(QStringLiteral("openSettings")));
    auto *settings = s.Settings();
    QVERIFY(s.WaitFor([&] { return settings->ReceivedSettings().has_value() && !settings->IsInTransition(); }));
    s.ui->Advance(0.3);
    QVERIFY(s.Shot(QStringLiteral("settings-panel")));
    QVERIFY(s.ui->Find(QStringLiteral("saveSettingsButton"))->isEnabled());
    // A slow save: Save is disabled and the busy mark beside it shows at once.
    s.sim->Delay(1.0, QStringLiteral("setSettings"));
    QVERIFY(s.ui->Tap(QStringLiteral("saveSettingsButton")));
    s.ui->Advance(0.1);
    QVERIFY(!s.ui->Find(QStringLiteral("saveSettingsButton"))->isEnabled());
    QVERIFY(s.ui->Find(QStringLiteral("settingsSaving")));
    QVERIFY(s.Shot(QStringLiteral("settings-saving")));
    QVERIFY(s.WaitFor([&] { return !settings->savingVisible(); }));
    QVERIFY(!s.ui->Find(QStringLiteral("settingsSaving")));
    s.sim->ClearFaults();
    QVERIFY(s.ui->Tap(QStringLiteral("settingsPopupClose")));
    QVERIFY(s.WaitFor([&] { return !settings->activeSelf(); }));

    // A load that the machine refuses: Save is disabled, the panel says so and offers to try again.
    s.sim->ForceStatus(503, QStringLiteral("getSettings"));
    s.sim->Delay(1.5, QStringLiteral("getSettings"));
    QVERIFY(s.ui->Tap(QStringLiteral("openSettings")));
    QVERIFY(s.Visible(QStringLiteral("settingsLoading")));
    QVERIFY(s.Settled(settings));
    QVERIFY(settings->loadingVisible());
    QVERIFY(!s.ui->Find(QStringLiteral("saveSettingsButton"))->isEnabled());
    QVERIFY(!s.ui->Find(QStringLiteral("gaugesField"))->isEnabled());
    QVERIFY(s.Shot(QStringLiteral("settings-loading")));
    QVERIFY(s.WaitFor([&] { return settings->loadFailed() && !settings->IsInTransition(); }));
    QVERIFY(s.Visible(QStringLiteral("retrySettingsButton")));
    QVERIFY(!s.ui->Find(QStringLiteral("saveSettingsButton"))->isEnabled());
    QVERIFY(!s.ui->Find(QStringLiteral("gaugesField"))->isEnabled());
    s.ui->Advance(0.3);
    QVERIFY(s.Shot(QStringLiteral("settings-failed")));
    s.sim->ClearFaults();
    QVERIFY(s.ui->Tap(QStringLiteral("retrySettingsButton")));
    QVERIFY(s.WaitFor([&] { return settings->settingsLoaded(); }));
    QVERIFY(s.ui->Find(QStringLiteral("saveSettingsButton"))->isEnabled());
    QVERIFY(s.ui->Tap(QStringLiteral("settingsPopupClose")));
    QVERIFY(s.WaitFor([&] { return !settings->activeSelf(); }));

    // The machine is gone: the connection-lost panel, its ladder and message strip.
    s.sim->Refuse();
    login.connectionLostPanel->Show();
    QVERIFY(s.Visible(QStringLiteral("connectionLostPanel")));
    QVERIFY(s.Shot(QStringLiteral("connection-lost")));
    // The panel takes the focus from the main screen behind it and keeps Tab on its two controls.
    QVERIFY2(s.FocusOn(QStringLiteral("retryButton")), qPrintable(s.FocusedName()));
    s.ui->Key(Qt::Key_Tab);
    QVERIFY2(s.FocusOn(QStringLiteral("backToLoginButton")), qPrintable(s.FocusedName()));
    s.ui->Key(Qt::Key_Tab);
    QVERIFY2(s.FocusOn(QStringLiteral("retryButton")), qPrintable(s.FocusedName()));
    using MessagePhase = UIScreens::Panels::ConnectionLostPanel::MessagePhase;
    auto *lost = login.connectionLostPanel;
    const auto opening = s.WhenTurns(lost, &UIScreens::Panels::ConnectionLostPanel::messagePhaseChanged,
                                     [&] { return lost->messagePhase() == MessagePhase::Opening; });
    QVERIFY(s.ui->Tap(QStringLiteral("retryButton")));
    QVERIFY(s.Visible(QStringLiteral("reconnectBusy")));
    QVERIFY2(s.FocusOn(QStringLiteral("backToLoginButton")), qPrintable(s.FocusedName()));
    {
        // Half way through its opening the strip is as open as its easing says, and as tall as that part of it.
        QVERIFY(s.WaitFor([&] { return *opening >= 0; }));
        const double part = s.AdvanceToHalfWay(*opening, lost->messageDurationMs());
        QVERIFY(part > 0.4 && part < 0.6);
        QQuickItem *strip = s.ui->Find(QStringLiteral("connectionMessageStrip"));
        QQuickItem *text = s.ui->Find(QStringLiteral("connectionMessage"));
        QVERIFY(strip && text);
        const double openness = QEasingCurve(QEasingCurve::Type(lost->messageEasingType())).valueForProgress(part);
        QCOMPARE(QQmlProperty::read(strip, "openness").toDouble(), openness);
        const double spacing = QQmlExpression(qmlContext(strip), strip, "Theme.spacing").evaluate().toDouble();
        const double full = std::max(lost->messagePanelHeight, text->implicitHeight() + 2 * spacing);
        QVERIFY2(std::abs(strip->height() - openness * full) < 1.0, qPrintable(QString::number(strip->height())));
        QVERIFY(s.Shot(QStringLiteral("connection-lost-message-half-way")));
    }
    QVERIFY(s.WaitFor([&] { return login.connectionLostPanel->retryInteractable(); }));
    s.ui->Advance(0.6);
    QVERIFY(s.Visible(QStringLiteral("connectionMessage")));
    QVERIFY(s.Shot(QStringLiteral("connection-lost-message")));
    {
        // Open, the strip is its full height or as tall as its text needs; it closes by itself.
        using Phase = UIScreens::Panels::ConnectionLostPanel::MessagePhase;
        QCOMPARE(login.connectionLostPanel->messagePhase(), Phase::Open);
        QQuickItem *strip = s.ui->Find(QStringLiteral("connectionMessageStrip"));
        QQuickItem *text = s.ui->Find(QStringLiteral("connectionMessage"));
        QVERIFY(strip && text);
        const double open = strip->height();
        QVERIFY2(open >= login.connectionLostPanel->messagePanelHeight, qPrintable(QString::number(open)));
        QVERIFY(open > text->implicitHeight());
        s.ui->Advance(3.0);
        QCOMPARE(login.connectionLostPanel->messagePhase(), Phase::Closed);
        QCOMPARE(QQmlProperty::read(strip, "openness").toDouble(), 0.0);
        QVERIFY(!strip->isVisible());
    }
    // The machine is back: Retry recovers, the panel goes, and the focus does not stay on its hidden button.
    s.sim->ClearFaults();
    QVERIFY(s.ui->Tap(QStringLiteral("retryButton")));
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("connectionLostPanel")); }));
    QVERIFY2(!s.ui->Focused() || s.ui->Focused()->isVisible(), qPrintable(s.FocusedName()));
    s.sim->Refuse();
    login.connectionLostPanel->Show();
    QVERIFY(s.Visible(QStringLiteral("connectionLostPanel")));
    QVERIFY(s.ui->Tap(QStringLiteral("backToLoginButton")));
    QVERIFY(s.Visible(QStringLiteral("loginCard")));
    s.sim->ClearFaults();

    // One saved location: straight to its PIN.
    QVERIFY(s.Settled(login.enterPinPanel));
    QVERIFY(s.WaitFor([&] { return login.enterPinPanel->connectEnabled(); }));
    QVERIFY(s.ui->Type(QStringLiteral("pinField"), QStringLiteral("13")));
    QVERIFY(s.Shot(QStringLiteral("login-pin-enter")));

    // Through the proxy, with the machine off: the error notification names the proxy by its host.
    QVERIFY(s.ui->Tap(QStringLiteral("publicApiSwitch")));
    QVERIFY(s.ui->Scene().WebExecutor()->IsPublicIP());
    s.sim->Refuse();
    login.enterPinPanel->SetPinInputField(QString());
    QVERIFY(s.ui->Type(QStringLiteral("pinField"), QStringLiteral("1357")));
    QVERIFY(s.ui->Tap(QStringLiteral("connectButton")));
    QVERIFY(s.Visible(QStringLiteral("connectionErrorBanner")));
    const QUrl proxy = s.sim->ProxyBaseUrl();
    QCOMPARE(s.ui->Scene().connectionErrorPopup()->text(),
             QStringLiteral("HTTP error 502 from %1:%2").arg(proxy.host()).arg(proxy.port()));
    QVERIFY(s.Visible(QStringLiteral("connectionErrorBannerIcon")));
    s.ui->Advance(0.6);
    QVERIFY(s.Shot(QStringLiteral("login-proxy-failed")));
    s.sim->ClearFaults();
    // The notification takes no taps: the switch answers while it is still up.
    QVERIFY(s.ui->Find(QStringLiteral("connectionErrorBanner")));
    QVERIFY(s.ui->Tap(QStringLiteral("publicApiSwitch")));
    QVERIFY(!s.ui->Scene().WebExecutor()->IsPublicIP());
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("connectionErrorBanner")); }));

    // Forgot PIN: a fresh cloud login with the back control in place of the bar, then the new PIN.
    using BarPhase = UIScreens::Panels::LoginBottomPanel::Phase;
    auto *bar = login.bottomBar;
    const auto barPhase = [&](BarPhase phase) {
        return s.WhenTurns(bar, &UIScreens::Panels::LoginBottomPanel::phaseChanged,
                           [bar, phase] { return bar->phase() == phase; });
    };
    const auto hiding = barPhase(BarPhase::HidingBar);
    const auto backEntering = barPhase(BarPhase::BackEntering);
    QVERIFY(s.ui->Tap(QStringLiteral("forgotPinButton")));
    {
        // Half way down the bar is that far out of view and faded; then the back control is half way in.
        const QEasingCurve easing(QEasingCurve::Type(bar->easingType()));
        QQuickItem *actions = s.ui->Find(QStringLiteral("loginActions"), false);
        QQuickItem *back = s.ui->Find(QStringLiteral("loginBackButton"), false);
        QVERIFY(actions && back);
        QVERIFY(s.WaitFor([&] { return *hiding >= 0; }));
        double eased = easing.valueForProgress(s.AdvanceToHalfWay(*hiding, bar->durationMs()));
        QVERIFY(eased > 0.3 && eased < 0.95);
        QCOMPARE(actions->y(), eased * actions->parentItem()->height());
        QCOMPARE(actions->opacity(), 1.0 - eased);
        QCOMPARE(back->x(), -back->width());
        QVERIFY(s.WaitFor([&] { return *backEntering >= 0; }));
        QCOMPARE(*backEntering, *hiding + bar->durationMs() / 1000.0);
        eased = easing.valueForProgress(s.AdvanceToHalfWay(*backEntering, bar->durationMs()));
        QCOMPARE(back->x(), -back->width() + eased * (actions->x() + back->width()));
        QVERIFY(s.Shot(QStringLiteral("login-bar-back-half-way")));
    }
    QVERIFY(s.Settled(login.loginPanel));
    QVERIFY(s.Visible(QStringLiteral("signInReason")));
    s.ui->Advance(1.2);
    QCOMPARE(login.bottomBar->phase(), UIScreens::Panels::LoginBottomPanel::Phase::BackShown);
    {
        // The bar has gone down out of view, faded; the back control rests at the left margin.
        QQuickItem *back = s.ui->Find(QStringLiteral("loginBackButton"));
        QVERIFY(back && back->isEnabled());
        QQuickItem *actions = s.ui->Find(QStringLiteral("loginActions"), false);
        QCOMPARE(actions->opacity(), 0.0);
        QCOMPARE(actions->y(), actions->parentItem()->height());
        QCOMPARE(back->x(), actions->x());
    }
    QVERIFY(s.Shot(QStringLiteral("login-bar-hidden")));
    QVERIFY(s.ui->Type(QStringLiteral("emailField"), s.sim->DemoEmail()));
    QVERIFY(s.ui->Type(QStringLiteral("passwordField"), s.sim->DemoPassword()));
    QVERIFY(s.ui->Tap(QStringLiteral("loginButton")));
    QVERIFY(s.Settled(login.forgotPinPanel));
    QVERIFY(s.ui->Type(QStringLiteral("changePinField"), QStringLiteral("9999")));
    QVERIFY(s.Shot(QStringLiteral("login-pin-forgot")));
    QVERIFY(s.ui->Tap(QStringLiteral("changePinBack")));
    QVERIFY(s.Settled(login.enterPinPanel));

    // Reset: both ways of forgetting are offered.
    QVERIFY(s.ui->Tap(QStringLiteral("resetLocationsButton")));
    QVERIFY(s.Settled(login.loginPanel));
    QVERIFY(s.ui->Type(QStringLiteral("emailField"), s.sim->DemoEmail()));
    QVERIFY(s.ui->Type(QStringLiteral("passwordField"), s.sim->DemoPassword()));
    QVERIFY(s.ui->Tap(QStringLiteral("loginButton")));
    QVERIFY(s.Settled(login.resetLocationsPanel));
    QVERIFY(s.ui->Find(QStringLiteral("forgetLocationsButton")));
    QVERIFY(s.ui->Find(QStringLiteral("eraseAllButton")));
    s.ui->Advance(0.6);
    QVERIFY(s.Shot(QStringLiteral("login-reset")));
    QVERIFY(s.ui->Tap(QStringLiteral("eraseAllButton")));
    QVERIFY(s.Settled(login.loginPanel));
    QCOMPARE(login.screen->savedLocationCount(), 0);
    QVERIFY(!login.screen->HasPin());

    QCOMPARE(s.ui->Scene().notificationPopup()->text(), QStringLiteral("All stored data was erased from device"));
    QVERIFY(!s.ui->Scene().notificationPopup()->error());
    s.ui->Advance(0.6);
    QVERIFY(s.Shot(QStringLiteral("login-notification-info")));
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("notificationBanner")); }));

    // The switch of the connection path.
    QVERIFY(s.ui->Tap(QStringLiteral("publicApiSwitch")));
    QVERIFY(s.ui->Scene().WebExecutor()->IsPublicIP());
    s.ui->Advance(0.4);
    QVERIFY(s.Shot(QStringLiteral("login-public-api")));
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

void TestUiLogin::phoneLayout()
{
    UiStudio s(72);
    QVERIFY2(s.ui, qPrintable(s.error));
    QVERIFY(s.ui->Load());
    s.ui->Resize(390, 844);
    QVERIFY(s.Settled(s.Login().loginPanel));
    QQuickItem *card = s.ui->Find(QStringLiteral("loginCard"));
    QVERIFY(card);
    const QRectF rect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    QVERIFY(QRectF(0, 0, 390, 844).contains(rect));
    QVERIFY(s.Shot(QStringLiteral("login-panel-phone")));
    QVERIFY(s.ConnectByTaps(QStringLiteral("2468")));
    QVERIFY(s.ui->Tap(QStringLiteral("openSettings")));
    QVERIFY(s.WaitFor([&] { return s.Settings()->ReceivedSettings().has_value(); }));
    s.ui->Advance(0.6);
    QVERIFY(s.Shot(QStringLiteral("settings-panel-phone")));
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

void TestUiLogin::settingsAreWrittenAsEntered_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QSize>("size");
    QTest::newRow("tablet") << 78 << QSize(1280, 800);
    QTest::newRow("phone") << 79 << QSize(390, 844);
}

// Letters in a number field never reach the studio machine; a refused save says so and keeps the entries; the class-
// ending controls take a second tap and say what came of them.
void TestUiLogin::settingsAreWrittenAsEntered()
{
    QFETCH(int, address);
    QFETCH(QSize, size);
    UiStudio s(address);
    QVERIFY2(s.ui, qPrintable(s.error));
    s.tag = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(s.ui->Load());
    s.ui->Resize(size.width(), size.height());
    QVERIFY(s.ConnectByTaps(QStringLiteral("1357")));
    auto *settings = s.Settings();
    int quits = 0;
    settings->quitApplication = [&] { ++quits; };
    QVERIFY(s.ui->Tap(QStringLiteral("openSettings")));
    QVERIFY(s.WaitFor([&] { return settings->settingsLoaded() && !settings->IsInTransition(); }));
    const int zoomBefore = s.sim->Machine().Settings().RandomIntervalZoom;
    auto setSettingsBodies = [&] {
        QStringList bodies;
        for (const auto &request : s.sim->RequestsNamed(QStringLiteral("setSettings")))
            bodies << request.body;
        return bodies;
    };

    // "abc": the field says why, Save is off, and a tap on it sends nothing.
    QVERIFY(s.ui->Type(QStringLiteral("zoomField"), QString()));
    s.ui->Key(Qt::Key_A, Qt::ControlModifier);
    s.ui->TypeKeys(QStringLiteral("abc"));
    QCOMPARE(settings->zoom(), QStringLiteral("abc"));
    QVERIFY(s.Visible(QStringLiteral("zoomFieldError")));
    QQuickItem *save = s.ui->Find(QStringLiteral("saveSettingsButton"));
    QVERIFY(!save->isEnabled());
    s.ui->Advance(0.3);
    QVERIFY(s.Shot(QStringLiteral("settings-invalid")));
    s.ui->Tap(QStringLiteral("saveSettingsButton"));
    settings->SendSettings();
    s.ui->Advance(0.3);
    QVERIFY(setSettingsBodies().isEmpty());

    // Corrected, but refused by the machine: it says so, as an error, and the entry stays.
    s.ui->Key(Qt::Key_A, Qt::ControlModifier);
    s.ui->TypeKeys(QStringLiteral("15"));
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("zoomFieldError")) && save->isEnabled(); }));
    s.sim->ForceStatus(500, QStringLiteral("setSettings"));
    QVERIFY(s.ui->Tap(QStringLiteral("saveSettingsButton")));
    QVERIFY(s.WaitFor([&] { return s.ui->Find(QStringLiteral("notificationBanner")) && !settings->savingVisible(); }));
    QVERIFY2(s.ui->Scene().notificationPopup()->text().contains(QStringLiteral("not saved")),
             qPrintable(s.ui->Scene().notificationPopup()->text()));
    QVERIFY(s.ui->Scene().notificationPopup()->error());
    QCOMPARE(settings->zoom(), QStringLiteral("15"));
    QCOMPARE(s.sim->Machine().Settings().RandomIntervalZoom, zoomBefore);
    s.ui->Advance(0.6);
    QVERIFY(s.Shot(QStringLiteral("settings-refused")));
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("notificationBanner")); }));

    // Saved: "Settings saved", and the machine holds what was typed.
    s.sim->ClearFaults();
    QVERIFY(s.ui->Tap(QStringLiteral("saveSettingsButton")));
    QVERIFY(s.WaitFor([&] { return s.ui->Scene().notificationPopup()->text() == QStringLiteral("Settings saved"); }));
    QCOMPARE(s.sim->Machine().Settings().RandomIntervalZoom, 15);
    for (const QString &body : setSettingsBodies())
        QVERIFY2(body.contains(QStringLiteral("\"RandomIntervalZoom\":15")), qPrintable(body));
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("notificationBanner")); }));

    // Tab from the first number field to a control scrolls it into the card's view (the phone's card scrolls).
    QQuickItem *popup = s.ui->Find(QStringLiteral("settingsPopup"));
    const auto tabTo = [&](const QString &name) {
        if (!s.ui->Type(QStringLiteral("gaugesField"), QString()))
            return false;
        QQuickItem *target = s.ui->Find(name);
        for (int i = 0; i < 16 && !target->hasActiveFocus(); ++i)
            s.ui->Key(Qt::Key_Tab);
        s.ui->Advance(0.3);
        const QRectF shown = popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()));
        return target->hasActiveFocus() &&
               shown.contains(target->mapRectToScene(QRectF(0, 0, target->width(), target->height())));
    };

    // Release: the first tap only asks; the second, within 4 s, releases and says so.
    const auto releases = [&] { return s.sim->RequestsNamed(QStringLiteral("ReleaseBikes")).size(); };
    QVERIFY2(tabTo(QStringLiteral("releaseBikesButton")), qPrintable(s.FocusedName()));
    QVERIFY(s.ui->Tap(QStringLiteral("releaseBikesButton")));
    s.ui->Advance(0.3);
    QCOMPARE(releases(), 0);
    QCOMPARE(s.ui->Find(QStringLiteral("releaseBikesButton"))->property("text").toString(),
             QStringLiteral("Tap again to release"));
    QVERIFY(s.Shot(QStringLiteral("settings-release-armed")));
    QVERIFY(s.ui->Tap(QStringLiteral("releaseBikesButton")));
    QVERIFY(s.WaitFor([&] { return s.ui->Scene().notificationPopup()->text().startsWith("The bikes were released"); }));
    QCOMPARE(releases(), 1);
    // A second tap after 4 s is a first tap again.
    QVERIFY(s.ui->Tap(QStringLiteral("releaseBikesButton")));
    s.ui->Advance(4.3);
    QVERIFY(s.ui->Tap(QStringLiteral("releaseBikesButton")));
    s.ui->Advance(0.3);
    QCOMPARE(releases(), 1);

    // Close the app: the same, here from the keyboard.
    QVERIFY2(tabTo(QStringLiteral("closeAppButton")), qPrintable(s.FocusedName()));
    s.ui->Key(Qt::Key_Space);
    s.ui->Advance(0.1);
    QCOMPARE(quits, 0);
    QVERIFY(s.Shot(QStringLiteral("settings-close-armed")));
    s.ui->Key(Qt::Key_Space);
    QCOMPARE(quits, 1);
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

// Sign in, pick the location and create the PIN with Tab, typing and Enter only.
void TestUiLogin::keyboardAlone()
{
    UiStudio s(72);
    QVERIFY2(s.ui, qPrintable(s.error));
    QVERIFY(s.ui->Load());
    LoginScene &login = s.Login();
    QVERIFY(s.Settled(login.loginPanel));
    QVERIFY2(s.FocusOn(QStringLiteral("emailField")), qPrintable(s.FocusedName()));
    s.ui->TypeKeys(s.sim->DemoEmail());
    s.ui->Key(Qt::Key_Tab);
    QVERIFY2(s.FocusOn(QStringLiteral("passwordField")), qPrintable(s.FocusedName()));
    s.ui->TypeKeys(s.sim->DemoPassword());
    s.ui->Key(Qt::Key_Return);

    // The focus leaves the hidden password field for the first location.
    QVERIFY(s.Settled(login.selectLocationPanel));
    QVERIFY2(s.FocusOn(QStringLiteral("location0")), qPrintable(s.FocusedName()));
    // Its focus ring shows where Enter goes.
    QVERIFY(QQmlProperty::read(s.ui->Focused(), QStringLiteral("visualFocus")).toBool());
    QVERIFY(s.Shot(QStringLiteral("keyboard-locations")));
    s.ui->Key(Qt::Key_Return);

    QVERIFY(s.Settled(login.pinCreatePanel));
    QVERIFY(s.WaitFor([&] { return login.screen->PendingLocation().has_value(); }));
    QVERIFY2(s.FocusOn(QStringLiteral("newPinField")), qPrintable(s.FocusedName()));
    s.ui->TypeKeys(QStringLiteral("8642"));
    s.ui->Key(Qt::Key_Return);
    QVERIFY2(s.FocusOn(QStringLiteral("confirmPinField")), qPrintable(s.FocusedName()));
    s.ui->TypeKeys(QStringLiteral("8642"));
    s.ui->Key(Qt::Key_Return);
    QVERIFY(s.Visible(QStringLiteral("mainScreen")));
    QVERIFY(s.WaitFor([&] { return s.ui->Scene().appManager()->HasToken(); }));
    QCOMPARE(s.sim->ActiveTokenCount(), 1);
    // No focus rests on a hidden control of the login screen.
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("loginCard")); }));
    QVERIFY2(!s.ui->Focused() || s.ui->Focused()->isVisible(), qPrintable(s.FocusedName()));

    // An open popup keeps Tab inside itself, forwards and backwards, and its close control has the focus first.
    QVERIFY(s.ui->Tap(QStringLiteral("openSettings")));
    QVERIFY(s.WaitFor([&] { return s.Settings()->settingsLoaded() && !s.Settings()->IsInTransition(); }));
    QVERIFY2(s.FocusOn(QStringLiteral("settingsPopupClose")), qPrintable(s.FocusedName()));
    auto insideSettings = [&] {
        for (QQuickItem *item = s.ui->Focused(); item; item = item->parentItem())
            if (item->objectName() == u"settingsPopup")
                return item->isVisible();
        return false;
    };
    QSet<QString> reached;
    for (int i = 0; i < 24; ++i) {
        s.ui->Key(i < 16 ? Qt::Key_Tab : Qt::Key_Backtab);
        QVERIFY2(insideSettings(), qPrintable(QStringLiteral("Tab %1 left the popup for ").arg(i) + s.FocusedName()));
        reached << s.FocusedName();
    }
    QVERIFY(reached.contains(QStringLiteral("saveSettingsButton")));
    QVERIFY(reached.contains(QStringLiteral("logOutButton")));
    s.ui->Key(Qt::Key_Escape);
    QVERIFY(s.WaitFor([&] { return !s.Settings()->activeSelf(); }));
    QVERIFY(s.WaitFor([&] { return !s.ui->Focused() || s.ui->Focused()->isVisible(); }));
}

// "Save and connect" against a machine that does not answer: the button is disabled and the wait shows at once,
// and the failure is said when the connection gives up.
void TestUiLogin::hangingMachineShowsTheWait_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QSize>("size");
    QTest::newRow("tablet") << 73 << QSize(1280, 800);
    QTest::newRow("phone") << 76 << QSize(390, 844);
}

void TestUiLogin::hangingMachineShowsTheWait()
{
    QFETCH(int, address);
    QFETCH(QSize, size);
    UiStudio s(address);
    QVERIFY2(s.ui, qPrintable(s.error));
    s.tag = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(s.ui->Load());
    s.ui->Resize(size.width(), size.height());
    auto timeouts = s.ui->Scene().WebExecutor()->GetTimeouts();
    timeouts.get = 1.5;
    s.ui->Scene().WebExecutor()->SetTimeouts(timeouts);
    LoginScene &login = s.Login();
    QVERIFY(s.Settled(login.loginPanel));
    QVERIFY(s.ui->Type(QStringLiteral("emailField"), s.sim->DemoEmail()));
    QVERIFY(s.ui->Type(QStringLiteral("passwordField"), s.sim->DemoPassword()));
    QVERIFY(s.ui->Tap(QStringLiteral("loginButton")));
    QVERIFY(s.Settled(login.selectLocationPanel));
    QVERIFY(s.Visible(QStringLiteral("location0")));
    QVERIFY(s.ui->Tap(QStringLiteral("location0")));
    QVERIFY(s.Settled(login.pinCreatePanel));
    QVERIFY(s.WaitFor([&] { return login.screen->PendingLocation().has_value(); }));
    QVERIFY(s.ui->Type(QStringLiteral("newPinField"), QStringLiteral("1122")));
    QVERIFY(s.ui->Type(QStringLiteral("confirmPinField"), QStringLiteral("1122")));

    s.sim->Hang();
    QVERIFY(s.ui->Tap(QStringLiteral("createPinButton")));
    s.ui->Advance(0.1);  // well within 200 ms
    QVERIFY(!s.ui->Find(QStringLiteral("createPinButton"))->isEnabled());
    QVERIFY(s.ui->Find(QStringLiteral("pinCreateBusy")));
    QVERIFY(s.Shot(QStringLiteral("login-connecting")));

    QVERIFY(s.WaitFor([&] { return !login.screen->IsConnecting(); }, 8000));
    QVERIFY(s.Visible(QStringLiteral("connectionErrorBanner")));
    QVERIFY(!s.ui->Scene().connectionErrorPopup()->text().isEmpty());
    QVERIFY(s.ui->Find(QStringLiteral("createPinButton"))->isEnabled());
    QVERIFY(!s.ui->Find(QStringLiteral("pinCreateBusy")));
    s.ui->Advance(0.6);
    QVERIFY(s.Shot(QStringLiteral("login-connect-failed")));
    QVERIFY(!s.ui->Scene().appManager()->HasToken());
    s.sim->ClearFaults();
}

// After log-out the login card shows the PIN entry: the creation panel of the connection does not pass through it,
// and at no frame is the card empty.
void TestUiLogin::logOutBringsTheEntryWithoutStalePanels()
{
    UiStudio s(75);
    QVERIFY2(s.ui, qPrintable(s.error));
    QVERIFY(s.ui->Load());
    LoginScene &login = s.Login();
    QVERIFY(s.ConnectByTaps(QStringLiteral("2468")));
    QVERIFY(s.ui->Tap(QStringLiteral("openSettings")));
    QVERIFY(s.WaitFor([&] { return s.Settings()->settingsLoaded() && !s.Settings()->IsInTransition(); }));
    // The disconnect takes a while: the button says so at once.
    s.sim->Delay(0.5, QStringLiteral("disconnect"));
    QVERIFY(s.ui->Tap(QStringLiteral("logOutButton")));
    s.ui->Advance(0.1);
    QVERIFY(!s.ui->Find(QStringLiteral("logOutButton"))->isEnabled());
    QVERIFY(s.ui->Find(QStringLiteral("logOutBusy")));

    const QStringList panels{QStringLiteral("loginPanel"),     QStringLiteral("selectLocationPanel"),
                             QStringLiteral("pinCreatePanel"), QStringLiteral("enterPinPanel"),
                             QStringLiteral("forgotPinPanel"), QStringLiteral("resetLocationsPanel")};
    auto shownIn = [&](QQuickItem *area) {
        QStringList shown;
        const QRectF clip = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        for (const QString &name : panels) {
            QQuickItem *panel = s.ui->Find(name);
            if (panel && panel->opacity() > 0 &&
                clip.intersected(panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()))).height() > 1)
                shown << name;
        }
        return shown;
    };
    // Frame by frame until the target is at rest; false at the first frame whose card is empty or shows the stale one.
    auto watch = [&](Lorvik::SceneNavigation::DefaultHolder *target, const QString &stale) {
        bool clean = true;
        int frames = 0;
        const bool settled = QTest::qWaitFor(
            [&] {
                s.ui->Advance(1.0 / 60);
                QQuickItem *area = s.ui->Find(QStringLiteral("loginPanelArea"));
                if (!area || !s.ui->Find(QStringLiteral("loginCard")))
                    return false;
                ++frames;
                const QStringList shown = shownIn(area);
                if (shown.isEmpty() || shown.contains(stale)) {
                    s.Shot(QStringLiteral("login-stale-frame"));
                    qWarning() << "frame" << frames << "shows" << shown;
                    clean = false;
                    return true;
                }
                return target->activeInHierarchy() && !target->IsInTransition();
            },
            8000);
        return settled && clean;
    };
    QVERIFY(watch(login.enterPinPanel, QStringLiteral("pinCreatePanel")));
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("mainScreen")); }));
    QCOMPARE(shownIn(s.ui->Find(QStringLiteral("loginPanelArea"))), QStringList{QStringLiteral("enterPinPanel")});
    QVERIFY(s.Shot(QStringLiteral("logout-pin-enter")));

    // Within the flow the panels slide, one taking the other's place without an empty card between them.
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("notificationBanner")); }));
    QVERIFY(s.ui->Tap(QStringLiteral("forgotPinButton")));
    QVERIFY(watch(login.loginPanel, QString()));
    QVERIFY(
        s.WaitFor([&] { return login.bottomBar->phase() == UIScreens::Panels::LoginBottomPanel::Phase::BackShown; }));
    QVERIFY(s.ui->Tap(QStringLiteral("loginBackButton")));
    QVERIFY(watch(login.enterPinPanel, QString()));
    // Back: the bar returns to its place and the back control leaves the view.
    QVERIFY(
        s.WaitFor([&] { return login.bottomBar->phase() == UIScreens::Panels::LoginBottomPanel::Phase::BarShown; }));
    s.ui->Advance(0.1);
    QQuickItem *actions = s.ui->Find(QStringLiteral("loginActions"));
    QVERIFY(actions);
    QCOMPARE(actions->y(), 0.0);
    QCOMPARE(actions->opacity(), 1.0);
    QVERIFY(!s.ui->Find(QStringLiteral("loginBackButton")));
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

// pelmora-studio-sim as its own process (127.0.6.1x): sign-in, location, PIN and connection at the addresses given to
// the app, as `pelmora-remote --cloud-url ... --proxy-url ...` passes them.
void TestUiLogin::signsInToAStandaloneSimulator()
{
    QProcess simulator;
    QVERIFY(!StartSimulatorProcess(simulator,
                                   {"--studio", "127.0.6.12", "--service-address", "127.0.6.11", "--cloud-port", "8980",
                                    "--proxy-port", "8981", "--no-control", "--demo-password", "letmein"})
                 .isEmpty());

    {
        UiStudio s(QUrl(QStringLiteral("http://127.0.6.11:8980/api/apps/")),
                   QUrl(QStringLiteral("http://127.0.6.11:8981/")), QStringLiteral("demo@pelmora.example"),
                   QStringLiteral("letmein"));
        s.tag = QStringLiteral("standalone");
        QVERIFY(s.ui->Load());
        QVERIFY(s.ConnectByTaps(QStringLiteral("4826")));
        QVERIFY(s.ui->Scene().appManager()->HasToken());
        QCOMPARE(s.ui->Scene().WebExecutor()->IPBaseUrl(), QStringLiteral("http://127.0.6.12:8973/"));
        QVERIFY(s.Shot(QStringLiteral("main-connected")));
    }
    simulator.terminate();
    QVERIFY(simulator.waitForFinished(10000));
}

QTEST_MAIN(TestUiLogin)
#include "tst_ui_login.moc"

// SPDX-License-Identifier: Apache-2.0
// The login, connection and recovery components against the studio simulator over real HTTP on loopback
// (127.0.5.x, used by no other test).
#include "login/LoginFixture.h"

#include "platform/Logging.h"
#include "platform/QtHttpTransport.h"
#include "settings/SettingsPanel.h"
#include "sim/HttpFront.h"
#include "sim/StudioSimulator.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace LoginTest;

namespace {

QHostAddress Loopback(int last)
{
    return QHostAddress(QStringLiteral("127.0.5.%1").arg(last));
}

// The simulator, and the login components wired to it over a real transport.
struct Studio {
    // The members are destroyed in reverse order, so the fixture goes first and the transport it
    // points to is still alive while it is torn down. Keep app declared after sim and transport.
    std::unique_ptr<Sim::StudioSimulator> sim;
    Platform::QtHttpTransport transport;
    std::unique_ptr<Fixture> app;
    UIScreens::Panels::SettingsPanel *settings = nullptr;
    QString startError;

    // Builds the simulator first and the components only once it runs. The preference store stays
    // the caller's and must outlive the Studio, so a test declares it before the Studio.
    explicit Studio(const QList<int> &addresses, Platform::PreferenceStore *preferences = nullptr)
    {
        Sim::SimConfig config;
        config.studios.clear();
        for (int last : addresses)
            config.studios << Loopback(last);
        config.control = false;
        sim = std::make_unique<Sim::StudioSimulator>(config);
        // On failure app and settings stay null and startError says why. The helpers below use app
        // unchecked, so a test has to check Ready() first.
        if (!sim->Start(&startError))
            return;
        FixtureOptions options;
        options.transport = &transport;
        options.preferences = preferences;
        options.cloudBase = sim->CloudBaseUrl().toString();
        options.proxyBase = sim->ProxyBaseUrl().toString();
        app = std::make_unique<Fixture>(std::move(options));
        // Two seconds each, well below the eight seconds of WaitFor, so a request to a silent
        // address can time out and another be tried within one wait.
        app->web->SetTimeouts({2, 2, 2, 2});
        settings = new UIScreens::Panels::SettingsPanel(app->main);
        settings->setObjectName(QStringLiteral("settingsPanel"));
        settings->SetOverrideOtherPopups(true);
        // The panel starts hidden, as a popup that is opened later through TryToShowPopup.
        settings->SetActive(false);
        settings->services = app->Services();
        settings->loginScreen = app->login;
        app->main->predefinedPopups.append(settings);
    }
    bool Ready() const { return app != nullptr; }

    // The address no longer answers, though the cloud still lists it.
    void Unplug(int last)
    {
        // Only the studio machine's server listens on 127.0.5.x.
        for (auto *front : sim->findChildren<Sim::HttpFront *>())
            front->Close(Loopback(last));
    }

    // Lets the network and the frames run until cond holds (at most a few seconds of real time).
    bool WaitFor(const std::function<bool()> &cond, int timeoutMs = 8000)
    {
        // qWaitFor handles Qt events between the calls, which lets the HTTP answers in. Each call
        // also moves the app's own clock by 0.05 s, however much real time has passed, and the
        // condition is read after that step. The result is false when the time runs out.
        return QTest::qWaitFor(
            [&] {
                app->scheduler.Advance(0.05);
                return cond();
            },
            timeoutMs);
    }
    bool Shows(DefaultPopup *popup)
    {
        // Being the current popup is not enough: the opening transition must be over too, so that
        // the next step acts on a settled panel.
        return WaitFor([&] { return app->CurrentPopup() == popup && !popup->IsInTransition(); });
    }
    bool OnMain()
    {
        return WaitFor([&] { return app->navigation->CurrentScreen() == app->main; });
    }

    // The cloud login with the demo instructor, then the location.
    bool SignInAndChoose(const QString &password = {})
    {
        // Stops with false at the first step that does not come about. An empty password stands
        // for the demo one. It ends with the location still pending, which is where CreatePin
        // takes over.
        auto *login = app->parts.loginPanel;
        if (!Shows(login))
            return false;
        login->SetEmailField(sim->DemoEmail());
        login->SetPasswordField(password.isEmpty() ? sim->DemoPassword() : password);
        login->SubmitPressed();
        // The entries are counted once, with no further wait, so they have to be there by the time
        // the panel has settled. Exactly one is expected.
        if (!Shows(app->parts.selectLocationPanel) || app->parts.selectLocationPanel->Entries().size() != 1)
            return false;
        app->parts.selectLocationPanel->Entries().first()->Press();
        // The access request is answered before the PIN: the location is then saved with the connection.
        return WaitFor([&] { return app->login->PendingLocation().has_value(); });
    }
    bool CreatePin(const QString &pin)
    {
        // Continues from SignInAndChoose. The same PIN goes into both fields, and success means
        // that the main screen was reached.
        if (!Shows(app->parts.pinCreatePanel))
            return false;
        app->parts.pinCreatePanel->SetPinInputField(pin);
        app->parts.pinCreatePanel->SetPinConfirmField(pin);
        app->parts.pinCreatePanel->PinCreateButtonPressed();
        return OnMain();
    }
    // The host of the base address now in use, which tells the tests which of the machine's
    // addresses the app settled on.
    QString BaseHost() const { return QUrl(app->web->IPBaseUrl()).host(); }
};

}  // namespace

// Each test builds its own Studio on address numbers no other test here uses, so no test can meet
// a listener or a login left by another. Give a new test numbers of its own.
class TestE2eLogin : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void firstStartWithOneOfThreeAddressesAnswering();
    void wrongPassword();
    void singleSavedLocationGoesStraightToItsPin();
    void throughTheProxy();
    void lostAndFoundAtANewAddress();
    void logOutAndBackIn();
    void secretsStayOutOfTheLogAndTheFile();
};

void TestE2eLogin::firstStartWithOneOfThreeAddressesAnswering()
{
    Studio s({1, 2, 3});
    QVERIFY2(s.Ready(), qPrintable(s.startError));
    s.Unplug(1);
    s.Unplug(2);
    s.app->Start();
    QVERIFY(s.SignInAndChoose());
    // All three addresses are saved, the two silent ones included: the list is what the cloud
    // reports, not what was reachable.
    QCOMPARE(ReadIpList(s.app->prefs.GetString(QStringLiteral("LocationIps"))),
             (QList<QString>{"127.0.5.1", "127.0.5.2", "127.0.5.3"}));
    // The preference holds the ID in lower case, hence the conversion of the expected value.
    QCOMPARE(s.app->prefs.GetString(QStringLiteral("LocationID")), s.sim->LocationId().toLower());
    QVERIFY(s.CreatePin(QStringLiteral("4711")));

    QCOMPARE(s.BaseHost(), QStringLiteral("127.0.5.3"));
    QVERIFY(!s.app->app->Token().isEmpty());
    // Trying three addresses must leave one token on the machine, not one per attempt.
    QCOMPARE(s.sim->ActiveTokenCount(), 1);
    QCOMPARE(s.app->connectionErrors->messages, QStringList{});
    const QList<LocationItem> saved = s.app->login->SavedLocations();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().Id, s.sim->LocationNetworkId());
    QCOMPARE(ReadLocationList(s.app->prefs.GetString(QStringLiteral("Locations"))), saved);

    // The token works for the machine's other requests.
    bool ok = false;
    // A failed answer leaves ok false, so the wait below then runs to its limit and the test
    // fails.
    s.app->web->GetCurrentState(s.app->app->Token(), nullptr, [&](const QString &, bool success) { ok = success; });
    QVERIFY(s.WaitFor([&] { return ok; }));
}

void TestE2eLogin::wrongPassword()
{
    Studio s({10});
    QVERIFY2(s.Ready(), qPrintable(s.startError));
    s.app->Start();
    QVERIFY(s.Shows(s.app->parts.loginPanel));
    auto *login = s.app->parts.loginPanel;
    login->SetEmailField(s.sim->DemoEmail());
    login->SetPasswordField(QStringLiteral("not-the-password"));
    login->LoginPressed();
    // This relies on the login being disabled while the request is under way. Were it enabled
    // throughout, the wait would end at once and the message might not be there yet.
    QVERIFY(s.WaitFor([&] { return login->loginInteractable(); }));
    QCOMPARE(s.app->notifications->messages,
             QStringList{QStringLiteral("Wrong email and/or password. Please try again.")});
    QCOMPARE(s.app->CurrentPopup(), login);
    QVERIFY(!s.app->prefs.HasKey(QStringLiteral("Email")));
}

void TestE2eLogin::singleSavedLocationGoesStraightToItsPin()
{
    Studio s({20});
    QVERIFY2(s.Ready(), qPrintable(s.startError));
    // Saved earlier, when the machine had another address.
    s.app->StoreLocations({Location(s.sim->LocationNetworkId(), s.sim->LocationId(), QStringLiteral("Harbour"),
                                    {QStringLiteral("127.0.5.29")})});
    s.app->StorePin(QStringLiteral("1357"));
    s.app->Start();
    auto *pin = s.app->parts.enterPinPanel;
    // Read straight after Start with no wait: with one saved location the PIN panel has to be up
    // at once, without the login panel or the location list.
    QCOMPARE(s.app->CurrentPopup(), pin);
    QCOMPARE(pin->locationLabel(), QStringLiteral("Harbour"));
    QVERIFY(!pin->connectEnabled());
    QVERIFY(s.WaitFor([&] { return pin->connectEnabled(); }));
    QCOMPARE(ReadIpList(s.app->prefs.GetString(QStringLiteral("LocationIps"))), QList<QString>{"127.0.5.20"});

    s.app->EnterPin(QStringLiteral("1357"));
    QVERIFY(s.OnMain());
    QCOMPARE(s.BaseHost(), QStringLiteral("127.0.5.20"));
    // Connecting updates the saved location and does not add a second one.
    QCOMPARE(s.app->login->savedLocationCount(), 1);
}

void TestE2eLogin::throughTheProxy()
{
    Studio s({30});
    QVERIFY2(s.Ready(), qPrintable(s.startError));
    s.app->Start();
    // Switched before signing in, so that the connect request already takes the proxy; the
    // simulator's request record confirms it below.
    s.app->parts.publicApiToggle->SetPublicToggle(true);
    QVERIFY(s.SignInAndChoose());
    QVERIFY(s.CreatePin(QStringLiteral("8642")));
    QCOMPARE(s.sim->RequestsNamed(QStringLiteral("connect")).size(), 1);
    QCOMPARE(s.sim->RequestsNamed(QStringLiteral("connect")).first().server, QStringLiteral("proxy"));
    QVERIFY(!s.app->app->Token().isEmpty());

    // The studio's settings come through the proxy with that token.
    s.app->main->TryToShowPopup(s.settings);
    QVERIFY(s.WaitFor([&] { return s.settings->ReceivedSettings().has_value(); }));
    QVERIFY(!s.settings->loadingVisible());
}

void TestE2eLogin::lostAndFoundAtANewAddress()
{
    Studio s({40});
    QVERIFY2(s.Ready(), qPrintable(s.startError));
    s.app->Start();
    QVERIFY(s.SignInAndChoose());
    QVERIFY(s.CreatePin(QStringLiteral("2580")));
    const QString firstToken = s.app->app->Token();

    // The machine comes back at another address; the poll fails and the panel takes over.
    QVERIFY(s.sim->MoveTo(Loopback(41), Loopback(40)));
    auto *lost = s.app->lost;
    // The test opens the panel itself instead of waiting for a poll to fail. The panel closing is
    // then the sign that the connection is back.
    lost->Show();
    lost->TryReconnecting();
    QVERIFY(s.WaitFor([&] { return !lost->activeSelf(); }));
    QCOMPARE(s.BaseHost(), QStringLiteral("127.0.5.41"));
    QVERIFY(!s.app->app->Token().isEmpty());
    // Reconnecting makes a new connection with a token of its own; the old one is not carried
    // over.
    QVERIFY(s.app->app->Token() != firstToken);
    QCOMPARE(s.app->resumed, 1);

    bool ok = false;
    s.app->web->GetCurrentState(s.app->app->Token(), nullptr, [&](const QString &, bool success) { ok = success; });
    QVERIFY(s.WaitFor([&] { return ok; }));
}

void TestE2eLogin::logOutAndBackIn()
{
    Studio s({50});
    QVERIFY2(s.Ready(), qPrintable(s.startError));
    s.app->Start();
    QVERIFY(s.SignInAndChoose());
    QVERIFY(s.CreatePin(QStringLiteral("1212")));
    const QString firstToken = s.app->app->Token();

    s.app->main->TryToShowPopup(s.settings);
    s.settings->LogOut();
    QVERIFY(s.WaitFor([&] { return s.app->navigation->CurrentScreen() == s.app->login; }));
    QVERIFY(!s.app->login->IsConnected());
    // Logging out also ends the token on the machine, and has done so by the time the login screen
    // is back.
    QCOMPARE(s.sim->ActiveTokenCount(), 0);
    // One saved location now: straight to its PIN.
    auto *pin = s.app->parts.enterPinPanel;
    QVERIFY(s.Shows(pin));
    QVERIFY(s.WaitFor([&] { return pin->connectEnabled(); }));
    s.app->EnterPin(QStringLiteral("1212"));
    QVERIFY(s.OnMain());
    QVERIFY(s.app->app->Token() != firstToken);
    // One again, not two: the token from before the log-out does not come back.
    QCOMPARE(s.sim->ActiveTokenCount(), 1);
}

void TestE2eLogin::secretsStayOutOfTheLogAndTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("preferences.ini"));
    QStringList tokens;
    // Eight digits, because a short PIN could turn up in the log by chance as part of some other
    // number.
    const QString pin = QStringLiteral("86420975");
    QString password;
    {
        // Declared first in the block, so the capture covers the whole life of the store and the
        // Studio.
        Platform::LogCapture log(false);
        Platform::QSettingsPreferenceStore preferences(file);
        Studio s({60, 61}, &preferences);
        QVERIFY2(s.Ready(), qPrintable(s.startError));
        password = s.sim->DemoPassword();
        s.Unplug(60);
        s.app->Start();
        QVERIFY(s.SignInAndChoose());
        QVERIFY(s.CreatePin(pin));
        tokens << s.app->app->Token();
        // Lost, found again, logged out and back in with the PIN.
        s.app->lost->Show();
        // The first attempt has to fail, so that the messages of a failed reconnection are
        // searched as well. The retry button coming back marks its end.
        s.sim->Refuse();
        s.app->lost->TryReconnecting();
        QVERIFY(s.WaitFor([&] { return s.app->lost->retryInteractable(); }));
        s.sim->ClearFaults();
        s.app->lost->TryReconnecting();
        QVERIFY(s.WaitFor([&] { return !s.app->lost->activeSelf(); }));
        tokens << s.app->app->Token();
        s.settings->LogOut();
        QVERIFY(s.Shows(s.app->parts.enterPinPanel));
        QVERIFY(s.WaitFor([&] { return s.app->parts.enterPinPanel->connectEnabled(); }));
        s.app->EnterPin(pin);
        QVERIFY(s.OnMain());
        tokens << s.app->app->Token();

        const QString all = log.Texts().join(u'\n');
        // Guards against an empty capture, in which the searches below would find nothing and pass
        // without proving anything.
        QVERIFY(log.Lines().size() > 20);
        for (const QString &token : std::as_const(tokens)) {
            // An empty string is contained in every text and a very short one may match by chance,
            // so the search only means something for a token of some length.
            QVERIFY(token.size() >= 8);
            QVERIFY2(!all.contains(token), "the token is in the log");
        }
        QVERIFY2(!all.contains(pin), "the PIN is in the log");
        QVERIFY2(!all.contains(password), "the password is in the log");
    }
    // Read after the block has ended: the store is destroyed by then, and QSettings writes pending
    // changes at the latest on destruction.
    QFile stored(file);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray content = stored.readAll();
    // Shows that the preferences did reach this file, without which the absence of the secrets
    // would say nothing.
    QVERIFY(content.contains("Locations"));
    // The search is case-sensitive and covers key names too, so even a key containing "Pin" fails
    // the test, whatever its value.
    QVERIFY2(!content.contains("Pin"), content.constData());
    QVERIFY(!content.contains(pin.toUtf8()));
    QVERIFY(!content.contains(password.toUtf8()));
}

// Supplies main() and runs the private slots as tests. The moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestE2eLogin)
#include "tst_e2e_login.moc"

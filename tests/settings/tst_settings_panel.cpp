// SPDX-License-Identifier: Apache-2.0
// The studio settings panel: fetching, showing and sending the settings, log-out, release and close.
#include "login/LoginFixture.h"

#include "platform/Logging.h"
#include "settings/SettingsPanel.h"
#include "widgets/ToggleAnimation.h"

#include <QtTest>

using namespace LoginTest;
using UIScreens::Panels::SettingsPanel;

namespace {

// The sent body in roundTrip() must hold these Data members in the same order. The numbers all
// differ, and one is negative, so a value shown in the wrong field is noticed.
// everyOpeningFetchesAgain() edits this text by exact match, and a replace that finds nothing
// changes nothing, so a new value here needs the same change there.
const QByteArray Received =
    "{\"Exception\":\"\",\"Status\":0,\"Data\":{\"AutomaticLoginOfBikes\":true,\"AutomaticLoginOfHRSensors\":false,"
    "\"IsCompetitionWATT\":true,\"IsDemoMode\":false,\"IsIntensityProfileOnBottom\":true,\"IsWaspUSB\":false,"
    "\"MaximalCountOfEmulatedDevices\":24,\"RandomIntervalGauges\":30,\"RandomIntervalMap\":-5,"
    "\"RandomIntervalZoom\":12}}";

// Connected with token "tok"; the settings panel on the main screen, which is shown.
struct Settings : Fixture {
    SettingsPanel *panel = nullptr;
    // Counts calls of the quit hook, so CloseApp() can be tested without ending the test program.
    int quits = 0;

    // The panel starts inactive and gets its services, login screen and quit hook before Start()
    // runs. Address and token are then set directly instead of by a connection, so the panel's own
    // request is the first one recorded and tests can answer it as request 0.
    Settings()
    {
        panel = new SettingsPanel(main);
        panel->setObjectName(QStringLiteral("settingsPanel"));
        panel->SetOverrideOtherPopups(true);
        panel->closeOnBackButton = true;
        panel->SetActive(false);
        panel->services = Services();
        panel->loginScreen = login;
        panel->quitApplication = [this] { ++quits; };
        main->predefindedPopups.append(panel);
        StorePin();
        Start();
        web->SetBaseIP(QStringLiteral("10.0.0.1"));
        app->SetToken(QStringLiteral("tok"));
        navigation->SetNextScreen(main, 0);
        Settle();
    }
    // Open() and Close() make the same toggle call, so they must alternate: a second Open() in a
    // row would toggle the popup again instead of leaving it open.
    void Open()
    {
        main->TogglePopup(panel);
        Settle();
    }
    void Close()
    {
        main->TogglePopup(panel);
        Settle();
    }
};

}  // namespace

// Each test builds a Settings of its own, so request numbers and message counts start afresh in
// every test and every data row.
class TestSettingsPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void everyOpeningFetchesAgain();
    void numbers_data();
    void numbers();
    void saveWithoutReceivedSettings();
    void logOut_data();
    void logOut();
    void releaseAndClose();
};

void TestSettingsPanel::roundTrip()
{
    Settings f;
    f.Open();
    QCOMPARE(f.Names(), QStringList{QStringLiteral("getSettings")});
    QCOMPARE(f.Query(0, "token"), QStringLiteral("tok"));
    // The request stays pending until Answer() is called, which lets the test look at the loading
    // state first.
    QVERIFY(f.panel->loadingVisible());
    QVERIFY(!f.panel->settingsLoaded());
    f.Answer(0, 200, Received);
    QVERIFY(!f.panel->loadingVisible());
    QVERIFY(f.panel->settingsLoaded());
    QVERIFY(!f.panel->loadFailed());
    QVERIFY(f.panel->automaticBikeLoginOption->isOn());
    QVERIFY(!f.panel->automaticLoginOfHRSensorsOption->isOn());
    QVERIFY(f.panel->competitionModeOption->isOn());
    QVERIFY(f.panel->intensityProfileOption->isOn());
    QVERIFY(!f.panel->waspOption->isOn());
    QVERIFY(!f.panel->demoModeOption->isOn());
    QCOMPARE(f.panel->gauges(), QStringLiteral("30"));
    QCOMPARE(f.panel->map(), QStringLiteral("-5"));
    QCOMPARE(f.panel->zoom(), QStringLiteral("12"));
    QCOMPARE(f.panel->maxEmulatedDevice(), QStringLiteral("24"));

    // Sent back unchanged: the same ten members, in their order.
    f.panel->SendSettings();
    // The saving state lasts from the send until the answer, even when that answer is a failure,
    // as the 500 below shows.
    QVERIFY(f.panel->savingVisible());
    const qsizetype post = f.LastNamed(QStringLiteral("setSettings"));
    QCOMPARE(f.http.At(post).method, Platform::FakeHttpTransport::Method::Post);
    QCOMPARE(f.Query(post, "token"), QStringLiteral("tok"));
    // Compared byte for byte, so member order and the absence of spaces count too. Only the
    // content of Data goes back, without the Exception and Status around it.
    QCOMPARE(f.http.At(post).body,
             QByteArray("{\"AutomaticLoginOfBikes\":true,\"AutomaticLoginOfHRSensors\":false,\"IsCompetitionWATT\":true,"
                        "\"IsDemoMode\":false,\"IsIntensityProfileOnBottom\":true,\"IsWaspUSB\":false,"
                        "\"MaximalCountOfEmulatedDevices\":24,\"RandomIntervalGauges\":30,\"RandomIntervalMap\":-5,"
                        "\"RandomIntervalZoom\":12}"));
    f.Answer(post, 500, "no");
    QVERIFY(!f.panel->savingVisible());
    // Sizes are never negative, so a sum of 0 means both lists are empty: a failed save raises no
    // message in either.
    QCOMPARE(f.notifications->messages.size() + f.connectionErrors->messages.size(), 0);
}

void TestSettingsPanel::everyOpeningFetchesAgain()
{
    Settings f;
    f.Open();
    f.Answer(0, 200, Received);
    f.Close();
    f.Open();
    QCOMPARE(f.CountNamed(QStringLiteral("getSettings")), 2);
    // One number and one switch differ from the first answer, which shows that both kinds of
    // control are overwritten by a later fetch.
    QByteArray second = Received;
    second.replace("\"RandomIntervalGauges\":30", "\"RandomIntervalGauges\":7");
    second.replace("\"AutomaticLoginOfBikes\":true", "\"AutomaticLoginOfBikes\":false");
    f.Answer(f.LastNamed(QStringLiteral("getSettings")), 200, second);
    QCOMPARE(f.panel->gauges(), QStringLiteral("7"));
    QVERIFY(!f.panel->automaticBikeLoginOption->isOn());

    // A failed fetch keeps what the controls showed, but they are not this opening's settings: nothing is sent.
    f.Close();
    f.Open();
    // Opening drops the loaded state before any answer arrives, although the controls still hold
    // the values of the previous opening.
    QVERIFY(!f.panel->settingsLoaded());
    f.Answer(f.LastNamed(QStringLiteral("getSettings")), 500, "down");
    QVERIFY(!f.panel->loadingVisible());
    QVERIFY(f.panel->loadFailed());
    QVERIFY(!f.panel->settingsLoaded());
    // 7 comes from the second answer, so the failed third fetch fell back neither to the first
    // answer's 30 nor to an empty field.
    QCOMPARE(f.panel->gauges(), QStringLiteral("7"));
    QCOMPARE(f.panel->map(), QStringLiteral("-5"));
    f.panel->SendSettings();
    QCOMPARE(f.CountNamed(QStringLiteral("setSettings")), 0);
}

// Each row gives a typed text and the number expected both from ParseNumber() and in the sent
// body. Text that is not entirely a whole number counts as 0, so "12a" gives 0 and not 12.
void TestSettingsPanel::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sent");

    QTest::newRow("whole number") << QStringLiteral("45") << 45;
    QTest::newRow("negative") << QStringLiteral("-12") << -12;
    QTest::newRow("letters") << QStringLiteral("abc") << 0;
    QTest::newRow("digits then letters") << QStringLiteral("12a") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("fraction") << QStringLiteral("1.5") << 0;
    QTest::newRow("largest") << QStringLiteral("2147483647") << 2147483647;
    // One above the largest 32-bit signed value: the result is 0, neither wrapped to a negative
    // number nor held at the maximum.
    QTest::newRow("out of range") << QStringLiteral("2147483648") << 0;
}

void TestSettingsPanel::numbers()
{
    QFETCH(QString, text);
    QFETCH(int, sent);
    // Checks the parser alone first, then the same text on its way from the zoom field to the
    // request.
    QCOMPARE(SettingsPanel::ParseNumber(text), sent);

    Settings f;
    f.Open();
    f.Answer(0, 200, Received);
    f.panel->SetZoom(text);
    f.panel->SendSettings();
    const QByteArray body = f.http.At(f.LastNamed(QStringLiteral("setSettings"))).body;
    // Zoom is the last member of the body, so the ending is enough to check. Including the key and
    // the closing brace pins the whole number: 45 cannot pass as part of 145 or 450.
    QVERIFY2(body.endsWith("\"RandomIntervalZoom\":" + QByteArray::number(sent) + "}"), body.constData());
}

void TestSettingsPanel::saveWithoutReceivedSettings()
{
    Settings f;
    Platform::LogCapture log(false);
    f.Open();
    // Nothing is sent while the settings load, nor after a failed load.
    f.panel->SendSettings();
    f.Answer(0, 500, "down");
    QVERIFY(!f.panel->ReceivedSettings().has_value());
    QVERIFY(f.panel->loadFailed());
    // Editing the controls after a failed load does not make them sendable; the count below also
    // covers the attempt made while loading.
    f.panel->demoModeOption->SetValue(true);
    f.panel->SetGauges(QStringLiteral("9"));
    f.panel->SendSettings();
    QCOMPARE(f.CountNamed(QStringLiteral("setSettings")), 0);
    QVERIFY(log.Contains(QStringLiteral("Settings not sent: they were not loaded")));

    // An answer that cannot be read counts as failed too; trying again loads them.
    f.panel->ReceiveCorrectSettings();
    // The retry clears the failure as soon as it is asked for, before its answer comes.
    QVERIFY(!f.panel->loadFailed());
    f.Answer(f.LastNamed(QStringLiteral("getSettings")), 200, "<html>");
    QVERIFY(f.panel->loadFailed());
    f.panel->ReceiveCorrectSettings();
    f.Answer(f.LastNamed(QStringLiteral("getSettings")), 200, Received);
    QVERIFY(f.panel->settingsLoaded());
    QVERIFY(!f.panel->loadFailed());
    f.panel->SendSettings();
    // Exactly one, so the refused saves were dropped and not held back until the settings arrived.
    QCOMPARE(f.CountNamed(QStringLiteral("setSettings")), 1);
}

void TestSettingsPanel::logOut_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("loggedOut");

    QTest::newRow("disconnect answered") << 200 << true;
    QTest::newRow("disconnect failed") << 500 << false;
}

// Both rows send the same answer text, so the status alone decides the outcome.
void TestSettingsPanel::logOut()
{
    QFETCH(int, status);
    QFETCH(bool, loggedOut);

    Settings f;
    f.Open();
    f.panel->LogOut();
    QVERIFY(f.panel->loggingOut());
    // A second log-out while the first is pending must not send another disconnect.
    f.panel->LogOut();
    QCOMPARE(f.CountNamed(QStringLiteral("disconnect")), 1);
    const qsizetype disconnect = f.LastNamed(QStringLiteral("disconnect"));
    QCOMPARE(f.Query(disconnect, "token"), QStringLiteral("tok"));
    f.Answer(disconnect, status, "\"bye\"");
    QVERIFY(!f.panel->loggingOut());
    // A failed disconnect says so and keeps the user logged in.
    QCOMPARE(f.connectionErrors->messages.size(), loggedOut ? 0 : 1);
    // Guarded because first() must not be called on an empty list, which is what a successful
    // log-out leaves.
    if (!loggedOut)
        QVERIFY(f.connectionErrors->messages.first().contains(QStringLiteral("did not answer")));
    // The change of screen needs time to finish, so screen and popup are checked only after
    // settling.
    f.Settle();
    QCOMPARE(f.navigation->CurrentScreen(), loggedOut ? static_cast<DefaultScreen *>(f.login) : f.main);
    QCOMPARE(f.panel->activeSelf(), !loggedOut);
    // The token stays in both cases; being logged out shows in IsConnected(), not in an emptied
    // token.
    QCOMPARE(f.app->Token(), QStringLiteral("tok"));
    if (loggedOut) {
        QVERIFY(!f.login->IsConnected());
        QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);
    }
}

// The panel is never opened here: releasing the bikes and closing the app work without loaded
// settings.
void TestSettingsPanel::releaseAndClose()
{
    Settings f;
    Platform::LogCapture log;
    f.panel->Release();
    const qsizetype release = f.LastNamed(QStringLiteral("ReleaseBikes"));
    QCOMPARE(f.Query(release, "token"), QStringLiteral("tok"));
    f.Answer(release, 200, "ok");
    QVERIFY(log.Contains(QStringLiteral("Release successful")));
    f.panel->Release();
    f.Answer(f.LastNamed(QStringLiteral("ReleaseBikes")), 500, "no");
    // The log still holds the earlier success, so the two outcomes are told apart by their
    // different texts.
    QVERIFY(log.Contains(QStringLiteral("Release failed")));
    f.panel->CloseApp();
    QCOMPARE(f.quits, 1);
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestSettingsPanel)
#include "tst_settings_panel.moc"

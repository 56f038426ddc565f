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

// Tests the studio settings panel against a fake HTTP transport: a test opens the panel, answers
// its requests by hand, then checks what the panel shows and sends. The Settings fixture builds
// the panel on the main screen with a token already set, so the first request after opening, index
// 0, is the settings fetch. Later requests are looked up by name, and this reply serves as the
// usual good answer. The panel sends settings only after a fetch for the current opening has
// succeeded and while its number fields can be read, so most tests open and answer before they
// save.
const QByteArray Received =
    "{\"Exception\":\"\",\"Status\":0,\"Data\":{\"AutomaticLoginOfBikes\":true,\"AutomaticLoginOfHRSensors\":false,"
    "\"IsCompetitionWATT\":true,\"IsDemoMode\":false,\"IsIntensityProfileOnBottom\":true,\"IsWaspUSB\":false,"
    "\"MaximalCountOfEmulatedDevices\":24,\"RandomIntervalGauges\":30,\"RandomIntervalMap\":-5,"
    "\"RandomIntervalZoom\":12}}";

// Connected with token "tok"; the settings panel on the main screen, which is shown.
struct Settings : Fixture {
    SettingsPanel *panel = nullptr;
    // Counts calls to quitApplication, so CloseApp() can be tested without ending the test
    // program.
    int quits = 0;

    Settings()
    {
        panel = new SettingsPanel(main);
        panel->setObjectName(QStringLiteral("settingsPanel"));
        panel->SetOverrideOtherPopups(true);
        panel->closeOnBackButton = true;
        // Starts closed, because Open() only toggles and would otherwise close it.
        panel->SetActive(false);
        panel->services = Services();
        panel->loginScreen = login;
        panel->quitApplication = [this] { ++quits; };
        main->predefinedPopups.append(panel);
        StorePin();
        Start();
        web->SetBaseIP(QStringLiteral("10.0.0.1"));
        // The requests are expected to carry this token in their query.
        app->SetToken(QStringLiteral("tok"));
        navigation->SetNextScreen(main, 0);
        Settle();
    }
    // Open() and Close() make the same toggle call, so they have to alternate; a second Open() in
    // a row would close the panel.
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

class TestSettingsPanel : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void roundTrip();
    void everyOpeningFetchesAgain();
    void numbers_data();
    void numbers();
    void refusedSaveKeepsTheEntries_data();
    void refusedSaveKeepsTheEntries();
    void saveWithoutReceivedSettings();
    void logOut_data();
    void logOut();
    void releaseAndClose();
};

void TestSettingsPanel::roundTrip()
{
    Settings f;
    f.Open();
    // The fixture's own start-up leaves no other request in the list, so index 0 is the fetch.
    QCOMPARE(f.Names(), QStringList{QStringLiteral("getSettings")});
    QCOMPARE(f.Query(0, "token"), QStringLiteral("tok"));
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
    QVERIFY(f.panel->savingVisible());
    const qsizetype post = f.LastNamed(QStringLiteral("setSettings"));
    QCOMPARE(f.http.At(post).method, Platform::FakeHttpTransport::Method::Post);
    QCOMPARE(f.Query(post, "token"), QStringLiteral("tok"));
    // Only the settings object goes back, without the Exception, Status and Data wrapper it came
    // in. Comparing the bytes also fixes the order of the members and the number format.
    QCOMPARE(
        f.http.At(post).body,
        QByteArray("{\"AutomaticLoginOfBikes\":true,\"AutomaticLoginOfHRSensors\":false,\"IsCompetitionWATT\":true,"
                   "\"IsDemoMode\":false,\"IsIntensityProfileOnBottom\":true,\"IsWaspUSB\":false,"
                   "\"MaximalCountOfEmulatedDevices\":24,\"RandomIntervalGauges\":30,\"RandomIntervalMap\":-5,"
                   "\"RandomIntervalZoom\":12}"));
    f.Answer(post, 200, "\"ok\"");
    QVERIFY(!f.panel->savingVisible());
    QCOMPARE(f.notifications->messages, QStringList{QStringLiteral("Settings saved")});
    QCOMPARE(f.notifications->errors, QList<bool>{false});
}

void TestSettingsPanel::everyOpeningFetchesAgain()
{
    Settings f;
    f.Open();
    f.Answer(0, 200, Received);
    f.Close();
    f.Open();
    QCOMPARE(f.CountNamed(QStringLiteral("getSettings")), 2);
    QByteArray second = Received;
    // Two values differ from the first reply, so a 7 and a switched-off option can only come from
    // the second fetch.
    second.replace("\"RandomIntervalGauges\":30", "\"RandomIntervalGauges\":7");
    second.replace("\"AutomaticLoginOfBikes\":true", "\"AutomaticLoginOfBikes\":false");
    f.Answer(f.LastNamed(QStringLiteral("getSettings")), 200, second);
    QCOMPARE(f.panel->gauges(), QStringLiteral("7"));
    QVERIFY(!f.panel->automaticBikeLoginOption->isOn());

    // A failed fetch keeps what the controls showed, but they are not this opening's settings: nothing is sent.
    f.Close();
    f.Open();
    // Opening again drops the loaded state before any answer arrives, although the last opening
    // had loaded its settings.
    QVERIFY(!f.panel->settingsLoaded());
    f.Answer(f.LastNamed(QStringLiteral("getSettings")), 500, "down");
    QVERIFY(!f.panel->loadingVisible());
    QVERIFY(f.panel->loadFailed());
    QVERIFY(!f.panel->settingsLoaded());
    QCOMPARE(f.panel->gauges(), QStringLiteral("7"));
    QCOMPARE(f.panel->map(), QStringLiteral("-5"));
    // The fields still hold readable numbers, 7 and -5, so what stops this save is the failed load
    // and not the number check.
    f.panel->SendSettings();
    QCOMPARE(f.CountNamed(QStringLiteral("setSettings")), 0);
}

void TestSettingsPanel::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QString>("error");

    QTest::newRow("whole number") << QStringLiteral("45") << true << 45 << QString();
    QTest::newRow("negative") << QStringLiteral("-12") << true << -12 << QString();
    QTest::newRow("blanks around") << QStringLiteral(" 7 ") << true << 7 << QString();
    // The limits are those of a 32-bit int: this is the largest that fits, and the out-of-range
    // row is one more.
    QTest::newRow("largest") << QStringLiteral("2147483647") << true << 2147483647 << QString();
    // Written as a subtraction because 2147483648 does not fit in an int, and the minus sign would
    // only be applied after the literal.
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << true << -2147483647 - 1 << QString();
    // In the invalid rows the 0 is only a placeholder: numbers() replaces it before it checks the
    // body.
    QTest::newRow("letters") << QStringLiteral("abc") << false << 0 << QStringLiteral("Only a whole number");
    QTest::newRow("digits then letters") << QStringLiteral("12a") << false << 0
                                         << QStringLiteral("Only a whole number");
    QTest::newRow("fraction") << QStringLiteral("1.5") << false << 0 << QStringLiteral("Only a whole number");
    // An empty field gets a message of its own, different from the one for text that is not a
    // number.
    QTest::newRow("empty") << QString() << false << 0 << QStringLiteral("Enter a whole number");
    QTest::newRow("out of range") << QStringLiteral("2147483648") << false << 0 << QStringLiteral("Out of range");
}

// A field that does not read is never sent (not as 0, not at all): it says why and Save is off until it reads.
void TestSettingsPanel::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, sent);
    QFETCH(QString, error);
    QCOMPARE(SettingsPanel::ReadNumber(text).has_value(), valid);
    if (valid)
        QCOMPARE(*SettingsPanel::ReadNumber(text), sent);
    QCOMPARE(SettingsPanel::NumberError(text).isEmpty(), valid);
    // Valid rows expect an empty string, which every text starts with, so for them the line above
    // is the real check.
    QVERIFY2(SettingsPanel::NumberError(text).startsWith(error), qPrintable(SettingsPanel::NumberError(text)));

    Settings f;
    Platform::LogCapture log(false);
    f.Open();
    f.Answer(0, 200, Received);
    QVERIFY(f.panel->canSave());
    // Made after the answer has arrived, so it records only what SetZoom() causes.
    QSignalSpy canSave(f.panel, &SettingsPanel::canSaveChanged);
    f.panel->SetZoom(text);
    QCOMPARE(f.panel->canSave(), valid);
    // Expected in the valid rows too, where canSave() was true before and stays true, so the
    // signal does not imply a new value.
    QVERIFY(!canSave.isEmpty());
    f.panel->SendSettings();
    // Valid rows send once. Invalid rows send nothing, even though SendSettings() is called
    // directly and not through a disabled button.
    QCOMPARE(f.CountNamed(QStringLiteral("setSettings")), valid ? 1 : 0);
    if (!valid) {
        QVERIFY(log.Contains(QStringLiteral("Settings not sent: a number field is not a whole number")));
        // The entry stays as typed; corrected, it is sent.
        QCOMPARE(f.panel->zoom(), text);
        f.panel->SetZoom(QStringLiteral("3"));
        QVERIFY(f.panel->canSave());
        f.panel->SendSettings();
        // From here the refused rows expect the corrected 3, so one body check serves both kinds
        // of row.
        sent = 3;
    }
    const QByteArray body = f.http.At(f.LastNamed(QStringLiteral("setSettings"))).body;
    // Zoom is the last member, so matching through the closing brace checks the whole number: 45
    // would not pass for 450. It also shows that the blanks around 7 are not sent.
    QVERIFY2(body.endsWith("\"RandomIntervalZoom\":" + QByteArray::number(sent) + "}"), body.constData());
}

// A refused save says so, as an error, and keeps every entry as it was typed; Save sends them again.
void TestSettingsPanel::refusedSaveKeepsTheEntries_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("server error") << 500;
    QTest::newRow("unauthorised") << 401;
    // 0 is not an HTTP status; the test takes it to mean that the request is refused without an
    // answer.
    QTest::newRow("no answer") << 0;
}

void TestSettingsPanel::refusedSaveKeepsTheEntries()
{
    QFETCH(int, status);
    Settings f;
    f.Open();
    f.Answer(0, 200, Received);
    // Both entries differ from the received 30 and false, so the body shows whether the edits or
    // the old settings were sent.
    f.panel->SetGauges(QStringLiteral("90"));
    f.panel->demoModeOption->SetValue(true);
    f.panel->SendSettings();
    // Save is off while the request is under way; the refusal must turn it on again, or the user
    // could not retry.
    QVERIFY(!f.panel->canSave());
    const qsizetype post = f.LastNamed(QStringLiteral("setSettings"));
    if (status == 0)
        f.http.Refuse(post);
    else
        f.Answer(post, status, "no");
    QVERIFY(!f.panel->savingVisible());
    QCOMPARE(f.notifications->messages.size(), 1);
    QVERIFY2(f.notifications->messages.first().contains(QStringLiteral("not saved")),
             qPrintable(f.notifications->messages.first()));
    QCOMPARE(f.notifications->errors, QList<bool>{true});
    QVERIFY(!f.notifications->messages.first().contains(QStringLiteral("Settings saved")));
    QCOMPARE(f.panel->gauges(), QStringLiteral("90"));
    QVERIFY(f.panel->demoModeOption->isOn());
    QVERIFY(f.panel->canSave());
    f.panel->SendSettings();
    QCOMPARE(f.CountNamed(QStringLiteral("setSettings")), 2);
    // The first request stays in the transport's list, so its index remains valid and the two
    // bodies can be compared. Equal bodies mean that the refusal changed no entry.
    QCOMPARE(f.http.At(f.LastNamed(QStringLiteral("setSettings"))).body, f.http.At(post).body);
    QVERIFY(f.http.At(post).body.contains("\"IsDemoMode\":true"));
    QVERIFY(f.http.At(post).body.contains("\"RandomIntervalGauges\":90"));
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
    // Editing the controls after a failed load must not make them sendable, since the other values
    // never came from the studio.
    f.panel->demoModeOption->SetValue(true);
    f.panel->SetGauges(QStringLiteral("9"));
    f.panel->SendSettings();
    // Covers both attempts, the one during loading and the one after the failure.
    QCOMPARE(f.CountNamed(QStringLiteral("setSettings")), 0);
    QVERIFY(log.Contains(QStringLiteral("Settings not sent: they were not loaded")));

    // An answer that cannot be read counts as failed too; trying again loads them.
    f.panel->ReceiveCorrectSettings();
    // The retry clears the failure at once, before its answer arrives.
    QVERIFY(!f.panel->loadFailed());
    // The status is 200 but the body is not JSON, so the status alone does not count as a
    // successful load.
    f.Answer(f.LastNamed(QStringLiteral("getSettings")), 200, "<html>");
    QVERIFY(f.panel->loadFailed());
    f.panel->ReceiveCorrectSettings();
    f.Answer(f.LastNamed(QStringLiteral("getSettings")), 200, Received);
    QVERIFY(f.panel->settingsLoaded());
    QVERIFY(!f.panel->loadFailed());
    f.panel->SendSettings();
    // The two earlier attempts were dropped and not queued, so loading the settings does not send
    // them late.
    QCOMPARE(f.CountNamed(QStringLiteral("setSettings")), 1);
}

void TestSettingsPanel::logOut_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("loggedOut");

    QTest::newRow("disconnect answered") << 200 << true;
    QTest::newRow("disconnect failed") << 500 << false;
}

void TestSettingsPanel::logOut()
{
    QFETCH(int, status);
    QFETCH(bool, loggedOut);

    Settings f;
    f.Open();
    f.panel->LogOut();
    QVERIFY(f.panel->loggingOut());
    // A second log-out while the first is waiting must not send another disconnect.
    f.panel->LogOut();
    QCOMPARE(f.CountNamed(QStringLiteral("disconnect")), 1);
    const qsizetype disconnect = f.LastNamed(QStringLiteral("disconnect"));
    QCOMPARE(f.Query(disconnect, "token"), QStringLiteral("tok"));
    f.Answer(disconnect, status, "\"bye\"");
    // The waiting state ends on success and on failure alike, otherwise a failed log-out could not
    // be tried again.
    QVERIFY(!f.panel->loggingOut());
    // A failed disconnect says so and keeps the user logged in.
    QCOMPARE(f.connectionErrors->messages.size(), loggedOut ? 0 : 1);
    if (!loggedOut)
        QVERIFY(f.connectionErrors->messages.first().contains(QStringLiteral("did not answer")));
    f.Settle();
    // The cast gives both branches of the conditional a common pointer type, as the two screens
    // are of different classes.
    QCOMPARE(f.navigation->CurrentScreen(), loggedOut ? static_cast<DefaultScreen *>(f.login) : f.main);
    // After a failed disconnect the panel stays open on the main screen.
    QCOMPARE(f.panel->activeSelf(), !loggedOut);
    // The token is kept even after a successful log-out, so it does not tell whether the user is
    // connected; IsConnected() does.
    QCOMPARE(f.app->Token(), QStringLiteral("tok"));
    if (loggedOut) {
        QVERIFY(!f.login->IsConnected());
        QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);
    }
}

void TestSettingsPanel::releaseAndClose()
{
    Settings f;
    Platform::LogCapture log;
    // The panel was never opened here: releasing the bikes does not depend on loaded settings.
    f.panel->Release();
    const qsizetype release = f.LastNamed(QStringLiteral("ReleaseBikes"));
    QCOMPARE(f.Query(release, "token"), QStringLiteral("tok"));
    f.Answer(release, 200, "ok");
    QVERIFY(log.Contains(QStringLiteral("Release successful")));
    QCOMPARE(f.notifications->messages.size(), 1);
    QVERIFY(f.notifications->messages.last().startsWith(QStringLiteral("The bikes were released")));
    f.Settle();
    f.panel->Release();
    f.Answer(f.LastNamed(QStringLiteral("ReleaseBikes")), 500, "no");
    QVERIFY(log.Contains(QStringLiteral("Release failed")));
    QCOMPARE(f.notifications->messages.size(), 2);
    QVERIFY(f.notifications->messages.last().startsWith(QStringLiteral("The bikes were not released")));
    // The list runs parallel to the messages: false for the successful release, true for the
    // failed one. The outer parentheses keep the comma inside the braces from splitting the
    // macro's arguments.
    QCOMPARE(f.notifications->errors, (QList<bool>{false, true}));
    f.panel->CloseApp();
    QCOMPARE(f.quits, 1);
}

QTEST_GUILESS_MAIN(TestSettingsPanel)
#include "tst_settings_panel.moc"

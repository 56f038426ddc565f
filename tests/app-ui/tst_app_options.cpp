// SPDX-License-Identifier: Apache-2.0
// pelmora-remote's service addresses at run time: a bad --cloud-url or --proxy-url stops it with exit code 2 and a
// message; good ones start it at the login screen, and its requests go to a standalone simulator at those addresses.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "SimProcess.h"

// Runs the app binary as a child process and judges it from outside, by its exit code and its
// output. Environment() gives the runs a common setup, with settings kept in a temporary folder.
// The last test also starts a simulator and asks it which requests arrived, so that one exchange
// is checked from both ends.
class TestAppOptions : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void badAddressExitsTwo_data();
    void badAddressExitsTwo();
    void goodAddressesStart();
    void addressesReachAStandaloneSimulator();

  private:
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_QUICK_BACKEND", "software");
        // Keeps the run away from the settings of whoever runs the tests; insert replaces a value
        // inherited from the system environment.
        env.insert("XDG_CONFIG_HOME", _home.path());
        env.insert("XDG_RUNTIME_DIR", _home.path());
        env.insert("QT_LOGGING_RULES", "pelmora.*=true");
        return env;
    }
    QTemporaryDir _home;
};

void TestAppOptions::badAddressExitsTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    // Only the slash after "apps" is missing; goodAddressesStart passes the same address with it
    // and is accepted.
    QTest::newRow("no closing slash") << QStringList{"--cloud-url", "http://127.0.0.1:8980/api/apps"}
                                      << QByteArray("--cloud-url needs an http or https address");
    QTest::newRow("another scheme") << QStringList{"--proxy-url", "ftp://127.0.0.1:8981/"}
                                    << QByteArray("--proxy-url needs an http or https address");
    // Scheme and closing slash are right here, so the empty host alone is at fault; the message
    // must quote the refused address.
    QTest::newRow("no host") << QStringList{"--proxy-url", "http:///"} << QByteArray("not: http:///");
    // The text ends in a slash, but that slash belongs to the query "a=1/"; the path is just "/".
    QTest::newRow("a query") << QStringList{"--cloud-url", "http://127.0.0.1/?a=1/"} << QByteArray("--cloud-url");
    QTest::newRow("not an address") << QStringList{"--cloud-url", "127.0.0.1"} << QByteArray("not: 127.0.0.1");
    // This address is good on its own; the refusal comes from combining it with --demo.
    QTest::newRow("with the demo") << QStringList{"--demo", "--cloud-url", "http://127.0.0.1:8980/api/apps/"}
                                   << QByteArray("does not go with --demo");
}

void TestAppOptions::badAddressExitsTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    QProcess app;
    app.setProcessEnvironment(Environment());
    app.start(PELMORA_REMOTE_BINARY, arguments);
    // There is no --quit-after here, so an app that wrongly took the address would keep running
    // and fail at this wait.
    QVERIFY(app.waitForFinished(30000));
    const QByteArray err = app.readAllStandardError();
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 2);
    QVERIFY2(err.contains(message), err.constData());
}

void TestAppOptions::goodAddressesStart()
{
    QProcess app;
    app.setProcessEnvironment(Environment());
    app.setProcessChannelMode(QProcess::MergedChannels);
    // This test starts no server at these addresses: it shows that they are accepted, https
    // included, and --quit-after ends the run.
    app.start(PELMORA_REMOTE_BINARY, {"--cloud-url", "http://127.0.0.1:8980/api/apps/", "--proxy-url",
                                      "https://127.0.0.1:8981/", "--quit-after", "1"});
    QVERIFY(app.waitForFinished(30000));
    const QByteArray output = app.readAll();
    QVERIFY2(app.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("Window shown: LoginScreen"), output.constData());
}

// The simulator as its own process on 127.0.6.x; the app, with the simulator's location saved, refreshes the
// location's addresses from the cloud it was given on the command line.
void TestAppOptions::addressesReachAStandaloneSimulator()
{
    QTemporaryDir home;
    {
        // The inner block matters: QSettings writes the file at the latest when it is destroyed,
        // so the location is on disk before the app starts.
        QSettings prefs(home.path() + QStringLiteral("/Tobrin/Pelmora Remote.conf"), QSettings::IniFormat);
        prefs.setValue("Locations", R"({"Items":[{"Id":"net-4711","LocationId":"loc-harbour-01",)"
                                    R"("Name":"Pelmora Studio Harbour","IPs":["127.0.6.2"],"AccessStatus":2}]})");
    }
    QProcess sim;
    // Returns only once the banner is there, so the app isn't started before the simulator is up;
    // an empty banner fails the next check.
    const QByteArray banner =
        StartSimulatorProcess(sim, {"--studio", "127.0.6.2", "--service-address", "127.0.6.1", "--cloud-port", "8980",
                                    "--proxy-port", "8981", "--control-port", "8982", "--demo-password", "letmein"});
    QVERIFY2(banner.contains("http://127.0.6.1:8980/api/apps/"), banner.constData());

    QProcess app;
    QProcessEnvironment env = Environment();
    // Replaces the shared _home with the folder that holds the saved location.
    env.insert("XDG_CONFIG_HOME", home.path());
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(PELMORA_REMOTE_BINARY, {"--cloud-url", "http://127.0.6.1:8980/api/apps/", "--proxy-url",
                                      "http://127.0.6.1:8981/", "--quit-after", "3"});
    QVERIFY(app.waitForFinished(30000));
    const QByteArray output = app.readAll();
    QVERIFY2(app.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("GET http://127.0.6.1:8980/api/apps/GetLocationNetworks"), output.constData());

    QNetworkAccessManager manager;
    // The app's output shows that the request was sent; the simulator's control port shows that it
    // arrived, carrying the saved Id net-4711.
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl("http://127.0.6.1:8982/requests?count=20")));
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray seen = reply->readAll();
    reply->deleteLater();
    // The simulator may stop only now, as the list of requests was read from the running process.
    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
    QVERIFY2(seen.contains("GetLocationNetworks") && seen.contains("net-4711"), seen.constData());
}

QTEST_GUILESS_MAIN(TestAppOptions)
#include "tst_app_options.moc"

// SPDX-License-Identifier: Apache-2.0
// pelmora-remote --demo on a (virtual) X display: it starts its studio, shows the login screen in a window, and
// quits cleanly when asked, by SIGTERM or by --quit-after.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestDemoWindow : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void startsShowsLoginAndQuits_data();
    void startsShowsLoginAndQuits();
};

void TestDemoWindow::startsShowsLoginAndQuits_data()
{
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("SIGTERM") << true;
    QTest::newRow("--quit-after") << false;
}

void TestDemoWindow::startsShowsLoginAndQuits()
{
    QFETCH(bool, bySignal);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (the test runs under xvfb-run)");

    // The demo's settings go to a folder of the test's own.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.insert("QT_LOGGING_RULES", "pelmora.*=true");

    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{"--demo"};
    if (!bySignal)
        arguments << "--quit-after"
                  << "1.5";
    app.start(PELMORA_REMOTE_BINARY, arguments);
    QVERIFY(app.waitForStarted(5000));

    QByteArray output;
    QDeadlineTimer deadline(30000);
    while (!output.contains("Window shown: LoginScreen") && !deadline.hasExpired() &&
           app.state() == QProcess::Running) {
        app.waitForReadyRead(200);
        output += app.readAll();
    }
    QVERIFY2(output.contains("Demo studio:"), output.constData());
    QVERIFY2(output.contains("Window shown: LoginScreen"), output.constData());

    if (bySignal)
        app.terminate();
    QVERIFY2(app.waitForFinished(15000), "did not quit");
    output += app.readAll();
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QVERIFY2(app.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("Quit"), output.constData());
    // The demo's preferences stay in its own file.
    QVERIFY(!QFile::exists(home.filePath("Tobrin/Pelmora Remote.conf")));
}

QTEST_GUILESS_MAIN(TestDemoWindow)
#include "tst_demo_window.moc"

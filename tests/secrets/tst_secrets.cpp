// SPDX-License-Identifier: Apache-2.0
// The PIN in the platform's real keychain, across runs of the app, and no secret anywhere the app leaves a trace.
// Run by with-keyring.sh, which gives it a private Secret Service and a HOME of its own. The test starts the
// simulator, then runs the app's scene and views three times, each in a process of its own (this program again, with
// PELMORA_SECRETS_PHASE set): a first start that signs in and creates the PIN, a restart that connects with the
// stored PIN, logs out and erases all data, and a last start that finds nothing stored. After each run every file under
// HOME and the whole log of the run are searched for the token, the PIN and the password.
#include "app/AppManager.h"
#include "login/EnterPinPanel.h"
#include "login/LoginPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "login/SelectLocationPanel.h"
#include "platform/PreferenceStore.h"
#include "platform/QtHttpTransport.h"
#include "platform/SecureStore.h"
#include "settings/SettingsPanel.h"
#include "sim/SimulatorThread.h"
#include "ui/UiHarness.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>

using namespace Tobrin::Pelmora::RC;

namespace {

const QString OrganizationName = QStringLiteral("Tobrin");
const QString ApplicationName = QStringLiteral("Pelmora Remote");
const QHostAddress StudioAddress(QStringLiteral("127.0.42.1"));

QString Env(const char *name)
{
    return qEnvironmentVariable(name);
}

// The key's state in a keychain store of its own (not the one the app holds): NotFound, or Ok with the value.
Platform::SecureResult ReadFromKeychain(const QString &key)
{
    Platform::KeychainSecureStore store(ApplicationName);
    Platform::SecureResult result;
    bool done = false;
    store.Read(key, nullptr, [&](const Platform::SecureResult &r) {
        result = r;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        result.error = QStringLiteral("no answer from the keychain");
    return result;
}

}  // namespace

// ---- One run of the app: the whole scene and its views, offscreen, driven by taps and typing

class SecretsPhase : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();
    void first();
    void restart();
    void cleared();

  private:
    LoginScene &Login() { return *_ui->Scene().login(); }
    UIScreens::Panels::SettingsPanel *Settings() { return _ui->Scene().settingsPanel(); }
    bool WaitFor(const std::function<bool()> &cond, int timeoutMs = 10000)
    {
        return QTest::qWaitFor(
            [&] {
                _ui->Advance(0.05);
                return cond();
            },
            timeoutMs);
    }
    bool Visible(const QString &name)
    {
        return WaitFor([&] { return _ui->Find(name) != nullptr; });
    }
    bool Settled(Lorvik::SceneNavigation::DefaultHolder *holder)
    {
        return WaitFor([&] { return holder->activeInHierarchy() && !holder->IsInTransition(); });
    }
    bool SignIn(const char *button)
    {
        return Settled(Login().loginPanel) && _ui->Type(QStringLiteral("emailField"), Env("PELMORA_SECRETS_EMAIL")) &&
               _ui->Type(QStringLiteral("passwordField"), Env("PELMORA_SECRETS_PASSWORD")) &&
               _ui->Tap(QString::fromLatin1(button));
    }
    // The token goes to the driver's report, never to the log.
    void Report()
    {
        QFile report(Env("PELMORA_SECRETS_REPORT"));
        QVERIFY(report.open(QIODevice::Append));
        report.write(_ui->Scene().appManager()->Token().toUtf8() + '\n');
    }

    Platform::QtHttpTransport _transport;
    std::unique_ptr<Platform::SecureStore> _secureStore;
    std::unique_ptr<Platform::QSettingsPreferenceStore> _preferences;
    std::unique_ptr<UiHarness> _ui;
    QString _pin;
};

void SecretsPhase::init()
{
    _pin = Env("PELMORA_SECRETS_PIN");
    QVERIFY(!_pin.isEmpty());
    // The app's own store: the keychain, probed in the background.
    auto store = std::make_unique<Platform::ProbingSecureStore>(ApplicationName);
    QSignalSpy decided(store.get(), &Platform::ProbingSecureStore::Decided);
    store->Probe();
    QTRY_COMPARE_WITH_TIMEOUT(decided.count(), 1, 5000);
    QVERIFY2(!decided.first().first().toBool(), "no keychain: the test must run in with-keyring.sh");
    _secureStore = std::move(store);
    // The app's own preference file, under the test's HOME.
    _preferences = std::make_unique<Platform::QSettingsPreferenceStore>(OrganizationName, ApplicationName);
    SceneServices services;
    services.transport = &_transport;
    services.preferences = _preferences.get();
    services.secureStore = _secureStore.get();
    services.cloudBaseUrl = Env("PELMORA_SECRETS_CLOUD");
    services.proxyBaseUrl = Env("PELMORA_SECRETS_PROXY");
    _ui = std::make_unique<UiHarness>(services);
    QVERIFY(_ui->Load());
}

void SecretsPhase::cleanup()
{
    QVERIFY2(_ui->Warnings().isEmpty(), qPrintable(_ui->Warnings().join(u'\n')));
    _ui.reset();
    _preferences.reset();
    _secureStore.reset();
}

void SecretsPhase::first()
{
    QCOMPARE(ReadFromKeychain(QStringLiteral("Pin")).status, Platform::SecureResult::Status::NotFound);
    QVERIFY(SignIn("loginButton"));
    QVERIFY(Settled(Login().selectLocationPanel));
    QVERIFY(Visible(QStringLiteral("location0")));
    QVERIFY(_ui->Tap(QStringLiteral("location0")));
    QVERIFY(Settled(Login().pinCreatePanel));
    QVERIFY(WaitFor([&] { return Login().screen->PendingLocation().has_value(); }));
    QVERIFY(_ui->Type(QStringLiteral("newPinField"), _pin));
    QVERIFY(_ui->Type(QStringLiteral("confirmPinField"), _pin));
    QVERIFY(_ui->Tap(QStringLiteral("createPinButton")));
    QVERIFY(Visible(QStringLiteral("mainScreen")));
    Report();
    // A few seconds of the main screen's poll.
    WaitFor([] { return false; }, 2000);
    // Written through to the keychain before this run ends (values compared, never printed).
    Platform::SecureResult stored;
    QVERIFY(QTest::qWaitFor(
        [&] {
            stored = ReadFromKeychain(QStringLiteral("Pin"));
            return stored.ok();
        },
        10000));
    QVERIFY(stored.value == _pin);
}

void SecretsPhase::restart()
{
    // One saved location: its PIN entry, which opens once the stored PIN has been read back from the keychain.
    QVERIFY(Settled(Login().enterPinPanel));
    QVERIFY(WaitFor([&] { return Login().enterPinPanel->connectEnabled(); }));
    QVERIFY(_ui->Type(QStringLiteral("pinField"), _pin));
    QVERIFY(_ui->Tap(QStringLiteral("connectButton")));
    QVERIFY(Visible(QStringLiteral("mainScreen")));
    Report();

    // Log out (once the main screen has slid in), then erase everything from the login screen.
    QVERIFY(WaitFor([&] { return _ui->Tap(QStringLiteral("openSettings")); }));
    QVERIFY(Settled(Settings()));
    QVERIFY(_ui->Tap(QStringLiteral("logOutButton")));
    QVERIFY(Settled(Login().enterPinPanel));
    // The entry is in place at once; the login screen itself comes in on the next frame.
    QVERIFY(WaitFor([&] { return _ui->Tap(QStringLiteral("resetLocationsButton")); }));
    QVERIFY(SignIn("loginButton"));
    QVERIFY(Settled(Login().resetLocationsPanel));
    QVERIFY(_ui->Tap(QStringLiteral("eraseAllButton")));
    QVERIFY(Settled(Login().loginPanel));
    QVERIFY(QTest::qWaitFor(
        [&] { return ReadFromKeychain(QStringLiteral("Pin")).status == Platform::SecureResult::Status::NotFound; },
        10000));
    QVERIFY(!_preferences->HasKey(QStringLiteral("Locations")));
}

void SecretsPhase::cleared()
{
    QCOMPARE(ReadFromKeychain(QStringLiteral("Pin")).status, Platform::SecureResult::Status::NotFound);
    QVERIFY(Settled(Login().loginPanel));
    QCOMPARE(Login().screen->savedLocationCount(), 0);
}

// ---- The driver

class TestSecrets : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void pinSurvivesARestartAndClearDataErasesIt();
    void noSecretInTheLogOrAnyFile_data();
    void noSecretInTheLogOrAnyFile();
    void cleanupTestCase();

  private:
    // Runs one phase to its end; its whole output is kept.
    bool RunPhase(const QString &phase);
    // Every file under HOME now, and what it holds.
    void Snapshot(const QString &after);

    Sim::SimulatorThread _sim;
    QString _root;
    QString _pin;
    QString _password;
    QMap<QString, QByteArray> _logs;               // phase -> its output
    QList<std::pair<QString, QByteArray>> _files;  // "after phase: path" -> content
    QMap<QString, bool> _passed;
};

void TestSecrets::initTestCase()
{
    _root = Env("PELMORA_SECRETS_ROOT");
    if (_root.isEmpty() || Env("DBUS_SESSION_BUS_ADDRESS").isEmpty())
        QSKIP("needs the private Secret Service of with-keyring.sh");
    QVERIFY(QDir::homePath().startsWith(_root));

    auto *random = QRandomGenerator::global();
    _pin = QString::number(10000000 + random->bounded(89999999));
    _password = QStringLiteral("pw-%1").arg(random->generate64(), 0, 36);
    Sim::SimConfig config;
    config.studios = {StudioAddress};
    config.control = false;
    config.demoPassword = _password;
    QString error;
    const auto endpoints = _sim.Start(config, &error);
    QVERIFY2(endpoints, qPrintable(error));

    qputenv("PELMORA_SECRETS_PIN", _pin.toUtf8());
    qputenv("PELMORA_SECRETS_PASSWORD", _password.toUtf8());
    qputenv("PELMORA_SECRETS_EMAIL", endpoints->email.toUtf8());
    qputenv("PELMORA_SECRETS_CLOUD", endpoints->cloud.toString().toUtf8());
    qputenv("PELMORA_SECRETS_PROXY", endpoints->proxy.toString().toUtf8());
    qputenv("PELMORA_SECRETS_REPORT", (_root + QStringLiteral("/tokens.txt")).toUtf8());
    // Every message of the app's own categories, at every level.
    qputenv("QT_LOGGING_RULES", "pelmora.*=true");

    for (const QString &phase : {QStringLiteral("first"), QStringLiteral("restart"), QStringLiteral("cleared")}) {
        _passed[phase] = RunPhase(phase);
        Snapshot(phase);
    }
}

bool TestSecrets::RunPhase(const QString &phase)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELMORA_SECRETS_PHASE"), phase);
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {});
    const bool finished = process.waitForFinished(120000);
    if (!finished)
        process.kill();
    const QByteArray log = process.readAll();
    _logs.insert(phase, log);
    QFile file(QStringLiteral("%1/log-%2.txt").arg(_root, phase));
    if (file.open(QIODevice::WriteOnly))
        file.write(log);
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void TestSecrets::Snapshot(const QString &after)
{
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            _files.append({after + QStringLiteral(": ") + file.fileName(), file.readAll()});
    }
}

void TestSecrets::pinSurvivesARestartAndClearDataErasesIt()
{
    for (const QString &phase : {QStringLiteral("first"), QStringLiteral("restart"), QStringLiteral("cleared")})
        QVERIFY2(_passed.value(phase),
                 qPrintable(QStringLiteral("the %1 run failed; its log is in %2/log-%1.txt").arg(phase, _root)));
}

void TestSecrets::noSecretInTheLogOrAnyFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("token") << QStringLiteral("token");
    QTest::newRow("PIN") << QStringLiteral("PIN");
    QTest::newRow("password") << QStringLiteral("password");
}

void TestSecrets::noSecretInTheLogOrAnyFile()
{
    QFETCH(QString, what);
    QByteArrayList secrets;
    if (what == u"token") {
        QFile report(_root + QStringLiteral("/tokens.txt"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        secrets = report.readAll().split('\n');
        secrets.removeAll(QByteArray());
        QCOMPARE(secrets.size(), 2);  // one per connection
        QVERIFY(secrets.first() != secrets.last());
    } else {
        secrets << (what == u"PIN" ? _pin : _password).toUtf8();
    }
    for (const QByteArray &secret : std::as_const(secrets)) {
        QVERIFY(secret.size() >= 8);
        for (auto it = _logs.cbegin(); it != _logs.cend(); ++it) {
            QVERIFY(it.value().size() > 200);
            QVERIFY2(!it.value().contains(secret),
                     qPrintable(QStringLiteral("in the log of the %1 run").arg(it.key())));
        }
        bool sawPreferences = false;
        for (const auto &[name, content] : std::as_const(_files)) {
            sawPreferences = sawPreferences || (name.endsWith(u".conf") && content.contains("Locations"));
            QVERIFY2(!content.contains(secret), qPrintable(QStringLiteral("in the file %1").arg(name)));
        }
        QVERIFY2(sawPreferences, "the app's preference file was not among the files searched");
    }
}

void TestSecrets::cleanupTestCase()
{
    _sim.Stop();
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(OrganizationName);
    QGuiApplication::setApplicationName(ApplicationName);
    const QString phase = Env("PELMORA_SECRETS_PHASE");
    if (phase.isEmpty()) {
        TestSecrets test;
        return QTest::qExec(&test, argc, argv);
    }
    SecretsPhase test;
    return QTest::qExec(&test, {QString::fromLocal8Bit(argv[0]), phase});
}

#include "tst_secrets.moc"

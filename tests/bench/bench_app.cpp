// SPDX-License-Identifier: Apache-2.0
// The app from outside and its login: "start [runs]" launches pelmora-remote offscreen and times process start to the
// login screen's first frame; "idle [seconds] [after]" leaves it on the login screen and counts its CPU time and the
// context switches of its threads over seconds, from after seconds on (12 by default); "connect [runs]" connects
// through the login screen to a simulator with dead addresses beside it (refused, or listening and never answering),
// against the live address alone.
#include "ProcessUsage.h"
#include "SimulatorProcess.h"

#include "app/PreferenceKeys.h"
#include "login/LocationLists.h"
#include "login/LoginScreen.h"
#include "platform/DeviceFacts.h"
#include "platform/PreferenceStore.h"
#include "platform/QtHttpTransport.h"
#include "platform/QtScheduler.h"
#include "platform/SecureStore.h"
#include "scene/Scene.h"
#include "web/WebExecutor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Tobrin::Pelmora::RC;

namespace {

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// pelmora-remote as a user starts it, offscreen, with settings of its own and no keychain.
class LaunchedApp {
  public:
    explicit LaunchedApp(const QTemporaryDir &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.info=false\npelmora.app.info=true"));
        process.setProcessEnvironment(env);
    }
    ~LaunchedApp()
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }
    // Starts the app; the milliseconds from the start to its word that the first frame is shown, or -1.
    double StartToFirstFrame()
    {
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(PELMORA_APP_BINARY), {});
        QByteArray said;
        while (timer.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
            if (process.waitForReadyRead(50) || process.bytesAvailable() > 0)
                said += process.readAllStandardError();
            if (said.contains("Window shown: LoginScreen"))
                return double(timer.nsecsElapsed()) / 1e6;
        }
        std::fprintf(stderr, "the app did not show the login screen: %s\n", said.constData());
        return -1;
    }
    QProcess process;
};

int RunStart(int runs)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir home;
        LaunchedApp app(home);
        app.process.setReadChannel(QProcess::StandardError);
        const double t = app.StartToFirstFrame();
        if (t < 0)
            return 1;
        ms.push_back(t);
    }
    std::printf("start to the login screen's first frame, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n", runs,
                Median(ms), *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
    return 0;
}

int RunIdle(double seconds, double after)
{
    QTemporaryDir home;
    LaunchedApp app(home);
    app.process.setReadChannel(QProcess::StandardError);
    if (app.StartToFirstFrame() < 0)
        return 1;
    // By default from when the first panel's slide and the cursor's first blinks are over.
    QThread::msleep(qint64(after * 1000));
    const qint64 pid = app.process.processId();
    const double cpu0 = Bench::CpuSeconds(pid);
    const auto switches0 = Bench::Switches(pid);
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(qint64(seconds * 1000));
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = Bench::CpuSeconds(pid) - cpu0;
    QStringList perThread;
    const qint64 switches = Bench::SwitchesBetween(switches0, Bench::Switches(pid), &perThread);
    std::printf("idle login screen, %.0f s from %.0f s on: CPU %.3f s (%.4f %% of one core; the clock counts in "
                "%.0f ms ticks), %lld context switches (%s), resident %.1f MB\n",
                elapsed, after, cpu, cpu * 100 / elapsed, 1000.0 / double(sysconf(_SC_CLK_TCK)),
                static_cast<long long>(switches), perThread.isEmpty() ? "none" : qPrintable(perThread.join(u", ")),
                double(Bench::ResidentKiB(pid)) / 1024);
    return 0;
}

// A machine that takes connections and never answers: listening, never accepting (the kernel completes the
// handshake and keeps what is sent).
int SilentListener(const char *address)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(8973);
    inet_pton(AF_INET, address, &a.sin_addr);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(fd, 256) != 0) {
        std::fprintf(stderr, "cannot listen on %s:8973 (run in a private network namespace)\n", address);
        return -1;
    }
    return fd;
}

int RunConnect(int runs)
{
    const QString live = QStringLiteral("127.0.17.1");
    Bench::SimulatorProcess sim;
    if (!sim.Start({QStringLiteral("--studio"), live, QStringLiteral("--no-control")}))
        return 1;
    std::vector<int> silent;
    for (int i = 0; i < 16; ++i) {
        const int fd = SilentListener(qPrintable(QStringLiteral("127.0.18.%1").arg(10 + i)));
        if (fd < 0)
            return 1;
        silent.push_back(fd);
    }

    Platform::QtScheduler scheduler;
    Platform::CurrentSchedulerScope scope(&scheduler);
    Platform::QtHttpTransport transport;
    Platform::MemoryPreferenceStore preferences;
    Platform::MemorySecureStore secureStore;
    Platform::FakeDeviceFacts device;
    device.SetClock([] { return QDateTime::currentDateTime(); });
    const QString pin = QStringLiteral("2468");
    secureStore.Write(QString::fromLatin1(PrefKeys::PIN), pin, nullptr, {});
    SceneServices services;
    services.transport = &transport;
    services.preferences = &preferences;
    services.secureStore = &secureStore;
    services.device = &device;
    Scene scene(services);
    Scene::SetCurrent(&scene);
    scene.Start();
    UIScreens::LoginScreen &login = *scene.loginScreen();

    // The live address last: every dead one is asked first.
    const auto connectOnce = [&](const QList<QString> &ips) -> double {
        login.LogOut();
        preferences.SetString(QString::fromLatin1(PrefKeys::LocationIps), WriteIpList(ips));
        // The app's own event loop, as app.exec() runs it (QTest::qWaitFor sleeps 10 ms between its looks).
        QEventLoop loop;
        QElapsedTimer timer;
        qint64 connectedAt = -1;
        QObject::connect(&login, &UIScreens::LoginScreen::isConnectedChanged, &loop, [&] {
            if (login.IsConnected()) {
                connectedAt = timer.nsecsElapsed();
                loop.quit();
            }
        });
        QObject::connect(&login, &UIScreens::LoginScreen::connectingChanged, &loop, [&] {
            if (!login.IsConnecting())
                loop.quit();
        });
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        timer.start();
        login.OnPinEntered(pin);
        loop.exec();
        return connectedAt >= 0 ? double(connectedAt) / 1e6 : -1;
    };
    // The simulator is up when it answers.
    for (int i = 0; i < 50 && connectOnce({live}) < 0; ++i)
        QTest::qWait(100);

    double alone = 0;
    for (const char *kind : {"refused", "silent"}) {
        for (int n : {0, 1, 4, 16}) {
            if (n == 0 && qstrcmp(kind, "silent") == 0)
                continue;
            QList<QString> ips;
            for (int i = 0; i < n; ++i)
                ips << QString::fromLatin1(qstrcmp(kind, "refused") == 0 ? "127.0.17.%1" : "127.0.18.%1").arg(10 + i);
            ips << live;
            std::vector<double> ms;
            for (int r = 0; r < runs; ++r) {
                const double t = connectOnce(ips);
                if (t < 0) {
                    std::fprintf(stderr, "no connection with %d %s addresses\n", n, kind);
                    return 1;
                }
                ms.push_back(t);
            }
            const double median = Median(ms);
            if (n == 0)
                alone = median;
            std::printf(
                "connect, %2d %s dead addresses and the live one: median %.2f ms, max %.2f ms (%+.2f ms against "
                "the live one alone)\n",
                n, n == 0 ? "" : kind, median, *std::max_element(ms.begin(), ms.end()), median - alone);
        }
    }
    for (int fd : silent)
        close(fd);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    Bench::UseOffscreenDefaults();
    QGuiApplication app(argc, argv);
    const QByteArray what = argc > 1 ? argv[1] : "";
    const double value = argc > 2 ? std::atof(argv[2]) : 0;
    const double second = argc > 3 ? std::atof(argv[3]) : 0;
    if (what == "start")
        return RunStart(value > 0 ? int(value) : 20);
    if (what == "idle")
        return RunIdle(value > 0 ? value : 60, second > 0 ? second : 12);
    if (what == "connect")
        return RunConnect(value > 0 ? int(value) : 10);
    std::fprintf(stderr, "usage: bench_app start [runs] | idle [seconds] [after] | connect [runs]\n");
    return 2;
}

// SPDX-License-Identifier: Apache-2.0
// The app from outside and its login, each beside the smallest Qt Quick program of the same job (minimal_window,
// minimal_poll_manager, minimal_poll_socket): "start [runs] [other build]" launches pelmora-remote and the minimal
// window offscreen in turn (and another build of the app, given by its path, with them) and times process start to the
// first frame; "idle [seconds] [after]" leaves both idle (the app on its login
// screen) and counts their CPU time, context switches and resident memory over seconds, from after seconds on (12 by
// default); "class [seconds] [runs]" runs the app's main screen during a class (bench_control cpu) beside the two
// polling programs, each against a simulator of its own, at the same time, runs times; "connect [runs]" connects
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

double MedianOf(const std::vector<double> &v, double (*f)(double, double), const std::vector<double> &w)
{
    std::vector<double> r;
    for (size_t i = 0; i < v.size() && i < w.size(); ++i)
        r.push_back(f(v[i], w[i]));
    return Median(r);
}

double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

// A program as a user starts it (the app by default), offscreen, with settings of its own and no keychain.
class LaunchedApp {
  public:
    explicit LaunchedApp(const QTemporaryDir &home, QString binary = QStringLiteral(PELMORA_APP_BINARY),
                         QStringList arguments = {})
        : _binary(std::move(binary)), _arguments(std::move(arguments))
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
        process.setReadChannel(QProcess::StandardError);
    }
    ~LaunchedApp()
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }
    // Starts the program; the milliseconds from the start to its word that the first frame is shown, or -1.
    double StartToFirstFrame()
    {
        QElapsedTimer timer;
        timer.start();
        process.start(_binary, _arguments);
        QByteArray said;
        while (timer.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
            if (process.waitForReadyRead(50) || process.bytesAvailable() > 0)
                said += process.readAllStandardError();
            if (said.contains("Window shown: "))
                return double(timer.nsecsElapsed()) / 1e6;
        }
        std::fprintf(stderr, "%s did not show its window: %s\n", qPrintable(_binary), said.constData());
        return -1;
    }
    QProcess process;

  private:
    QString _binary;
    QStringList _arguments;
};

int RunStart(int runs, const QString &otherBuild)
{
    std::vector<double> app;
    std::vector<double> minimal;
    std::vector<double> other;
    const QString binaries[] = {QStringLiteral(PELMORA_APP_BINARY), QStringLiteral(PELMORA_MINIMAL_WINDOW), otherBuild};
    std::vector<double> *times[] = {&app, &minimal, &other};
    // In turn, so that all see the machine as it is.
    for (int i = 0; i < runs; ++i)
        for (int which = 0; which < (otherBuild.isEmpty() ? 2 : 3); ++which) {
            QTemporaryDir home;
            LaunchedApp launched(home, binaries[which]);
            const double t = launched.StartToFirstFrame();
            if (t < 0)
                return 1;
            times[which]->push_back(t);
        }
    const auto report = [runs](const QString &what, const std::vector<double> &t) {
        std::printf("start to %s first frame, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n", qPrintable(what),
                    runs, Median(t), *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()));
    };
    report(QStringLiteral("the login screen's"), app);
    report(QStringLiteral("the minimal window's"), minimal);
    std::printf("ratio app / minimal: %.2f of the medians, median of the pairs %.2f\n",
                Ratio(Median(app), Median(minimal)), MedianOf(app, Ratio, minimal));
    if (!other.empty()) {
        report(otherBuild + QStringLiteral("'s"), other);
        std::printf("ratio other build / minimal: %.2f of the medians, median of the pairs %.2f\n",
                    Ratio(Median(other), Median(minimal)), MedianOf(other, Ratio, minimal));
    }
    return 0;
}

// The app on its login screen and the minimal window, idle at the same time.
int RunIdle(double seconds, double after)
{
    QTemporaryDir appHome;
    QTemporaryDir minimalHome;
    LaunchedApp app(appHome);
    LaunchedApp minimal(minimalHome, QStringLiteral(PELMORA_MINIMAL_WINDOW));
    if (app.StartToFirstFrame() < 0 || minimal.StartToFirstFrame() < 0)
        return 1;
    // By default from when the first panel's slide and the cursor's first blinks are over.
    QThread::msleep(qint64(after * 1000));
    struct Reading {
        const char *what;
        qint64 pid;
        double cpu;
        QMap<QString, Bench::ThreadSwitches> switches;
    };
    std::vector<Reading> readings{{"idle login screen", app.process.processId(), 0, {}},
                                  {"idle minimal window", minimal.process.processId(), 0, {}}};
    for (Reading &r : readings) {
        r.cpu = Bench::CpuSeconds(r.pid);
        r.switches = Bench::Switches(r.pid);
    }
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(qint64(seconds * 1000));
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    std::vector<qint64> resident;
    for (const Reading &r : readings) {
        const double cpu = Bench::CpuSeconds(r.pid) - r.cpu;
        QStringList perThread;
        const qint64 switches = Bench::SwitchesBetween(r.switches, Bench::Switches(r.pid), &perThread);
        resident.push_back(Bench::ResidentKiB(r.pid));
        std::printf("%s, %.0f s from %.0f s on: CPU %.3f s (%.4f %% of one core; the clock counts in %.0f ms ticks), "
                    "%lld context switches (%s), resident %.1f MiB (anonymous %.1f MiB)\n",
                    r.what, elapsed, after, cpu, cpu * 100 / elapsed, 1000.0 / double(sysconf(_SC_CLK_TCK)),
                    static_cast<long long>(switches), perThread.isEmpty() ? "none" : qPrintable(perThread.join(u", ")),
                    double(resident.back()) / 1024, double(Bench::AnonymousKiB(r.pid)) / 1024);
    }
    std::printf("resident app / minimal: %.2f\n", Ratio(double(resident[0]), double(resident[1])));
    return 0;
}

// "% of one core" in a line of a benchmark's output, or -1.
double ShareOfCore(const QByteArray &output)
{
    const qsizetype at = output.indexOf(" % of one core");
    if (at < 0)
        return -1;
    const qsizetype from = output.lastIndexOf(' ', at - 1) + 1;
    const qsizetype open = output.lastIndexOf('(', at);
    return output.mid(std::max(from, open + 1), at - std::max(from, open + 1)).toDouble();
}

// The main screen during a class (bench_control cpu, the app in its process, with its own simulator) beside the
// two polling programs, each against a simulator of its own, all at once; runs times.
int RunClass(double seconds, int runs)
{
    const QString measure = QString::number(seconds);
    std::vector<double> app;
    std::vector<double> socket;
    std::vector<double> manager;
    for (int run = 0; run < runs; ++run) {
        Bench::SimulatorProcess socketSim;
        Bench::SimulatorProcess managerSim;
        if (!socketSim.Start({QStringLiteral("--studio"), QStringLiteral("127.0.15.11"), QStringLiteral("--no-control"),
                              QStringLiteral("--scenario"), QStringLiteral("class")}) ||
            !managerSim.Start({QStringLiteral("--studio"), QStringLiteral("127.0.15.12"),
                               QStringLiteral("--no-control"), QStringLiteral("--scenario"), QStringLiteral("class")}))
            return 1;
        QTemporaryDir homes[2];
        // The class screen waits 12 s for the countdown and the slide once connected; the programs the same.
        LaunchedApp socketProgram(homes[0], QStringLiteral(PELMORA_MINIMAL_SOCKET),
                                  {QStringLiteral("127.0.15.11"), QStringLiteral("--start"),
                                   QStringLiteral("--measure"), QStringLiteral("12"), measure});
        LaunchedApp managerProgram(homes[1], QStringLiteral(PELMORA_MINIMAL_MANAGER),
                                   {QStringLiteral("127.0.15.12"), QStringLiteral("--start"),
                                    QStringLiteral("--measure"), QStringLiteral("12"), measure});
        QProcess control;
        control.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        control.start(QStringLiteral(PELMORA_BENCH_CONTROL), {QStringLiteral("cpu"), measure});
        for (LaunchedApp *p : {&socketProgram, &managerProgram})
            if (p->StartToFirstFrame() < 0)
                return 1;
        const int wait = int((seconds + 60) * 1000);
        control.waitForFinished(wait);
        socketProgram.process.waitForFinished(wait);
        managerProgram.process.waitForFinished(wait);
        const QByteArray controlSaid = control.readAllStandardOutput();
        const QByteArray socketSaid = socketProgram.process.readAllStandardOutput();
        const QByteArray managerSaid = managerProgram.process.readAllStandardOutput();
        std::printf("run %d:\n  %s  %s  %s", run + 1, controlSaid.constData(), socketSaid.constData(),
                    managerSaid.constData());
        app.push_back(ShareOfCore(controlSaid));
        socket.push_back(ShareOfCore(socketSaid));
        manager.push_back(ShareOfCore(managerSaid));
        if (app.back() < 0 || socket.back() < 0 || manager.back() < 0) {
            std::fprintf(stderr, "a run gave no figure\n");
            return 1;
        }
        std::printf("  app / kept TCP %.2f, app / Qt's manager %.2f\n", Ratio(app.back(), socket.back()),
                    Ratio(app.back(), manager.back()));
        std::fflush(stdout);
    }
    std::printf("medians of %d runs, %% of one core: the class screen %.3f, kept TCP %.3f, Qt's manager %.3f; "
                "app / kept TCP %.2f (median of the runs' ratios %.2f), app / Qt's manager %.2f (%.2f)\n",
                runs, Median(app), Median(socket), Median(manager), Ratio(Median(app), Median(socket)),
                MedianOf(app, Ratio, socket), Ratio(Median(app), Median(manager)), MedianOf(app, Ratio, manager));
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
        return RunStart(value > 0 ? int(value) : 20, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (what == "idle")
        return RunIdle(value > 0 ? value : 60, second > 0 ? second : 12);
    if (what == "class")
        return RunClass(value > 0 ? value : 60, second > 0 ? int(second) : 5);
    if (what == "connect")
        return RunConnect(value > 0 ? int(value) : 10);
    std::fprintf(stderr, "usage: bench_app start [runs] [other build] | idle [seconds] [after] | class [seconds] "
                         "[runs] | connect [runs]\n");
    return 2;
}

// SPDX-License-Identifier: Apache-2.0
// The live class: one "GetCurrentState" answer applied to every panel (parse plus apply, with and without the views)
// against its bare parse; a tapped control to its request on the wire; and, run as "bench_control cpu [seconds]", the
// app's CPU time on the main screen during a class against the simulator in a process of its own ("cpu [seconds]
// [--without-second-screen]").
#include "../control/ControlFixture.h"
#include "ProcessUsage.h"
#include "SimulatorProcess.h"

#include "platform/QtHttpTransport.h"
#include "platform/QtScheduler.h"
#include "scene/Views.h"
#include "ui/UiHarness.h"
#include "web/JsonHelper.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <cstdio>

using namespace ControlTest;

namespace {

// Two answers of a running class a second apart: the countdown and the sub-interval move on; with controls, a riding
// cue and the volume change too.
std::pair<QString, QString> TwoAnswers(bool controls = false)
{
    Models::ScreenState s = ProfileState();
    auto &p = s.IntensityProfileState;
    p.StartButtonMode = QStringLiteral("Pause");
    p.BtnStart = QStringLiteral("Active");
    p.IsSubIntervalVisible = true;
    p.SubInterval = QStringLiteral("Step 1/2 75% to 85%, 01:59 left");
    p.NextIntervalZones = {2, 3, 4};
    p.NextScriptHeading = QStringLiteral("Breathe");
    p.NextScriptCountdown = QStringLiteral("00:40");
    s.Route = QStringLiteral("Power Intervals 45");
    s.Video = QStringLiteral("Alpine Lakes");
    s.Music = QStringLiteral("Sunrise Beats");
    const QString first = QString::fromUtf8(Answer(s));
    p.Countdown = QStringLiteral("03:59");
    p.SubInterval = QStringLiteral("Step 1/2 75% to 85%, 01:58 left");
    if (controls) {
        p.BtnStand = QStringLiteral("Active");
        p.Volume = 61;
    }
    return {first, QString::fromUtf8(Answer(s))};
}

void BareParse(benchmark::State &state)
{
    const auto [a, b] = TwoAnswers();
    const std::string text = a.toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(text));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}

void Read(benchmark::State &state)
{
    const auto [a, b] = TwoAnswers();
    for (auto _ : state)
        benchmark::DoNotOptimize(Web::Helpers::JsonHelper::FromJson<Models::ResponseGetScreenState>(a));
}

// Parse plus apply to the components of the main screen (no views), alternating the two answers.
void ApplyToPanels(benchmark::State &state)
{
    const auto [a, b] = TwoAnswers(state.range(0) == 1);
    Fixture f;
    bool flip = false;
    for (auto _ : state) {
        f.Panel().ApplyAnswer((flip = !flip) ? a : b);
        benchmark::DoNotOptimize(f.Panel().countdownText());
    }
}

// The same with the main screen's views loaded: their bindings follow every change.
void ApplyWithViews(benchmark::State &state)
{
    const auto [a, b] = TwoAnswers(state.range(0) == 1);
    UiHarness ui;
    if (!ui.Load()) {
        state.SkipWithError("the window did not load");
        return;
    }
    ui.Resize(1280, 800);
    ui.Scene().appManager()->SetToken(QStringLiteral("tok-1"));
    ui.Scene().navigation()->SetNextScreen(ui.Scene().mainScreen(), 0);
    ui.Advance(0.5);
    MainPanelUpdate &panel = *ui.Scene().control()->mainPanel;
    bool flip = false;
    for (auto _ : state) {
        panel.ApplyAnswer((flip = !flip) ? a : b);
        benchmark::DoNotOptimize(panel.countdownText());
    }
}

// A studio machine that only records when a request's head has arrived and answers "ok".
class WireEnd : public QObject {
  public:
    bool Listen(const QHostAddress &address)
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    buffer += socket->readAll();
                    while (buffer.contains("\r\n\r\n")) {
                        const qsizetype end = buffer.indexOf("\r\n\r\n") + 4;
                        if (buffer.startsWith("GET /ipclick"))
                            ++clicks;
                        buffer.remove(0, end);
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Type: text/plain\r\n\r\nok");
                    }
                });
        });
        return server.listen(address, 8973);
    }
    QTcpServer server;
    QByteArray buffer;
    int clicks = 0;
};

// From the tap on "next" to the request's head at the machine, through the view or by the component alone.
void TapToWire(benchmark::State &state)
{
    const bool throughView = state.range(0) == 1;
    WireEnd wire;
    if (!wire.Listen(QHostAddress(QStringLiteral("127.0.15.2")))) {
        state.SkipWithError("127.0.15.2:8973 is taken (run in a private network namespace)");
        return;
    }
    Platform::QtHttpTransport transport;
    SceneServices services;
    services.transport = &transport;
    UiHarness ui(services);
    if (!ui.Load()) {
        state.SkipWithError("the window did not load");
        return;
    }
    ui.Resize(1280, 800);
    ui.Scene().WebExecutor()->SetBaseIP(QStringLiteral("127.0.15.2"));
    ui.Scene().appManager()->SetToken(QStringLiteral("tok-1"));
    ui.Scene().navigation()->SetNextScreen(ui.Scene().mainScreen(), 0);
    ui.Advance(0.5);  // the polls this sends are answered "ok", which does not read as a state
    ButtonsControllerProfile &buttons = *ui.Scene().control()->profileButtons;
    buttons.SetButtonsByIntensityState(ProfileState().IntensityProfileState);
    buttons.SetActive(true);
    ui.Advance(0.05);
    for (auto _ : state) {
        const int before = wire.clicks;
        QElapsedTimer timer;
        timer.start();
        if (throughView ? !ui.Tap(QStringLiteral("next")) : (buttons.NextPressed(), false)) {
            state.SkipWithError("no next control to tap");
            return;
        }
        while (wire.clicks == before && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        // This machine's "ok" is no state, so no poll ends the tap's pending mark: end it, so that the next tap sends.
        buttons.Commands()->EndAll();
    }
    state.SetLabel(throughView ? "tap through the view" : "component press");
}

BENCHMARK(BareParse);
BENCHMARK(Read);
BENCHMARK(ApplyToPanels)->Arg(0)->Arg(1);
BENCHMARK(ApplyWithViews)->Arg(0)->Arg(1);
BENCHMARK(TapToWire)->Arg(0)->Arg(1)->UseManualTime()->Iterations(200);

// The transport of the app, counting the polls it sends.
class CountingTransport : public Platform::QtHttpTransport {
  public:
    void Get(const QUrl &url, double timeoutSeconds, Completion done) override
    {
        ++requests;
        QtHttpTransport::Get(url, timeoutSeconds, std::move(done));
    }
    int requests = 0;
};

// The app as it runs (its scheduler, transport, scene and window) on the main screen of a running class.
int RunCpu(double seconds, bool withSecondScreen)
{
    const QString address = QStringLiteral("127.0.15.1");
    Bench::SimulatorProcess sim;
    if (!sim.Start({QStringLiteral("--studio"), address, QStringLiteral("--no-control"), QStringLiteral("--scenario"),
                    QStringLiteral("class")}))
        return 1;
    Platform::QtScheduler scheduler;
    Platform::CurrentSchedulerScope scope(&scheduler);
    CountingTransport transport;
    Platform::MemoryPreferenceStore preferences;
    Platform::MemorySecureStore secureStore;
    // The device as the app asks it: the clock, and the battery from the power supplies.
    Platform::SystemDeviceFacts device;
    SceneServices services;
    services.transport = &transport;
    services.preferences = &preferences;
    services.secureStore = &secureStore;
    services.device = &device;
    Views::LoadBundledFonts();
    Scene scene(services);
    Scene::SetCurrent(&scene);
    scene.Start();
    QQmlApplicationEngine engine;
    QQuickWindow *window = Views::LoadMainWindow(engine);
    if (!window) {
        std::fprintf(stderr, "the window did not load\n");
        return 1;
    }
    window->resize(1280, 800);
    scheduler.AttachWindow(window);
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&] { ++frames; });

    bool connected = false;
    for (int attempt = 0; attempt < 50 && !connected; ++attempt) {
        bool done = false;
        scene.WebExecutor()->Connect(address, nullptr, [&](const QString &answer, bool ok) {
            if (ok) {
                scene.appManager()->SetToken(QString(answer).remove(u'"'));
                connected = true;
            }
            done = true;
        });
        (void)QTest::qWaitFor([&] { return done; }, 12000);
        if (!connected)
            QTest::qWait(100);
    }
    if (!connected) {
        std::fprintf(stderr, "no connection to the simulator at %s\n", qPrintable(address));
        return 1;
    }
    // For comparison: the poll without feeding the second screen's views (closed, they still lay out their texts).
    if (!withSecondScreen)
        scene.control()->mainPanel->secondScreen = {};
    scene.navigation()->SetNextScreen(scene.mainScreen(), 0);
    MainPanelUpdate &panel = *scene.control()->mainPanel;
    (void)QTest::qWaitFor([&] { return panel.mode() == MainPanelUpdate::IntensityProfile; }, 5000);
    scene.control()->profileButtons->StartPressed();
    QTest::qWait(12000);  // the countdown before the class, and the slide of the main screen

    const double cpuBefore = Bench::CpuSeconds();
    const auto switchesBefore = Bench::Switches();
    const int framesBefore = frames;
    const int requestsBefore = transport.requests;
    QElapsedTimer wall;
    wall.start();
    // The app's own event loop, as app.exec() runs it (QTest::qWait would wake every 10 ms).
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = Bench::CpuSeconds() - cpuBefore;
    QStringList perThread;
    const qint64 switches = Bench::SwitchesBetween(switchesBefore, Bench::Switches(), &perThread);
    const double elapsed = double(wall.elapsed()) / 1000;
    std::printf("main screen%s, running class, %.0f s: CPU %.3f s (%.3f s per minute, %.3f %% of one core), %d frames, "
                "interval \"%s\"\n",
                withSecondScreen ? "" : " without the second screen's hooks", elapsed, cpu, cpu * 60 / elapsed,
                cpu * 100 / elapsed, frames - framesBefore, qPrintable(panel.thisIntervalText()));
    const int requests = transport.requests - requestsBefore;
    std::printf("wake-ups: %lld context switches (%.1f a second: %s); %d requests (%.1f a second), %.1f frames a "
                "second; %.1f switches per request and frame\n",
                static_cast<long long>(switches), double(switches) / elapsed, qPrintable(perThread.join(u", ")),
                requests, double(requests) / elapsed, double(frames - framesBefore) / elapsed,
                double(switches) / double(std::max(1, requests + frames - framesBefore)));
    scheduler.AttachWindow(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    Bench::UseOffscreenDefaults();
    QGuiApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "cpu") == 0)
        return RunCpu(argc > 2 ? std::atof(argv[2]) : 60.0,
                      !(argc > 3 && qstrcmp(argv[3], "--without-second-screen") == 0));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

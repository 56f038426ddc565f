// SPDX-License-Identifier: Apache-2.0
// The studio display mirror. Apply: one "GetCurrentExternalState" answer of a running class with 12, 60 and 200
// riders applied to the mirror (read, gauges, timers, charts), beside reading it into its record and its bare JSON
// parse. MirrorCpu: the app's CPU with the mirror open on a running class of 60 riders (PELMORA_BENCH_RIDERS, 1 to
// 200; a simulator in its own process), painted when something changes (0) and, in the same run, forced to paint every
// frame of a 60 Hz display afresh (1) or reusing what did not change (2). MirrorClosed: after those, the mirror closed
// again, the resident memory beside that of the class screen before the mirror first opened, then opened and closed
// once more, beside the first close.
#include "ProcessUsage.h"
#include "QuickBenchMain.h"
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "mirror/MirrorSetup.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/DeviceFacts.h"
#include "platform/PreferenceStore.h"
#include "platform/QtHttpTransport.h"
#include "platform/QtScheduler.h"
#include "platform/SecureStore.h"
#include "platform/VirtualScheduler.h"
#include "scene/MirrorItems.h"
#include "scene/QmlPlugins.h"
#include "scene/Scene.h"
#include "scene/SceneMirror.h"
#include "scene/Views.h"
#include "sim/SimClock.h"
#include "sim/StudioMachine.h"
#include "support/FakeHttpTransport.h"
#include "web/WebExecutor.h"
#include "web/models/Records.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Tobrin::Pelmora::RC;
using UIScreens::Panels::ShowSecondScreenPanel;

namespace {

// Two answers of a running class a poll apart, so that applying them in turn changes every gauge.
struct Answers {
    QByteArray first;
    QByteArray second;
};

// Runs a simulated studio inside this process and takes two answers from it, so the benchmarks
// read what the simulator produces without a socket or a real wait: time passes only through
// clock.Advance.
Answers ExternalAnswers(int riders)
{
    Sim::SimClock clock(true);
    Sim::MachineOptions options;
    options.riders = riders;
    Sim::StudioMachine machine(options, clock);
    const QString token = machine.IssueToken();
    // Hands a request straight to the machine and returns the body. The token goes with each one,
    // after the parameters of its own.
    const auto send = [&](const QString &name, const QList<std::pair<QString, QString>> &params) {
        Sim::HttpRequest r;
        r.method = "GET";
        r.path = u'/' + name;
        for (const auto &[k, v] : params)
            r.query.addQueryItem(k, v);
        r.query.addQueryItem(QStringLiteral("token"), token);
        return machine.Handle(r, name).body;
    };
    // The class has to be started before the clock moves; the 610 seconds that follow then count
    // from the start, and both answers come from the class under way.
    send(QStringLiteral("ipclick"), {{QStringLiteral("button"), QStringLiteral("start")}});
    clock.Advance(10 + 600);
    const QList<std::pair<QString, QString>> id{{QStringLiteral("id"), QStringLiteral("1")}};
    Answers a;
    a.first = send(QStringLiteral("GetCurrentExternalState"), id);
    // Far enough on for the readings to differ. With two equal answers Apply would measure updates
    // that change nothing.
    clock.Advance(1.25);
    a.second = send(QStringLiteral("GetCurrentExternalState"), id);
    return a;
}

// The lower bound for Read and Apply: the JSON parse alone, on the same two texts in turn.
void BareParse(benchmark::State &state)
{
    const Answers a = ExternalAnswers(int(state.range(0)));
    bool flip = false;
    for (auto _ : state) {
        const QByteArray &text = (flip = !flip) ? a.first : a.second;
        // The view points into the byte array, so the text is not copied within the timed part.
        benchmark::DoNotOptimize(boost::json::parse(boost::json::string_view(text.constData(), text.size())));
    }
    // The size of the first answer only; the second may differ by a few bytes.
    state.counters["bytes"] = double(a.first.size());
}

// Adds to the bare parse the filling of the record, still without a mirror. The difference between
// this and Apply is roughly the cost of the gauges, timers and charts.
void Read(benchmark::State &state)
{
    const Answers a = ExternalAnswers(int(state.range(0)));
    bool flip = false;
    for (auto _ : state) {
        const QByteArray &text = (flip = !flip) ? a.first : a.second;
        benchmark::DoNotOptimize(Web::Models::ParseEnvelope<Web::Models::SecondScreenResponse>(QByteArrayView(text)));
    }
}

// The mirror of the app over a transport the benchmark answers: each iteration is one poll answer arriving.
void Apply(benchmark::State &state)
{
    const int riders = int(state.range(0));
    const Answers a = ExternalAnswers(riders);
    // The scheduler and its scope are declared before the tree, so they are destroyed after it and
    // the nodes still have a current scheduler while they go.
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope(&scheduler);
    Platform::FakeHttpTransport http;
    auto root = std::make_unique<Platform::SceneNode>();
    auto *app = new AppManager(root.get());
    // Fixed values take the place of the device's drag threshold and screen density, as there is
    // no window here.
    app->ReadDragThreshold = [] { return 10; };
    app->WriteDragThreshold = [](int) {};
    app->ReadScreenDpi = [] { return 160.0; };
    auto *web = new Web::WebExecutor(http, QStringLiteral("http://proxy.test/"),
                                     QStringLiteral("https://cloud.test/api/apps/"), app);
    // Address and token are set before the panel becomes active, because activation is what sets
    // off its requests.
    web->SetBaseIP(QStringLiteral("127.0.0.2"));
    app->SetToken(QStringLiteral("tok"));
    const MirrorParts parts = BuildSecondScreenPanel(root.get());
    ShowSecondScreenPanel &panel = *parts.panel;
    panel.web = web;
    panel.appManager = app;
    // No view lays out the charts and gauges here, so their sizes are given by hand.
    panel.chart->SetWidth(1200);
    panel.zoomedChart->SetWidth(1200);
    panel.gauges->SetSize(QSizeF(1264, 460));
    Platform::SceneNode::StartScene(root.get());
    panel.SetActive(true);
    // Answers what the activation asked for, so the mirror builds its gauges before the timed part
    // starts.
    for (qsizetype i = 0; i < http.Count(); ++i)
        http.Answer(i, 200, a.first);
    // Guards the result: without one gauge per rider the loop would time a mirror that has less to
    // update than its label says.
    if (panel.gauges->count() != riders) {
        state.SkipWithError("the mirror did not build its gauges");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        // Moving the clock by one poll period makes the panel send its next request, and that is
        // not timed. The log is cleared first so that it does not grow over the iterations and its
        // last entry is a request of this period.
        state.PauseTiming();
        http.Clear();
        scheduler.Advance(ShowSecondScreenPanel::PollSeconds);
        state.ResumeTiming();
        // Starts with the second answer because the setup has already applied the first; so each
        // iteration brings values that differ from those shown.
        http.Answer(http.Count() - 1, 200, (flip = !flip) ? a.second : a.first);
    }
    state.counters["gauges"] = double(panel.gauges->count());
}

// ---- The app's CPU with the mirror open

// Runs the event loop (sleeping while there is nothing to do) until cond holds or the time is up.
bool WaitUntil(const std::function<bool()> &cond, int timeoutMs)
{
    // Looks at the condition every 20 ms, so cond is called many times and must not change
    // anything. The time limit is checked on the same tick, and the wait may therefore run
    // slightly over it.
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (cond() || t.elapsed() > timeoutMs)
            loop.quit();
    });
    check.start(20);
    // Skips the loop when the condition already holds. The final call decides the result, so a
    // condition met on the last tick still counts.
    if (!cond())
        loop.exec();
    return cond();
}

// Runs the event loop for that long, waking only for the app's own work.
void RunFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// PELMORA_BENCH_RIDERS, 60 when not set.
int RidersAsked()
{
    const int riders = qEnvironmentVariableIntValue("PELMORA_BENCH_RIDERS");
    return riders > 0 ? std::min(riders, 200) : 60;
}

// The app as its main() builds it, on a studio simulated by pelmora-studio-sim, with the mirror open on a running
// class. Built once and kept for every run of the benchmark.
class RunningApp {
  public:
    // An address for each number of riders, so that runs with different numbers can go at the same time.
    RunningApp() : Riders(RidersAsked()), Address(QStringLiteral("127.0.14.%1").arg(Riders % 250 + 1))
    {
        _sim.setProgram(QStringLiteral(PELMORA_SIM_EXE));
        _sim.setArguments({QStringLiteral("--studio"), Address, QStringLiteral("--riders"), QString::number(Riders),
                           QStringLiteral("--no-control")});
        _sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _sim.start();
        if (!_sim.waitForStarted(5000)) {
            _error = QStringLiteral("the simulator did not start");
            return;
        }
        SceneServices services;
        services.transport = &_transport;
        services.preferences = &_preferences;
        services.secureStore = &_secureStore;
        services.device = &_device;
        services.quit = [] {};
        Views::UseAppStyle();
        Views::LoadBundledFonts();
        _scene = std::make_unique<Scene>(services);
        Scene::SetCurrent(_scene.get());
        _scene->Start();
        Views::PrepareEngine(_engine);
        _engine.load(Views::MainViewUrl());
        _window = _engine.rootObjects().isEmpty() ? nullptr
                                                  : qobject_cast<QQuickWindow *>(_engine.rootObjects().constFirst());
        if (!_window || !Views::WaitForViews(_window)) {
            _error = QStringLiteral("the window did not load");
            return;
        }
        _window->resize(1280, 800);
        _scheduler.AttachWindow(_window);
        QObject::connect(_window, &QQuickWindow::frameSwapped, [this] { ++_frames; });
        if (!Connect()) {
            _error = QStringLiteral("no connection to the simulated studio");
            return;
        }
        if (!Click(QStringLiteral("start"))) {
            _error = QStringLiteral("the class did not start");
            return;
        }
        // The class screen as it runs before anything was opened over it.
        RunFor(3);
        ResidentBeforeMirror = Bench::ResidentKiB();
        AnonymousBeforeMirror = Bench::AnonymousKiB();
        if (!OpenMirror())
            _error = QStringLiteral("the mirror did not show the running class");
    }
    ~RunningApp()
    {
        _engine.clearComponentCache();
        _sim.terminate();
        _sim.waitForFinished(3000);
    }

    QString Error() const { return _error; }
    // Opens the mirror and waits until it shows the running class; false when it did not.
    bool OpenMirror()
    {
        MirrorScene &mirror = *_scene->mirror();
        if (!mirror.panel->activeSelf())
            _scene->mainScreen()->TogglePopup(mirror.panel);
        return WaitUntil(
            [&] {
                return mirror.panel->activeSelf() && !mirror.panel->IsInTransition() &&
                       mirror.gauges->count() == Riders && !mirror.panel->countdownVisible() &&
                       mirror.chart->progress() > 0;
            },
            30000);
    }
    // Closes the mirror and waits until it has slid out and its view is gone; false when it did not.
    bool CloseMirror()
    {
        MirrorScene &mirror = *_scene->mirror();
        if (mirror.panel->activeSelf())
            _scene->mainScreen()->TogglePopup(mirror.panel);
        return WaitUntil(
            [&] {
                return !mirror.panel->activeInHierarchy() &&
                       !_window->contentItem()->findChild<QQuickItem *>(QStringLiteral("mirrorPopup"));
            },
            10000);
    }
    qint64 ResidentBeforeMirror = 0;
    qint64 AnonymousBeforeMirror = 0;
    quint64 Frames() const { return _frames; }
    // Every painted dial and chart of the window, painted afresh on every frame (on) or on change.
    int RedrawEveryFrame(bool on, bool keepCaches) { return RedrawEveryFrame(_window->contentItem(), on, keepCaches); }
    int Gauges() const { return _scene->mirror()->gauges->count(); }

  private:
    static int RedrawEveryFrame(QQuickItem *item, bool on, bool keepCaches)
    {
        int count = 0;
        if (auto *painted = qobject_cast<PaintedNodeItem *>(item)) {
            painted->SetKeepCaches(keepCaches);
            painted->SetRedrawEveryFrame(on);
            ++count;
        }
        for (QQuickItem *child : item->childItems())
            count += RedrawEveryFrame(child, on, keepCaches);
        return count;
    }
    bool Connect()
    {
        bool done = false;
        bool ok = false;
        for (int attempt = 0; attempt < 50 && !ok; ++attempt) {
            done = false;
            _scene->WebExecutor()->Connect(Address, nullptr, [&](const QString &answer, bool success) {
                if (success) {
                    QString token = answer;
                    _scene->appManager()->SetToken(token.remove(u'"'));
                    ok = true;
                }
                done = true;
            });
            WaitUntil([&] { return done; }, 15000);
            if (!ok)
                RunFor(0.1);
        }
        if (!ok)
            return false;
        _scene->appManager()->SetLastSavedLocation(QStringLiteral("Pelmora Studio Harbour"));
        _scene->navigation()->SetNextScreen(_scene->mainScreen(), 0);
        return WaitUntil([&] { return _scene->navigation()->CurrentScreen() == _scene->mainScreen(); }, 10000);
    }
    bool Click(const QString &button)
    {
        bool done = false;
        bool ok = false;
        _scene->WebExecutor()->IpClick(button, _scene->appManager()->Token(), nullptr, [&](const QString &, bool s) {
            ok = s;
            done = true;
        });
        return WaitUntil([&] { return done; }, 15000) && ok;
    }

    const int Riders;
    const QString Address;
    QProcess _sim;
    Platform::QtScheduler _scheduler;
    // Must follow _scheduler, whose address it takes, and precede _scene, so that the scheduler is
    // current for as long as the scene lives.
    Platform::CurrentSchedulerScope _scope{&_scheduler};
    Platform::QtHttpTransport _transport;
    Platform::MemoryPreferenceStore _preferences;
    Platform::MemorySecureStore _secureStore;
    Platform::FakeDeviceFacts _device;
    std::unique_ptr<Scene> _scene;
    // Declared after _scene and so destroyed before it: the window and its items go while the
    // objects they show still exist. _window is the engine's object and is not deleted here.
    QQmlApplicationEngine _engine;
    QQuickWindow *_window = nullptr;
    quint64 _frames = 0;
    QString _error;
};

// Made on first use, gone before the application object.
std::unique_ptr<RunningApp> runningApp;

RunningApp *App()
{
    // A failed start is kept as well, so the later modes report the same error at once and do not
    // go through the long waits again.
    if (!runningApp)
        runningApp = std::make_unique<RunningApp>();
    return runningApp.get();
}

// Seconds of wall time per run: PELMORA_BENCH_SECONDS, 60 by default.
double RunSeconds()
{
    bool ok = false;
    const double s = qEnvironmentVariable("PELMORA_BENCH_SECONDS").toDouble(&ok);
    // Unset, unreadable, zero and negative values all give 60; "2.5" gives two and a half seconds.
    return ok && s > 0 ? s : 60.0;
}

// Measures one paint mode on the shared app. The setup time is outside the loop, and the single
// iteration lasts RunSeconds().
void MirrorCpu(benchmark::State &state)
{
    RunningApp *app = App();
    if (!app->Error().isEmpty()) {
        state.SkipWithError(qPrintable(app->Error()));
        return;
    }
    const int mode = int(state.range(0));
    // Mode 0 gives (false, false), mode 1 (true, false) and mode 2 (true, true).
    const int painted = app->RedrawEveryFrame(mode != 0, mode == 2);
    // Lets the effect of the switch pass before the first readings are taken.
    RunFor(1);
    const double seconds = RunSeconds();
    for (auto _ : state) {
        const double cpu0 = Bench::CpuSeconds();
        const auto switches0 = Bench::Switches();
        const quint64 frames0 = app->Frames();
        const quint64 paints0 = PaintedNodeItem::PaintCount();
        QElapsedTimer wall;
        wall.start();
        // RunFor and not WaitUntil, whose 20 ms timer would add its own wake-ups to the CPU time
        // and the switches.
        RunFor(seconds);
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        const double cpu = Bench::CpuSeconds() - cpu0;
        const qint64 switches = Bench::SwitchesBetween(switches0, Bench::Switches());
        // The benchmark is registered with manual time, so this is the duration it reports; the
        // figures of interest are the counters.
        state.SetIterationTime(elapsed);
        // With 1.5 s of CPU over 60 s of wall time this is 2.5 percent, and the next counter 1.5 s
        // per minute. Dividing by the measured time keeps runs of different length comparable.
        state.counters["cpu_pct_of_core"] = 100.0 * cpu / elapsed;
        state.counters["cpu_s_per_min"] = 60.0 * cpu / elapsed;
        state.counters["frames_per_s"] = double(app->Frames() - frames0) / elapsed;
        state.counters["paints_per_s"] = double(PaintedNodeItem::PaintCount() - paints0) / elapsed;
        state.counters["switches_per_s"] = double(switches) / elapsed;
        state.counters["resident_MB"] = double(Bench::ResidentKiB()) / 1024;
    }
    state.counters["gauges"] = double(app->Gauges());
    state.counters["painted_items"] = double(painted);
    // The app outlives this run, so it goes back to painting on change and the next mode does not
    // inherit this one.
    app->RedrawEveryFrame(false, false);
}

// After MirrorCpu: the mirror closed on the running class, the class screen as it was before the mirror opened.
void MirrorClosed(benchmark::State &state)
{
    RunningApp *app = App();
    if (!app->Error().isEmpty()) {
        state.SkipWithError(qPrintable(app->Error()));
        return;
    }
    const double settle = std::min(RunSeconds(), 10.0);
    double after = 0;
    double anonymousAfter = 0;
    double again = 0;
    for (auto _ : state) {
        if (!app->CloseMirror()) {
            state.SkipWithError("the mirror did not close");
            return;
        }
        RunFor(settle);
        after = double(Bench::ResidentKiB());
        anonymousAfter = double(Bench::AnonymousKiB());
        // Once more: what a second opening keeps beyond the first.
        if (!app->OpenMirror()) {
            state.SkipWithError("the mirror did not open again");
            return;
        }
        RunFor(settle);
        if (!app->CloseMirror()) {
            state.SkipWithError("the mirror did not close again");
            return;
        }
        RunFor(settle);
        again = double(Bench::ResidentKiB());
        state.SetIterationTime(1);
    }
    state.counters["resident_before_open_MB"] = double(app->ResidentBeforeMirror) / 1024;
    state.counters["resident_after_close_MB"] = after / 1024;
    state.counters["resident_growth_MB"] = (after - double(app->ResidentBeforeMirror)) / 1024;
    state.counters["anonymous_before_open_MB"] = double(app->AnonymousBeforeMirror) / 1024;
    state.counters["anonymous_after_close_MB"] = anonymousAfter / 1024;
    state.counters["resident_after_second_close_MB"] = again / 1024;
    state.counters["resident_growth_second_MB"] = (again - after) / 1024;
}

}  // namespace

BENCHMARK(BareParse)->Arg(12)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(Read)->Arg(12)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(Apply)->Arg(12)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);
// 0: painted on change; 1: every frame, afresh; 2: every frame, reusing what did not change (the dials' rings).
BENCHMARK(MirrorCpu)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(MirrorClosed)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    return RunQuickBenchmarks(argc, argv, QStringLiteral("pelmora.*.debug=false\npelmora.*.info=false"),
                              [] { runningApp.reset(); });
}

// SPDX-License-Identifier: Apache-2.0
// A whole class at accelerated time with the mirror open: the app's views offscreen over the scene, the simulator on
// a thread of its own with a manual clock. Each step moves both clocks on by the same simulated time, then waits for
// every request the step sent to be answered and renders a frame, so the app applies every poll a real class gives
// and draws what it changed.
// Prints the resident and heap memory after a warm-up and at the last minute the mirror was open (the question
// whether to end the class takes its place near the end); under LeakSanitizer the exit reports leaks. Fails when the
// mirror closed for another reason or the connection was lost while the class ran.
//   bench_soak [MINUTES [STEP_SECONDS [RIDERS]]]   (defaults: 60 minutes, 0.25 s steps, 60 riders; scripts/soak.sh)
#include "ProcessUsage.h"
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "control/AutoEndSessionPopup.h"
#include "control/MainPanelUpdate.h"
#include "login/ConnectionLostPanel.h"
#include "login/LoginSetup.h"
#include "mirror/GaugesController.h"
#include "mirror/ShowSecondScreenPanel.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/QtHttpTransport.h"
#include "scene/SceneControl.h"
#include "scene/SceneMirror.h"
#include "sim/ClassModel.h"
#include "sim/Plans.h"
#include "sim/ProfileRun.h"
#include "sim/SimulatorThread.h"
#include "sim/StudioMachine.h"
#include "ui/UiHarness.h"
#include "web/WebExecutor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTest>

#include <malloc.h>

#include <cstdio>
#include <functional>

namespace {

using namespace Tobrin::Pelmora::RC;

// The real transport, counting the exchanges still open.
class CountingTransport : public Platform::HttpTransport {
  public:
    // Raised when a request of any kind is sent and lowered when its completion runs. The main
    // loop takes zero to mean that the step has been answered.
    int open = 0;
    // Counts Get and Post only; a failed image does not show up here.
    qint64 failures = 0;
    qint64 exchanges = 0;

    void Get(const QUrl &url, double timeoutSeconds, Completion done) override
    {
        _real.Get(url, timeoutSeconds, Count(std::move(done)));
    }
    void Post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, double timeoutSeconds,
              Completion done) override
    {
        _real.Post(url, body, contentType, timeoutSeconds, Count(std::move(done)));
    }
    // Images have a result type of their own, so they cannot go through Count. They hold a step
    // open like the others but are left out of exchanges and failures.
    void GetImage(const QUrl &url, double timeoutSeconds, ImageCompletion done) override
    {
        ++open;
        _real.GetImage(url, timeoutSeconds, [this, done = std::move(done)](const Platform::HttpImageResult &r) {
            --open;
            done(r);
        });
    }

  private:
    // The wrapper lowers open before it calls done, so a follow-up request sent from done raises
    // it again and is waited for too. It captures this, so the transport must outlive every
    // pending completion.
    Completion Count(Completion done)
    {
        ++open;
        ++exchanges;
        return [this, done = std::move(done)](const Platform::HttpResult &r) {
            --open;
            // A status of 400 or more is a failure even though an answer arrived; a redirect
            // status is not.
            if (r.networkFailure || r.httpStatus >= 400)
                ++failures;
            done(r);
        };
    }
    Platform::QtHttpTransport _real;
};

// The simulator runs in this same process, so its allocations are part of this figure and of the
// resident size.
qint64 HeapKiB()
{
    return qint64(mallinfo2().uordblks) / 1024;
}

}  // namespace

// Sets up simulator, views and mirror, runs the steps, then prints the figures. It returns 2 for
// bad arguments and 1 when the setup or a final check fails. Memory growth is only printed and
// never decides the status.
int main(int argc, char **argv)
{
    // The platform is chosen when QGuiApplication is constructed, so these must be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const double minutes = argc > 1 ? QByteArray(argv[1]).toDouble() : 60.0;
    const double step = argc > 2 ? QByteArray(argv[2]).toDouble() : 0.25;
    const int riders = argc > 3 ? QByteArray(argv[3]).toInt() : 60;
    // Text that is not a number converts to 0, so a mistyped MINUTES or STEP_SECONDS ends here
    // too. A class of 0 riders is accepted.
    if (minutes <= 0 || step <= 0 || riders < 0 || riders > 200) {
        std::fprintf(stderr, "usage: bench_soak [MINUTES [STEP_SECONDS [RIDERS]]]\n");
        return 2;
    }

    Sim::SimConfig config;
    config.studios = {QHostAddress(QStringLiteral("127.0.44.1"))};
    config.control = false;
    config.manualClock = true;
    config.riders = riders;
    config.scenario = QStringLiteral("class");
    Sim::SimulatorThread sim;
    QString error;
    const auto endpoints = sim.Start(config, &error);
    if (!endpoints) {
        std::fprintf(stderr, "the simulator did not start: %s\n", qPrintable(error));
        return 1;
    }
    // Declared outside the block below, so it is destroyed after the harness that holds its
    // address.
    CountingTransport transport;
    int status = 0;
    {
        SceneServices services;
        services.transport = &transport;
        services.cloudBaseUrl = endpoints->cloud.toString();
        services.proxyBaseUrl = endpoints->proxy.toString();
        UiHarness ui(services);
        // The limit is real time, not simulated time. Advance(0) lets the views catch up before
        // each test of the condition without moving the app's clock.
        const auto waitFor = [&](const std::function<bool()> &cond, int ms = 20000) {
            return QTest::qWaitFor(
                [&] {
                    ui.Advance(0);
                    return cond();
                },
                ms);
        };
        if (!ui.Load()) {
            std::fprintf(stderr, "the views did not load\n");
            return 1;
        }
        ui.Resize(1280, 800);
        Scene &scene = ui.Scene();
        bool connected = false;
        scene.WebExecutor()->Connect(endpoints->studios.first().toString(), nullptr,
                                     [&](const QString &answer, bool ok) {
                                         // The token comes as a quoted JSON string, so the quotes
                                         // are removed before it is stored. connected is set on
                                         // failure as well, which ends the wait at once; HasToken
                                         // then tells the two cases apart.
                                         if (ok)
                                             scene.appManager()->SetToken(QString(answer).remove(u'"'));
                                         connected = true;
                                     });
        if (!waitFor([&] { return connected; }) || !scene.appManager()->HasToken()) {
            std::fprintf(stderr, "no token from the simulator\n");
            return 1;
        }
        scene.appManager()->SetLastSavedLocation(config.locationName);
        scene.navigation()->SetNextScreen(scene.mainScreen(), 0);
        ui.Advance(1);
        // The tap is tried only when the wait succeeded, because || stops at the first failure.
        if (!waitFor([&] { return scene.control()->mainPanel->mode() == MainPanelUpdate::IntensityProfile; }) ||
            !ui.Tap(QStringLiteral("openMirror"))) {
            std::fprintf(stderr, "the main screen did not show the class\n");
            return 1;
        }
        auto *mirror = scene.mirror()->panel;
        ui.Advance(1);
        if (!waitFor([&] { return mirror->activeSelf() && !mirror->waiting(); })) {
            std::fprintf(stderr, "the mirror did not open\n");
            return 1;
        }
        // The hour-long profile of the simulator's library.
        bool loaded = false;
        // The lambda writes to a local that is read right after, so this relies on Call returning
        // only when the lambda has run on the simulator's thread.
        sim.Call([&](Sim::StudioSimulator &s) {
            if (const Sim::ProfilePlan *plan = Sim::FindProfile(QStringLiteral("Endurance Base 60"))) {
                s.Machine().Class().LoadProfile(*plan, plan->name);
                s.Machine().Class().Sync(s.Now());
                loaded = true;
            }
        });
        if (!loaded) {
            std::fprintf(stderr, "the simulator has no hour-long profile\n");
            return 1;
        }
        bool started = false;
        // The class is started by the app's own click request, not by a call into the simulator.
        scene.WebExecutor()->IpClick(QStringLiteral("start"), scene.appManager()->Token(), nullptr,
                                     [&](const QString &, bool ok) { started = ok; });
        waitFor([&] { return started; });
        // Used only in the report; stays 0 when the class has no profile.
        int planSeconds = 0;
        sim.Call([&](Sim::StudioSimulator &s) {
            if (auto *run = s.Machine().Class().Profile())
                planSeconds = run->Plan().TotalDuration();
        });

        const qint64 steps = qint64(minutes * 60.0 / step);
        // The warm-up is a tenth of the run but at most 300 simulated seconds. The defaults give
        // 14400 steps, and the smaller of 1440 and 1200 is 1200.
        const qint64 warmup = std::min<qint64>(steps / 10, qint64(300.0 / step));
        // Steps in a simulated minute, 240 by default. A step longer than a minute would give 0,
        // and the remainder below would divide by it, hence the minimum of 1.
        const qint64 minute = std::max<qint64>(1, qint64(60.0 / step));
        qint64 rssWarm = 0;
        qint64 heapWarm = 0;
        qint64 rssOpen = 0;  // the last sample, once a simulated minute, while the mirror is open
        qint64 heapOpen = 0;
        double openMinutes = 0;
        double closedAt = -1;  // the simulated minute the mirror closed
        bool closedDuringClass = false;
        bool askedToEnd = false;
        qint64 stalls = 0;
        QElapsedTimer wall;
        wall.start();
        for (qint64 i = 0; i < steps; ++i) {
            // The simulator moves first, so the polls that the app's scheduler then sends find the
            // class at the new time.
            sim.Call([step](Sim::StudioSimulator &s) { s.Advance(step); });
            ui.Scheduler().Advance(step);
            QElapsedTimer answered;
            answered.start();
            // Answers arrive as events on this thread, so open can fall only while events are
            // processed. After 5 real seconds the step counts as a stall and the run goes on, but
            // it will end with status 1.
            while (transport.open > 0 && answered.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            if (transport.open > 0)
                ++stalls;
            // The scheduler has already moved by the step; passing it again here would move the
            // app's clock twice.
            ui.Advance(0);
            // Only the first closing is recorded. Step i is complete by now, hence i + 1: with
            // 0.25 s steps, i = 13199 gives minute 55.0.
            if (closedAt < 0 && !mirror->activeSelf()) {
                closedAt = double(i + 1) * step / 60.0;
                // Near its end the class asks whether to end by itself; that question takes the mirror's place.
                askedToEnd = scene.control()->autoEndPopup->activeSelf();
                // The phase has to be read now, since the class may finish in a later step. A
                // closing for the question does not count as one during the class.
                sim.Call([&](Sim::StudioSimulator &s) {
                    auto *run = s.Machine().Class().Profile();
                    closedDuringClass = !askedToEnd && run && run->GetPhase() != Sim::Phase::Finished;
                });
            }
            // Samples stop once the mirror has closed, so the last one always describes an open
            // mirror. By default they fall on steps 1200, 1440 and so on up to 14160, which is 54
            // minutes after the first.
            if (closedAt < 0 && i >= warmup && (i == warmup || (i - warmup) % minute == 0)) {
                // Gives freed heap pages back to the system first; otherwise the resident size
                // would include memory that the allocator merely keeps.
                malloc_trim(0);
                rssOpen = Bench::ResidentKiB();
                heapOpen = HeapKiB();
                openMinutes = double(i - warmup) * step / 60.0;
                if (i == warmup) {
                    rssWarm = rssOpen;
                    heapWarm = heapOpen;
                }
            }
        }
        std::printf("simulated %.0f min (the class plan %d min) in %lld steps of %.2f s, %d riders: %.1f s of wall "
                    "time, %lld exchanges, %lld failed, %lld steps not answered within 5 s\n",
                    minutes, planSeconds / 60, static_cast<long long>(steps), step, riders, wall.elapsed() / 1000.0,
                    static_cast<long long>(transport.exchanges), static_cast<long long>(transport.failures),
                    static_cast<long long>(stalls));
        if (closedAt >= 0)
            std::printf("the mirror closed at minute %.1f, %s\n", closedAt,
                        askedToEnd          ? "for the question whether to end the class"
                        : closedDuringClass ? "while the class ran"
                                            : "after the class had ended");
        else
            std::printf("the mirror stayed open\n");
        // The peak covers the whole process since its start, setup included, so it can exceed both
        // samples. The samples stay 0 if the mirror closed before the warm-up ended.
        std::printf("resident: %lld KiB after the warm-up, %lld KiB %.0f min later with the mirror open, growth %lld "
                    "KiB (peak %lld KiB)\n",
                    static_cast<long long>(rssWarm), static_cast<long long>(rssOpen), openMinutes,
                    static_cast<long long>(rssOpen - rssWarm),
                    static_cast<long long>(Bench::StatusValue(QStringLiteral("/proc/self/status"), "VmHWM:")));
        std::printf("heap in use: %lld KiB after the warm-up, %lld KiB %.0f min later, growth %lld KiB\n",
                    static_cast<long long>(heapWarm), static_cast<long long>(heapOpen), openMinutes,
                    static_cast<long long>(heapOpen - heapWarm));
        // Puts the figures ahead of the messages on stderr when both go to the same place.
        std::fflush(stdout);
        if (!ui.Warnings().isEmpty()) {
            std::fprintf(stderr, "QML warnings:\n%s\n", qPrintable(ui.Warnings().join(u'\n')));
            status = 1;
        }
        if (scene.login()->connectionLostPanel->activeSelf()) {
            std::fprintf(stderr, "the connection was lost\n");
            status = 1;
        }
        // Failed exchanges are printed but do not fail the run by themselves.
        if (closedDuringClass || stalls > 0)
            status = 1;
    }
    // The views are gone by now, so nothing in the app still polls when the simulator stops.
    sim.Stop();
    return status;
}

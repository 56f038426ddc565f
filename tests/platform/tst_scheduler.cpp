// SPDX-License-Identifier: Apache-2.0
#include "platform/QtScheduler.h"
#include "support/TestScheduler.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Platform::QtScheduler;
using Platform::Scheduler;
using Platform::TaskHandle;
using Platform::TestScheduler;
using Platform::VirtualScheduler;

// The first tests step a TestScheduler by hand, 60 frames to the second, so frame numbers and
// times can be checked exactly. The qtScheduler tests run on real time and the event loop; they
// wait with a time limit and check order and end states instead of exact moments.
class TstScheduler : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void afterRunsOnFirstFrameAtOrPastDue_data();
    void afterRunsOnFirstFrameAtOrPastDue();
    void orderWithinFrame();
    void tasksAddedDuringFrameWaitForNext();
    void advanceAccumulatesPartialFrames();
    void cancelAndOwnerEnd();
    void currentScope();
    void qtSchedulerIdleAndTimers();
    void qtSchedulerFramesStopWhenWorkEnds();
    void qtSchedulerFollowsWindowFrames();
};

void TstScheduler::afterRunsOnFirstFrameAtOrPastDue_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("frame");
    QTest::newRow("zero: next frame") << 0.0 << 1;
    QTest::newRow("negative: next frame") << -1.0 << 1;
    QTest::newRow("less than a frame") << 0.001 << 1;
    // One frame's length must land on frame 1 and not slip to frame 2 through rounding.
    QTest::newRow("exactly one frame") << 1.0 / 60 << 1;
    QTest::newRow("half a second") << 0.5 << 30;
    // 0.5001 s is 30.006 frames, and a task never runs early, so it takes frame 31.
    QTest::newRow("just past half a second") << 0.5001 << 31;
    QTest::newRow("two seconds") << 2.0 << 120;
}

void TstScheduler::afterRunsOnFirstFrameAtOrPastDue()
{
    QFETCH(double, seconds);
    QFETCH(int, frame);
    TestScheduler s;
    // With three frames already run, a delay wrongly measured from time zero would show. For half
    // a second the task must run at frame 33, when Now() is 33/60 = 0.55.
    s.RunFrames(3);  // from a later start, too
    std::int64_t ranAt = -1;
    double nowAt = -1;
    auto handle = s.After(seconds, [&] {
        ranAt = s.FrameCount();
        nowAt = s.Now();
    });
    QVERIFY(handle.IsPending());
    // Stops one frame short to prove the task is not early; for the rows that expect frame 1 this
    // runs no frame at all.
    s.RunFrames(frame - 1);
    QCOMPARE(ranAt, -1);
    s.RunFrames(1);
    QCOMPARE(ranAt, std::int64_t(3 + frame));
    QCOMPARE(nowAt, (3 + frame) / 60.0);
    QVERIFY(!handle.IsPending());
}

void TstScheduler::orderWithinFrame()
{
    TestScheduler s;
    QStringList log;
    // Scheduled first but runs last. All three fall into the first frame, which ends at about
    // 0.0167 s; next-frame work goes first, then timed tasks by due time.
    s.After(0.01, [&] { log << "after0.01"; });
    s.NextFrame([&] { log << "next"; });
    s.After(0, [&] { log << "after0"; });
    s.RunFrames(1);
    QCOMPARE(log, QStringList({"next", "after0", "after0.01"}));

    // Tasks that fall due within the same frame run in the order of their due times, ties in the order scheduled.
    log.clear();
    s.After(0.5, [&] { log << "c"; });
    s.After(0.49, [&] { log << "a"; });
    s.After(0.49, [&] { log << "b"; });
    // The delays are 30 and 29.4 frames, so all three tasks fall due in the thirtieth frame from
    // here, and due time, not frame, has to set their order.
    s.Advance(0.5);
    QCOMPARE(log, QStringList({"a", "b", "c"}));
    QCOMPARE(s.Now(), 0.5 + 1.0 / 60);
}

void TstScheduler::tasksAddedDuringFrameWaitForNext()
{
    TestScheduler s;
    QList<std::int64_t> frames;
    s.NextFrame([&] {
        frames << s.FrameCount();
        s.NextFrame([&] { frames << s.FrameCount(); });
        s.After(0, [&] { frames << s.FrameCount(); });
        // Multiplied by 100 to mark this entry: 200 means frame 2. It comes last there because its
        // due time is later than that of the zero delay.
        s.After(1.0 / 60, [&] { frames << s.FrameCount() * 100; });
    });
    s.RunFrames(3);
    QCOMPARE(frames, QList<std::int64_t>({1, 2, 2, 200}));
}

void TstScheduler::advanceAccumulatesPartialFrames()
{
    TestScheduler s;
    int frames = 0;
    // Asks for itself again on each frame, so the counter equals the number of frames run.
    std::function<void()> tick = [&] {
        ++frames;
        s.NextFrame(tick);
    };
    s.NextFrame(tick);
    s.Advance(0.01);
    QCOMPARE(frames, 0);
    QCOMPARE(s.Now(), 0.0);
    // 0.01 s was too short for a frame but is kept: together 0.02 s gives one frame and leaves
    // about 0.0033 s. The next step brings the total to 0.5 s, which is 30 frames.
    s.Advance(0.01);
    QCOMPARE(frames, 1);
    s.Advance(0.5 - 0.02);
    QCOMPARE(frames, 30);
    QCOMPARE(s.Now(), 0.5);
    s.Advance(0);
    // Zero and negative steps run nothing and do not turn time back.
    s.Advance(-3);
    QCOMPARE(frames, 30);
}

void TstScheduler::cancelAndOwnerEnd()
{
    TestScheduler s;
    int once = 0, owned = 0, ownedNext = 0, later = 0;
    auto onceHandle = s.After(0.1, [&] { ++once; });
    // Copies of a handle refer to the same task, so cancelling one is seen through the other.
    TaskHandle copy = onceHandle;
    copy.Cancel();
    QVERIFY(!onceHandle.IsPending());

    // A task may cancel another that falls due in the same frame.
    TaskHandle second;
    // Captures second by reference because it is assigned only on the next line. Both tasks have
    // the same due time, so this one, scheduled first, runs first and can still stop the other.
    s.After(0.2, [&] { second.Cancel(); });
    second = s.After(0.2, [&] { ++once; });

    auto owner = std::make_unique<QObject>();
    auto ownedHandle = s.After(
        0.1, [&] { ++owned; }, owner.get());
    s.NextFrame([&] { ++ownedNext; }, owner.get());
    s.After(0.5, [&] { ++later; });
    s.RunFrames(1);
    QCOMPARE(ownedNext, 1);
    // The four are the two tasks at 0.2 s, the owned one at 0.1 s and the one at 0.5 s. The
    // cancelled task no longer counts and the next-frame one has run.
    QCOMPARE(s.PendingTaskCount(), 4);
    // The owner's end removes its task at once, without waiting for a frame.
    owner.reset();
    QCOMPARE(s.PendingTaskCount(), 3);
    s.RunFrames(1);
    QVERIFY(!ownedHandle.IsPending());
    s.Advance(1);
    QCOMPARE(once, 0);
    QCOMPARE(owned, 0);
    QCOMPARE(later, 1);
    QCOMPARE(s.PendingTaskCount(), 0);

    TaskHandle empty;
    empty.Cancel();
    QVERIFY(!empty.IsPending());
}

void TstScheduler::currentScope()
{
    QCOMPARE(Scheduler::Current(), nullptr);
    {
        VirtualScheduler outer;
        Platform::CurrentSchedulerScope a(&outer);
        QCOMPARE(Scheduler::Current(), &outer);
        {
            VirtualScheduler inner;
            Platform::CurrentSchedulerScope b(&inner);
            QCOMPARE(Scheduler::Current(), &inner);
        }
        // The scope puts back the scheduler that was current before it, so scopes can be nested.
        QCOMPARE(Scheduler::Current(), &outer);
    }
    QCOMPARE(Scheduler::Current(), nullptr);
    auto *gone = new VirtualScheduler;
    Scheduler::SetCurrent(gone);
    // Deleting the current scheduler clears Current(), so no dangling pointer is left behind.
    delete gone;
    QCOMPARE(Scheduler::Current(), nullptr);
}

void TstScheduler::qtSchedulerIdleAndTimers()
{
    QtScheduler s;
    QVERIFY(!s.IsTicking());
    QCOMPARE(s.PendingTimerCount(), 0);

    QStringList log;
    // Scheduled before the shorter delay, so the log shows that due time decides and not the order
    // of the calls.
    s.After(0.03, [&] { log << "late"; });
    s.After(0.01, [&] { log << "early"; });
    auto cancelled = s.After(0.02, [&] { log << "cancelled"; });
    cancelled.Cancel();
    auto owner = std::make_unique<QObject>();
    s.After(
        0.02, [&] { log << "owned"; }, owner.get());
    QVERIFY(!s.IsTicking());  // timers alone need no frames
    // No event loop has run since the task was scheduled, so it cannot have fired before its owner
    // ends.
    owner.reset();
    QTRY_COMPARE_WITH_TIMEOUT(log, QStringList({"early", "late"}), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(s.PendingTimerCount(), 0, 1000);
    QVERIFY(s.Now() >= 0.03);

    // Due together: in the order they were scheduled; one scheduled by a running task waits for a later turn, and a
    // task may cancel one that is due with it.
    log.clear();
    TaskHandle third;
    s.After(0.02, [&] {
        log << "first";
        // So short that it may be due before the remaining tasks of this turn have run, yet it has
        // to come after "fourth".
        s.After(0.0001, [&] { log << "nested"; });
        third.Cancel();
    });
    s.After(0.02, [&] { log << "second"; });
    third = s.After(0.02, [&] { log << "third"; });
    s.After(0.02, [&] { log << "fourth"; });
    QCOMPARE(s.PendingTimerCount(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(log, QStringList({"first", "second", "fourth", "nested"}), 2000);
    QCOMPARE(s.PendingTimerCount(), 0);
}

void TstScheduler::qtSchedulerFramesStopWhenWorkEnds()
{
    QtScheduler s;
    // Each frame's task asks for the next frame, three times; a task added during a frame waits for the next one.
    QList<int> frames;
    int frame = 0;
    std::function<void()> tick = [&] {
        frames << ++frame;
        if (frame < 3)
            s.NextFrame(tick);
    };
    s.NextFrame(tick);
    auto cancelled = s.NextFrame([&] { frames << -1; });
    // The entry of -1 must never show up, and a cancelled task must not keep the scheduler
    // ticking.
    cancelled.Cancel();
    QVERIFY(s.IsTicking());
    QTRY_VERIFY_WITH_TIMEOUT(!s.IsTicking(), 2000);
    QCOMPARE(frames, QList<int>({1, 2, 3}));

    // An owner's end drops its next-frame work, and with it the ticker.
    auto owner = std::make_unique<QObject>();
    bool ran = false;
    s.NextFrame([&] { ran = true; }, owner.get());
    QVERIFY(s.IsTicking());
    // This was the only work left, so ticking has to stop without the callback ever running.
    owner.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!s.IsTicking(), 2000);
    QVERIFY(!ran);
}

void TstScheduler::qtSchedulerFollowsWindowFrames()
{
    QQuickWindow window;
    window.resize(64, 64);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QtScheduler s;
    // From here frames are meant to follow the window, which is why the test first waits until it
    // is exposed.
    s.AttachWindow(&window);
    QSignalSpy windowFrames(&window, &QQuickWindow::afterAnimating);
    int frames = 0;
    std::function<void()> tick = [&] {
        if (++frames < 5)
            s.NextFrame(tick);
    };
    s.NextFrame(tick);
    QTRY_VERIFY_WITH_TIMEOUT(!s.IsTicking(), 3000);
    QCOMPARE(frames, 5);
    // One fewer than the five ticks, which leaves room for a tick without a counted window frame.
    QVERIFY(windowFrames.count() >= 4);
    const int framesWhenIdle = windowFrames.count();
    QTest::qWait(100);
    // Allows one more frame that may already have been under way when the work ended.
    QVERIFY(windowFrames.count() <= framesWhenIdle + 1);  // nothing asks the idle window for frames
}

// A QQuickWindow needs a GUI application, so the guiless main would not do here.
QTEST_MAIN(TstScheduler)
#include "tst_scheduler.moc"

// SPDX-License-Identifier: Apache-2.0
#include "platform/Logging.h"
#include "platform/SceneNode.h"
#include "platform/Tween.h"
#include "platform/VirtualScheduler.h"

#include <QTest>

#include <memory>

using Platform::Sequence;
using Platform::Tween;
using Platform::VirtualScheduler;

// Tests tweens, sequences and delayed calls on a virtual clock, so each test moves time itself and
// compares values at exact moments. A test builds tweens whose setters write into its local
// variables, steps the clock with Advance() or RunFrames(), then reads those variables. init()
// makes a new scheduler current before each test and cleanup() takes it away, so neither tweens
// nor the frame count carry over. The expected numbers rest on 60 frames a second: 0.5 s is frame
// 30 and 2 s is frame 120.
class TstTween : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init()
    {
        _scheduler = std::make_unique<VirtualScheduler>();
        // The scope is given a raw pointer, so the scheduler has to exist first. The tweens below
        // are never handed a scheduler and depend on this current one.
        _scope = std::make_unique<Platform::CurrentSchedulerScope>(_scheduler.get());
    }
    void cleanup()
    {
        // Reverse order of init(): the scope goes while the scheduler it was given still exists.
        _scope.reset();
        _scheduler.reset();
    }

    void easedValuesAtTimes_data();
    void easedValuesAtTimes();
    void valueTypes();
    void zeroDurationCompletesOnNextFrame();
    void completionAndKill();
    void ownerEndStopsSilently();
    void snappingDelayAndLateStart();
    void sequenceTimeline();
    void sequenceKill();
    void sequenceEndingWithInterval();
    void delayedCall();
    void noScheduler();

  private:
    std::unique_ptr<VirtualScheduler> _scheduler;
    std::unique_ptr<Platform::CurrentSchedulerScope> _scope;
    VirtualScheduler &S() { return *_scheduler; }
};

void TstTween::easedValuesAtTimes_data()
{
    QTest::addColumn<QEasingCurve>("ease");
    QTest::addColumn<double>("at");
    QTest::addColumn<double>("expected");  // of a tween 0 -> 100 over 1 s
    QTest::newRow("linear 0.25") << QEasingCurve(QEasingCurve::Linear) << 0.25 << 25.0;
    QTest::newRow("linear 0.75") << QEasingCurve(QEasingCurve::Linear) << 0.75 << 75.0;
    // Out-quad is 1 - (1 - t)², so at 0.5 it gives 1 - 0.25 = 0.75, or 75 of 100. Out-cubic uses
    // the third power: 1 - 0.125 = 0.875.
    QTest::newRow("out-quad 0.5") << QEasingCurve(QEasingCurve::OutQuad) << 0.5 << 75.0;
    QTest::newRow("out-cubic 0.5") << QEasingCurve(QEasingCurve::OutCubic) << 0.5 << 87.5;
    QTest::newRow("in-quad 0.5") << QEasingCurve(QEasingCurve::InQuad) << 0.5 << 25.0;
    // The first half of in-out-quad is 2t²: 2 * 0.0625 = 0.125, or 12.5 of 100.
    QTest::newRow("in-out-quad 0.25") << QEasingCurve(QEasingCurve::InOutQuad) << 0.25 << 12.5;
    // An exponential curve must still land on exactly the end value.
    QTest::newRow("in-expo end") << QEasingCurve(QEasingCurve::InExpo) << 1.0 << 100.0;
    // 3 s into a tween of 1 s: the value stays at its end and does not run on.
    QTest::newRow("past the end") << QEasingCurve(QEasingCurve::OutQuad) << 3.0 << 100.0;
}

void TstTween::easedValuesAtTimes()
{
    QFETCH(QEasingCurve, ease);
    QFETCH(double, at);
    QFETCH(double, expected);
    // -1 lies outside 0 to 100, so it shows that the setter has not run yet.
    double value = -1;
    Tween::Float(
        nullptr, 0, 100, 1.0, [&](double v) { value = v; }, ease);
    QCOMPARE(value, -1.0);  // nothing is applied before the first frame
    S().Advance(at);
    QCOMPARE(value, expected);
}

void TstTween::valueTypes()
{
    QPointF pos;
    QSizeF size;
    QColor colour;
    QVector3D rotation;
    double opacity = -1, overshoot = -1;
    const QEasingCurve linear(QEasingCurve::Linear);
    Tween::Position(nullptr, {0, 0}, {100, -50}, 0.5, [&](const QPointF &p) { pos = p; });  // default ease: out-quad
    Tween::Size(
        nullptr, {10, 20}, {30, 60}, 1.0, [&](const QSizeF &s) { size = s; }, linear);
    Tween::Colour(
        nullptr, QColor(0, 0, 0, 0), QColor(255, 0, 102, 255), 1.0, [&](const QColor &c) { colour = c; }, linear);
    Tween::Rotation(
        nullptr, {0, 0, 0}, {0, 180, -90}, 1.0, [&](const QVector3D &r) { rotation = r; }, linear);
    const QEasingCurve back(QEasingCurve::OutBack);  // overshoots 1 around t = 0.6
    Tween::Opacity(
        nullptr, 0, 1, 1.0, [&](double v) { opacity = v; }, back);
    Tween::Float(
        nullptr, 0, 1, 1.0, [&](double v) { overshoot = v; }, back);

    S().Advance(0.25);
    // 0.25 s is half of this 0.5 s tween. Out-quad turns 0.5 into 0.75, which gives 0.75 * 100 =
    // 75 and 0.75 * -50 = -37.5.
    QCOMPARE(pos, QPointF(75, -37.5));
    S().Advance(0.25);
    QCOMPARE(pos, QPointF(100, -50));
    QCOMPARE(size, QSizeF(20, 40));
    // QColor keeps 16 bits a channel.
    QVERIFY(qAbs(colour.alphaF() - 0.5f) < 1e-4f);
    QVERIFY(qAbs(colour.redF() - 0.5f) < 1e-4f);
    // Blue ends at 102 / 255 = 0.4, so halfway it is 0.2. The tolerance leaves room for the
    // rounding of the stored channels.
    QVERIFY(qAbs(colour.blueF() - 0.2f) < 1e-4f);
    QCOMPARE(rotation, QVector3D(0, 90, -45));
    S().Advance(0.1);
    // At 0.6 s out-back stands near 1.1. A plain float passes that on to its setter, while opacity
    // is held at 1.
    QVERIFY(overshoot > 1.05);
    QCOMPARE(opacity, 1.0);
    S().Advance(1);
    QCOMPARE(colour, QColor(255, 0, 102, 255));
    QCOMPARE(overshoot, 1.0);
}

// Navigation relies on this: a slide of duration 0 lands within one frame.
void TstTween::zeroDurationCompletesOnNextFrame()
{
    QPointF pos(-500, 0);
    bool done = false;
    auto t = Tween::Position(nullptr, pos, {0, 0}, 0.0, [&](const QPointF &p) { pos = p; }).OnComplete([&] {
        QCOMPARE(pos, QPointF(0, 0));  // the end value is in place before completion runs
        done = true;
    });
    // Even with no duration the tween waits for a frame: building it neither moves pos nor runs
    // the completion.
    QVERIFY(t.IsActive());
    QVERIFY(!done);
    QCOMPARE(pos, QPointF(-500, 0));
    S().RunFrames(1);
    QVERIFY(done);
    QVERIFY(!t.IsActive());
    // The handle still answers after the end, and IsComplete() tells a finished tween from a
    // killed one.
    QVERIFY(t.IsComplete());
}

void TstTween::completionAndKill()
{
    QStringList log;
    double a = 0, b = 0, c = 0;
    const QEasingCurve linear(QEasingCurve::Linear);
    auto ta = Tween::Float(
        nullptr, 0, 10, 0.5, [&](double v) { a = v; }, linear);
    // Completion callbacks add up and run in the order they were added; the second does not
    // replace the first.
    ta.OnComplete([&] { log << "a1"; }).OnComplete([&] { log << "a2"; });
    auto tb = Tween::Float(
                  nullptr, 0, 10, 0.5, [&](double v) { b = v; }, linear)
                  .OnComplete([&] { log << "b"; });
    auto tc = Tween::Float(
                  nullptr, 0, 10, 0.5, [&](double v) { c = v; }, linear)
                  .OnComplete([&] { log << "c"; });
    S().Advance(0.25);
    QCOMPARE(a, 5.0);

    tb.Kill();      // stays where it is, no completion
    tc.Kill(true);  // jumps to the end and completes at once
    QCOMPARE(log, QStringList({"c"}));
    QCOMPARE(c, 10.0);
    QVERIFY(!tb.IsActive() && !tb.IsComplete());
    QVERIFY(!tc.IsActive() && tc.IsComplete());

    // 0.25 s was 15 frames, so 14 more reach frame 29, one short of the end of a. The killed b
    // must still stand at 5.
    S().RunFrames(14);
    QCOMPARE(log, QStringList({"c"}));
    QCOMPARE(b, 5.0);
    S().RunFrames(1);  // frame 30: a ends
    QCOMPARE(a, 10.0);
    QCOMPARE(log, QStringList({"c", "a1", "a2"}));

    ta.Kill(true);  // already complete: nothing more
    tc.Kill(true);
    QCOMPARE(log.size(), 3);
    Tween().Kill(true);  // an empty handle is harmless
    QVERIFY(!Tween().IsActive());

    // A completion callback may start the next tween or kill others.
    auto next = std::make_shared<Tween>();
    auto first = Tween::Float(nullptr, 0, 1, 0.1, [](double) {}).OnComplete([&] {
        *next = Tween::DelayedCall(nullptr, 0.1, [&] { log << "next"; });
    });
    // The first tween ends at 0.1 s and its callback starts a call 0.1 s later, so 0.2 s is just
    // enough for both.
    S().Advance(0.2);
    QVERIFY(first.IsComplete());
    QCOMPARE(log.last(), QString("next"));

    // KillAll stops every tween of one owner.
    QObject owner;
    double x = 0;
    Tween::Float(&owner, 0, 1, 1, [&](double v) { x = v; });
    Tween::Float(&owner, 0, 1, 1, [&](double) {}).OnComplete([&] { log << "killedAll"; });
    Tween::Float(nullptr, 0, 1, 1, [](double) {});
    // Only the two tweens of this owner count, not the ownerless one. Passing true completes them
    // at once, so x is 1 and the callback has run without a frame.
    QCOMPARE(Tween::KillAll(&owner, true), 2);
    QCOMPARE(x, 1.0);
    QCOMPARE(log.last(), QString("killedAll"));
    // Tweens that have ended no longer count, so a second call finds none.
    QCOMPARE(Tween::KillAll(&owner), 0);
}

void TstTween::ownerEndStopsSilently()
{
    bool completed = false;
    double v = 0;
    auto owner = std::make_unique<QObject>();
    auto t = Tween::Float(owner.get(), 0, 1, 1, [&](double x) { v = x; }).OnComplete([&] { completed = true; });
    S().Advance(0.5);
    const double atHalf = v;
    owner.reset();
    // No frame has run since the owner was deleted, so the handle itself must already report the
    // end.
    QVERIFY(!t.IsActive());
    S().Advance(1);
    QCOMPARE(v, atHalf);
    QVERIFY(!completed);

    // A scene node's Destroy() ends its tweens at once, though its deletion waits for the end of the frame.
    Platform::SceneNode root;
    Platform::SceneNode::StartScene(&root);
    auto *row = Platform::SceneNode::Instantiate<Platform::SceneNode>(&root);
    auto seq = Sequence::Create(row);
    seq.Append(Tween::Float(row, 0, 1, 1, [&](double x) { v = x; }));
    row->Destroy();
    QVERIFY(!seq.IsActive());
    // The tween would write values from 0 to 1, so an untouched -1 proves that its setter was not
    // called again.
    v = -1;
    S().Advance(1);
    QCOMPARE(v, -1.0);
}

void TstTween::snappingDelayAndLateStart()
{
    double snapped = -1, delayed = -1, late = -1;
    const QEasingCurve linear(QEasingCurve::Linear);
    Tween::Float(
        nullptr, 0, 10, 1, [&](double v) { snapped = v; }, linear)
        .SetSnapping(true);
    Tween::Float(
        nullptr, 0, 10, 0.5, [&](double v) { delayed = v; }, linear)
        .SetDelay(0.5);
    // To() reads its start value on its first frame, not when built.
    double source = 0;
    Tween::To<double>(
        nullptr, [&] { return source; }, [&](const double &v) { late = v; }, 100.0, 1.0, linear);
    source = 50;
    S().Advance(1.0 / 3);
    // A third of a second is frame 20, where the plain value would be 3.33; snapping makes it a
    // whole number.
    QCOMPARE(snapped, 3.0);
    // The setter is not called during the delay, not even with the start value.
    QCOMPARE(delayed, -1.0);
    S().Advance(0.5 - 1.0 / 3);
    // The start was read as 50, so halfway to 100 is 75. A start read when the tween was built
    // would have been 0 and given 50 here.
    QCOMPARE(late, 75.0);
    QCOMPARE(delayed, 0.0);  // begins at exactly 0.5
    S().Advance(0.25);
    QCOMPARE(delayed, 5.0);
    S().Advance(0.25);
    QCOMPARE(delayed, 10.0);
}

void TstTween::sequenceTimeline()
{
    QStringList log;
    double a = 0, b = 0, c = 0;
    const QEasingCurve linear(QEasingCurve::Linear);
    // Logs an event with the frame it ran on, so one list checks both order and time.
    auto at = [&](const QString &what) { log << QStringLiteral("%1@%2").arg(what).arg(S().FrameCount()); };
    auto seq = Sequence::Create(nullptr);
    // a: [0, 0.5]; pause to 0.75; callback at 0.75; b: [0.75, 1.25] together with c: [0.75, 1.0].
    seq.Append(Tween::Float(
                   nullptr, 0, 1, 0.5, [&](double v) { a = v; }, linear)
                   .OnComplete([&] { at("a"); }))
        .AppendInterval(0.25)
        .AppendCallback([&] { at("cb"); })
        .Append(Tween::To<double>(
                    nullptr, [&] { return a * 10; }, [&](const double &v) { b = v; }, 20.0, 0.5, linear)
                    .OnComplete([&] { at("b"); }))
        .Join(Tween::Float(
                  nullptr, 0, 1, 0.25, [&](double v) { c = v; }, linear)
                  .OnComplete([&] { at("c"); }));
    seq.OnComplete([&] { at("seq"); });
    // 0.5 + 0.25 + 0.5. The joined c runs beside b and ends earlier, so it adds nothing.
    QCOMPARE(seq.Duration(), 1.25);

    S().Advance(0.25);
    QCOMPARE(a, 0.5);
    S().Advance(0.5);
    // The clock is at 0.75 s, the first moment of b and c. By then a is 1, so b starts from 10;
    // read when built, it would have started from 0.
    QCOMPARE(b, 10.0);  // starts from a * 10, read when b begins
    QCOMPARE(c, 0.0);
    S().Advance(0.25);
    QCOMPARE(b, 15.0);
    QCOMPARE(c, 1.0);
    QVERIFY(seq.IsActive());
    S().Advance(1);
    QCOMPARE(b, 20.0);
    // In frames: 0.5 s is 30, 0.75 s is 45, 1.0 s is 60 and 1.25 s is 75. On the last frame b
    // completes before the sequence does.
    QCOMPARE(log, QStringList({"a@30", "cb@45", "c@60", "b@75", "seq@75"}));
    QVERIFY(seq.IsComplete());

    auto empty = Sequence::Create(nullptr);
    bool emptyDone = false;
    empty.OnComplete([&] { emptyDone = true; });
    // A sequence with nothing in it still completes, on the next frame.
    S().RunFrames(1);
    QVERIFY(emptyDone);
}

// The closing pause belongs to the sequence: it completes when the pause is over, not when the last tween is.
void TstTween::sequenceEndingWithInterval()
{
    double a = 0;
    int done = 0;
    auto seq = Sequence::Create(nullptr);
    seq.Append(Tween::Float(nullptr, 0, 1, 0.5, [&](double v) { a = v; })).AppendInterval(0.5);
    seq.OnComplete([&] { ++done; });
    QCOMPARE(seq.Duration(), 1.0);
    S().Advance(0.6);
    QCOMPARE(a, 1.0);
    QVERIFY(seq.IsActive());
    // Now at 0.95 s, still inside the pause that ends at 1.0 s; the next step goes past it to 1.05
    // s.
    S().Advance(0.35);
    QCOMPARE(done, 0);
    S().Advance(0.1);
    QCOMPARE(done, 1);
    QVERIFY(seq.IsComplete());

    // A sequence made only of a pause must wait too: not done at 0.2 s, done by 0.3 s.
    auto pause = Sequence::Create(nullptr);
    pause.AppendInterval(0.25);
    bool paused = false;
    pause.OnComplete([&] { paused = true; });
    S().Advance(0.2);
    QVERIFY(!paused);
    S().Advance(0.1);
    QVERIFY(paused);
}

void TstTween::sequenceKill()
{
    QStringList log;
    double a = 0, b = 0;
    // Both sequences write to the same log, a and b, which is why these are reset before the
    // second is built.
    auto build = [&] {
        auto seq = Sequence::Create(nullptr);
        seq.Append(Tween::Float(nullptr, 0, 1, 0.5, [&](double v) { a = v; }).OnComplete([&] { log << "a"; }))
            .AppendCallback([&] { log << "cb"; })
            .Append(Tween::Float(nullptr, 0, 1, 0.5, [&](double v) { b = v; }).OnComplete([&] { log << "b"; }));
        seq.OnComplete([&] { log << "seq"; });
        return seq;
    };
    auto s1 = build();
    S().Advance(0.25);
    // Killed halfway through a, with completion: everything left runs at once in timeline order,
    // including the callback and b, which had not begun.
    s1.Kill(true);
    QCOMPARE(log, QStringList({"a", "cb", "b", "seq"}));
    QCOMPARE(a, 1.0);
    QCOMPARE(b, 1.0);

    log.clear();
    a = b = 0;
    auto s2 = build();
    S().Advance(0.25);
    const double stoppedAt = a;
    s2.Kill();
    // Longer than the whole sequence of 1 s, so any part that survived the kill would show up in
    // a, b or the log.
    S().Advance(2);
    QCOMPARE(a, stoppedAt);
    QCOMPARE(b, 0.0);
    QVERIFY(log.isEmpty());
}

void TstTween::delayedCall()
{
    int calls = 0;
    std::int64_t frame = 0;
    Tween::DelayedCall(nullptr, 2.0, [&] {
        ++calls;
        frame = S().FrameCount();
    });
    // Adds 100 instead of 1, so the final count would reveal whether the killed call ran.
    auto killed = Tween::DelayedCall(nullptr, 1.0, [&] { calls += 100; });
    S().Advance(0.5);
    killed.Kill();
    S().Advance(2);
    QCOMPARE(calls, 1);
    // The clock has run for 2.5 s by now, so the frame is noted inside the callback: 2 s * 60 =
    // 120.
    QCOMPARE(frame, std::int64_t(120));
}

void TstTween::noScheduler()
{
    // Without a current scheduler a tween cannot run: the caller gets an inactive handle and a log
    // message. cleanup() resets the scope again, which does nothing on an empty pointer.
    _scope.reset();
    Platform::LogCapture log(false);
    auto t = Tween::Float(nullptr, 0, 1, 1, [](double) {});
    QVERIFY(!t.IsActive());
    QVERIFY(log.Contains("no current scheduler"));
}

QTEST_GUILESS_MAIN(TstTween)
#include "tst_tween.moc"

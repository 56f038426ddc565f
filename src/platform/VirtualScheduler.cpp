// SPDX-License-Identifier: Apache-2.0
#include "platform/VirtualScheduler.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// Runs one-shot tasks against a frame counter that moves only through calls here. After turns a
// delay into a due frame and queues the task in _timed. Advance and RunFrames both step through
// RunOneFrame, which takes out the tasks that are due, runs them in order, drops the dead ones and
// then flushes deferred deletions. Two times are kept: _frame counts the frames run and gives
// Now(), while _clock holds the time asked for, so that spans shorter than a frame are not lost.
constexpr double kEpsilon = 1e-9;
}

VirtualScheduler::VirtualScheduler(QObject *parent) : Scheduler(parent) {}

// Tasks still queued are dropped with the list, not run.
VirtualScheduler::~VirtualScheduler() = default;

// Rounds the delay up to whole frames, so a task does not run before its time, and puts it at
// least one frame ahead. The queued entry and the returned handle share one alive flag, through
// which the sweep in RunOneFrame and the handle see the same state.
TaskHandle VirtualScheduler::After(double seconds, Task fn, QObject *owner)
{
    auto alive = std::make_shared<bool>(true);
    std::int64_t frames = 1;
    // 0.5 s gives 30 frames, and 0.51 s gives 30.6, rounded up to 31. Taking off a millionth of a
    // frame first keeps a product that lands a rounding error above 30 from becoming 31. The lower
    // bound of 1 catches delays so tiny that this leaves nothing to round up.
    if (seconds > 0)
        frames = std::max<std::int64_t>(1, std::int64_t(std::ceil(seconds * FramesPerSecond - 1e-6)));
    // Both due values count from the last frame run, not from _clock: after Advance(0.01) from 0,
    // a delay of 0.02 s still counts from 0 and falls due on frame 2. The exact due time is kept
    // beside the frame because several delays can round to the same frame, and the rising order
    // number settles what is left. A negative delay counts as 0.
    _timed.push_back(Timed{_frame + frames, Now() + std::max(0.0, seconds), _order++,
                           Entry{std::move(fn), owner, owner != nullptr, alive}});
    return TaskHandle(alive);
}

// With no delay the due time is Now() itself, so on the next frame this task goes ahead of one
// queued in the same frame with After(0.01), even if that one was queued first.
TaskHandle VirtualScheduler::NextFrame(Task fn, QObject *owner)
{
    return After(0, std::move(fn), owner);
}

// Dividing the frame count, rather than adding up 1/60 each frame, keeps rounding errors from
// building up: frame 30 is exactly 0.5.
double VirtualScheduler::Now() const
{
    return double(_frame) / FramesPerSecond;
}

void VirtualScheduler::Advance(double seconds)
{
    // Time does not go back: a zero or negative span runs no frame and leaves _clock alone.
    if (seconds <= 0)
        return;
    _clock += seconds;
    // Two calls of Advance(0.01) from 0 bring _clock to 0.01, short of frame 1 at 0.0167, and then
    // to 0.02, which runs frame 1 and leaves about 0.0033 s towards frame 2. kEpsilon lets a frame
    // run when the summed spans fall a rounding error short of its time. The loop ends because
    // RunOneFrame raises _frame; that field is private, so an override has to call the base
    // version.
    while (double(_frame + 1) / FramesPerSecond <= _clock + kEpsilon)
        RunOneFrame();
}

// Steps by count instead of by time; a count of 0 or less runs nothing.
void VirtualScheduler::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        RunOneFrame();
        // Brings _clock up to the frames just run. If it stayed at 0 after RunFrames(3), a
        // following Advance(0.05) would only reach frame 3 again and run nothing. The maximum
        // keeps _clock from moving back when a task calls this in the middle of a longer Advance.
        _clock = std::max(_clock, Now());
    }
}

void VirtualScheduler::RunOneFrame()
{
    // Raised before any task runs, so that Now() inside a task is this frame's time and a task it
    // queues with no delay lands on the next frame.
    ++_frame;
    const std::int64_t frame = _frame;

    // One-shot tasks due by this frame, by due frame then scheduling order. Tasks added meanwhile wait for later
    // frames.
    std::vector<Timed> due;
    // Moves the due tasks to the back and keeps both groups in their order: with due frames 5, 3,
    // 4 on frame 3, the list becomes 5, 4, 3 and split points at the 3.
    auto split =
        std::stable_partition(_timed.begin(), _timed.end(), [frame](const Timed &t) { return t.dueFrame > frame; });
    // The due tasks move to a local list before the first one runs, because a task may call After,
    // and growing _timed would invalidate iterators into it.
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_timed.end()));
    _timed.erase(split, _timed.end());
    std::sort(due.begin(), due.end(), [](const Timed &a, const Timed &b) {
        if (a.dueFrame != b.dueFrame)
            return a.dueFrame < b.dueFrame;
        // Tasks rounded up to the same frame run by their exact times: of After(0.016) and then
        // After(0.01), both due on frame 1, the second runs first.
        if (a.dueTime != b.dueTime)
            return a.dueTime < b.dueTime;
        // std::sort does not keep equal elements in place, so the unique order number is what
        // makes tasks with equal times run first in, first out.
        return a.order < b.order;
    });
    // These tasks have already left _timed, so a task that steps the scheduler itself cannot make
    // one of them run twice; the rest of this list then runs after that inner frame.
    for (auto &t : due)
        t.task.Run();

    // Sweeps the waiting tasks after the due ones have run, so those that ended during this frame
    // are caught too. Clearing the shared flag before the entry goes lets the handle see that the
    // task is over.
    for (auto &t : _timed)
        if (!t.task.Live())
            *t.task.alive = false;
    _timed.erase(std::remove_if(_timed.begin(), _timed.end(), [](const Timed &t) { return !*t.task.alive; }),
                 _timed.end());

    // Stepping does not return to the event loop, where deleteLater would normally take effect, so
    // those events are sent here, for every receiver but for this event type only. Coming last, it
    // lets the frame's tasks finish before the objects go. Posted events need an application
    // object, so without one this step is skipped.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace Platform

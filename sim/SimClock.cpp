// SPDX-License-Identifier: Apache-2.0
#include "sim/SimClock.h"

#include <algorithm>
#include <cmath>

namespace Sim {

// Keeps a list of tasks and runs them by due time, then in the order they were added. At and
// Advance lead to RunDue, which drains what is due and then, in real-time mode, arms one
// single-shot timer for the earliest task left. While a drain is going on, _running turns nested
// calls away, and the loop itself picks up tasks added meanwhile.
SimClock::SimClock(bool manual, QObject *parent) : QObject(parent), _manual(manual)
{
    _elapsed.start();
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &SimClock::RunDue);
}

double SimClock::Now() const
{
    return _manual ? _offset : double(_elapsed.nsecsElapsed()) / 1e9 + _offset;
}

void SimClock::Advance(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0)
        return;
    _offset += seconds;
    RunDue();
}

void SimClock::At(double at, QObject *context, std::function<void()> fn)
{
    _tasks.push_back(Task{at, _seq++, context, std::move(fn)});
    if (at <= Now() && !_running) {
        // Due already: run it from the event loop, never inside the caller.
        QTimer::singleShot(0, this, &SimClock::RunDue);
        return;
    }
    Arm();
}

void SimClock::RunDue()
{
    if (_running)
        return;
    _running = true;
    for (;;) {
        const double now = Now();
        auto due = std::min_element(_tasks.begin(), _tasks.end(), [](const Task &a, const Task &b) {
            return a.at < b.at || (a.at == b.at && a.seq < b.seq);
        });
        if (due == _tasks.end() || due->at > now)
            break;
        // The task leaves the list before it runs, because fn may call At, and a push_back can
        // invalidate due.
        Task task = std::move(*due);
        _tasks.erase(due);
        if (task.context)
            task.fn();
    }
    _running = false;
    Arm();
}

void SimClock::Arm()
{
    std::erase_if(_tasks, [](const Task &t) { return t.context.isNull(); });
    if (_manual || _tasks.empty()) {
        _timer.stop();
        return;
    }
    const auto next =
        std::min_element(_tasks.begin(), _tasks.end(), [](const Task &a, const Task &b) { return a.at < b.at; });
    const double wait = std::max(0.0, next->at - Now());
    // Rounds up so that the timer does not aim before the due time: 0.2 ms becomes 1 ms.
    _timer.start(int(std::ceil(wait * 1000.0)));
}

}  // namespace Sim

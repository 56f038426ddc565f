// SPDX-License-Identifier: Apache-2.0
#include "platform/QtScheduler.h"

#include <QQuickWindow>
#include <QTimerEvent>

#include <cmath>

namespace Platform {

namespace {
// Runs tasks on the Qt event loop, either at the next frame or after a delay. Frame tasks queue in
// _frameWork and run in OnFrame, driven by the attached window while it is exposed and by a timer
// otherwise; ticking stops once the queue is empty. Delayed tasks sit in _timed, ordered by due
// time, with one timer armed for the earliest.
constexpr int kFallbackIntervalMs = 16;
constexpr int kWatchdogMs = 100;
}  // namespace

QtScheduler::QtScheduler(QObject *parent) : Scheduler(parent)
{
    _clock.start();
    _fallbackTimer.setInterval(kFallbackIntervalMs);
    _fallbackTimer.setTimerType(Qt::PreciseTimer);
    connect(&_fallbackTimer, &QTimer::timeout, this, &QtScheduler::OnFrame);
    _watchdog.setSingleShot(true);
    _watchdog.setInterval(kWatchdogMs);
    // Stands in when an exposed window delivers no frame within the interval, so queued work does
    // not stall.
    connect(&_watchdog, &QTimer::timeout, this, [this] { OnFrame(); });
}

QtScheduler::~QtScheduler()
{
    AttachWindow(nullptr);
}

TaskHandle QtScheduler::After(double seconds, Task fn, QObject *owner)
{
    if (seconds <= 0)
        return NextFrame(std::move(fn), owner);
    auto alive = std::make_shared<bool>(true);
    const double due = Now() + seconds;
    // The running count breaks ties, so tasks with equal due times run in the order they were
    // scheduled.
    _timed.emplace(std::pair(due, _timedCount++), Entry{std::move(fn), owner, owner != nullptr, alive});
    // With the timer armed for 5.0, a task due at 7.0 leaves it alone and one due at 3.0 re-arms
    // it; a negative _armedFor means nothing is armed.
    if (_armedFor < 0 || due < _armedFor)
        ArmDueTimer();
    return TaskHandle(alive);
}

void QtScheduler::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != _dueTimer.timerId()) {
        Scheduler::timerEvent(event);
        return;
    }
    RunDue();
}

// Runs, in order, the tasks due by now that were scheduled before this run began.
void QtScheduler::RunDue()
{
    _dueTimer.stop();
    _armedFor = -1.0;
    // Qt's timers count whole milliseconds: what is due within one now is not left for another wake.
    const double until = Now() + 0.001;
    // Without this bound, a task that reschedules itself by a fraction of a millisecond could run
    // several times in one pass.
    const quint64 scheduledBefore = _timedCount;
    for (auto it = _timed.begin(); it != _timed.end() && it->first.first <= until;) {
        if (it->first.second >= scheduledBefore) {
            ++it;
            continue;
        }
        // Moved out and erased before it runs, so the task can change _timed freely and cannot be
        // picked up again.
        Entry entry = std::move(it->second);
        _timed.erase(it);
        entry.Run();
        it = _timed.begin();  // the task may have scheduled or cancelled others
    }
    ArmDueTimer();
}

void QtScheduler::ArmDueTimer()
{
    // Cancelled tasks and those of owners that are gone wake nobody.
    while (!_timed.empty() && !_timed.begin()->second.Live())
        _timed.erase(_timed.begin());
    if (_timed.empty()) {
        _dueTimer.stop();
        _armedFor = -1.0;
        return;
    }
    const double due = _timed.begin()->first.first;
    if (due == _armedFor && _dueTimer.isActive())
        return;
    _armedFor = due;
    // Rounded up to whole milliseconds: 2.3 ms left waits 3, and an overdue task waits 0.
    _dueTimer.start(std::max(0, int(std::ceil((due - Now()) * 1000.0))), Qt::PreciseTimer, this);
}

TaskHandle QtScheduler::NextFrame(Task fn, QObject *owner)
{
    auto alive = std::make_shared<bool>(true);
    _frameWork.push_back(Entry{std::move(fn), owner, owner != nullptr, alive});
    EnsureTicking();
    return TaskHandle(alive);
}

double QtScheduler::Now() const
{
    return double(_clock.nsecsElapsed()) / 1e9;
}

void QtScheduler::AttachWindow(QQuickWindow *window)
{
    if (_window == window)
        return;
    if (_windowConnection)
        disconnect(_windowConnection);
    _window = window;
    if (window)
        _windowConnection = connect(window, &QQuickWindow::afterAnimating, this, &QtScheduler::OnFrame);
    if (_ticking) {
        // The pending frame was asked of the previous source, so it is requested again from the
        // new one.
        _fallbackTimer.stop();
        _watchdog.stop();
        RequestFrame();
    }
}

int QtScheduler::PendingTimerCount() const
{
    return int(std::count_if(_timed.begin(), _timed.end(), [](const auto &each) { return each.second.Live(); }));
}

void QtScheduler::EnsureTicking()
{
    if (_ticking)
        return;
    _ticking = true;
    // During a frame no request is made here; OnFrame asks for the next one when it ends.
    if (!_inFrame)
        RequestFrame();
}

void QtScheduler::StopTicking()
{
    _ticking = false;
    _fallbackTimer.stop();
    _watchdog.stop();
}

void QtScheduler::RequestFrame()
{
    if (_window && _window->isExposed()) {
        _fallbackTimer.stop();
        _window->requestUpdate();
        _watchdog.start();
    } else if (!_fallbackTimer.isActive()) {
        _fallbackTimer.start();
    }
}

void QtScheduler::OnFrame()
{
    // The window signals its frames even when no work is queued, and a task may cause a nested
    // call; both are ignored.
    if (!_ticking || _inFrame)
        return;
    _inFrame = true;
    // Tasks added meanwhile wait for the next frame.
    std::vector<Entry> due;
    // Swapping also keeps the loop valid, as tasks that call NextFrame append to _frameWork while
    // it runs.
    due.swap(_frameWork);
    for (Entry &e : due)
        e.Run();
    _inFrame = false;

    if (_frameWork.empty())
        StopTicking();
    else
        RequestFrame();
}

}  // namespace Platform

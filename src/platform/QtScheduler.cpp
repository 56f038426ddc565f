// SPDX-License-Identifier: Apache-2.0
#include "platform/QtScheduler.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr int kFallbackIntervalMs = 16;
constexpr int kWatchdogMs = 100;
constexpr double kMaxFrameSeconds = 0.25;  // a long stall is not replayed as one huge step
}  // namespace

QtScheduler::QtScheduler(QObject *parent) : Scheduler(parent)
{
    _clock.start();
    _fallbackTimer.setInterval(kFallbackIntervalMs);
    _fallbackTimer.setTimerType(Qt::PreciseTimer);
    connect(&_fallbackTimer, &QTimer::timeout, this, &QtScheduler::OnFrame);
    _watchdog.setSingleShot(true);
    _watchdog.setInterval(kWatchdogMs);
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
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(seconds < 2.0 ? Qt::PreciseTimer : Qt::CoarseTimer);
    QPointer<QObject> guard(owner);
    const bool hadOwner = owner != nullptr;
    connect(timer, &QTimer::timeout, this, [timer, alive, guard, hadOwner, fn = std::move(fn)] {
        timer->deleteLater();
        if (!*alive)
            return;
        *alive = false;
        if (OwnerAlive(guard, hadOwner) && fn)
            fn();
    });
    if (owner) {
        // The timer goes with its owner, so nothing waits on a task that can no longer run.
        connect(owner, &QObject::destroyed, timer, [timer, alive] {
            *alive = false;
            timer->stop();
            timer->deleteLater();
        });
    }
    timer->start(int(std::ceil(seconds * 1000.0)));
    return TaskHandle(alive);
}

TaskHandle QtScheduler::NextFrame(Task fn, QObject *owner)
{
    auto alive = std::make_shared<bool>(true);
    _frameWork.push_back(FrameEntry{nullptr, std::move(fn), owner, owner != nullptr, alive});
    EnsureTicking();
    return TaskHandle(alive);
}

TaskHandle QtScheduler::EveryFrame(FrameTask fn, QObject *owner)
{
    auto alive = std::make_shared<bool>(true);
    _frameWork.push_back(
        FrameEntry{std::make_shared<FrameTask>(std::move(fn)), nullptr, owner, owner != nullptr, alive});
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
        _fallbackTimer.stop();
        _watchdog.stop();
        RequestFrame();
    }
}

int QtScheduler::PendingTimerCount() const
{
    int count = 0;
    for (auto *timer : findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
        if (timer != &_fallbackTimer && timer != &_watchdog && timer->isActive())
            ++count;
    return count;
}

bool QtScheduler::HasFrameWork() const
{
    return std::any_of(_frameWork.begin(), _frameWork.end(),
                       [](const FrameEntry &e) { return *e.alive && OwnerAlive(e.owner, e.hadOwner); });
}

void QtScheduler::PruneFrameWork()
{
    _frameWork.erase(std::remove_if(_frameWork.begin(), _frameWork.end(),
                                    [](const FrameEntry &e) { return !*e.alive || !OwnerAlive(e.owner, e.hadOwner); }),
                     _frameWork.end());
}

void QtScheduler::EnsureTicking()
{
    if (_ticking)
        return;
    _ticking = true;
    _lastFrame = Now();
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
    if (!_ticking || _inFrame)
        return;
    _inFrame = true;
    const double now = Now();
    const double frameSeconds = std::clamp(now - _lastFrame, 0.0, kMaxFrameSeconds);
    _lastFrame = now;

    // Next-frame tasks first, then per-frame tasks; work added meanwhile waits for the next frame.
    const size_t count = _frameWork.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < count && i < _frameWork.size(); ++i) {
            FrameEntry &e = _frameWork[i];
            const bool once = !e.fn;
            if (!*e.alive || once != (pass == 0))
                continue;
            if (!OwnerAlive(e.owner, e.hadOwner)) {
                *e.alive = false;
                continue;
            }
            if (once) {
                *e.alive = false;
                Task task = std::move(e.once);
                task();
            } else if (e.fn) {
                std::shared_ptr<FrameTask> task = e.fn;
                if (*task)
                    (*task)(frameSeconds);
            }
        }
    }
    PruneFrameWork();
    _inFrame = false;

    if (_frameWork.empty())
        StopTicking();
    else
        RequestFrame();
}

}  // namespace Platform

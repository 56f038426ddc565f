// SPDX-License-Identifier: Apache-2.0
#include "platform/QtScheduler.h"

#include <QQuickWindow>

#include <cmath>

namespace Platform {

namespace {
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
    _frameWork.push_back(FrameEntry{std::move(fn), owner, owner != nullptr, alive});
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

void QtScheduler::EnsureTicking()
{
    if (_ticking)
        return;
    _ticking = true;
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
    // Tasks added meanwhile wait for the next frame.
    std::vector<FrameEntry> due;
    due.swap(_frameWork);
    for (FrameEntry &e : due) {
        if (!*e.alive)
            continue;
        *e.alive = false;
        if (OwnerAlive(e.owner, e.hadOwner) && e.fn)
            e.fn();
    }
    _inFrame = false;

    if (_frameWork.empty())
        StopTicking();
    else
        RequestFrame();
}

}  // namespace Platform

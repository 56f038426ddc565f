// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace Platform {

// A scheduled task. Copies share the task; dropping a handle does not cancel it, Cancel() does.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<bool> alive) : _alive(std::move(alive)) {}
    void Cancel()
    {
        if (_alive)
            *_alive = false;
    }
    bool IsPending() const { return _alive && *_alive; }

private:
    std::shared_ptr<bool> _alive;
};

// Frame-driven time. Every task may name an owner: when the owner is destroyed, its tasks end with it.
class Scheduler : public QObject {
    Q_OBJECT
public:
    using Task = std::function<void()>;
    using FrameTask = std::function<void(double frameSeconds)>;

    using QObject::QObject;
    ~Scheduler() override = default;

    // Runs fn once, seconds from now (0: on the next frame).
    virtual TaskHandle After(double seconds, Task fn, QObject *owner = nullptr) = 0;
    virtual TaskHandle NextFrame(Task fn, QObject *owner = nullptr) = 0;
    // Runs fn on every frame with the frame's duration until cancelled.
    virtual TaskHandle EveryFrame(FrameTask fn, QObject *owner = nullptr) = 0;
    // Seconds since the scheduler started.
    virtual double Now() const = 0;
};

}  // namespace Platform

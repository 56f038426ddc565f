// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace Platform {

// A scheduled task. Copies share the task; dropping a handle does not cancel it, Cancel() does.
// IsPending() turns false when the task was cancelled, when a one-shot task has run, or when its owner is gone.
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

// One-shot tasks in time. Every task may name an owner: when the owner is destroyed (or, for a SceneNode, when
// Destroy() was called on it or an ancestor), its tasks end with it and never run again.
//
// Tasks that fall due together run in the order of their due time, ties in the order they were scheduled. A task
// scheduled while a frame runs never runs in that same frame: After(0) and NextFrame first run on the following frame.
//
// Components reach the scheduler through Current(): the app sets its QtScheduler, each test its VirtualScheduler
// (CurrentSchedulerScope does both the setting and the restoring). A scheduler that is destroyed while current
// leaves Current() null.
class Scheduler : public QObject {
    Q_OBJECT
  public:
    using Task = std::function<void()>;

    using QObject::QObject;
    ~Scheduler() override;

    // Runs fn once, seconds from now (0 or less: on the next frame).
    virtual TaskHandle After(double seconds, Task fn, QObject *owner = nullptr) = 0;
    virtual TaskHandle NextFrame(Task fn, QObject *owner = nullptr) = 0;
    // Seconds since the scheduler started.
    virtual double Now() const = 0;

    static Scheduler *Current();
    // The current scheduler's clock, or 0 when there is none.
    static double CurrentNow();
    static void SetCurrent(Scheduler *scheduler);

    // True while a task with this owner may still run (hadOwner false: the task has no owner).
    static bool OwnerAlive(const QPointer<QObject> &owner, bool hadOwner);

  protected:
    // A task waiting for its time or its frame.
    struct Entry {
        Task fn;
        QPointer<QObject> owner;
        bool hadOwner;
        std::shared_ptr<bool> alive;

        bool Live() const { return *alive && OwnerAlive(owner, hadOwner); }
        // Runs it once, unless it was cancelled or its owner is gone.
        void Run()
        {
            if (!*alive)
                return;
            *alive = false;
            if (OwnerAlive(owner, hadOwner) && fn)
                fn();
        }
    };
};

// Makes a scheduler current for the life of the scope, then restores the one before.
class CurrentSchedulerScope {
  public:
    explicit CurrentSchedulerScope(Scheduler *scheduler) : _previous(Scheduler::Current())
    {
        Scheduler::SetCurrent(scheduler);
    }
    ~CurrentSchedulerScope() { Scheduler::SetCurrent(_previous); }
    CurrentSchedulerScope(const CurrentSchedulerScope &) = delete;
    CurrentSchedulerScope &operator=(const CurrentSchedulerScope &) = delete;

  private:
    Scheduler *_previous;
};

}  // namespace Platform

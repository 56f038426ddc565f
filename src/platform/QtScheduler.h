// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/Scheduler.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <vector>

class QQuickWindow;

namespace Platform {

// The app's scheduler. After() runs on Qt timers. NextFrame() runs on a frame ticker that exists only while such a
// task is pending: driven by the attached window's frames (each frame's afterAnimating, with requestUpdate() while
// tasks remain) or, with no exposed window, by a 16 ms timer. With none pending no timer runs and the window is not
// asked for frames.
class QtScheduler : public Scheduler {
    Q_OBJECT
  public:
    explicit QtScheduler(QObject *parent = nullptr);
    ~QtScheduler() override;

    TaskHandle After(double seconds, Task fn, QObject *owner = nullptr) override;
    TaskHandle NextFrame(Task fn, QObject *owner = nullptr) override;
    double Now() const override;

    // Drive frames from this window (null: detach and use the timer).
    void AttachWindow(QQuickWindow *window);
    bool IsTicking() const { return _ticking; }
    int PendingTimerCount() const;

  private:
    struct FrameEntry {
        Task fn;
        QPointer<QObject> owner;
        bool hadOwner;
        std::shared_ptr<bool> alive;
    };
    void EnsureTicking();
    void StopTicking();
    void OnFrame();
    void RequestFrame();

    QElapsedTimer _clock;
    bool _ticking = false;
    bool _inFrame = false;
    std::vector<FrameEntry> _frameWork;
    QTimer _fallbackTimer;  // 16 ms ticks when no window drives frames
    QTimer _watchdog;       // a window that stops delivering frames (hidden) falls back to a tick
    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _windowConnection;
};

}  // namespace Platform

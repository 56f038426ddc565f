// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/Scheduler.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <map>
#include <vector>

class QQuickWindow;

namespace Platform {

// The app's scheduler. After() tasks wait in one queue by due time, on one Qt timer set to the earliest (no timer
// object, connection or deferred delete per task). NextFrame() tasks run on a frame
// ticker that exists only while one is pending: driven by the attached window's frames (each frame's afterAnimating,
// with requestUpdate() while tasks remain) or, with no exposed window, by a 16 ms timer. With none pending no timer
// runs and the window is not asked for frames.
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

  protected:
    void timerEvent(QTimerEvent *event) override;

  private:
    void EnsureTicking();
    void StopTicking();
    void OnFrame();
    void RequestFrame();
    void RunDue();
    void ArmDueTimer();

    QElapsedTimer _clock;
    bool _ticking = false;
    bool _inFrame = false;
    std::vector<Entry> _frameWork;
    std::map<std::pair<double, quint64>, Entry> _timed;  // by due time, then by the order of scheduling
    quint64 _timedCount = 0;
    double _armedFor = -1.0;  // the due time the timer is set for
    QBasicTimer _dueTimer;
    QTimer _fallbackTimer;  // 16 ms ticks when no window drives frames
    QTimer _watchdog;       // a window that stops delivering frames (hidden) falls back to a tick
    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _windowConnection;
};

}  // namespace Platform

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

namespace Sim {

// The simulation's time in seconds since the simulator started. In real-time mode it follows the wall clock (plus
// any skips made with Advance); in manual mode it moves only with Advance, so tests are exact.
class SimClock : public QObject {
    Q_OBJECT
  public:
    explicit SimClock(bool manual, QObject *parent = nullptr);

    bool IsManual() const { return _manual; }
    double Now() const;
    // Moves the clock forward (a negative or non-finite value is ignored) and runs the tasks that fell due.
    void Advance(double seconds);

    // Runs fn once the clock has reached `at`; dropped when the context is destroyed first.
    void At(double at, QObject *context, std::function<void()> fn);

  private:
    struct Task {
        double at;
        quint64 seq;
        QPointer<QObject> context;
        std::function<void()> fn;
    };

    void RunDue();
    void Arm();

    const bool _manual;
    QElapsedTimer _elapsed;
    double _offset = 0.0;
    std::vector<Task> _tasks;
    quint64 _seq = 0;
    QTimer _timer;
    bool _running = false;
};

}  // namespace Sim

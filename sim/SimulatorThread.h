// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/StudioSimulator.h"

#include <QThread>

#include <functional>
#include <optional>

namespace Sim {

// Runs a StudioSimulator on a thread of its own, so the thread that uses it (the app's UI thread in the demo) stays
// free.
class SimulatorThread {
  public:
    struct Endpoints {
        QList<QHostAddress> studios;
        QUrl cloud;    // ends in "api/apps/"
        QUrl proxy;    // ends in "/"
        QUrl control;  // empty without the control endpoint
        QString email;
        QString password;
        QString locationId;
    };

    SimulatorThread();
    ~SimulatorThread();
    SimulatorThread(const SimulatorThread &) = delete;
    SimulatorThread &operator=(const SimulatorThread &) = delete;

    // Blocks until the simulator listens (its endpoints) or has failed (nullopt, with the reason in error).
    std::optional<Endpoints> Start(const SimConfig &config, QString *error = nullptr);
    void Stop();
    bool IsRunning() const { return _sim != nullptr; }

    // Runs fn with the simulator on its own thread and waits for it. Does nothing when the simulator is not running.
    void Call(const std::function<void(StudioSimulator &)> &fn);

  private:
    QThread _thread;
    QObject *_context = nullptr;
    StudioSimulator *_sim = nullptr;
};

}  // namespace Sim

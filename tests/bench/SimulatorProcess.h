// SPDX-License-Identifier: Apache-2.0
// For benchmarks of the app as it runs: the offscreen defaults, and the simulator in a process of its own, so that
// its work is not counted (PELMORA_SIM_BINARY), stopped when it goes.
#pragma once

#include <QProcess>
#include <QStringList>

#include <cstdio>

namespace Bench {

inline void UseOffscreenDefaults()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "pelmora.*=false");
}

class SimulatorProcess {
  public:
    bool Start(const QStringList &arguments)
    {
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start(QStringLiteral(PELMORA_SIM_BINARY), arguments);
        if (_process.waitForStarted(5000))
            return true;
        std::fprintf(stderr, "the simulator did not start\n");
        return false;
    }
    ~SimulatorProcess()
    {
        _process.terminate();
        _process.waitForFinished(5000);
    }

  private:
    QProcess _process;
};

}  // namespace Bench

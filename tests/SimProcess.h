// SPDX-License-Identifier: Apache-2.0
// pelmora-studio-sim as its own process, for the tests that run the app against a standalone simulator.
#pragma once

#include <QProcess>
#include <QTest>

// Starts the simulator (PELMORA_SIM_BINARY) with these arguments and waits for its banner, which lists its
// addresses; an empty text when it did not come up.
inline QByteArray StartSimulatorProcess(QProcess &simulator, const QStringList &arguments)
{
    simulator.setProcessChannelMode(QProcess::MergedChannels);
    simulator.start(QStringLiteral(PELMORA_SIM_BINARY), arguments);
    if (!simulator.waitForStarted(10000))
        return {};
    QByteArray banner;
    (void)QTest::qWaitFor(
        [&] {
            banner += simulator.readAll();
            return banner.contains("demo login");
        },
        10000);
    return banner.contains("demo login") ? banner : QByteArray();
}

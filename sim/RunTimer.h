// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/Reply.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace Sim {

enum class Phase { Waiting, Countdown, Running, Paused, Finished };

// The button state strings of the class states.
namespace ButtonState {
inline const QString Default = QStringLiteral("Default");
inline const QString Active = QStringLiteral("Active");
inline const QString Pressed = QStringLiteral("Pressed");
inline const QString Disabled = QStringLiteral("Disabled");
}  // namespace ButtonState

inline QString Ignored(const QString &why)
{
    return QStringLiteral("Ignored: ") + why;
}

// What back and next step through in one kind of class, and the words its answers use.
struct RunSteps {
    QString run;   // "class", "race"
    QString step;  // "interval", "segment"
    int current = -1;
    int count = 0;
    std::function<QString(int)> name;
    std::function<void(int)> jumpTo;  // to the start of step i; the class keeps running or paused
};

// The time of one class: a pre-start countdown, then elapsed class time that runs while the class runs and stands
// still while it waits, pauses or has finished.
struct RunTimer {
    Phase phase = Phase::Waiting;
    double countdownEnd = 0.0;
    double anchorTime = 0.0;     // the simulation time at which the elapsed time was anchorElapsed
    double anchorElapsed = 0.0;  // also the elapsed time while paused or finished

    double Elapsed(double now) const
    {
        switch (phase) {
        case Phase::Running:
            return anchorElapsed + std::max(0.0, now - anchorTime);
        case Phase::Paused:
        case Phase::Finished:
            return anchorElapsed;
        default:
            return 0.0;
        }
    }
    int CountdownLeft(double now) const
    {
        return phase == Phase::Countdown ? std::max(0, int(std::ceil(countdownEnd - now - 1e-9))) : 0;
    }
    bool Started() const { return phase == Phase::Running || phase == Phase::Paused; }
    void StartCountdown(double now, double seconds)
    {
        phase = Phase::Countdown;
        countdownEnd = now + seconds;
    }
    void Run(double from, double elapsed)
    {
        phase = Phase::Running;
        anchorTime = from;
        anchorElapsed = elapsed;
    }
    void Pause(double now)
    {
        anchorElapsed = Elapsed(now);
        phase = Phase::Paused;
    }
    void JumpTo(double elapsed, double now)
    {
        anchorElapsed = elapsed;
        anchorTime = now;
    }
    void Finish(double elapsed)
    {
        anchorElapsed = elapsed;
        phase = Phase::Finished;
    }
    // The countdown turns into the class when it runs out.
    void Sync(double now)
    {
        if (phase == Phase::Countdown && now >= countdownEnd)
            Run(countdownEnd, 0.0);
    }
    // "Pause" while the countdown or the class runs, "Play" otherwise.
    QString StartButtonMode() const
    {
        return phase == Phase::Countdown || phase == Phase::Running ? QStringLiteral("Pause") : QStringLiteral("Play");
    }

    // The answer to "start", "pause", "back" or "next"; nothing for any other button.
    std::optional<Reply> TransportClick(const QString &button, double now, double countdownSeconds,
                                        const RunSteps &steps);
};

// 125 -> "02:05"; 3725 -> "1:02:05".
inline QString ClockText(double seconds)
{
    const int s = std::max(0, int(std::ceil(seconds - 1e-9)));
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace Sim

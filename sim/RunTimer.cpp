// SPDX-License-Identifier: Apache-2.0
#include "sim/RunTimer.h"

namespace Sim {

namespace {

// Turns the start, pause, back and next buttons into phase changes on the timer and a text answer.
// Back and next only work out a step index and hand it to the caller's jumpTo. A button that does
// not fit the phase changes nothing and gets an "Ignored: ..." text, and any other button gets
// nullopt. The phase is read as stored, so Sync has to come first for an expired countdown to
// count as running.
QString Capitalised(const QString &word)
{
    return word.left(1).toUpper() + word.mid(1);
}

}  // namespace

std::optional<Reply> RunTimer::TransportClick(const QString &button, double now, double countdownSeconds,
                                              const RunSteps &steps)
{
    if (button == u"start") {
        switch (phase) {
        case Phase::Waiting:
            StartCountdown(now, countdownSeconds);
            return Reply::Text(QStringLiteral("Countdown started"));
        case Phase::Paused:
            // Re-anchors the time kept by Pause: paused at 90 s and resumed at clock time 500, the
            // class stands at 100 s when the clock reads 510.
            Run(now, anchorElapsed);
            return Reply::Text(QStringLiteral("%1 resumed").arg(Capitalised(steps.run)));
        case Phase::Finished:
            return Reply::Text(Ignored(QStringLiteral("the %1 has finished").arg(steps.run)));
        default:
            return Reply::Text(Ignored(QStringLiteral("the %1 is already running").arg(steps.run)));
        }
    }
    if (button == u"pause") {
        if (phase == Phase::Running) {
            Pause(now);
            return Reply::Text(QStringLiteral("%1 paused").arg(Capitalised(steps.run)));
        }
        if (phase == Phase::Countdown) {
            phase = Phase::Waiting;
            return Reply::Text(QStringLiteral("Countdown cancelled"));
        }
        return Reply::Text(Ignored(QStringLiteral("the %1 is not running").arg(steps.run)));
    }
    if (button == u"back" || button == u"next") {
        if (!Started())
            return Reply::Text(Ignored(QStringLiteral("the %1 is not running").arg(steps.run)));
        const int target = button == u"back" ? steps.current - 1 : steps.current + 1;
        if (target < 0 || target >= steps.count)
            return Reply::Text(Ignored(QStringLiteral("there is no such %1").arg(steps.step)));
        steps.jumpTo(target);
        return Reply::Text(
            QStringLiteral("%1 %2: %3").arg(Capitalised(steps.step), QString::number(target + 1), steps.name(target)));
    }
    return std::nullopt;
}

}  // namespace Sim

// SPDX-License-Identifier: Apache-2.0
#include "control/PendingCommands.h"

#include "control/MainPanelUpdate.h"
#include "platform/Logging.h"

namespace Tobrin::Pelmora::RC {

// Keeps one entry per control whose command is under way and mirrors it as a true or false mark
// for the views. Send adds the entry and hands the sender a callback; the answer comes back
// through Settle, which either ends the mark or leaves it to StateApplied and a later poll. EndAll
// clears everything when the watched poll reports a pause. Marks are taken off in End alone.
PendingCommands::PendingCommands(QObject *parent) : QObject(parent), _marks(new QQmlPropertyMap(this)) {}

QString PendingCommands::FailureText(const QString &label)
{
    return tr("The studio machine did not take \u201c%1\u201d. Check the connection and tap again.").arg(label);
}

void PendingCommands::Watch(MainPanelUpdate *poll)
{
    // A null poll leaves the earlier one watched, and the same poll is not connected again, so its
    // signals arrive once.
    if (!poll || _poll == poll)
        return;
    if (_poll)
        disconnect(_poll, nullptr, this, nullptr);
    _poll = poll;
    connect(poll, &MainPanelUpdate::stateApplied, this, &PendingCommands::StateApplied);
    connect(poll, &MainPanelUpdate::pausedChanged, this, [this] {
        if (_poll && _poll->paused())
            EndAll();
    });
}

bool PendingCommands::Send(const ControlServices &services, const QString &control, const QString &label, Until until,
                           const Sender &send, Answer answered)
{
    if (_pending.contains(control)) {
        qCDebug(Platform::lcControl).noquote() << control << "is pending; the tap is ignored";
        return false;
    }
    Watch(services.mainPanel);
    // Without a running poll nothing would end the wait for the next state.
    const bool polled = _poll && _poll->IsUpdating() && !_poll->paused();
    // Entered before send runs, so an answer that comes at once finds its entry in Settle.
    _pending.insert(control, Entry{polled ? until : UntilAnswer});
    _marks->insert(control, true);
    Q_EMIT pendingChanged();
    // After a lost connection the mark has ended; the answer is still the caller's.
    auto settle = _epoch.Bind([this, services, control, label](bool ok) { Settle(services, control, label, ok); });
    // The answer may outlive this object: the guard then stops both the mark handling and the
    // caller's answered.
    send([guard = QPointer<PendingCommands>(this), control, settle = std::move(settle),
          answered = std::move(answered)](const QString &answer, bool ok) {
        LogAnswer(qPrintable(control), answer, ok);
        if (!guard)
            return;
        settle(ok);
        if (answered)
            answered(answer, ok);
    });
    return true;
}

void PendingCommands::Settle(const ControlServices &services, const QString &control, const QString &label, bool ok)
{
    auto it = _pending.find(control);
    if (it == _pending.end())
        return;
    if (ok && it->until == UntilNextState && _poll) {
        it->answered = true;
        // With 41 polls sent by now, the state of poll 41 may predate the command and keeps the
        // mark; poll 42 ends it.
        it->afterPoll = _poll->PollsSent();
    } else {
        End(control);
    }
    // A failure while the connection is lost is the connection-lost panel's to tell.
    if (!ok && !(_poll && _poll->paused()))
        services.Notify(FailureText(label));
}

void PendingCommands::StateApplied(quint64 poll)
{
    // Collected first, because End removes from _pending and would upset the running iterator.
    QStringList ended;
    for (auto it = _pending.cbegin(); it != _pending.cend(); ++it)
        if (it->answered && poll > it->afterPoll)
            ended << it.key();
    for (const QString &control : std::as_const(ended))
        End(control);
}

void PendingCommands::EndAll()
{
    // Renewed before the marks end, so a late answer cannot settle a newer command of the same
    // control.
    _epoch.Renew();
    const QStringList controls = _pending.keys();
    for (const QString &control : controls)
        End(control);
}

void PendingCommands::End(const QString &control)
{
    if (!_pending.remove(control))
        return;
    _marks->insert(control, false);
    Q_EMIT pendingChanged();
}

}  // namespace Tobrin::Pelmora::RC

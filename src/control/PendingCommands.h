// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ControlServices.h"
#include "web/Latest.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QString>

#include <functional>

namespace Tobrin::Pelmora::RC {

class MainPanelUpdate;

// The commands of a group of controls while they are on their way. A control is pending from its tap until the
// command's answer and, for a control whose look comes from the poll, until the first state of a poll sent after
// that answer has been applied, so that its look never falls back to the old state in between. While a control is
// pending its further taps send nothing. A failed command says so in a notification; a lost connection ends every
// mark without one.
class PendingCommands : public QObject {
    Q_OBJECT
  public:
    using Answer = std::function<void(const QString &answer, bool ok)>;
    // Sends the command; done must be called once with its answer.
    using Sender = std::function<void(Answer done)>;
    enum Until { UntilAnswer, UntilNextState };

    explicit PendingCommands(QObject *parent = nullptr);

    // Control name -> true while pending; the views draw the pending look from it.
    QQmlPropertyMap *Marks() const { return _marks; }
    bool IsPending(const QString &control) const { return _pending.contains(control); }
    bool AnyPending() const { return !_pending.isEmpty(); }

    // Sends one command of a control unless one is pending; label names the control in the notification.
    // answered (optional) runs with the answer, also after a lost connection. False when the tap is ignored.
    bool Send(const ControlServices &services, const QString &control, const QString &label, Until until,
              const Sender &send, Answer answered = {});
    // A state of poll number poll has been applied.
    void StateApplied(quint64 poll);
    // The connection is lost: every mark ends, answers still to come are only logged.
    void EndAll();

    static QString FailureText(const QString &label);

  Q_SIGNALS:
    void pendingChanged();

  private:
    struct Entry {
        Until until = UntilAnswer;
        bool answered = false;
        quint64 afterPoll = 0;  // answered: ends with the state of a later poll
    };
    void Watch(MainPanelUpdate *poll);
    // Ends or moves on the mark of a command that was answered.
    void Settle(const ControlServices &services, const QString &control, const QString &label, bool ok);
    void End(const QString &control);

    QHash<QString, Entry> _pending;
    QQmlPropertyMap *_marks;
    QPointer<MainPanelUpdate> _poll;
    Web::Latest _epoch;  // EndAll drops the marks of the answers still under way
};

}  // namespace Tobrin::Pelmora::RC

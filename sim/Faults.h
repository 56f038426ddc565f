// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/Reply.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace Sim {

// The faults set by a test or by hand. A fault without a request name concerns every request of the studio machine
// (on the LAN and through the proxy); one with a name concerns that request wherever it is sent, the cloud included.
class FaultSet {
  public:
    void Hang(const QString &name = {});
    void Delay(double seconds, const QString &name = {});  // 0 removes the delay
    // Each answer late by a random time between minSeconds and maxSeconds, so answers overtake one another.
    void DelayRange(double minSeconds, double maxSeconds, const QString &name = {});
    void ForceStatus(int status, const QString &name = {});  // 0 removes it
    void Malformed(const QString &name = {});
    // Faults for the next matching request only; then they are gone.
    void ForceStatusOnce(int status, const QString &name = {});
    void MalformedOnce(const QString &name = {});
    void Oversize(qint64 bytes, const QString &name = {});  // 0 removes it
    void Cut(const QString &name = {});
    void SetRefused(bool refused) { _refused = refused; }
    bool Refused() const { return _refused; }
    void Clear();
    // Ends the faults set for this request name; the others stay.
    void ClearNamed(const QString &name);

    // What the faults make of one request; takes a fault meant for the next request only.
    FaultAction For(const QString &name, bool studio);
    QString Describe() const;

  private:
    bool _hangAll = false;
    QSet<QString> _hang;
    struct Range {
        double min = 0.0;
        double max = 0.0;
    };
    Range _delayAll;
    QHash<QString, Range> _delay;
    int _statusAll = 0;
    QHash<QString, int> _status;
    bool _malformedAll = false;
    QSet<QString> _malformed;
    qint64 _oversizeAll = 0;
    QHash<QString, qint64> _oversize;
    bool _cutAll = false;
    QSet<QString> _cut;
    bool _refused = false;
    QHash<QString, int> _statusOnce;  // by request name; "" for the next studio request
    QSet<QString> _malformedOnce;
};

}  // namespace Sim

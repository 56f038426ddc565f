// SPDX-License-Identifier: Apache-2.0
#include "sim/Faults.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Sim {

// Keeps the faults set on the simulator and works out what they do to one request. With a name, a
// setter writes to a container keyed by that name; without one, it writes to a studio-wide field,
// or to the key "" for the one-shot faults. For() merges both levels into a FaultAction and uses
// up one-shot faults as it goes, so a call made just to look would change later answers.
// Describe() reads the same state without changing it.
void FaultSet::Hang(const QString &name)
{
    if (name.isEmpty())
        _hangAll = true;
    else
        _hang.insert(name);
}

void FaultSet::Delay(double seconds, const QString &name)
{
    DelayRange(seconds, seconds, name);
}

void FaultSet::DelayRange(double minSeconds, double maxSeconds, const QString &name)
{
    // Negative, NaN and infinite bounds become 0, and an upper bound below the lower one is raised
    // to it. So (5, 2) is a fixed delay of 5, and an infinite Delay() ends up as no delay.
    const double lo = std::isfinite(minSeconds) && minSeconds > 0.0 ? minSeconds : 0.0;
    const double hi = std::isfinite(maxSeconds) && maxSeconds > lo ? maxSeconds : lo;
    const Range r{lo, hi};
    // A zero range for a name erases its entry instead of storing it, so the studio-wide delay
    // applies to that name again.
    if (name.isEmpty())
        _delayAll = r;
    else if (hi > 0.0)
        _delay.insert(name, r);
    else
        _delay.remove(name);
}

void FaultSet::ForceStatus(int status, const QString &name)
{
    // A status outside 100 to 599 counts as 0 and so removes the fault.
    const int s = status >= 100 && status <= 599 ? status : 0;
    if (name.isEmpty())
        _statusAll = s;
    else if (s != 0)
        _status.insert(name, s);
    else
        _status.remove(name);
}

void FaultSet::Malformed(const QString &name)
{
    if (name.isEmpty())
        _malformedAll = true;
    else
        _malformed.insert(name);
}

void FaultSet::ForceStatusOnce(int status, const QString &name)
{
    // The empty name is an ordinary key here. A second call for the same name replaces the pending
    // status, it does not queue another.
    if (status >= 100 && status <= 599)
        _statusOnce.insert(name, status);
    else
        _statusOnce.remove(name);
}

void FaultSet::MalformedOnce(const QString &name)
{
    _malformedOnce.insert(name);
}

void FaultSet::Oversize(qint64 bytes, const QString &name)
{
    const qint64 b = std::max<qint64>(bytes, 0);
    if (name.isEmpty())
        _oversizeAll = b;
    else if (b > 0)
        _oversize.insert(name, b);
    else
        _oversize.remove(name);
}

void FaultSet::Cut(const QString &name)
{
    if (name.isEmpty())
        _cutAll = true;
    else
        _cut.insert(name);
}

// Assigning a fresh object also drops pending one-shot faults and the refusal of connections.
void FaultSet::Clear()
{
    *this = FaultSet{};
}

void FaultSet::ClearNamed(const QString &name)
{
    // Without this return, the empty key would remove the pending one-shot faults meant for the
    // next studio request.
    if (name.isEmpty())
        return;
    _hang.remove(name);
    _delay.remove(name);
    _status.remove(name);
    _malformed.remove(name);
    _statusOnce.remove(name);
    _malformedOnce.remove(name);
    _oversize.remove(name);
    _cut.remove(name);
}

FaultAction FaultSet::For(const QString &name, bool studio)
{
    FaultAction a;
    const QString anyStudio = studio ? QString() : QStringLiteral("\n");  // no request has this name
    // The request's own name goes before the studio-wide key, and one call takes at most one
    // one-shot fault. If both are armed, the first matching request uses the named one and the
    // next studio request the other.
    for (const QString &key : {name, anyStudio}) {
        if (_statusOnce.contains(key) && a.status == 0) {
            a.status = _statusOnce.take(key);
            // Returning here keeps the standing faults, hanging and delay included, away from this
            // request.
            return a;
        }
        if (_malformedOnce.remove(key)) {
            a.malformed = true;
            return a;
        }
    }
    a.hang = (studio && _hangAll) || _hang.contains(name);
    // A named value replaces the studio-wide one instead of adding to it: 2 s for the studio and
    // 0.5 s for this name give 0.5 s.
    const Range r = _delay.value(name, studio ? _delayAll : Range{});
    // generateDouble() lies in [0, 1), so a range of 1 to 3 with a draw of 0.25 gives 1.5.
    a.delay = r.max > r.min ? r.min + QRandomGenerator::global()->generateDouble() * (r.max - r.min) : r.min;
    a.status = _status.value(name, studio ? _statusAll : 0);
    a.malformed = (studio && _malformedAll) || _malformed.contains(name);
    a.oversize = _oversize.value(name, studio ? _oversizeAll : 0);
    a.cut = (studio && _cutAll) || _cut.contains(name);
    return a;
}

QString FaultSet::Describe() const
{
    QStringList parts;
    auto names = [](const auto &set) {
        QStringList l(set.begin(), set.end());
        // A QSet has no fixed order; sorting keeps the text the same from call to call.
        l.sort();
        return l.join(u',');
    };
    if (_refused)
        parts << QStringLiteral("refusing connections");
    if (_hangAll)
        parts << QStringLiteral("hanging");
    if (!_hang.isEmpty())
        parts << QStringLiteral("hanging on ") + names(_hang);
    auto span = [](const Range &r) {
        return r.max > r.min ? QStringLiteral("%1 to %2").arg(r.min).arg(r.max) : QString::number(r.min);
    };
    if (_delayAll.max > 0.0)
        parts << QStringLiteral("delay %1 s").arg(span(_delayAll));
    for (auto it = _delay.begin(); it != _delay.end(); ++it)
        parts << QStringLiteral("delay %1 s on %2").arg(span(it.value()), it.key());
    if (_statusAll != 0)
        parts << QStringLiteral("status %1").arg(_statusAll);
    for (auto it = _status.begin(); it != _status.end(); ++it)
        parts << QStringLiteral("status %1 on %2").arg(it.value()).arg(it.key());
    if (_malformedAll)
        parts << QStringLiteral("malformed JSON");
    if (!_malformed.isEmpty())
        parts << QStringLiteral("malformed JSON on ") + names(_malformed);
    for (auto it = _statusOnce.begin(); it != _statusOnce.end(); ++it)
        parts << QStringLiteral("status %1 once%2")
                     .arg(it.value())
                     .arg(it.key().isEmpty() ? QString() : QStringLiteral(" on ") + it.key());
    for (const QString &n : _malformedOnce)
        parts << QStringLiteral("malformed JSON once") + (n.isEmpty() ? QString() : QStringLiteral(" on ") + n);
    if (_oversizeAll > 0)
        parts << QStringLiteral("answers of %1 bytes").arg(_oversizeAll);
    for (auto it = _oversize.begin(); it != _oversize.end(); ++it)
        parts << QStringLiteral("answers of %1 bytes on %2").arg(it.value()).arg(it.key());
    if (_cutAll)
        parts << QStringLiteral("cutting answers");
    if (!_cut.isEmpty())
        parts << QStringLiteral("cutting answers on ") + names(_cut);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral("; "));
}

}  // namespace Sim

// SPDX-License-Identifier: Apache-2.0
#include "sim/Faults.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Sim {

void FaultSet::Hang(const QString &name)
{
    if (name.isEmpty())
        _hangAll = true;
    else
        _hang.insert(name);
}

void FaultSet::Delay(double seconds, const QString &name)
{
    const double d = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    if (name.isEmpty())
        _delayAll = d;
    else if (d > 0.0)
        _delay.insert(name, d);
    else
        _delay.remove(name);
}

void FaultSet::ForceStatus(int status, const QString &name)
{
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

void FaultSet::Clear()
{
    *this = FaultSet{};
}

FaultAction FaultSet::For(const QString &name, bool studio) const
{
    FaultAction a;
    a.hang = (studio && _hangAll) || _hang.contains(name);
    a.delay = _delay.value(name, studio ? _delayAll : 0.0);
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
        l.sort();
        return l.join(u',');
    };
    if (_refused)
        parts << QStringLiteral("refusing connections");
    if (_hangAll)
        parts << QStringLiteral("hanging");
    if (!_hang.isEmpty())
        parts << QStringLiteral("hanging on ") + names(_hang);
    if (_delayAll > 0.0)
        parts << QStringLiteral("delay %1 s").arg(_delayAll);
    for (auto it = _delay.begin(); it != _delay.end(); ++it)
        parts << QStringLiteral("delay %1 s on %2").arg(it.value()).arg(it.key());
    if (_statusAll != 0)
        parts << QStringLiteral("status %1").arg(_statusAll);
    for (auto it = _status.begin(); it != _status.end(); ++it)
        parts << QStringLiteral("status %1 on %2").arg(it.value()).arg(it.key());
    if (_malformedAll)
        parts << QStringLiteral("malformed JSON");
    if (!_malformed.isEmpty())
        parts << QStringLiteral("malformed JSON on ") + names(_malformed);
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

// SPDX-License-Identifier: Apache-2.0
// What the two polling programs share: the studio machine's address from the command line, the countdown of a
// "GetCurrentState" answer, and the start of the class once connected.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstring>

namespace Minimal {

// "ADDRESS" is the first argument that is not an option or an option's value.
inline QString AddressArgument(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--measure") == 0) {
            i += 2;
            continue;
        }
        if (argv[i][0] != '-')
            return QString::fromLocal8Bit(argv[i]);
    }
    return QStringLiteral("127.0.0.2");
}

inline bool HasFlag(int argc, char **argv, const char *flag)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], flag) == 0)
            return true;
    return false;
}

inline QString CountdownOf(const QByteArray &answer)
{
    const QJsonObject data = QJsonDocument::fromJson(answer).object().value(QLatin1String("Data")).toObject();
    return data.value(QLatin1String("IntensityProfileState")).toObject().value(QLatin1String("Countdown")).toString();
}

inline QString TokenOf(const QByteArray &answer)
{
    return QString::fromUtf8(answer).remove(u'"');
}

}  // namespace Minimal

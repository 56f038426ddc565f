// SPDX-License-Identifier: Apache-2.0
#include "widgets/TimeConvert.h"

#include "web/models/TimeAndDate.h"

namespace Tobrin::Pelmora::RC {

namespace {
// Formats counts of seconds as clock texts by integer division, padding each part to two digits,
// and leaves the parsing of dates to ReadTimeAndDate.
QString TwoDigits(qint64 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
}  // namespace

QString TimeConvert::SecondsToHours(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    const qint64 hours = seconds / 3600;
    // Whole minutes less those already counted as hours: 3725 s gives 62 - 60 = 2, and the text is
    // "01:02:05".
    const qint64 minutes = seconds / 60 - hours * 60;
    const qint64 secs = seconds % 60;
    // 35999 s is 09:59:59, the last second whose hour needs a padding zero.
    const QString h = seconds <= 35999 ? TwoDigits(hours) : QString::number(hours);
    return h + u':' + TwoDigits(minutes) + u':' + TwoDigits(secs);
}

QString TimeConvert::SecondsToMinutes(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    const qint64 minutes = seconds / 60;
    const qint64 secs = seconds % 60;
    // From 600 s, ten minutes, the number has two digits or more by itself: 6000 s reads "100:00".
    const QString m = seconds < 600 ? TwoDigits(minutes) : QString::number(minutes);
    return m + u':' + TwoDigits(secs);
}

std::optional<QDateTime> TimeConvert::ParseDateTimeFromString(const QString &inputString)
{
    return Web::Models::ReadTimeAndDate(inputString);
}

}  // namespace Tobrin::Pelmora::RC

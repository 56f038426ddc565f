// SPDX-License-Identifier: Apache-2.0
#include "web/models/TimeAndDate.h"

#include <QStringView>

namespace Tobrin::Pelmora::RC::Web::Models {

namespace {

// The text after the part's first ':' (the whole part when it has none), trimmed.
QStringView ValueOf(QStringView part)
{
    // Only the first colon separates the label, so the colons inside a time survive: "Time:
    // 18:05:30" gives "18:05:30". A time without a label loses its hours and then fails the length
    // check in ReadTimeAndDate.
    const qsizetype colon = part.indexOf(u':');
    return (colon < 0 ? part : part.mid(colon + 1)).trimmed();
}

// Exactly two ASCII digits at text[at], text[at + 1].
std::optional<int> TwoDigits(QStringView text, qsizetype at)
{
    // There is no bounds check, so the caller must make sure that at + 1 lies inside the text.
    const QChar a = text[at], b = text[at + 1];
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return std::nullopt;
    return (a.unicode() - u'0') * 10 + (b.unicode() - u'0');
}

}  // namespace

std::optional<QDateTime> ReadTimeAndDate(const QString &text)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    const QStringView all(text);
    const QStringView first = all.left(slash);
    // Whatever follows a second slash is ignored.
    QStringView second = all.mid(slash + 1);
    if (const qsizetype next = second.indexOf(u'/'); next >= 0)
        second = second.left(next);

    // "HH:mm:ss-dd.MM.yy"
    const QString joined = ValueOf(first).toString() + QLatin1Char('-') + ValueOf(second).toString();
    static constexpr char16_t pattern[] = u"00:00:00-00.00.00";
    // The subtracted 1 is the terminating null, so the text must have exactly 17 characters. This
    // keeps the indexing in the loop in range, the last digits being at 15 and 16.
    if (joined.size() != qsizetype(std::size(pattern) - 1))
        return std::nullopt;
    int fields[6] = {};
    // The fields start at 0, 3, 6, 9, 12 and 15, each followed by its separator except the last.
    for (int i = 0; i < 6; ++i) {
        const qsizetype at = i * 3;
        const auto value = TwoDigits(joined, at);
        if (!value)
            return std::nullopt;
        fields[i] = *value;
        if (at + 2 < joined.size() && joined[at + 2] != QChar(pattern[at + 2]))
            return std::nullopt;
    }
    const QTime time(fields[0], fields[1], fields[2]);
    // The stamp has the day first and QDate takes the year first: 24.12.23 fills fields 3 to 5
    // with 24, 12, 23 and becomes QDate(2023, 12, 24).
    const QDate date(2000 + fields[5], fields[4], fields[3]);
    // Two digits can still be out of range; 24:00:00 or 31.02.23 is refused here.
    if (!time.isValid() || !date.isValid())
        return std::nullopt;
    const QDateTime stamp(date, time, Qt::UTC);
    if (!stamp.isValid())
        return std::nullopt;
    return stamp;
}

}  // namespace Tobrin::Pelmora::RC::Web::Models

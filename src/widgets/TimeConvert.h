// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Tobrin::Pelmora::RC {

// Time texts of timers and content lists.
class TimeConvert {
  public:
    // "HH:MM:SS"; hours take a leading zero below ten hours. A negative count reads as 0.
    static QString SecondsToHours(qint64 seconds);
    // "MM:SS" with minutes not limited to 59; a leading zero below ten minutes. A negative count reads as 0.
    static QString SecondsToMinutes(qint64 seconds);
    // "Label: HH:mm:ss / Label: dd.MM.yy" to a local date and time; none when the text has another shape.
    static std::optional<QDateTime> ParseDateTimeFromString(const QString &inputString);
};

}  // namespace Tobrin::Pelmora::RC

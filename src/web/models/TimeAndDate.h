// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Tobrin::Pelmora::RC::Web::Models {

// Reads a "TimeAndDate" stamp: "<label>:HH:mm:ss/<label>:dd.MM.yy" (blanks around each value ignored), as a UTC
// stamp, so that no daylight-saving gap drops one. The two-digit year is read as 2000 + yy. No date (nullopt) when the
// text has no "/" or does not read that way.
std::optional<QDateTime> ReadTimeAndDate(const QString &text);

}  // namespace Tobrin::Pelmora::RC::Web::Models

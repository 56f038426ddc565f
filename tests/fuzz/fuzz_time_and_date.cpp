// SPDX-License-Identifier: Apache-2.0
// The machine's date stamps ("Time: HH:mm:ss/Date: dd.MM.yy") on arbitrary text: reading never crashes, and a stamp
// that reads is a valid UTC time of this century that reads the same when written back in the machine's form.
#include "web/models/TimeAndDate.h"

#include <cstdint>
#include <cstdlib>

using namespace Tobrin::Pelmora::RC::Web::Models;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QDateTime> stamp = ReadTimeAndDate(text);
    if (!stamp)
        return 0;
    if (!stamp->isValid() || stamp->timeSpec() != Qt::UTC || stamp->date().year() < 2000 || stamp->date().year() > 2099)
        std::abort();
    const QString written = QStringLiteral("Time: ") + stamp->time().toString(QStringLiteral("HH:mm:ss")) +
                            QStringLiteral("/Date: ") + stamp->date().toString(QStringLiteral("dd.MM.yy"));
    if (ReadTimeAndDate(written) != stamp)
        std::abort();
    return 0;
}

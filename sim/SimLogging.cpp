// SPDX-License-Identifier: Apache-2.0
#include "sim/SimLogging.h"

namespace Sim {

Q_LOGGING_CATEGORY(lcSim, "pelmora.sim")

QString MaskedQuery(const QUrlQuery &query)
{
    QStringList parts;
    for (const auto &[key, value] : query.queryItems(QUrl::PrettyDecoded)) {
        const bool secret = key.compare(u"token", Qt::CaseInsensitive) == 0 ||
                            key.compare(u"password", Qt::CaseInsensitive) == 0;
        parts << key + u'=' + (secret ? QStringLiteral("***") : value);
    }
    return parts.join(u'&');
}

QString BodyForLog(const QByteArray &body, bool secret)
{
    if (secret)
        return QStringLiteral("***");
    constexpr qsizetype Limit = 2048;
    if (body.size() <= Limit)
        return QString::fromUtf8(body);
    return QString::fromUtf8(body.left(Limit)) + QStringLiteral("... (%1 bytes)").arg(body.size());
}

}  // namespace Sim

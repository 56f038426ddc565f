// SPDX-License-Identifier: Apache-2.0
#include "sim/SimLogging.h"

#include "web/models/RecordJson.h"

namespace Sim {

// Turns queries and bodies into log text in which the values of certain keys read "***".
// MaskedBody parses JSON, lets MaskSecrets change the tree in place and hands the result to
// BodyForLog, which shortens long text; MaskedQuery tests each query item with the same
// IsSecretKey.
Q_LOGGING_CATEGORY(lcSim, "pelmora.sim")

namespace {

bool IsSecretKey(QStringView key)
{
    return key.compare(u"token", Qt::CaseInsensitive) == 0 || key.compare(u"password", Qt::CaseInsensitive) == 0 ||
           key.compare(u"pin", Qt::CaseInsensitive) == 0;
}

void MaskSecrets(boost::json::value &v)
{
    if (auto *o = v.if_object()) {
        for (auto &m : *o) {
            const std::string_view k = m.key();
            // A matching key loses its whole value, even an object or array; other values are
            // searched further down.
            if (IsSecretKey(QString::fromUtf8(k.data(), qsizetype(k.size()))))
                m.value() = "***";
            else
                MaskSecrets(m.value());
        }
    } else if (auto *a = v.if_array()) {
        for (auto &e : *a)
            MaskSecrets(e);
    }
}

}  // namespace

QString MaskedBody(const QByteArray &body)
{
    if (body.isEmpty())
        return {};
    boost::json::error_code ec;
    boost::json::value v = boost::json::parse(std::string_view(body.constData(), std::size_t(body.size())), ec);
    if (ec)
        return BodyForLog(body, false);
    MaskSecrets(v);
    // Masking comes before shortening, since JSON cut at the limit would no longer parse.
    return BodyForLog(Tobrin::Pelmora::RC::Web::Models::Serialize(v), false);
}

QString MaskedQuery(const QUrlQuery &query)
{
    QStringList parts;
    for (const auto &[key, value] : query.queryItems(QUrl::PrettyDecoded)) {
        const bool secret = IsSecretKey(key);
        parts << key + u'=' + (secret ? QStringLiteral("***") : value);
    }
    return parts.join(u'&');
}

QString BodyForLog(const QByteArray &body, bool secret)
{
    if (secret)
        return QStringLiteral("***");
    constexpr qsizetype Limit = 2048;
    // The limit counts bytes, not characters: a 3000-byte body gives its first 2048 bytes and "...
    // (3000 bytes)".
    if (body.size() <= Limit)
        return QString::fromUtf8(body);
    return QString::fromUtf8(body.left(Limit)) + QStringLiteral("... (%1 bytes)").arg(body.size());
}

}  // namespace Sim

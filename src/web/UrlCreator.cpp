// SPDX-License-Identifier: Apache-2.0
#include "web/UrlCreator.h"

#include "platform/Logging.h"

#include <QUrl>

namespace Tobrin::Pelmora::RC::Web::Helpers {

// Builds GET addresses from a base and optional parameters, and checks whether a text can serve as
// a base address. Escape turns "a b&c" into "a%20b%26c", so a value can't end its own parameter
// early.
QString UrlCreator::Escape(const QString &value)
{
    // toPercentEncoding keeps exactly the unreserved set and writes upper-case hex.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

std::optional<QString> UrlCreator::GetCombinedGetUrl(const QString &url, const QueryParameters &parameters)
{
    QString query;
    bool any = false;
    for (const auto &[key, value] : parameters) {
        // Only a missing or null value is left out; an empty, non-null one is sent as "key=".
        if (!value || value->isNull()) {
            qCDebug(Platform::lcWeb).noquote() << "Value = NULL key = " + key;
            continue;
        }
        if (any)
            query += u'&';
        query += key + u'=' + Escape(*value);
        any = true;
    }
    if (!any) {
        qCWarning(Platform::lcWeb).noquote() << "No query parameter with a value for" << url;
        return std::nullopt;
    }
    return url + u'?' + query;
}

// The closing slash is required so that a request name can be appended directly.
bool UrlCreator::IsBaseUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.hasQuery() && !url.hasFragment() && text.endsWith(u'/');
}

}  // namespace Tobrin::Pelmora::RC::Web::Helpers

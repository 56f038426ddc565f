// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace Tobrin::Pelmora::RC::Web::Helpers {

// Query parameters in the order they appear in the address; a parameter without a value, or with a null text (not an
// empty one), is left out.
using QueryParameters = QList<std::pair<QString, std::optional<QString>>>;

class UrlCreator {
  public:
    // url + "?" + key=value pairs joined by "&", values escaped as URI data (every byte of their UTF-8 outside
    // A-Z a-z 0-9 - . _ ~ as %XX). Null values are left out (and logged by key). nullopt when no parameter has a value.
    static std::optional<QString> GetCombinedGetUrl(const QString &url, const QueryParameters &parameters);

    // A value escaped as URI data.
    static QString Escape(const QString &value);

    // Whether text is a service's base address: http or https, a host, no query or fragment, ending in "/".
    static bool IsBaseUrl(const QString &text);
};

}  // namespace Tobrin::Pelmora::RC::Web::Helpers

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Platform {

// The outcome of one HTTP exchange, delivered once.
struct HttpResult {
    bool networkFailure = false;  // no HTTP answer at all: refused, unreachable, timed out, aborted
    bool timedOut = false;
    bool tooLarge = false;        // the answer outgrew the transport's limit and was dropped (a failure too)
    int httpStatus = 0;           // 0 when there was no HTTP answer
    QString errorDescription;     // never holds the address's query
    QByteArray body;
};

struct HttpImageResult {
    bool failed = true;
    QImage image;
};

// A time-out of 0 or less means none.
class HttpTransport {
public:
    using Completion = std::function<void(const HttpResult &)>;
    using ImageCompletion = std::function<void(const HttpImageResult &)>;

    virtual ~HttpTransport() = default;
    virtual void Get(const QUrl &url, double timeoutSeconds, Completion done) = 0;
    virtual void Post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, double timeoutSeconds,
                      Completion done) = 0;
    virtual void GetImage(const QUrl &url, double timeoutSeconds, ImageCompletion done) = 0;
};

// The address without its query and fragment, for error texts and logs.
inline QString RedactedUrl(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

}  // namespace Platform

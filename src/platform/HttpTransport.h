// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace Platform {

// The outcome of one HTTP exchange, delivered once.
struct HttpResult {
    bool networkFailure = false;  // no HTTP answer at all: refused, unreachable, timed out, aborted
    bool timedOut = false;
    bool tooLarge = false;     // the answer outgrew the transport's limit and was dropped (a failure too)
    int httpStatus = 0;        // 0 when there was no HTTP answer
    QString errorDescription;  // never holds the address's query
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

// The results every transport gives, worded alike: "<kind>: <address without its query>".
inline HttpResult AnswerResult(int httpStatus, QByteArray body, const QUrl &url)
{
    HttpResult r;
    r.httpStatus = httpStatus;
    r.body = std::move(body);
    if (httpStatus >= 400)
        r.errorDescription = QStringLiteral("HTTP error %1: ").arg(httpStatus) + RedactedUrl(url);
    return r;
}

inline HttpResult NetworkFailureResult(const QString &kind, const QUrl &url, int httpStatus = 0)
{
    HttpResult r;
    r.networkFailure = true;
    r.httpStatus = httpStatus;
    r.errorDescription = kind + QStringLiteral(": ") + RedactedUrl(url);
    return r;
}

inline HttpResult TimedOutResult(const QUrl &url)
{
    HttpResult r = NetworkFailureResult(QStringLiteral("Request timeout"), url);
    r.timedOut = true;
    return r;
}

inline HttpResult TooLargeResult(qint64 limit, const QUrl &url, int httpStatus)
{
    HttpResult r = NetworkFailureResult(QStringLiteral("Answer too large (over %1 bytes)").arg(limit), url, httpStatus);
    r.tooLarge = true;
    return r;
}

// A time-out in seconds as a timer's milliseconds: at least 1, at most what an int holds.
inline int TimeoutMilliseconds(double seconds)
{
    return int(std::clamp(seconds * 1000.0, 1.0, double(std::numeric_limits<int>::max())));
}

}  // namespace Platform

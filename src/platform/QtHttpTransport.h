// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/HttpTransport.h"

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;

namespace Platform {

class PlainHttpClient;

// HTTP/1.1 with a whole-request time-out, redirects only within the same origin, and a bound on the size of an answer
// (exceeding it aborts the exchange and reports a failure). Plain http:// (the studio machine, many times a second)
// goes through PlainHttpClient on this thread; https:// through QNetworkAccessManager.
// Use it from the thread that created it (any thread with an event loop); completions run on that thread.
class QtHttpTransport : public QObject, public HttpTransport {
    Q_OBJECT
  public:
    explicit QtHttpTransport(QObject *parent = nullptr);
    ~QtHttpTransport() override;

    void Get(const QUrl &url, double timeoutSeconds, Completion done) override;
    void Post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, double timeoutSeconds,
              Completion done) override;
    void GetImage(const QUrl &url, double timeoutSeconds, ImageCompletion done) override;

    static constexpr qint64 DefaultAnswerLimit = 4 * 1024 * 1024;
    static constexpr qint64 DefaultImageLimit = 16 * 1024 * 1024;
    // The largest answer body taken, in bytes, for GET and POST, and for pictures.
    void SetAnswerLimits(qint64 answerBytes, qint64 imageBytes);

  private:
    void Send(const QByteArray &method, const QUrl &url, const QByteArray &body, const QByteArray &contentType,
              double timeoutSeconds, qint64 limit, Completion done);
    void Watch(QNetworkReply *reply, double timeoutSeconds, qint64 limit, Completion done);

    QNetworkAccessManager *_manager;
    PlainHttpClient *_plain;
    qint64 _answerLimit = DefaultAnswerLimit;
    qint64 _imageLimit = DefaultImageLimit;
};

}  // namespace Platform

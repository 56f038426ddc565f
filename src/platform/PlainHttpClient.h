// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/HttpTransport.h"

#include <QHash>
#include <QObject>

#include <list>
#include <memory>

namespace Platform {

// HTTP/1.1 over plain TCP, on the thread that owns it (no network thread, no hop per answer): connections kept
// alive per origin, at most MaxConnectionsPerOrigin of them (further requests wait for one), answers read by
// HttpAnswerReader, redirects followed only within the same origin. No request is ever sent twice: a kept connection
// is checked for the peer's close before it is reused, and a request whose connection closes after it was written
// fails.
class PlainHttpClient : public QObject {
    Q_OBJECT
  public:
    struct Request {
        QByteArray method;  // "GET" or "POST"
        QUrl url;           // http://
        QByteArray body;
        QByteArray contentType;
        qint64 answerLimit = 0;     // the largest answer body taken, in bytes
        double timeoutSeconds = 0;  // the whole exchange, redirects included; 0 or less: none
    };

    static constexpr int MaxConnectionsPerOrigin = 6;
    static constexpr int MaxRedirects = 10;
    static constexpr qint64 ReadAhead = 256 * 1024;  // how much a connection reads before it is taken

    explicit PlainHttpClient(QObject *parent = nullptr);
    ~PlainHttpClient() override;  // outstanding exchanges are dropped without completing

    void Send(Request request, HttpTransport::Completion done);

  protected:
    void timerEvent(QTimerEvent *event) override;

  private:
    struct Exchange;
    struct Connection;
    struct Origin;

    Origin &OriginOf(const QUrl &url);
    void Dispatch(Origin &origin);
    std::shared_ptr<Connection> Open(Origin &origin);
    void OnReadable(const std::shared_ptr<Connection> &connection);
    void Finish(const std::shared_ptr<Connection> &connection);
    void OnClosed(const std::shared_ptr<Connection> &connection);
    void Retire(Connection &connection);
    void Answered(const std::shared_ptr<Exchange> &exchange);
    void Fail(Exchange &exchange, const QString &kind, int httpStatus = 0);
    void FailTooLarge(Exchange &exchange);
    void Deliver(Exchange &exchange, HttpResult result);

    QHash<QString, std::shared_ptr<Origin>> _origins;
    QHash<int, std::weak_ptr<Exchange>> _timed;
};

}  // namespace Platform

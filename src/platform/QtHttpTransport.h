// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/HttpTransport.h"

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;

namespace Platform
{

// HTTP over QNetworkAccessManager: HTTP/1.1, a whole-request time-out, redirects only within the same origin.
// Use it from the thread that created it (any thread with an event loop); completions run on that thread.
class QtHttpTransport : public QObject, public HttpTransport
{
    Q_OBJECT
  public:
    explicit QtHttpTransport(QObject *parent = nullptr);
    ~QtHttpTransport() override;

    void Get(const QUrl &url, double timeoutSeconds, Completion done) override;
    void Post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, double timeoutSeconds,
              Completion done) override;
    void GetImage(const QUrl &url, double timeoutSeconds, ImageCompletion done) override;

  private:
    void Watch(QNetworkReply *reply, double timeoutSeconds, Completion done);

    QNetworkAccessManager *_manager;
};

}  // namespace Platform

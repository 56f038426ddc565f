// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/HttpTransport.h"

#include <QList>

namespace Platform {

// Records every request and lets a test answer each one, by index, in any order. Answers complete synchronously.
class FakeHttpTransport : public HttpTransport {
  public:
    enum class Method { Get, Post, Image };

    struct Request {
        Method method = Method::Get;
        QUrl url;
        QByteArray body;
        QByteArray contentType;
        double timeoutSeconds = 0;
        bool answered = false;
    };

    void Get(const QUrl &url, double timeoutSeconds, Completion done) override;
    void Post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, double timeoutSeconds,
              Completion done) override;
    void GetImage(const QUrl &url, double timeoutSeconds, ImageCompletion done) override;

    qsizetype Count() const { return _requests.size(); }
    const Request &At(qsizetype index) const { return _requests.at(index).request; }
    const Request &Last() const { return _requests.constLast().request; }
    // The address of request index, fully encoded, as it goes on the wire.
    QString UrlAt(qsizetype index) const { return QString::fromLatin1(At(index).url.toEncoded()); }
    qsizetype Pending() const;
    void Clear() { _requests.clear(); }

    // An HTTP answer. For a picture the body is decoded as an image.
    void Answer(qsizetype index, int httpStatus, const QByteArray &body = {});
    void AnswerImage(qsizetype index, const QImage &image);
    void Refuse(qsizetype index);
    void TimeOut(qsizetype index);
    // Any outcome, as given.
    void Complete(qsizetype index, const HttpResult &result);

  private:
    struct Entry {
        Request request;
        Completion done;
        ImageCompletion imageDone;
    };
    Entry &Take(qsizetype index);

    QList<Entry> _requests;
};

}  // namespace Platform

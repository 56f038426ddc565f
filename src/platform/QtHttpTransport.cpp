// SPDX-License-Identifier: Apache-2.0
#include "platform/QtHttpTransport.h"

#include "platform/PlainHttpClient.h"

#include <QBuffer>
#include <QImageReader>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace Platform {

namespace {

// Carries GET, POST and picture requests over HTTP and turns each outcome into a result for the
// caller's completion. Requests funnel through Send, which hands plain http addresses to
// PlainHttpClient and the rest to QNetworkAccessManager under Watch. Watch joins a size-limited
// body collector with an optional timer; either may abort the reply, and each leaves a shared flag
// by which the finished handler can tell why the exchange ended. Pictures take the same path and
// are decoded from the received bytes before their own completion runs.
QNetworkRequest MakeRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Answers are neither read from a cache nor stored in one, so a repeated GET sees the server's
    // current state.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Qt's transfer time-out measures inactivity, not total duration; zero turns it off and leaves
    // the limit to the timer in Watch.
    request.setTransferTimeout(0);
    return request;
}

// A POST body that can be read once. Qt sends a request again when its connection closes without an answer, after
// resetting the body; this one refuses the reset, so the reply fails with ContentReSendError and a command is never
// applied twice.
class OnceBody : public QIODevice {
  public:
    explicit OnceBody(QByteArray data) : _data(std::move(data)) { open(QIODevice::ReadOnly); }

    // A sequential device has no position to return to and no size Qt could ask for, which is why
    // Send states the content length itself.
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    // The base class may hold bytes it has already pulled into its own buffer, and these still
    // count: with 10 bytes all taken by readData and 4 of them buffered, the result is 0 + 4.
    qint64 bytesAvailable() const override { return qint64(_data.size() - _read) + QIODevice::bytesAvailable(); }

  protected:
    qint64 readData(char *out, qint64 max) override
    {
        // Clamping to what remains keeps the copy inside _data: with 10 bytes, 8 already read and
        // max 4, n is 2.
        const qint64 n = std::min(max, qint64(_data.size() - _read));
        std::memcpy(out, _data.constData() + _read, std::size_t(n));
        _read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

  private:
    QByteArray _data;
    qint64 _read = 0;
};

// The kind of failure in words; Qt's own error strings name the whole address, query included.
QString KindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Connection refused");
    case QNetworkReply::RemoteHostClosedError:
    // Raised when OnceBody refuses the reset, which means the connection closed before an answer,
    // so it is worded like the case above.
    case QNetworkReply::ContentReSendError:
        return QStringLiteral("Remote host closed the connection");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Host not found");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("Request timeout");
    // Aborts for size or time do not get this wording, because Watch tests its flags before it
    // asks for the kind.
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("Request aborted");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("TLS handshake failed");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("Network unavailable");
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("Redirect refused");
    default: {
        // valueToKey gives the enumerator's name, or null for a value the enum does not have, and
        // then the number is shown.
        const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
        return key ? QString::fromLatin1(key) : QStringLiteral("Network error %1").arg(int(error));
    }
    }
}

// The body as it arrives, taken from the reply at once so that Qt's buffers stay small, into one buffer that grows
// (reserved from Content-Length), until it announces or brings more than limit bytes: then the exchange is aborted
// and the body dropped.
struct LimitedBody {
    QByteArray bytes;
    qint64 limit = 0;
    bool tooLarge = false;

    // Reads in pieces of a fixed size: readAll() would hand out a buffer of Qt's chunk size for every small read.
    bool Read(QNetworkReply *reply)
    {
        char piece[16 * 1024];
        qint64 n = 0;
        while (reply->isOpen() && (n = reply->read(piece, sizeof piece)) > 0) {
            if (n > limit - bytes.size())
                return false;
            bytes.append(piece, qsizetype(n));
        }
        return true;
    }
};

std::shared_ptr<LimitedBody> LimitAnswer(QNetworkReply *reply, qint64 limit)
{
    // How far the network thread reads ahead of us. Each of its reads comes over as a buffer of Qt's chunk size,
    // however few bytes it holds, so a peer that sends tiny TLS records makes this much data cost far more memory.
    constexpr qint64 ReadAhead = 16 * 1024;
    auto body = std::make_shared<LimitedBody>();
    body->limit = limit;
    auto refuse = [reply, body] {
        body->tooLarge = true;
        body->bytes = {};
        reply->abort();
    };
    reply->setReadBufferSize(ReadAhead);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, body, limit, refuse] {
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (!known || body->tooLarge)
            return;
        if (length > limit)
            refuse();
        else if (length > body->bytes.capacity())
            body->bytes.reserve(qsizetype(length));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, refuse] {
        if (!body->tooLarge && !body->Read(reply))
            refuse();
    });
    return body;
}

}  // namespace

QtHttpTransport::QtHttpTransport(QObject *parent)
    : QObject(parent), _manager(new QNetworkAccessManager(this)), _plain(new PlainHttpClient(this))
{
    _manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QtHttpTransport::~QtHttpTransport() = default;

void QtHttpTransport::SetAnswerLimits(qint64 answerBytes, qint64 imageBytes)
{
    // Send receives the limit by value when a request starts, so a change affects later requests
    // and not those under way.
    _answerLimit = answerBytes;
    _imageLimit = imageBytes;
}

void QtHttpTransport::Watch(QNetworkReply *reply, double timeoutSeconds, qint64 limit, Completion done)
{
    const std::shared_ptr<LimitedBody> body = LimitAnswer(reply, limit);
    auto timedOut = std::make_shared<bool>(false);
    if (timeoutSeconds > 0) {
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
            *timedOut = true;
            reply->abort();
        });
        timer->start(TimeoutMilliseconds(timeoutSeconds));
    }
    connect(reply, &QNetworkReply::finished, this, [reply, timedOut, body, limit, done = std::move(done)] {
        reply->deleteLater();
        const QUrl url = reply->request().url();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        HttpResult result;
        if (body->tooLarge)
            result = TooLargeResult(limit, url, status.toInt());
        else if (*timedOut)
            result = TimedOutResult(url);
        else if (!status.isValid())
            result = NetworkFailureResult(KindOf(reply->error()), url);
        else if (status.toInt() < 400 && reply->error() != QNetworkReply::NoError)
            // An answer was started but the exchange broke off (or a redirect was refused).
            result = NetworkFailureResult(KindOf(reply->error()), url, status.toInt());
        else if (!body->Read(reply))
            result = TooLargeResult(limit, url, status.toInt());
        else
            result = AnswerResult(status.toInt(), std::exchange(body->bytes, {}), url);
        done(result);
    });
}

void QtHttpTransport::Get(const QUrl &url, double timeoutSeconds, Completion done)
{
    Send("GET", url, {}, {}, timeoutSeconds, _answerLimit, std::move(done));
}

void QtHttpTransport::Post(const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                           double timeoutSeconds, Completion done)
{
    Send("POST", url, body, contentType, timeoutSeconds, _answerLimit, std::move(done));
}

void QtHttpTransport::Send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                           const QByteArray &contentType, double timeoutSeconds, qint64 limit, Completion done)
{
    if (url.scheme() == u"http") {
        _plain->Send({method, url, body, contentType, limit, timeoutSeconds}, std::move(done));
        return;
    }
    // A GET leaves body and contentType unused; whatever is not a GET is posted below.
    if (method == "GET") {
        Watch(_manager->get(MakeRequest(url)), timeoutSeconds, limit, std::move(done));
        return;
    }
    QNetworkRequest request = MakeRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Streamed from the device as it is, not buffered into a copy that Qt could send again.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *upload = new OnceBody(body);
    QNetworkReply *reply = _manager->post(request, upload);
    // The reply exists only after post(), so ownership is passed on here. The device has to live
    // as long as the reply may read from it, and is then deleted with it.
    upload->setParent(reply);
    Watch(reply, timeoutSeconds, limit, std::move(done));
}

void QtHttpTransport::GetImage(const QUrl &url, double timeoutSeconds, ImageCompletion done)
{
    Send("GET", url, {}, {}, timeoutSeconds, _imageLimit, [done = std::move(done)](const HttpResult &r) {
        HttpImageResult image;
        // A network failure or a status of 400 and above passes on the default-constructed result.
        // A picture that arrives but cannot be decoded is marked as failed.
        if (!r.networkFailure && r.httpStatus < 400) {
            QBuffer buffer;
            buffer.setData(r.body);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            // Applies the orientation stored in the picture's metadata, and has to be set before
            // read().
            reader.setAutoTransform(true);
            image.image = reader.read();
            image.failed = image.image.isNull();
        }
        done(image);
    });
}

}  // namespace Platform

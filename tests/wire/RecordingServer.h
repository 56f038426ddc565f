// SPDX-License-Identifier: Apache-2.0
// A tiny HTTP/1.1 server for tests: records every request as raw bytes (request line, headers, body) and answers it
// with a canned response, or never answers at all.
#pragma once

#include <QBuffer>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

// Collects HTTP requests from plain or TLS sockets, stores each complete one and then asks the
// responder what to send back. Listener passes a new connection on, through newConnection for
// plain TCP or through its tls hook, and both ways end in Serve, which keeps one buffer per
// connection, cuts requests out of it and writes the CannedResponse. All of this runs in signal
// handlers, so a test has to keep the event loop turning. Call UseTls before taking BaseUrl, as it
// decides the scheme, and Listen before it too, as that decides the port.
struct RawRequest {
    QByteArray requestLine;  // e.g. "GET /getvideos?instructor=Coach%207&token=t1 HTTP/1.1"
    QList<QByteArray> headerLines;
    QByteArray body;
    int connection = 0;  // which connection brought it, counted from 1

    // Compares names without regard to case and returns the first match with the spaces around it
    // cut off. A missing header and one without a value both give an empty array.
    QByteArray Header(const QByteArray &name) const
    {
        for (const QByteArray &line : headerLines) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

// Serve looks at silent first, then drip, then hangUp or raw, and builds an answer from status and
// body if none of these applies. A later choice is ignored once an earlier one holds, so keepAlive
// and closeQuietly mean nothing together with raw.
struct CannedResponse {
    int status = 200;
    QByteArray body = "ok";
    QByteArray contentType = "text/plain";
    // Lines without their line end, which Serve adds.
    QList<QByteArray> extraHeaders;
    bool silent = false;        // read the request, never answer
    bool hangUp = false;        // read the request, close the connection without an answer
    bool keepAlive = false;     // leave the connection open after the answer
    bool closeQuietly = false;  // answer as if the connection stays open, then close it
    QByteArray raw;             // when set, the whole answer as it is written, then the connection is closed
    bool keepOpen = false;      // with raw: leave the connection open after it
    bool drip = false;          // with raw: one byte per turn of the event loop

    static CannedResponse Of(int status, QByteArray body, QByteArray contentType = "text/plain")
    {
        CannedResponse c;
        c.status = status;
        c.body = std::move(body);
        c.contentType = std::move(contentType);
        return c;
    }
    // A 5x4 PNG picture.
    static CannedResponse Png()
    {
        QImage image(5, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray png;
        // The buffer writes straight into png, so the array holds the whole picture once save has
        // returned.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return Of(200, png, "image/png");
    }
};

class RecordingServer : public QObject {
  public:
    using Responder = std::function<CannedResponse(const RawRequest &)>;

    explicit RecordingServer(QObject *parent = nullptr) : QObject(parent)
    {
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied here.
            while (QTcpSocket *socket = _server.nextPendingConnection())
                Serve(socket);
        });
        _server.tls = [this](qintptr handle) {
            auto *socket = new QSslSocket(this);
            socket->setSocketDescriptor(handle);
            socket->setLocalCertificate(_certificate);
            socket->setPrivateKey(_key);
            // Connected before the handshake starts, so that no signal of the socket is missed.
            // The certificate and key have to be set by then as well.
            Serve(socket);
            socket->startServerEncryption();
        };
    }

    // Port 0 lets the system choose a free port, which Port then reports. A port in use gives
    // false.
    bool Listen(const QHostAddress &address, quint16 port = 0) { return _server.listen(address, port); }
    // Speaks TLS with this certificate (PEM files) from now on.
    bool UseTls(const QString &certificateFile, const QString &keyFile)
    {
        QFile cert(certificateFile);
        QFile key(keyFile);
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        _certificate = QSslCertificate(&cert);
        // Read as an EC key: a key of another kind gives a null key, and with it a result of false
        // and plain HTTP.
        _key = QSslKey(&key, QSsl::Ec);
        _server.useTls = !_certificate.isNull() && !_key.isNull();
        return _server.useTls;
    }
    quint16 Port() const { return _server.serverPort(); }
    // Ends in a slash, so callers append a path without a leading one.
    QString BaseUrl() const
    {
        return QStringLiteral("%1://%2:%3/")
            .arg(_server.useTls ? QStringLiteral("https") : QStringLiteral("http"), _server.serverAddress().toString())
            .arg(Port());
    }
    void SetResponder(Responder responder) { _responder = std::move(responder); }
    const QList<RawRequest> &Requests() const { return _requests; }
    int Closed() const { return _closed; }  // connections that have ended, closed by either side

  private:
    void Serve(QTcpSocket *socket)
    {
        const int connection = ++_connections;
        // Shared with the readyRead handler, so the bytes of an unfinished request survive from
        // one signal to the next.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            ++_closed;
            // Deleted later, because the socket is still in the middle of emitting this signal.
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, connection] {
            buffer->append(socket->readAll());
            // One signal may bring part of a request or several at once, so the loop goes on until
            // the buffer holds no complete one.
            while (true) {
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                RawRequest request;
                const QList<QByteArray> lines = buffer->left(end).split('\n');
                request.requestLine = lines.value(0).trimmed();
                for (qsizetype i = 1; i < lines.size(); ++i)
                    request.headerLines << lines[i].trimmed();
                // Without the header this is 0 and the request has no body.
                const qsizetype length = request.Header("Content-Length").toLongLong();
                // The 4 is the blank line after the headers. With end at 100 and a length of 2 the
                // request is complete at 106 bytes.
                if (buffer->size() < end + 4 + length)
                    return;
                request.body = buffer->mid(end + 4, length);
                request.connection = connection;
                buffer->remove(0, end + 4 + length);
                // Stored before the responder runs, so a responder that counts Requests finds the
                // one it is answering included.
                _requests << request;
                const CannedResponse response = _responder ? _responder(request) : CannedResponse{};
                if (response.silent)
                    continue;
                if (response.drip) {
                    Drip(socket, response.raw, response.keepOpen);
                    return;
                }
                if (response.hangUp || !response.raw.isEmpty()) {
                    socket->write(response.raw);
                    if (response.keepOpen)
                        continue;
                    // Closes after the bytes already written have gone out. With hangUp and an
                    // empty raw there are none, and the client sees a bare close.
                    socket->disconnectFromHost();
                    return;
                }
                QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
                out += "Content-Type: " + response.contentType + "\r\n";
                out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
                for (const QByteArray &h : response.extraHeaders)
                    out += h + "\r\n";
                // closeQuietly leaves out "Connection: close" and closes all the same, so the
                // client is led to think that the connection can be used again.
                const bool open = response.keepAlive || response.closeQuietly;
                out += (open ? "\r\n" : "Connection: close\r\n\r\n") + response.body;
                socket->write(out);
                if (response.keepAlive)
                    continue;
                socket->disconnectFromHost();
                return;
            }
        });
    }

    // Writes one byte and queues itself for the rest, so the event loop runs between bytes and the
    // calls do not nest. The socket is the context of the queued call, which is dropped if the
    // socket is gone by then.
    static void Drip(QTcpSocket *socket, QByteArray bytes, bool keepOpen)
    {
        if (bytes.isEmpty()) {
            if (!keepOpen)
                socket->disconnectFromHost();
            return;
        }
        socket->write(bytes.first(1));
        // Pushes the byte out now, otherwise Qt could collect several into one write.
        socket->flush();
        QMetaObject::invokeMethod(
            socket, [socket, rest = bytes.sliced(1), keepOpen] { Drip(socket, rest, keepOpen); }, Qt::QueuedConnection);
    }

    // QTcpServer makes plain sockets by itself. Overriding this hook lets the raw handle become a
    // QSslSocket instead.
    struct Listener : QTcpServer {
        bool useTls = false;
        std::function<void(qintptr)> tls;
        void incomingConnection(qintptr handle) override
        {
            if (useTls)
                tls(handle);
            else
                QTcpServer::incomingConnection(handle);
        }
    };

    Listener _server;
    QSslCertificate _certificate;
    QSslKey _key;
    Responder _responder;
    QList<RawRequest> _requests;
    int _connections = 0;
    int _closed = 0;
};

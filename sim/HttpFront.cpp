// SPDX-License-Identifier: Apache-2.0
#include "sim/HttpFront.h"

#include "sim/SimClock.h"
#include "sim/SimLogging.h"

#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

namespace Sim {

namespace {

// Receives requests from Qt's HTTP server and writes the answers to the sockets by hand, which
// lets it hold, delay, cut or inflate them. handleRequest() reports the arrival, asks for faults,
// then lets the handler build a Reply unless the request is held or given a forced status.
// Answer() sends the result at once or later, on the simulated clock, in real time or both, and
// passes faulty ones to AnswerFaulty(). The listeners stay registered by address while closed, and
// the tracked sockets let Close() end connections already accepted.
QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return status < 400 ? "OK" : "Error";
    }
}

// Text that no JSON reader accepts: the start of an envelope that never closes.
QByteArray Malformed(const QByteArray &body)
{
    // The outer brace stays open whatever the half of the body holds, so even an empty body gives
    // unreadable JSON.
    return QByteArrayLiteral("{\"Exception\":null,\"Status\":200,\"Data\":") + body.left(body.size() / 2);
}

QByteArray MethodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

// A timer's interval for a delay of the fault settings (any size, even infinite).
int Milliseconds(double seconds)
{
    // The limit is applied before the cast, since converting a double beyond int's range is
    // undefined. A delay of 1e9 seconds becomes 2147483647 ms, about 24.8 days.
    return int(std::min(seconds * 1000.0, double(std::numeric_limits<int>::max())));
}

}  // namespace

HttpFront::HttpFront(QString role, SimClock &clock, QObject *parent)
    : QAbstractHttpServer(parent), _role(std::move(role)), _clock(clock)
{
}

HttpFront::~HttpFront()
{
    CloseAll();
}

bool HttpFront::Listen(const QHostAddress &address, quint16 port, QString *error)
{
    const QString key = address.toString();
    // A server that was closed is still in the map and is reused here. If it is already listening,
    // the call succeeds and keeps the current port, even when another one is asked for.
    QTcpServer *server = _listeners.value(key);
    if (server && server->isListening())
        return true;
    const bool fresh = server == nullptr;
    if (fresh)
        server = new QTcpServer(this);
    if (!server->listen(address, port)) {
        if (error)
            *error = QStringLiteral("%1 cannot listen on %2:%3: %4")
                         .arg(_role, key, QString::number(port), server->errorString());
        // A new server that fails is deleted before it enters the map; a reused one stays there
        // for a later attempt. The error text is read first, while the server still exists.
        if (fresh)
            delete server;
        return false;
    }
    // bind() expects a server that is already listening, so it comes after listen(). A reopened
    // server was bound the first time.
    if (fresh) {
        bind(server);
        _listeners.insert(key, server);
    }
    qCDebug(lcSim).noquote() << _role << "listens on" << key << server->serverPort();
    return true;
}

void HttpFront::Close(const QHostAddress &address)
{
    if (QTcpServer *server = _listeners.value(address.toString()); server && server->isListening()) {
        server->close();
        qCDebug(lcSim).noquote() << _role << "stopped listening on" << address.toString();
    }
    // Closing a listener leaves its accepted connections open, so they are aborted one by one. The
    // tolerant comparison also matches an IPv4 address that the socket reports in its IPv6-mapped
    // form.
    for (const QPointer<QTcpSocket> &socket : std::as_const(_sockets)) {
        if (socket && socket->localAddress().isEqual(address, QHostAddress::TolerantConversion))
            socket->abort();
    }
    // Runs after the aborts, so the sockets just dropped go out of the list too.
    _sockets.removeIf(
        [](const QPointer<QTcpSocket> &s) { return s.isNull() || s->state() == QAbstractSocket::UnconnectedState; });
}

void HttpFront::CloseAll()
{
    // The servers are closed but stay in _listeners, so Listen() can open them again.
    for (QTcpServer *server : std::as_const(_listeners))
        server->close();
    for (const QPointer<QTcpSocket> &socket : std::as_const(_sockets)) {
        if (socket)
            socket->abort();
    }
    _sockets.clear();
    _held.clear();
}

quint16 HttpFront::Port(const QHostAddress &address) const
{
    const QTcpServer *server = _listeners.value(address.toString());
    // Gives the port really in use, which matters when Listen() was asked for port 0 and the
    // system chose one; 0 means not listening.
    return server && server->isListening() ? server->serverPort() : 0;
}

void HttpFront::DropHeld()
{
    for (const QPointer<QTcpSocket> &socket : std::as_const(_held)) {
        if (socket)
            socket->abort();
    }
    _held.clear();
}

void HttpFront::Track(QTcpSocket *socket)
{
    // A keep-alive connection comes through here once per request but must be listed once.
    // Destroyed sockets are swept out when a new one is added, which keeps the list from growing
    // without end.
    for (const QPointer<QTcpSocket> &s : std::as_const(_sockets)) {
        if (s == socket)
            return;
    }
    _sockets.removeIf([](const QPointer<QTcpSocket> &s) { return s.isNull(); });
    _sockets << QPointer<QTcpSocket>(socket);
}

bool HttpFront::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // An address closed since this connection was accepted takes no more requests on it.
    const QTcpServer *server = _listeners.value(socket->localAddress().toString());
    if (server && !server->isListening()) {
        socket->abort();
        // Returning true tells Qt the request is dealt with; false would make it call
        // missingHandler() on the aborted socket.
        return true;
    }
    Track(socket);
    HttpRequest req;
    req.method = MethodName(request.method());
    req.path = request.url().path();
    req.query = request.query();
    req.body = request.body();
    req.localAddress = socket->localAddress();
    req.peerAddress = socket->peerAddress();
    // Without a namer the name is the path less its leading slash, so "/a/b" becomes "a/b".
    const QString name = _namer ? _namer(req) : req.path.mid(1);
    // A missing Connection header counts as keep-alive, the default of HTTP/1.1.
    const bool keepAlive = request.value("Connection").compare("close", Qt::CaseInsensitive) != 0;

    // Built with the masked query because this text goes into the log lines, including those
    // written when a late answer is sent.
    const QString what = QStringLiteral("%1 %2 %3%4")
                             .arg(_role, QString::fromLatin1(req.method), req.path,
                                  req.query.isEmpty() ? QString() : u'?' + MaskedQuery(req.query));
    quint64 id = 0;
    double gap = -1.0;
    if (_onArrive) {
        SeenRequest seen;
        seen.server = _role;
        seen.method = QString::fromLatin1(req.method);
        seen.name = name;
        seen.query = MaskedQuery(req.query);
        seen.body = MaskedBody(req.body);
        seen.localAddress = req.localAddress.toString();
        seen.at = _clock.Now();
        // The id links this arrival to its later _onAnswer call; it stays 0 without an arrival
        // callback, and Answer() then reports nothing.
        id = _onArrive(seen);
        gap = seen.gap;
    }
    qCDebug(lcSim).noquote() << "request" << what
                             << (gap >= 0.0 ? QStringLiteral("(+%1 s)").arg(gap, 0, 'f', 3) : QString())
                             << (req.body.isEmpty() ? QString() : QStringLiteral("body ") + BodyForLog(req.body));

    // Asked after the arrival is reported, so a request left hanging is still recorded. One call
    // per request matters, as FaultSet::For() uses up one-shot faults.
    const FaultAction fault = _faults ? _faults(req, name) : FaultAction{};
    if (fault.hang) {
        qCDebug(lcSim).noquote() << "holding" << what << "unanswered";
        // The socket stays open without an answer until DropHeld(), CloseAll() or the closing of
        // its address aborts it, or the client leaves.
        _held << QPointer<QTcpSocket>(socket);
        return true;
    }
    Reply reply;
    // A forced status skips the handler, so the request has no effect on the simulated state, and
    // malformed, oversize and cut are ignored. The fault's delay still applies further down.
    if (fault.status != 0) {
        reply = Reply::Error(fault.status, QStringLiteral("Status %1 forced by the simulator").arg(fault.status));
    } else {
        reply = _handler ? _handler(req, name) : Reply::Error(404, QStringLiteral("Not found"));
        if (fault.malformed) {
            reply.body = Malformed(reply.body);
            reply.contentType = "application/json; charset=utf-8";
            reply.status = 200;
        }
        // Comes after the malformed step and replaces its result. The handler has already run, so
        // what it changed remains changed.
        if (fault.oversize > 0) {
            reply = Reply::Json({});
            reply.oversize = fault.oversize;
        }
        reply.cut = fault.cut;
    }

    // The answer may be sent long after this method returns, when the socket could be gone; the
    // QPointer then reads as null.
    QPointer<QTcpSocket> guard(socket);
    auto answer = [this, guard, keepAlive, id, what](const Reply &r) {
        // A late answer finds its connection dropped meanwhile (closed address, client gone): nothing to write to.
        if (guard && guard->state() == QAbstractSocket::ConnectedState)
            Answer(guard, r, keepAlive, id, what);
    };
    if (reply.deferred) {
        // The delay starts when the deferred reply arrives, not when the request did, so it adds
        // to the time the reply took.
        reply.deferred([this, answer, delay = fault.delay](Reply r) {
            if (delay > 0.0)
                QTimer::singleShot(Milliseconds(delay), this, [answer, r] { answer(r); });
            else
                answer(r);
        });
        return true;
    }
    auto send = [answer, reply] { answer(reply); };
    // The two delays use different clocks and run one after the other: with simDelay 10 and a
    // fault delay of 2, the simulated clock must first advance by 10, then 2 real seconds pass.
    if (reply.simDelay > 0.0 && fault.delay > 0.0) {
        const int delay = Milliseconds(fault.delay);
        _clock.At(_clock.Now() + reply.simDelay, this, [this, send, delay] { QTimer::singleShot(delay, this, send); });
    } else if (reply.simDelay > 0.0) {
        _clock.At(_clock.Now() + reply.simDelay, this, send);
    } else if (fault.delay > 0.0) {
        QTimer::singleShot(Milliseconds(fault.delay), this, send);
    } else {
        send();
    }
    return true;
}

void HttpFront::AnswerFaulty(QTcpSocket *socket, const Reply &reply, const QString &what)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ReasonPhrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    // Checked first, so a reply that is both cut and oversized is cut.
    if (reply.cut) {
        // The whole length announced, half the body sent.
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        // A body of 101 bytes is announced as 101, but 50 are written. disconnectFromHost() sends
        // what is pending before closing, so the client gets that half and then the end of the
        // connection.
        socket->write(out + reply.body.left(reply.body.size() / 2));
        socket->disconnectFromHost();
        qCDebug(lcSim).noquote() << "answer" << what << "->" << reply.status << "cut after half its body";
        return;
    }
    // {"Exception":null,"Status":200,"Data":"xxx..."} of reply.oversize bytes, written as the peer takes it, with no
    // length announced.
    static const QByteArray head = "{\"Exception\":null,\"Status\":200,\"Data\":\"";
    static const QByteArray tail = "\"}";
    // With no length given, closing the connection is what marks the end of the body.
    socket->write(out + "Connection: close\r\n\r\n" + head);
    // The filler is what remains after the envelope: 1000 bytes less 39 and 2 leave 959. A size
    // below 41 leaves 0, and the bare envelope goes out. The counter is shared because the signal
    // connection keeps its own copy of the lambda.
    auto left = std::make_shared<qint64>(std::max<qint64>(reply.oversize - head.size() - tail.size(), 0));
    auto pump = [socket, left] {
        constexpr qint64 Chunk = 256 * 1024;
        // Stops filling once 1 MiB waits unsent, so a huge answer to a slow client does not pile
        // up in memory; bytesWritten resumes it.
        while (*left > 0 && socket->bytesToWrite() < 4 * Chunk) {
            const qint64 n = std::min(*left, Chunk);
            socket->write(QByteArray(n, 'x'));
            *left -= n;
        }
        // The -1 marks the end as sent. bytesWritten still fires while the rest drains, and a
        // counter left at 0 would write the tail again.
        if (*left == 0) {
            *left = -1;
            socket->write(tail);
            socket->disconnectFromHost();
        }
    };
    // Having the socket as context ends the connection with it, so the captured pointer is not
    // used after its destruction.
    connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
    qCDebug(lcSim).noquote() << "answer" << what << "->" << reply.status
                             << QStringLiteral("(%1 bytes streamed)").arg(reply.oversize);
}

void HttpFront::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    // The id 0 keeps this answer from being reported to _onAnswer.
    Answer(socket, Reply::Error(404, QStringLiteral("Not found")), true, 0, _role);
}

void HttpFront::Answer(QTcpSocket *socket, const Reply &reply, bool keepAlive, quint64 id, const QString &what)
{
    if (reply.oversize > 0 || reply.cut) {
        AnswerFaulty(socket, reply, what);
        // Reported as soon as sending has begun; a streamed body may still be on its way.
        if (_onAnswer && id != 0)
            _onAnswer(id, reply.status);
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ReasonPhrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    // On a connection that stays open, this length is how the client finds the end of the body, so
    // it has to match the bytes written below.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    out += "Cache-Control: no-store\r\n\r\n";
    out += reply.body;
    socket->write(out);
    // Bytes still waiting are sent before the socket closes, so the answer is not cut short.
    if (!keepAlive)
        socket->disconnectFromHost();
    // Images are logged by type and size; other bodies go through BodyForLog(), which is told
    // whether the reply is secret.
    qCDebug(lcSim).noquote()
        << "answer" << what << "->" << reply.status
        << (reply.contentType.startsWith("image/")
                ? QStringLiteral("(%1, %2 bytes)").arg(QString::fromLatin1(reply.contentType)).arg(reply.body.size())
                : BodyForLog(reply.body, reply.secret));
    if (_onAnswer && id != 0)
        _onAnswer(id, reply.status);
}

}  // namespace Sim

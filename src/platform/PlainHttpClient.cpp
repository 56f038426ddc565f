// SPDX-License-Identifier: Apache-2.0
#include "platform/PlainHttpClient.h"

#include <QTcpSocket>
#include <QTimerEvent>

#include <algorithm>
#include <deque>
#include <utility>

namespace Platform {

namespace {

// Sends HTTP/1.1 requests over kept TCP connections and hands each outcome to its completion. Send
// queues an Exchange at its Origin, and Dispatch pairs waiting exchanges with idle or new
// connections, one exchange per connection at a time. Socket signals lead to OnReadable, where
// Feed parses the bytes as they come and its Parse result decides what follows, or to OnClosed,
// which completes, resends or fails the exchange under way. Answered queues a redirect again or
// delivers the answer. Code that queues an exchange or frees a connection must see that Dispatch
// runs afterwards, or waiting requests stall.
enum class Parse { More, Done, Malformed, TooLarge };

bool SameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(80) == b.port(80);
}

QString OriginKey(const QUrl &url)
{
    return url.host().toLower() + u':' + QString::number(url.port(80));
}

}  // namespace

// One request and the state of its answer, kept across resends and redirects. The queue or a
// connection owns it; _timed refers to it weakly, so a timer does not keep a finished exchange
// alive.
struct PlainHttpClient::Exchange {
    Request request;
    HttpTransport::Completion done;
    QUrl asked;  // the address as requested, for error texts
    int timerId = 0;
    int redirects = 0;
    bool resent = false;

    // The answer as it is read.
    bool anyByte = false;
    bool headersDone = false;
    int status = 0;
    // -1 means no length is known; unless the answer is chunked, its body then runs until the peer
    // closes.
    qint64 contentLength = -1;
    bool chunked = false;
    qint64 chunkLeft = -1;  // -1: a chunk-size line comes next
    bool chunkEnd = false;  // the CRLF after a chunk's data comes next
    bool trailers = false;  // after the last chunk
    bool closeAfter = false;
    QByteArray location;
    QByteArrayList parts;  // the body as it came, joined once at the end: no reallocation of a growing whole
    qint64 bodySize = 0;

    // Clears the answer only. The timer and the redirect count carry on, so their limits cover the
    // exchange as a whole.
    void ResetAnswer()
    {
        anyByte = headersDone = chunked = chunkEnd = trailers = closeAfter = false;
        status = 0;
        contentLength = chunkLeft = -1;
        location.clear();
        parts.clear();
        bodySize = 0;
    }

    // False until the head is complete, so a connection that closes in the middle of the head is
    // not taken for a finished answer.
    bool ReadsToClose() const { return headersDone && !chunked && contentLength < 0; }

    QByteArray RequestBytes() const
    {
        const QUrl &url = request.url;
        QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (target.isEmpty() || target.front() != '/')
            target.prepend('/');
        const QString host = url.host();
        // QUrl gives an IPv6 host without the brackets the header needs: "::1" with port 8080
        // becomes "[::1]:8080".
        QByteArray hostHeader = host.contains(u':') ? '[' + host.toLatin1() + ']' : QUrl::toAce(host);
        if (url.port(80) != 80)
            hostHeader += ':' + QByteArray::number(url.port(80));
        QByteArray out;
        out.reserve(128 + target.size() + request.body.size());
        out += request.method + ' ' + target + " HTTP/1.1\r\nHost: " + hostHeader +
               "\r\nConnection: keep-alive\r\nAccept-Encoding: identity\r\n";
        if (request.method == "POST")
            out += "Content-Type: " + request.contentType +
                   "\r\nContent-Length: " + QByteArray::number(request.body.size()) + "\r\n";
        out += "\r\n" + request.body;
        return out;
    }

    // Takes what it can of the buffer.
    Parse Feed(QByteArray &buffer)
    {
        if (!buffer.isEmpty())
            anyByte = true;
        // Goes round again only after an interim answer: if a 100 head and a 200 head arrive
        // together, the first is dropped and the second read in the same call.
        while (!headersDone) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return buffer.size() > MaxHeaderBytes ? Parse::Malformed : Parse::More;
            const bool ok = ReadHead(QByteArrayView(buffer).first(end));
            // Removed only after ReadHead, which reads through a view into this buffer.
            buffer.remove(0, end + 4);
            if (!ok)
                return Parse::Malformed;
            if (status >= 100 && status < 200) {  // an interim answer: the real one follows
                ResetAnswer();
                anyByte = true;
                continue;
            }
            headersDone = true;
            // These answers have no body whatever their headers say. Without this, a 204 that
            // gives no length would wait for the peer to close.
            if (status == 204 || status == 304) {
                contentLength = 0;
                chunked = false;
            }
            // Refused on the announced length, before any of the body is taken. A chunked or
            // unknown length is -1 here and is checked as the data arrives.
            if (contentLength > request.answerLimit)
                return Parse::TooLarge;
            if (ReadsToClose())
                closeAfter = true;
        }
        if (chunked)
            return FeedChunks(buffer);
        // This branch cannot tell that the body is complete, so it does not return Done; OnClosed
        // finishes the answer.
        if (contentLength < 0) {
            Take(buffer, buffer.size());
            return bodySize > request.answerLimit ? Parse::TooLarge : Parse::More;
        }
        // Takes no more than this answer's share. Bytes left in the buffer make OnReadable retire
        // the connection.
        Take(buffer, std::min<qint64>(contentLength - bodySize, buffer.size()));
        return bodySize == contentLength ? Parse::Done : Parse::More;
    }

    // Resumes where the last call stopped, by trailers, chunkEnd and chunkLeft. For
    // "4\r\nabcd\r\n0\r\n\r\n", chunkLeft becomes 4, "abcd" is taken, the line end after it is
    // dropped, size 0 sets trailers, and the last empty line gives Done.
    Parse FeedChunks(QByteArray &buffer)
    {
        while (true) {
            if (trailers) {
                if (buffer.startsWith("\r\n")) {
                    buffer.remove(0, 2);
                    return Parse::Done;
                }
                const qsizetype end = buffer.indexOf("\r\n\r\n");
                if (end < 0)
                    return buffer.size() > MaxHeaderBytes ? Parse::Malformed : Parse::More;
                buffer.remove(0, end + 4);
                return Parse::Done;
            }
            if (chunkEnd) {
                if (buffer.size() < 2)
                    return Parse::More;
                if (!buffer.startsWith("\r\n"))
                    return Parse::Malformed;
                buffer.remove(0, 2);
                chunkEnd = false;
            }
            if (chunkLeft < 0) {
                const qsizetype end = buffer.indexOf("\r\n");
                if (end < 0)
                    return buffer.size() > 1024 ? Parse::Malformed : Parse::More;
                QByteArrayView line = QByteArrayView(buffer).first(end);
                if (const qsizetype semicolon = line.indexOf(';'); semicolon >= 0)
                    line = line.first(semicolon);
                bool ok = false;
                // The size is hexadecimal and anything after a semicolon is ignored: "1A;x=y"
                // means 26 bytes.
                const qint64 size = line.trimmed().toLongLong(&ok, 16);
                buffer.remove(0, end + 2);
                if (!ok || size < 0)
                    return Parse::Malformed;
                // Compared by subtraction because bodySize + size could overflow for a huge
                // announced size; bodySize is within the limit at this point.
                if (size > request.answerLimit - bodySize)
                    return Parse::TooLarge;
                if (size == 0) {
                    trailers = true;
                    continue;
                }
                chunkLeft = size;
            }
            chunkLeft -= Take(buffer, std::min<qint64>(chunkLeft, buffer.size()));
            if (chunkLeft > 0)
                return Parse::More;
            chunkLeft = -1;
            chunkEnd = true;
        }
    }

    // n must not exceed the buffer's size. A buffer taken whole is moved into parts without
    // copying its bytes.
    qint64 Take(QByteArray &buffer, qint64 n)
    {
        if (n == buffer.size()) {
            parts << std::exchange(buffer, {});
        } else if (n > 0) {
            parts << buffer.first(n);
            buffer.remove(0, n);
        }
        bodySize += n;
        return n;
    }

    QByteArray Body()
    {
        if (parts.size() == 1)
            return parts.takeFirst();
        QByteArray whole;
        whole.reserve(bodySize);
        for (const QByteArray &part : std::as_const(parts))
            whole += part;
        parts.clear();
        return whole;
    }

    bool ReadHead(QByteArrayView head)
    {
        qsizetype lineEnd = head.indexOf("\r\n");
        const QByteArrayView statusLine = lineEnd < 0 ? head : head.first(lineEnd);
        // "HTTP/1.1 200 OK"
        if (!statusLine.startsWith("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ')
            return false;
        bool ok = false;
        status = statusLine.sliced(9, 3).toInt(&ok);
        if (!ok || status < 100 || status > 999 || (statusLine.size() > 12 && statusLine[12] != ' '))
            return false;
        // HTTP/1.0 closes by default. Set before the headers are read, so that a Connection header
        // can override it.
        closeAfter = statusLine[7] == '0';
        while (lineEnd >= 0) {
            const qsizetype start = lineEnd + 2;
            // The head comes without its closing blank line, so the last header has no line end:
            // lineEnd becomes -1, the line runs to the end of the head, and the loop stops.
            lineEnd = head.indexOf("\r\n", start);
            const QByteArrayView line = head.sliced(start, (lineEnd < 0 ? head.size() : lineEnd) - start);
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                return false;
            const QByteArrayView name = line.first(colon).trimmed();
            const QByteArrayView value = line.sliced(colon + 1).trimmed();
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
                contentLength = value.toLongLong(&ok);
                if (!ok || contentLength < 0)
                    return false;
            } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
                chunked = value.toByteArray().toLower().contains("chunked");
            } else if (name.compare("Connection", Qt::CaseInsensitive) == 0) {
                const QByteArray v = value.toByteArray().toLower();
                if (v.contains("close"))
                    closeAfter = true;
                else if (v.contains("keep-alive"))
                    closeAfter = false;
            } else if (name.compare("Location", Qt::CaseInsensitive) == 0) {
                // Copied, because Feed removes the head from the buffer that value points into.
                location = value.toByteArray();
            }
        }
        // Chunked framing wins over Content-Length in whichever order the two headers came.
        if (chunked)
            contentLength = -1;
        return true;
    }
};

struct PlainHttpClient::Connection {
    QTcpSocket *socket = nullptr;
    Origin *origin = nullptr;
    std::shared_ptr<Exchange> current;
    QByteArray buffer;
    bool connected = false;
    bool used = false;      // has answered before, so the peer may have closed it meanwhile
    bool peerGone = false;  // the peer closed it; what it sent is still being read
    bool closed = false;
};

struct PlainHttpClient::Origin {
    QString host;
    quint16 port = 80;
    std::list<std::shared_ptr<Connection>> connections;
    std::deque<std::shared_ptr<Exchange>> waiting;
};

namespace {

// The kind of failure in words, as the other transport words it.
QString KindOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("Connection refused");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("Host not found");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("Request timeout");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("Network unavailable");
    default:
        return QStringLiteral("Remote host closed the connection");
    }
}

}  // namespace

PlainHttpClient::PlainHttpClient(QObject *parent) : QObject(parent) {}

// The sockets are children of the client and are deleted after its members are gone, so their
// signals are cut first. Completions still queued are dropped with the client.
PlainHttpClient::~PlainHttpClient()
{
    for (const auto &origin : std::as_const(_origins))
        for (const auto &connection : origin->connections)
            connection->socket->disconnect(this);
}

PlainHttpClient::Origin &PlainHttpClient::OriginOf(const QUrl &url)
{
    // The Origin is held by pointer, so the references and raw pointers to it stay valid when more
    // origins are added.
    std::shared_ptr<Origin> &origin = _origins[OriginKey(url)];
    if (!origin) {
        origin = std::make_shared<Origin>();
        origin->host = url.host();
        origin->port = quint16(url.port(80));
    }
    return *origin;
}

void PlainHttpClient::Send(Request request, HttpTransport::Completion done)
{
    auto exchange = std::make_shared<Exchange>();
    exchange->asked = request.url;
    exchange->request = std::move(request);
    exchange->done = std::move(done);
    const QUrl &url = exchange->request.url;
    if (url.scheme() != u"http" || url.host().isEmpty()) {
        Fail(*exchange, QStringLiteral("Protocol unknown"));
        return;
    }
    // Started once, here, so the time-out covers the wait in the queue, the connecting, and any
    // resend or redirect.
    if (exchange->request.timeoutSeconds > 0) {
        exchange->timerId = startTimer(TimeoutMilliseconds(exchange->request.timeoutSeconds), Qt::PreciseTimer);
        _timed.insert(exchange->timerId, exchange);
    }
    Origin &origin = OriginOf(url);
    origin.waiting.push_back(std::move(exchange));
    Dispatch(origin);
}

void PlainHttpClient::Dispatch(Origin &origin)
{
    while (!origin.waiting.empty()) {
        std::shared_ptr<Connection> idle;
        for (const auto &c : origin.connections)
            if (!c->current && !c->peerGone) {
                idle = c;
                break;
            }
        if (!idle) {
            if (int(origin.connections.size()) >= MaxConnectionsPerOrigin)
                return;
            idle = Open(origin);
        }
        idle->current = std::move(origin.waiting.front());
        origin.waiting.pop_front();
        // A connection still being set up gets its request from the connected handler instead, so
        // the request is written once, by whichever comes second: the connection or the
        // assignment.
        if (idle->connected)
            idle->socket->write(idle->current->RequestBytes());
    }
}

std::shared_ptr<PlainHttpClient::Connection> PlainHttpClient::Open(Origin &origin)
{
    auto connection = std::make_shared<Connection>();
    connection->origin = &origin;
    connection->socket = new QTcpSocket(this);
    QTcpSocket *socket = connection->socket;
    socket->setReadBufferSize(ReadAhead);
    // Weak, so a signal for a connection that has gone is ignored. The handlers lock it, which
    // keeps the Connection alive while Retire takes it out of the origin's list.
    const std::weak_ptr<Connection> weak = connection;
    connect(socket, &QTcpSocket::connected, this, [weak] {
        if (const auto c = weak.lock()) {
            c->connected = true;
            c->socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            if (c->current)
                c->socket->write(c->current->RequestBytes());
        }
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, weak] {
        if (const auto c = weak.lock())
            OnReadable(c);
    });
    const auto closed = [this, weak] {
        if (const auto c = weak.lock())
            OnClosed(c);
    };
    // A failed connect reports only an error, while a close by the peer reports both signals;
    // peerGone makes OnClosed act on the first alone.
    connect(socket, &QTcpSocket::disconnected, this, closed);
    connect(socket, &QTcpSocket::errorOccurred, this, closed);
    origin.connections.push_back(connection);
    socket->connectToHost(origin.host, origin.port);
    return connection;
}

void PlainHttpClient::OnReadable(const std::shared_ptr<Connection> &c)
{
    if (c->closed)
        return;
    c->buffer += c->socket->readAll();
    const std::shared_ptr<Exchange> exchange = c->current;
    if (!exchange) {
        // Left in the buffer, these bytes would be read as the start of the next request's answer.
        if (!c->buffer.isEmpty())  // nothing was asked
            Retire(*c);
        return;
    }
    switch (exchange->Feed(c->buffer)) {
    case Parse::More:
        return;
    case Parse::Malformed:
        Retire(*c);
        Fail(*exchange, QStringLiteral("Malformed answer"));
        break;
    case Parse::TooLarge:
        Retire(*c);
        FailTooLarge(*exchange);
        break;
    case Parse::Done:
        c->current.reset();
        c->used = true;
        // Must come before Answered, which clears closeAfter when it follows a redirect.
        if (exchange->closeAfter || c->peerGone || !c->buffer.isEmpty())
            Retire(*c);
        Answered(exchange);
        break;
    }
    Dispatch(*c->origin);
}

void PlainHttpClient::OnClosed(const std::shared_ptr<Connection> &c)
{
    if (c->closed || c->peerGone)
        return;
    // Set before the remaining bytes are read, so that if they complete the answer, OnReadable
    // retires this connection instead of reusing it.
    c->peerGone = true;
    if (c->socket->bytesAvailable() > 0)
        OnReadable(c);
    if (c->closed)  // what was left completed the answer
        return;
    const std::shared_ptr<Exchange> exchange = std::move(c->current);
    const QAbstractSocket::SocketError error = c->socket->error();
    Origin &origin = *c->origin;
    Retire(*c);
    if (exchange) {
        // For a body without a known length the close is its end. Otherwise a GET is sent once
        // more if a connection that had answered before closed without a byte; a POST is not
        // repeated, since the server may already have acted on it.
        if (exchange->ReadsToClose()) {
            Answered(exchange);
        } else if (!exchange->anyByte && c->used && !exchange->resent && exchange->request.method == "GET") {
            exchange->resent = true;  // the peer had closed the kept connection; this one is new
            exchange->ResetAnswer();
            // At the front, so it keeps its turn ahead of requests that came later.
            origin.waiting.push_front(exchange);
        } else {
            Fail(*exchange, KindOf(error));
        }
    }
    Dispatch(origin);
}

void PlainHttpClient::Retire(Connection &c)
{
    if (c.closed)
        return;
    c.closed = true;
    c.peerGone = true;
    // Cut before abort(), whose disconnected signal would otherwise lead back into OnClosed.
    c.socket->disconnect(this);
    c.socket->abort();
    // Not deleted directly, because this may be running inside one of the socket's own signals.
    c.socket->deleteLater();
    auto &list = c.origin->connections;
    // The list may hold the last reference, so c must not be used after this unless the caller has
    // its own hold.
    list.remove_if([&c](const std::shared_ptr<Connection> &each) { return each.get() == &c; });
}

void PlainHttpClient::Answered(const std::shared_ptr<Exchange> &exchange)
{
    Exchange &e = *exchange;
    const bool redirect =
        (e.status == 301 || e.status == 302 || e.status == 303 || e.status == 307 || e.status == 308) &&
        !e.location.isEmpty();
    if (redirect) {
        const QUrl target = e.request.url.resolved(QUrl::fromEncoded(e.location));
        // A redirect to another scheme, host or port is refused, so the request goes nowhere but
        // to the origin it was meant for. The count passes MaxRedirects only on the one after the
        // last allowed.
        if (!SameOrigin(target, e.request.url) || ++e.redirects > MaxRedirects) {
            Fail(e, QStringLiteral("Redirect refused"), e.status);
            return;
        }
        // A 303 turns any request into a GET, and a 301 or 302 turns a POST into one without its
        // body; a 307 or 308 repeats method and body unchanged.
        if (e.status == 303 || ((e.status == 301 || e.status == 302) && e.request.method == "POST")) {
            e.request.method = "GET";
            e.request.body.clear();
        }
        e.request.url = target;
        e.resent = false;
        e.ResetAnswer();
        // Only queued here; both callers run Dispatch on this same origin afterwards.
        OriginOf(target).waiting.push_back(exchange);
        return;
    }
    Deliver(e, AnswerResult(e.status, e.Body(), e.asked));
}

// Without a status of its own, the failure reports the one already read: a refused connection
// gives 0, while one lost halfway through the body of a 200 gives 200 with networkFailure set.
void PlainHttpClient::Fail(Exchange &e, const QString &kind, int httpStatus)
{
    Deliver(e, NetworkFailureResult(kind, e.asked, httpStatus ? httpStatus : (e.headersDone ? e.status : 0)));
}

void PlainHttpClient::FailTooLarge(Exchange &e)
{
    Deliver(e, TooLargeResult(e.request.answerLimit, e.asked, e.status));
}

void PlainHttpClient::Deliver(Exchange &e, HttpResult result)
{
    if (e.timerId) {
        killTimer(e.timerId);
        _timed.remove(e.timerId);
        e.timerId = 0;
    }
    if (!e.done)
        return;
    // Later, from the event loop: a completion may send, or delete this client.
    QMetaObject::invokeMethod(
        this, [done = std::move(e.done), result = std::move(result)] { done(result); }, Qt::QueuedConnection);
    // A moved-from function need not be empty. Clearing it is what makes a second Deliver do
    // nothing.
    e.done = nullptr;
}

void PlainHttpClient::timerEvent(QTimerEvent *event)
{
    const std::shared_ptr<Exchange> exchange = _timed.take(event->timerId()).lock();
    // A QObject timer repeats until it is killed.
    killTimer(event->timerId());
    if (!exchange)
        return;
    // Keeps Deliver from killing this id again, which may by then belong to another timer.
    exchange->timerId = 0;
    Origin &origin = OriginOf(exchange->request.url);
    // The exchange is either still waiting or under way on a connection, so both places are
    // searched.
    std::erase(origin.waiting, exchange);
    for (const auto &c : origin.connections)
        if (c->current == exchange) {
            // The connection goes too, since the late answer could still arrive on it and be taken
            // for the next request's. Retire erases the list element this loop stands on, so the
            // loop must end here.
            Retire(*c);
            break;
        }
    Deliver(*exchange, TimedOutResult(exchange->asked));
    Dispatch(origin);
}

}  // namespace Platform

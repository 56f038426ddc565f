// SPDX-License-Identifier: Apache-2.0
#include "platform/PlainHttpClient.h"

#include "platform/HttpAnswerReader.h"

#include <QTcpSocket>
#include <QTimerEvent>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <cerrno>
#include <sys/socket.h>
#endif

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace Platform {

namespace {

// Sends plain HTTP requests over kept connections, pooled and queued per origin. Send queues an
// exchange, Dispatch gives waiting exchanges to idle or new connections, and socket signals feed
// the answer reader until Finish or OnClosed ends the exchange. Answered then queues it again for
// a redirect or hands it to Deliver, where failures and time-outs end too. Whatever frees a
// connection or queues an exchange must be followed by Dispatch, or waiting requests stay where
// they are.
bool SameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(80) == b.port(80);
}

QString OriginKey(const QUrl &url)
{
    return url.host().toLower() + u':' + QString::number(url.port(80));
}

// Whether the peer has closed an idle kept connection, or sent on it what nobody asked for: its end of stream or
// reset may still wait on the socket, unseen by Qt until the event loop runs.
bool PeerLeft(QTcpSocket &socket)
{
    if (socket.state() != QAbstractSocket::ConnectedState || socket.bytesAvailable() > 0)
        return true;
    const qintptr fd = socket.socketDescriptor();
    if (fd == -1)
        return true;
    char byte = 0;
#ifdef Q_OS_WIN
    const int n = ::recv(SOCKET(fd), &byte, 1, MSG_PEEK);  // Qt's sockets never block
    return n >= 0 || WSAGetLastError() != WSAEWOULDBLOCK;
#else
    const ssize_t n = ::recv(int(fd), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    // 0 is the end of the stream and 1 an unasked byte, so both mean the connection is unusable.
    // Among errors, only "would block" means open and silent.
    return n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
#endif
}

// Writes a request. Written to the socket at once, as one that fits its send buffer is, it needs no write notifier,
// whose setting and clearing each wake the event loop; what is not taken goes through Qt's buffer, and a socket that
// fails reports it there.
void WriteRequest(QTcpSocket &socket, const QByteArray &bytes)
{
    qint64 sent = 0;
    const qintptr fd = socket.socketDescriptor();
    // A direct send is allowed only while Qt's buffer is empty, or these bytes would overtake
    // those queued there.
    if (fd != -1 && socket.bytesToWrite() == 0) {
#ifdef Q_OS_WIN
        const int n = ::send(SOCKET(fd), bytes.constData(), int(bytes.size()), 0);
#else
        const ssize_t n = ::send(int(fd), bytes.constData(), size_t(bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
#endif
        // A failed send returns -1 and counts as 0, so Qt gets the whole request. If 200 of 300
        // bytes were taken, Qt gets the last 100.
        sent = std::max<qint64>(0, n);
    }
    if (sent < bytes.size())
        socket.write(bytes.constData() + sent, bytes.size() - sent);
}

}  // namespace

// One request from Send to its completion, across all redirects. A waiting queue or a connection's
// current owns it; _timed only refers to it weakly. A timerId of 0 means no timer runs.
struct PlainHttpClient::Exchange {
    Request request;
    HttpTransport::Completion done;
    QUrl asked;  // the address as requested, for error texts
    int timerId = 0;
    int redirects = 0;
    std::unique_ptr<HttpAnswerReader> answer;

    // A reader reads one answer, so each redirect needs a fresh one, and the body limit starts
    // anew with it.
    void ResetAnswer() { answer = std::make_unique<HttpAnswerReader>(request.answerLimit); }

    QByteArray RequestBytes() const
    {
        const QUrl &url = request.url;
        QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (target.isEmpty() || target.front() != '/')
            target.prepend('/');
        const QString host = url.host();
        // A colon in the host means an IPv6 literal, which host() gives without brackets: "::1" is
        // sent as "[::1]". Other names go out in their ASCII form.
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
};

// One socket and the exchange it serves; without a current exchange it is idle. An exchange may be
// assigned before connected is set, and the connected handler then writes its request.
struct PlainHttpClient::Connection {
    QTcpSocket *socket = nullptr;
    Origin *origin = nullptr;
    std::shared_ptr<Exchange> current;
    bool connected = false;
    bool used = false;      // has answered before, so the peer may have closed it meanwhile
    bool peerGone = false;  // the peer closed it; what it sent is still being read
    bool closed = false;
};

// Exchanges wait here in order of arrival. The connections listed include those still connecting,
// and their number is what counts against MaxConnectionsPerOrigin.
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
    // Also covers a socket that closed without setting an error.
    default:
        return QStringLiteral("Remote host closed the connection");
    }
}

}  // namespace

PlainHttpClient::PlainHttpClient(QObject *parent) : QObject(parent) {}

// The sockets are children and die in QObject's destructor, after this class's members.
// Disconnecting them first keeps their closing signals from reaching handlers that use those
// members.
PlainHttpClient::~PlainHttpClient()
{
    for (const auto &origin : std::as_const(_origins))
        for (const auto &connection : origin->connections)
            connection->socket->disconnect(this);
}

PlainHttpClient::Origin &PlainHttpClient::OriginOf(const QUrl &url)
{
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
    exchange->ResetAnswer();
    const QUrl &url = exchange->request.url;
    // Even this early failure is delivered from the event loop, so done is never called from
    // within Send.
    if (url.scheme() != u"http" || url.host().isEmpty()) {
        Fail(*exchange, QStringLiteral("Protocol unknown"));
        return;
    }
    // The timer starts before queueing, so the time-out covers waiting, connecting and every
    // redirect together.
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
        // Retire removes from origin.connections, so the loop walks a copy.
        const std::vector<std::shared_ptr<Connection>> connections(origin.connections.begin(),
                                                                   origin.connections.end());
        for (const auto &c : connections) {
            if (c->current || c->peerGone)
                continue;
            if (c->used && PeerLeft(*c->socket)) {  // a new connection serves instead
                Retire(*c);
                continue;
            }
            idle = c;
            break;
        }
        if (!idle) {
            // The rest stay queued until a connection finishes or is retired and Dispatch runs
            // again.
            if (int(origin.connections.size()) >= MaxConnectionsPerOrigin)
                return;
            idle = Open(origin);
        }
        idle->current = std::move(origin.waiting.front());
        origin.waiting.pop_front();
        if (idle->connected)
            WriteRequest(*idle->socket, idle->current->RequestBytes());
    }
}

std::shared_ptr<PlainHttpClient::Connection> PlainHttpClient::Open(Origin &origin)
{
    auto connection = std::make_shared<Connection>();
    connection->origin = &origin;
    connection->socket = new QTcpSocket(this);
    QTcpSocket *socket = connection->socket;
    // Qt stops reading from the network once this much is unread, so a fast peer cannot fill
    // memory ahead of the reader.
    socket->setReadBufferSize(ReadAhead);
    // The handlers hold the connection weakly; a strong capture would keep it alive as long as its
    // socket's signals are connected.
    const std::weak_ptr<Connection> weak = connection;
    connect(socket, &QTcpSocket::connected, this, [weak] {
        if (const auto c = weak.lock()) {
            c->connected = true;
            c->socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            if (c->current)
                WriteRequest(*c->socket, c->current->RequestBytes());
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
    // One close can raise both signals; OnClosed ignores the second through peerGone.
    connect(socket, &QTcpSocket::disconnected, this, closed);
    connect(socket, &QTcpSocket::errorOccurred, this, closed);
    origin.connections.push_back(connection);
    socket->connectToHost(origin.host, origin.port);
    return connection;
}

void PlainHttpClient::OnReadable(const std::shared_ptr<Connection> &c)
{
    char buffer[16 * 1024];
    // Finish may retire the connection, and its aborted socket must not be read again.
    while (!c->closed) {
        const qint64 n = c->socket->read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        // Also reached when more bytes follow a finished answer: they belong to no request, so the
        // connection cannot be reused.
        if (!c->current) {  // nothing was asked
            Retire(*c);
            break;
        }
        if (c->current->answer->Feed(buffer, n) != HttpAnswerReader::State::More)
            Finish(c);
    }
    // Runs only once the socket is drained, so a new request never meets leftover bytes. It also
    // sends a redirect that Answered has just queued.
    Dispatch(*c->origin);
}

// The answer on the connection has ended, complete or not.
void PlainHttpClient::Finish(const std::shared_ptr<Connection> &c)
{
    // Taking the exchange out marks the connection idle and keeps the exchange alive while the
    // connection is retired.
    const std::shared_ptr<Exchange> exchange = std::move(c->current);
    const HttpAnswerReader &answer = *exchange->answer;
    switch (answer.Result()) {
    case HttpAnswerReader::State::Done:
        c->used = true;
        if (!answer.KeepAlive() || c->peerGone)
            Retire(*c);
        Answered(exchange);
        break;
    case HttpAnswerReader::State::TooLarge:
        Retire(*c);
        FailTooLarge(*exchange);
        break;
    default:
        Retire(*c);
        Fail(*exchange, answer.Failure());
        break;
    }
}

void PlainHttpClient::OnClosed(const std::shared_ptr<Connection> &c)
{
    if (c->closed || c->peerGone)
        return;
    // Set before the remaining bytes are read, so that Dispatch gives this connection no new
    // request and Finish retires it.
    c->peerGone = true;
    if (c->socket->bytesAvailable() > 0)
        OnReadable(c);
    if (c->closed)  // what was left ended the answer
        return;
    const std::shared_ptr<Exchange> exchange = std::move(c->current);
    // Read before Retire aborts the socket.
    const QAbstractSocket::SocketError error = c->socket->error();
    Origin &origin = *c->origin;
    Retire(*c);
    // The request was written: whatever the peer did with it, it is not sent again.
    if (exchange) {
        // A body that runs to the close is complete now. Anything else fails: a refused connection
        // reports status 0, while a drop in the middle of a body reports the status already read.
        if (exchange->answer->Close() == HttpAnswerReader::State::Done)
            Answered(exchange);
        else
            Fail(*exchange, KindOf(error), exchange->answer->Status());
    }
    Dispatch(origin);
}

void PlainHttpClient::Retire(Connection &c)
{
    if (c.closed)
        return;
    c.closed = true;
    c.peerGone = true;
    // Must precede abort, whose disconnected signal would otherwise re-enter OnClosed. The socket
    // is deleted later because this may run inside one of its own signals.
    c.socket->disconnect(this);
    c.socket->abort();
    c.socket->deleteLater();
    auto &list = c.origin->connections;
    // The list may hold the last reference, so c must not be used after this.
    list.remove_if([&c](const std::shared_ptr<Connection> &each) { return each.get() == &c; });
}

void PlainHttpClient::Answered(const std::shared_ptr<Exchange> &exchange)
{
    Exchange &e = *exchange;
    const int status = e.answer->Status();
    const QByteArray location = e.answer->Location();
    // A redirect status without a Location is delivered as an ordinary answer.
    const bool redirect =
        (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) && !location.isEmpty();
    if (redirect) {
        const QUrl target = e.request.url.resolved(QUrl::fromEncoded(location));
        // The count rises only for a target on the same origin; MaxRedirects hops are followed and
        // the next one is refused.
        if (!SameOrigin(target, e.request.url) || ++e.redirects > MaxRedirects) {
            Fail(e, QStringLiteral("Redirect refused"), status);
            return;
        }
        // 303 turns any method into GET, 301 and 302 only a POST; 307 and 308 repeat the request
        // with its body.
        if (status == 303 || ((status == 301 || status == 302) && e.request.method == "POST")) {
            e.request.method = "GET";
            e.request.body.clear();
        }
        e.request.url = target;
        e.ResetAnswer();
        // Joins the end of the queue with its timer still running. The target has the same origin,
        // so the Dispatch that ends OnReadable or OnClosed serves it.
        OriginOf(target).waiting.push_back(exchange);
        return;
    }
    Deliver(e, AnswerResult(status, e.answer->TakeBody(), e.asked));
}

void PlainHttpClient::Fail(Exchange &e, const QString &kind, int httpStatus)
{
    Deliver(e, NetworkFailureResult(kind, e.asked, httpStatus));
}

void PlainHttpClient::FailTooLarge(Exchange &e)
{
    Deliver(e, TooLargeResult(e.request.answerLimit, e.asked, e.answer->Status()));
}

void PlainHttpClient::Deliver(Exchange &e, HttpResult result)
{
    // Stops the timer first, so no time-out can follow a delivered result.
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
    // A moved-from std::function has an unspecified value; clearing it makes the check above stop
    // a second delivery.
    e.done = nullptr;
}

void PlainHttpClient::timerEvent(QTimerEvent *event)
{
    const std::shared_ptr<Exchange> exchange = _timed.take(event->timerId()).lock();
    // QObject timers repeat until killed.
    killTimer(event->timerId());
    if (!exchange)
        return;
    exchange->timerId = 0;
    // Redirects stay on one origin, so the current address still finds the right queue.
    Origin &origin = OriginOf(exchange->request.url);
    std::erase(origin.waiting, exchange);
    for (const auto &c : origin.connections)
        if (c->current == exchange) {
            // The late answer could still arrive here and be taken for the next request's, so the
            // connection goes too.
            Retire(*c);
            break;
        }
    Deliver(*exchange, TimedOutResult(exchange->asked));
    Dispatch(origin);
}

}  // namespace Platform

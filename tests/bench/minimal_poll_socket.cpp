// SPDX-License-Identifier: Apache-2.0
// The smallest Qt Quick program that shows a class's countdown over one kept TCP connection: a window with one Text,
// "GetCurrentState" asked twice a second as HTTP/1.1 on a QTcpSocket that stays open (opened again if the machine
// closes it). "minimal_poll_socket ADDRESS [--start] [--measure AFTER SECONDS]"; --start starts the class once
// connected.
#include "MinimalPoll.h"
#include "MinimalQuick.h"

#include <QTcpSocket>

#include <deque>
#include <functional>

namespace {

// One request at a time on one connection; an answer is its head and a body of Content-Length bytes.
class KeptConnection : public QObject {
  public:
    // All traffic is driven by these socket signals: nothing blocks, and a caller of Get hears
    // back through its callback. A connection that is refused was never connected, so it does not
    // emit disconnected; errorOccurred is what ends its request.
    explicit KeptConnection(QString address) : _address(std::move(address))
    {
        connect(&_socket, &QTcpSocket::connected, this, [this] { SendNext(); });
        connect(&_socket, &QTcpSocket::readyRead, this, [this] { Read(); });
        connect(&_socket, &QTcpSocket::disconnected, this, [this] { Fail(); });
        connect(&_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (_socket.state() != QAbstractSocket::ConnectedState)
                Fail();
        });
    }
    // The front request stays in the queue until its answer is finished, so this is true while one
    // is in flight, not just while some wait.
    bool Busy() const { return !_queue.empty(); }
    void Get(const QString &path, std::function<void(const QByteArray &)> done)
    {
        _queue.push_back({path.toUtf8(), std::move(done)});
        // A size of 1 means nothing was in flight, so the request goes out now. Behind another it
        // waits, and Finish sends it.
        if (_queue.size() == 1)
            SendNext();
    }

  private:
    struct Request {
        QByteArray path;
        std::function<void(const QByteArray &)> done;
    };
    void SendNext()
    {
        if (_queue.empty())
            return;
        if (_socket.state() != QAbstractSocket::ConnectedState) {
            // While a connect is under way nothing is started again; the connected signal calls
            // SendNext and the waiting front request goes out then.
            if (_socket.state() == QAbstractSocket::UnconnectedState)
                _socket.connectToHost(_address, 8973);
            return;
        }
        _socket.write("GET /" + _queue.front().path + " HTTP/1.1\r\nHost: " + _address.toUtf8() + ":8973\r\n\r\n");
    }
    void Read()
    {
        // TCP may hand over an answer in pieces, so they gather here until head and body are
        // complete.
        _buffer += _socket.readAll();
        const qsizetype headEnd = _buffer.indexOf("\r\n\r\n");
        if (headEnd < 0 || _queue.empty())
            return;
        // Lower case lets the header match in any spelling; the status check below compares in
        // lower case for the same reason.
        const QByteArray head = _buffer.left(headEnd).toLower();
        const qsizetype at = head.indexOf("content-length:");
        // "content-length:" is 15 characters, so "Content-Length: 42" yields 42. Without the
        // header the body counts as empty.
        const qsizetype length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With headEnd at 80 and a body of 20, 104 bytes
        // must be there.
        if (_buffer.size() < headEnd + 4 + length)
            return;
        // Any status but 200 gives the callback an empty body, which is also what a lost
        // connection gives it.
        const QByteArray body = head.startsWith("http/1.1 200") ? _buffer.mid(headEnd + 4, length) : QByteArray();
        _buffer.remove(0, headEnd + 4 + length);
        Finish(body);
    }
    // Half an answer must not be joined to the next connection's first bytes, so the buffer goes
    // first. The front request then ends with an empty body.
    void Fail()
    {
        _buffer.clear();
        if (!_queue.empty())
            Finish({});
    }
    void Finish(const QByteArray &body)
    {
        Request done = std::move(_queue.front());
        _queue.pop_front();
        done.done(body);
        SendNext();
    }

    QString _address;
    QTcpSocket _socket;
    QByteArray _buffer;
    std::deque<Request> _queue;
};

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Minimal::Program program(argc, argv);
    if (!program.Loaded())
        return 1;
    KeptConnection machine(Minimal::AddressArgument(argc, argv));
    const bool start = Minimal::HasFlag(argc, argv, "--start");
    QString token;
    QTimer poll;
    poll.setInterval(500);
    // A tick that finds the last request unanswered is skipped, so slow answers do not pile up
    // requests, and the count covers the polls handed to the connection.
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (machine.Busy())
            return;
        ++program.requests;
        machine.Get(QStringLiteral("GetCurrentState?token=") + token, [&](const QByteArray &answer) {
            const QString countdown = Minimal::CountdownOf(answer);
            // An answer without a countdown leaves the last one on screen.
            if (!countdown.isEmpty())
                program.SetText(countdown);
        });
    });
    // A std::function, since the lambda has to name itself to try again. An empty answer, from a
    // failed connection or a refusal, leads to another try after 100 ms.
    std::function<void()> connectOnce = [&] {
        machine.Get(QStringLiteral("connect"), [&](const QByteArray &answer) {
            if (answer.isEmpty()) {
                QTimer::singleShot(100, &app, connectOnce);
                return;
            }
            token = Minimal::TokenOf(answer);
            if (start)
                machine.Get(QStringLiteral("ipclick?button=start&token=") + token, [](const QByteArray &) {});
            // Polling begins only here because each poll's path carries the token just read.
            poll.start();
        });
    };
    connectOnce();
    return app.exec();
}

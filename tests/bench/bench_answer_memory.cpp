// SPDX-License-Identifier: Apache-2.0
// Peak resident memory of the transport taking large answers.
//   bench_answer_memory [unlimited]   the simulator sends one answer of 10 MB, with the transport's answer limit (the
//                                     exchange is aborted and fails) or with the limit lifted (the whole answer is
//                                     taken); prints the growth of the peak resident set over its level after a
//                                     first, ordinary request.
//   bench_answer_memory drip [http|https [length|chunked]]
//                                     a peer in a process of its own sends an answer of 4 MiB (the answer limit) one
//                                     byte per write, announced by Content-Length or chunked, over plain HTTP or over
//                                     TLS (a throw-away self-signed certificate made with the openssl command); each
//                                     case runs in a fresh process, which prints its peak resident set.
#include "platform/QtHttpTransport.h"
#include "sim/SimulatorThread.h"
#include "wire/TestCertificate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Outcome {
    bool done = false;
    Platform::HttpResult result;
};

Outcome Fetch(Platform::QtHttpTransport &transport, const QUrl &url)
{
    Outcome outcome;
    transport.Get(url, 60, [&](const Platform::HttpResult &r) {
        outcome.result = r;
        outcome.done = true;
    });
    if (!QTest::qWaitFor([&] { return outcome.done; }, 60000))
        std::fprintf(stderr, "no answer within 60 s\n");
    return outcome;
}

constexpr qint64 DripBytes = Platform::QtHttpTransport::DefaultAnswerLimit;
constexpr qint64 DripChunk = 4096;

// Takes one connection as it comes, without an event loop: its descriptor only.
class OneConnection : public QTcpServer {
  public:
    qintptr descriptor = -1;

  protected:
    void incomingConnection(qintptr handle) override { descriptor = handle; }
};

// The peer: answers one request one byte per write, never more than 64 KiB ahead of what the other side has taken.
int Serve(bool tls, bool chunked, const QString &certificateDir)
{
    OneConnection server;
    if (!server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0))
        return 1;
    std::printf("%d\n", int(server.serverPort()));
    std::fflush(stdout);
    if (!server.waitForNewConnection(30000) || server.descriptor < 0)
        return 1;
    std::unique_ptr<QTcpSocket> socket;
    if (tls) {
        auto ssl = std::make_unique<QSslSocket>();
        ssl->setSocketDescriptor(server.descriptor);
        QFile cert(certificateDir + QStringLiteral("/cert.pem"));
        QFile key(certificateDir + QStringLiteral("/key.pem"));
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return 1;
        ssl->setLocalCertificate(QSslCertificate(&cert));
        ssl->setPrivateKey(QSslKey(&key, QSsl::Ec));
        ssl->startServerEncryption();
        if (!ssl->waitForEncrypted(30000))
            return 1;
        socket = std::move(ssl);
    } else {
        socket = std::make_unique<QTcpSocket>();
        socket->setSocketDescriptor(server.descriptor);
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QByteArray request;
    while (!request.contains("\r\n\r\n")) {
        if (!socket->waitForReadyRead(30000))
            return 1;
        request += socket->readAll();
    }

    QByteArray wire = chunked ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                              : "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(DripBytes) + "\r\n\r\n";
    const QByteArray piece(DripChunk, 'x');
    for (qint64 sent = 0; sent < DripBytes; sent += DripChunk)
        wire += chunked ? QByteArray::number(DripChunk, 16) + "\r\n" + piece + "\r\n" : piece;
    if (chunked)
        wire += "0\r\n\r\n";
    auto *ssl = qobject_cast<QSslSocket *>(socket.get());
    for (const char byte : std::as_const(wire)) {
        socket->write(&byte, 1);
        socket->flush();  // one write, one TLS record
        while (socket->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0) > 64 * 1024)
            if (!socket->waitForBytesWritten(30000))
                return 1;
    }
    while (socket->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0) > 0)
        if (!socket->waitForBytesWritten(30000))
            return 1;
    socket->disconnectFromHost();
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->waitForDisconnected(5000);
    return 0;
}

// One case, this process the client.
int Drip(bool tls, bool chunked)
{
    const long start = PeakKiB();
    QTemporaryDir dir;
    if (tls) {
        if (!MakeTestCertificate(dir.path())) {
            std::fprintf(stderr, "no certificate: the openssl command failed or is missing\n");
            return 1;
        }
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificates(dir.path() + QStringLiteral("/cert.pem"));
        QSslConfiguration::setDefaultConfiguration(config);
    }
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("serve"), tls ? QStringLiteral("https") : QStringLiteral("http"),
                chunked ? QStringLiteral("chunked") : QStringLiteral("length"), dir.path()});
    if (!peer.waitForReadyRead(30000)) {
        std::fprintf(stderr, "the peer did not start\n");
        return 1;
    }
    const int port = peer.readLine().trimmed().toInt();
    const QUrl url(QStringLiteral("%1://127.0.0.1:%2/GetCurrentState?token=t1")
                       .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
                       .arg(port));
    Platform::QtHttpTransport transport;
    const long before = PeakKiB();
    QElapsedTimer clock;
    clock.start();
    // A plain event loop, as the app runs: it takes each byte as it comes (QTest's waits poll every 10 ms).
    QEventLoop loop;
    Outcome outcome;
    transport.Get(url, 600, [&](const Platform::HttpResult &r) {
        outcome.result = r;
        outcome.done = true;
        loop.quit();
    });
    loop.exec();
    const double seconds = double(clock.elapsed()) / 1000;
    const long peak = PeakKiB();
    peer.waitForFinished(30000);
    const bool whole = outcome.done && !outcome.result.networkFailure && outcome.result.body.size() == DripBytes;
    std::printf(
        "%-5s %-7s: %s in %.1f s; peak resident %.1f MiB (%.1f MiB at the start, %.1f MiB before the request)\n",
        tls ? "https" : "http", chunked ? "chunked" : "length",
        whole ? qPrintable(QStringLiteral("%1 bytes taken").arg(outcome.result.body.size()))
              : qPrintable(QStringLiteral("FAILED: ") + outcome.result.errorDescription),
        seconds, double(peak) / 1024, double(start) / 1024, double(before) / 1024);
    return whole ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == u"serve")
        return Serve(args.value(1) == u"https", args.value(2) == u"chunked", args.value(3));
    if (args.value(0) == u"drip" && args.size() >= 3)
        return Drip(args.value(1) == u"https", args.value(2) == u"chunked");
    if (args.value(0) == u"drip") {
        int failed = 0;
        for (const char *scheme : {"http", "https"}) {
            if (args.size() == 2 && args.value(1) != QLatin1String(scheme))
                continue;
            for (const char *framing : {"length", "chunked"}) {
                QProcess one;
                one.setProcessChannelMode(QProcess::ForwardedChannels);
                one.start(QCoreApplication::applicationFilePath(), {"drip", scheme, framing});
                one.waitForFinished(-1);
                failed += one.exitStatus() != QProcess::NormalExit || one.exitCode() != 0;
            }
        }
        return failed ? 1 : 0;
    }
    constexpr qint64 AnswerBytes = 10'000'000;
    Sim::SimConfig config;
    config.studios = {QHostAddress(QStringLiteral("127.0.43.1"))};
    config.control = false;
    Sim::SimulatorThread sim;
    QString error;
    if (!sim.Start(config, &error)) {
        std::fprintf(stderr, "the simulator did not start: %s\n", qPrintable(error));
        return 1;
    }
    const bool unlimited = argc > 1 && qstrcmp(argv[1], "unlimited") == 0;
    const QUrl url(QStringLiteral("http://127.0.43.1:8973/GetCurrentState"));
    Platform::QtHttpTransport transport;
    Fetch(transport, url);  // warms up the network stack and the simulator
    sim.Call([](Sim::StudioSimulator &s) { s.Oversize(AnswerBytes); });
    if (unlimited)
        transport.SetAnswerLimits(qint64(1) << 40, qint64(1) << 40);
    const long base = PeakKiB();
    const Outcome outcome = Fetch(transport, url);
    const long growth = PeakKiB() - base;
    if (unlimited)
        std::printf("answer of %lld bytes without a limit: %lld bytes taken, peak resident growth %ld KiB\n",
                    static_cast<long long>(AnswerBytes), static_cast<long long>(outcome.result.body.size()), growth);
    else
        std::printf("answer of %lld bytes with the %lld-byte limit: %s, peak resident growth %ld KiB\n",
                    static_cast<long long>(AnswerBytes),
                    static_cast<long long>(Platform::QtHttpTransport::DefaultAnswerLimit),
                    outcome.result.tooLarge ? "refused as too large" : "NOT refused", growth);
    sim.Stop();
    return unlimited || outcome.result.tooLarge ? 0 : 1;
}

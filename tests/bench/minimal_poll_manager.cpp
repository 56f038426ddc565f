// SPDX-License-Identifier: Apache-2.0
// The smallest Qt Quick program that shows a class's countdown: a window with one Text, "GetCurrentState" asked
// twice a second through QNetworkAccessManager. "minimal_poll_manager ADDRESS [--start] [--measure AFTER SECONDS]";
// --start starts the class once connected.
#include "MinimalPoll.h"
#include "MinimalQuick.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <functional>

// Connects to the given address, trying again until an answer comes, then polls with the token
// from that answer and shows the countdown found in each reply. It all runs as callbacks on one
// event loop, and they share the token and lambdas in main's frame, which lives until exec
// returns.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Minimal::Program program(argc, argv);
    if (!program.Loaded())
        return 1;
    const QString base = QStringLiteral("http://%1:8973/").arg(Minimal::AddressArgument(argc, argv));
    const bool start = Minimal::HasFlag(argc, argv, "--start");
    QNetworkAccessManager manager;
    QString token;
    const auto get = [&](const QString &path, std::function<void(const QByteArray &)> done) {
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(base + path)));
        // An error reaches done as an empty array, so callers test for emptiness. The reply is
        // still emitting its signal here, hence deleteLater instead of delete.
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
            reply->deleteLater();
            done(reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray());
        });
    };
    QTimer poll;
    poll.setInterval(500);
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        ++program.requests;
        get(QStringLiteral("GetCurrentState?token=") + token, [&](const QByteArray &answer) {
            const QString countdown = Minimal::CountdownOf(answer);
            if (!countdown.isEmpty())
                program.SetText(countdown);
        });
    });
    std::function<void()> connectOnce = [&] {
        get(QStringLiteral("connect"), [&](const QByteArray &answer) {
            if (answer.isEmpty()) {
                // connectOnce is captured by reference so that it can schedule itself.
                QTimer::singleShot(100, &app, connectOnce);
                return;
            }
            token = Minimal::TokenOf(answer);
            if (start)
                get(QStringLiteral("ipclick?button=start&token=") + token, [](const QByteArray &) {});
            // Started only after the token is set, because each poll sends it.
            poll.start();
        });
    };
    connectOnce();
    return app.exec();
}

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/Reply.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace Sim {

class SimClock;

// One HTTP server of the simulator (the studio machine, the proxy, the cloud or the control endpoint), listening on
// any number of addresses. It answers through a handler, applies the fault settings, logs every exchange at debug
// level with its secrets masked, and can stop listening on one address and drop that address's connections.
class HttpFront : public QAbstractHttpServer {
    Q_OBJECT
  public:
    using Namer = std::function<QString(const HttpRequest &)>;
    using Handler = std::function<Reply(const HttpRequest &, const QString &name)>;
    using FaultCheck = std::function<FaultAction(const HttpRequest &, const QString &name)>;
    using ArriveObserver = std::function<quint64(SeenRequest &)>;  // may fill in the gap
    using AnswerObserver = std::function<void(quint64 id, int status)>;

    HttpFront(QString role, SimClock &clock, QObject *parent = nullptr);
    ~HttpFront() override;

    void SetNamer(Namer namer) { _namer = std::move(namer); }
    void SetHandler(Handler handler) { _handler = std::move(handler); }
    void SetFaultCheck(FaultCheck check) { _faults = std::move(check); }
    void SetObservers(ArriveObserver arrive, AnswerObserver answer)
    {
        _onArrive = std::move(arrive);
        _onAnswer = std::move(answer);
    }

    // Listens on address:port (port 0: any free port). Listening again where it already listens is a success.
    bool Listen(const QHostAddress &address, quint16 port, QString *error = nullptr);
    // Stops listening on the address and drops the connections made to it.
    void Close(const QHostAddress &address);
    void CloseAll();
    quint16 Port(const QHostAddress &address) const;
    // Drops the connections whose requests are held unanswered.
    void DropHeld();

  protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

  private:
    void Answer(QTcpSocket *socket, const Reply &reply, bool keepAlive, quint64 id, const QString &what);
    void Track(QTcpSocket *socket);
    void AnswerFaulty(QTcpSocket *socket, const Reply &reply, const QString &what);

    const QString _role;
    SimClock &_clock;
    Namer _namer;
    Handler _handler;
    FaultCheck _faults;
    ArriveObserver _onArrive;
    AnswerObserver _onAnswer;
    QHash<QString, QTcpServer *> _listeners;  // by address text; a closed one is kept for reuse
    QList<QPointer<QTcpSocket>> _sockets;
    QList<QPointer<QTcpSocket>> _held;
};

}  // namespace Sim

// SPDX-License-Identifier: Apache-2.0
// The studio simulator: a studio machine in "Remote" mode on one or more LAN addresses, the cloud API, the
// remote-control proxy and a control endpoint, all on loopback. The peer of the end-to-end tests and the engine of
// the app's demo mode.
#pragma once

#include "sim/Cloud.h"
#include "sim/Faults.h"
#include "sim/Reply.h"
#include "web/models/ClassStateRecords.h"
#include "web/models/ContentRecords.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUrl>

#include <deque>
#include <memory>

namespace Sim {

class HttpFront;
class RemoteProxy;
class SimClock;
class StudioMachine;

struct SimConfig {
    QList<QHostAddress> studios{QHostAddress(QStringLiteral("127.0.0.2"))};  // the machine's LAN addresses
    quint16 studioPort = 8973;
    QHostAddress serviceAddress{QHostAddress::LocalHost};  // where the cloud, the proxy and the control endpoint listen
    quint16 cloudPort = 0;                                 // 0: any free port
    quint16 proxyPort = 0;
    bool control = true;  // run the control endpoint
    quint16 controlPort = 0;
    int riders = 12;                             // riders on bikes, 0 to 200
    QString scenario = QStringLiteral("class");  // "class", "competition", "ftp" or "empty"
    bool manualClock = false;                    // time moves only with Advance
    double updateSeconds = 5.0;                  // how long a content update takes, in simulated seconds
    bool imperial = false;
    QString phoneCode = QStringLiteral("+46");
    QString locationName = QStringLiteral("Pelmora Studio Harbour");
    // The demo instructor's cloud login. An empty password gets a fresh random one at construction.
    QString demoEmail = QStringLiteral("demo@pelmora.example");
    QString demoPassword;
    AccessPolicy access = AccessPolicy::GrantNow;
    double accessDelaySeconds = 10.0;  // with AccessPolicy::GrantAfterDelay, in simulated seconds
    quint32 seed = 1;                  // riders and their numbers
    QDateTime calendarStart;           // the studio's date and time when the clock is at 0; invalid: the real one
};

class StudioSimulator : public QObject {
    Q_OBJECT
  public:
    explicit StudioSimulator(SimConfig config = {}, QObject *parent = nullptr);
    ~StudioSimulator() override;

    // Starts listening everywhere; on failure nothing listens and error says why.
    bool Start(QString *error = nullptr);
    void Stop();
    bool IsRunning() const { return _running; }
    const SimConfig &Config() const { return _config; }

    QUrl CloudBaseUrl() const;                                          // ends in "api/apps/"
    QUrl ProxyBaseUrl() const;                                          // ends in "/"
    QUrl ControlUrl() const;                                            // empty without the control endpoint
    QList<QHostAddress> StudioAddresses() const { return _addresses; }  // where the machine is (or would be) reachable
    QString DemoEmail() const { return _config.demoEmail; }
    QString DemoPassword() const { return _config.demoPassword; }
    QString LocationNetworkId() const;  // the cloud's "Id" of the location
    QString LocationId() const;         // the location id the proxy knows
    QStringList MemberPhoneNumbers(int count = 3) const;

    // ---- Clock
    double Now() const;
    // Moves simulated time forward: exact in manual mode, a skip ahead in real time.
    void Advance(double seconds);

    // ---- Faults. A request name limits a fault to that request (the cloud's included); without one it concerns
    // every request of the studio machine, on the LAN and through the proxy.
    void Hang(const QString &requestName = {});
    void Refuse();  // the machine is off: its addresses refuse connections, the proxy answers 502
    // Moves the machine from one address (the first one when empty) to another; the cloud reports the new addresses.
    bool MoveTo(const QHostAddress &to, const QHostAddress &from = {}, QString *error = nullptr);
    void Delay(double seconds, const QString &requestName = {});
    // Each answer late by a random time in [minSeconds, maxSeconds], so that answers arrive out of order.
    void DelayRange(double minSeconds, double maxSeconds, const QString &requestName = {});
    void ForceStatus(int status, const QString &requestName = {});
    void MalformedJson(const QString &requestName = {});
    // The same for the next matching request only.
    void ForceStatusOnce(int status, const QString &requestName = {});
    void MalformedJsonOnce(const QString &requestName = {});
    // Ends the faults of one request name; the others stay.
    void ClearFault(const QString &requestName) { _faults.ClearNamed(requestName); }
    void Oversize(qint64 bytes, const QString &requestName = {});  // a JSON answer of this many bytes; 0 ends it
    void CutMidAnswer(const QString &requestName = {});            // half the answer, then the connection closes
    // Ends every fault (addresses stay where they were moved) and drops the requests held by a hang.
    void ClearFaults();
    QString FaultSummary() const { return _faults.Describe(); }

    // ---- Remote-control access (by the cloud's location "Id"; empty: every location)
    void SetAccessPolicy(AccessPolicy policy, double delaySeconds = 0.0, const QString &locationNetworkId = {});
    int AccessStatus(const QString &deviceId) const;

    // ---- The class
    bool LoadScenario(const QString &name);
    void SetVideoFailed(bool failed);
    // The location's unit system, switched while the simulator runs.
    void SetImperial(bool imperial);
    // Answers one request name with this body (for states a real class rarely shows), until cleared; empty: all.
    void SetAnswerOverride(const QString &requestName, const QByteArray &body, int status = 200);
    void ClearAnswerOverride(const QString &requestName = {});
    Tobrin::Pelmora::RC::Web::Models::ScreenState CurrentState();
    Tobrin::Pelmora::RC::Web::Models::SecondScreenConfiguration CurrentExternalState();
    StudioMachine &Machine() { return *_machine; }

    // ---- What crossed the wire
    int IssuedTokenCount() const;
    int ActiveTokenCount() const;
    QList<SeenRequest> LastRequests(int count = 50) const;
    QList<SeenRequest> RequestsNamed(const QString &name) const;
    // The last count requests of this name (every name when empty).
    QList<SeenRequest> LastRequestsNamed(const QString &name, int count) const;
    void ClearRequests()
    {
        _seen.clear();
        _seenIds.clear();
    }

  private:
    void Wire(HttpFront &front);
    bool ListenStudio(QString *error);

    SimConfig _config;
    std::unique_ptr<SimClock> _clock;
    std::unique_ptr<StudioMachine> _machine;
    std::unique_ptr<CloudService> _cloud;
    std::unique_ptr<RemoteProxy> _proxy;
    FaultSet _faults;
    HttpFront *_studio = nullptr;
    HttpFront *_proxyFront = nullptr;
    HttpFront *_cloudFront = nullptr;
    HttpFront *_control = nullptr;
    QList<QHostAddress> _addresses;
    bool _running = false;
    std::deque<SeenRequest> _seen;
    std::deque<quint64> _seenIds;
    quint64 _nextSeen = 1;
    QElapsedTimer _wall;
    QHash<QString, double> _lastSeenAt;  // by server and request name, in _wall seconds
};

}  // namespace Sim

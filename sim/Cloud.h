// SPDX-License-Identifier: Apache-2.0
// The cloud API: instructors' logins, the studio locations they may use with the addresses of each location's
// machine, and which devices have been granted remote control of a location.
#pragma once

#include "sim/Reply.h"
#include "web/models/ContentRecords.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>

namespace Sim {

enum class AccessPolicy { GrantNow, GrantAfterDelay, Never };

struct CloudLocation {
    QString id;          // the cloud's id of the network entry ("Id")
    QString locationId;  // the studio location id the proxy knows ("LocationId")
    QString name;
    QStringList instructors;  // e-mail addresses, lower case
    AccessPolicy policy = AccessPolicy::GrantNow;
    double delaySeconds = 10.0;
};

class CloudService {
  public:
    using Clock = std::function<double()>;
    using Addresses = std::function<QList<QHostAddress>(const QString &locationId)>;

    CloudService(Clock clock, Addresses addresses);

    void AddAccount(const QString &email, const QString &password);
    void AddLocation(const CloudLocation &location);
    const CloudLocation *FindByLocationId(const QString &locationId) const;
    const QList<CloudLocation> &Locations() const { return _locations; }
    // An empty id sets the policy of every location.
    void SetPolicy(AccessPolicy policy, double delaySeconds, const QString &id = {});
    // 2 granted, 1 not (yet) granted.
    int AccessStatus(const QString &deviceId, const QString &id) const;

    Reply Handle(const HttpRequest &request, const QString &name);

  private:
    struct Grant {
        double grantedAt = 0.0;  // simulation time from which access holds
        bool never = false;
    };

    Models::LocationItem Item(const CloudLocation &location, const QString &deviceId) const;
    const CloudLocation *Find(const QString &id) const;
    Reply LocationNetworks(const HttpRequest &request);
    Reply RequestAccess(const HttpRequest &request);
    Reply ResetAccess(const HttpRequest &request);

    Clock _clock;
    Addresses _addresses;
    QHash<QString, QString> _accounts;  // lower-case e-mail -> password
    QList<CloudLocation> _locations;
    QHash<QString, QHash<QString, Grant>> _grants;  // device -> location id -> grant
};

}  // namespace Sim

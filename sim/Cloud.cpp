// SPDX-License-Identifier: Apache-2.0
#include "sim/Cloud.h"

namespace Sim {

// Answers the cloud's GET requests: an instructor's login, the list of locations with their access
// status, and asking for or withdrawing remote control. Handle picks the method by request name,
// and the accounts, locations and grants it works on are kept in memory. Grants are stored per
// device and then per location, each with the time from which it counts. No timer runs: a pending
// grant turns into a granted one when a later status check finds that the injected clock has
// reached that time.
CloudService::CloudService(Clock clock, Addresses addresses)
    : _clock(std::move(clock)), _addresses(std::move(addresses))
{
}

// The address is trimmed and lowercased here and again on each request, so case and outer spaces
// don't matter at login. Adding the same address again replaces its password.
void CloudService::AddAccount(const QString &email, const QString &password)
{
    _accounts.insert(email.trimmed().toLower(), password);
}

// The instructors are stored as given but compared with a lowercased, trimmed address, so they
// must already be in that form.
void CloudService::AddLocation(const CloudLocation &location)
{
    _locations << location;
}

// The pointer leads into _locations, so don't keep it across a call that adds a location.
const CloudLocation *CloudService::Find(const QString &id) const
{
    for (const auto &l : _locations) {
        if (l.id == id)
            return &l;
    }
    return nullptr;
}

const CloudLocation *CloudService::FindByLocationId(const QString &locationId) const
{
    for (const auto &l : _locations) {
        if (l.locationId == locationId)
            return &l;
    }
    return nullptr;
}

// An empty id means every location. Grants already recorded are not touched; the policy is read
// when access is next requested. A negative delay counts as 0.
void CloudService::SetPolicy(AccessPolicy policy, double delaySeconds, const QString &id)
{
    for (auto &l : _locations) {
        if (id.isEmpty() || l.id == id) {
            l.policy = policy;
            l.delaySeconds = std::max(0.0, delaySeconds);
        }
    }
}

int CloudService::AccessStatus(const QString &deviceId, const QString &id) const
{
    const auto device = _grants.constFind(deviceId);
    if (device == _grants.constEnd())
        return 1;
    const auto grant = device->constFind(id);
    // 2 means granted and 1 everything else: no request, refused, or still waiting. The grant
    // holds from the exact moment grantedAt is reached.
    if (grant == device->constEnd() || grant->never || _clock() < grant->grantedAt)
        return 1;
    return 2;
}

Models::LocationItem CloudService::Item(const CloudLocation &location, const QString &deviceId) const
{
    Models::LocationItem item;
    item.Id = location.id;
    item.LocationId = location.locationId;
    item.Name = location.name;
    for (const QHostAddress &a : _addresses(location.locationId))
        item.IPs << a.toString();
    // A login carries no device id, so its locations are all reported as not granted.
    item.AccessStatus = deviceId.isEmpty() ? 1 : AccessStatus(deviceId, location.id);
    return item;
}

Reply CloudService::Handle(const HttpRequest &request, const QString &name)
{
    if (request.method != "GET")
        return Reply::Error(405, QStringLiteral("Only GET is supported"));
    if (name == u"GetLocationNetworks")
        return LocationNetworks(request);
    if (name == u"RequestRemoteControlAccess")
        return RequestAccess(request);
    if (name == u"ResetRemoteControlAccess")
        return ResetAccess(request);
    return Reply::Error(404, QStringLiteral("Unknown request"));
}

Reply CloudService::LocationNetworks(const HttpRequest &request)
{
    // Either parameter alone selects the login path, so a lone e-mail address is a failed login
    // and not a device query.
    if (request.Has(QStringLiteral("instructorEmail")) || request.Has(QStringLiteral("password"))) {
        const QString email = request.Value(QStringLiteral("instructorEmail")).trimmed().toLower();
        const auto account = _accounts.constFind(email);
        // An unknown address and a wrong password get the same answer, a JSON null with no error
        // status.
        if (account == _accounts.constEnd() || *account != request.Value(QStringLiteral("password")))
            return Reply::Json("null");
        QList<Models::LocationItem> items;
        for (const auto &l : _locations) {
            if (l.instructors.contains(email))
                items << Item(l, QString());
        }
        return Reply::Json(Models::Serialize(Models::WriteValue(items)));
    }
    const QString device = request.Value(QStringLiteral("deviceId"));
    const QStringList ids = request.Value(QStringLiteral("locationIds")).split(u',', Qt::SkipEmptyParts);
    if (device.isEmpty() || ids.isEmpty())
        return Reply::Error(400, QStringLiteral("Give instructorEmail and password, or deviceId and locationIds"));
    QList<Models::LocationItem> items;
    for (const QString &id : ids) {
        if (const CloudLocation *l = Find(id.trimmed()))
            items << Item(*l, device);
    }
    // One id asked for and found gives a bare object. Otherwise the answer is an array: empty for
    // one unknown id, with one element if only one of two ids is known.
    if (ids.size() == 1 && items.size() == 1)
        return Reply::Json(Models::ToJsonBytes(items.first()));
    return Reply::Json(Models::Serialize(Models::WriteValue(items)));
}

Reply CloudService::RequestAccess(const HttpRequest &request)
{
    const QString email = request.Value(QStringLiteral("instructorEmail")).trimmed().toLower();
    const QString device = request.Value(QStringLiteral("deviceId"));
    const QString id = request.Value(QStringLiteral("locationId"));
    if (email.isEmpty() || device.isEmpty() || id.isEmpty())
        return Reply::Error(400, QStringLiteral("instructorEmail, deviceId and locationId are required"));
    const CloudLocation *location = Find(id);
    if (!location)
        return Reply::Error(404, QStringLiteral("Unknown location"));
    if (!location->instructors.contains(email))
        return Reply::Error(403, QStringLiteral("This instructor may not use this location"));

    // Reached only after the location and instructor checks, so a refused request leaves no entry
    // for the device. The reference stays valid because AccessStatus only reads the table.
    auto &grants = _grants[device];
    if (AccessStatus(device, id) == 2)
        return Reply::Text(QStringLiteral("Remote control is already granted"));
    // Asking again doesn't restart the wait: with a 10 s delay, a request at 100 is granted at 110
    // even if repeated at 105. Only a policy change to or from Never replaces a pending grant.
    if (!grants.contains(id) || grants[id].never != (location->policy == AccessPolicy::Never)) {
        Grant g;
        g.never = location->policy == AccessPolicy::Never;
        g.grantedAt = _clock() + (location->policy == AccessPolicy::GrantAfterDelay ? location->delaySeconds : 0.0);
        grants.insert(id, g);
    }
    // Checked again because under GrantNow the new grant's time has already come.
    if (AccessStatus(device, id) == 2)
        return Reply::Text(QStringLiteral("Remote control granted"));
    return Reply::Text(QStringLiteral("Remote control requested; waiting for the studio to approve"));
}

Reply CloudService::ResetAccess(const HttpRequest &request)
{
    const QString device = request.Value(QStringLiteral("deviceId"));
    if (device.isEmpty())
        return Reply::Error(400, QStringLiteral("deviceId is required"));
    // Withdraws the device's grants for all locations at once, so a later request starts its delay
    // from the beginning.
    const bool had = _grants.remove(device) > 0;
    return Reply::Text(had ? QStringLiteral("Remote control withdrawn")
                           : QStringLiteral("No remote control to withdraw"));
}

}  // namespace Sim

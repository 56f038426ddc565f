// SPDX-License-Identifier: Apache-2.0
#include "sim/Proxy.h"

#include "sim/StudioMachine.h"

namespace Sim {

// Passes a request on to the studio machine it belongs to: connect finds the machine by
// locationId, other names find it by token. Lookup failures are answered here, and the machine
// sees only requests that got through.
RemoteProxy::RemoteProxy(FindByLocation byLocation, FindByToken byToken, Reachable reachable)
    : _byLocation(std::move(byLocation)), _byToken(std::move(byToken)), _reachable(std::move(reachable))
{
}

Reply RemoteProxy::Handle(const HttpRequest &request, const QString &name)
{
    StudioMachine *machine = nullptr;
    if (name == u"connect") {
        const QString location = request.Value(QStringLiteral("locationId"));
        if (location.isEmpty())
            return Reply::Error(400, QStringLiteral("Missing parameter locationId"));
        machine = _byLocation(location);
        if (!machine)
            return Reply::Error(404, QStringLiteral("Unknown location"));
    } else {
        machine = _byToken(request.Value(QStringLiteral("token")));
        if (!machine)
            return Reply::Error(401, QStringLiteral("Invalid token"));
    }
    // Tested after the lookup, so an unknown location or token gets its 404 or 401 even while the
    // machine cannot be reached.
    if (!_reachable())
        return Reply::Error(502, QStringLiteral("The studio machine of this location is not reachable"));
    return machine->Handle(request, name);
}

}  // namespace Sim

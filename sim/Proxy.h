// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/Reply.h"

#include <functional>

namespace Sim {

class StudioMachine;

// The remote-control proxy: "connect?locationId=..." reaches the machine of that location; every other request
// goes to the machine that issued its token.
class RemoteProxy {
  public:
    using FindByLocation = std::function<StudioMachine *(const QString &locationId)>;
    using FindByToken = std::function<StudioMachine *(const QString &token)>;
    using Reachable = std::function<bool()>;

    RemoteProxy(FindByLocation byLocation, FindByToken byToken, Reachable reachable);

    Reply Handle(const HttpRequest &request, const QString &name);

  private:
    FindByLocation _byLocation;
    FindByToken _byToken;
    Reachable _reachable;
};

}  // namespace Sim

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/Reply.h"

namespace Sim {

class StudioSimulator;

// The control endpoint's HTTP interface: faults, the clock, remote-control access, scenarios and what crossed the
// wire. GET / lists it.
Reply HandleControl(StudioSimulator &sim, const HttpRequest &request);

}  // namespace Sim

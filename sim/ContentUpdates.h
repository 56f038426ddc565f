// SPDX-License-Identifier: Apache-2.0
// The studio machine's content updates: each takes a while in simulated time, its change shows in the lists only
// when its answer leaves, and the time an update takes can be changed while updates run.
#pragma once

#include "sim/Content.h"
#include "sim/Reply.h"

#include <QObject>

#include <vector>

namespace Sim {

class SimClock;

class ContentUpdates {
  public:
    ContentUpdates(ContentLibrary &library, SimClock &clock, double seconds);
    ~ContentUpdates();

    // A reply that answers once the update has taken its time, with the machine's report.
    Reply Start(ContentLibrary::Update what);
    // How long an update takes from its start, for the running ones too (one already past its new end ends now).
    void SetDuration(double seconds);
    double Duration() const { return _seconds; }
    int Running() const { return int(_running.size()); }

  private:
    struct Run {
        quint64 id;
        double started;
        ContentLibrary::Update what;
        std::function<void(Reply)> answer;
    };
    void Schedule(const Run &run);
    void Finish(quint64 id);

    ContentLibrary &_library;
    SimClock &_clock;
    double _seconds;
    std::vector<Run> _running;
    quint64 _nextId = 1;
    quint64 _generation = 0;
    QObject _context;
};

}  // namespace Sim

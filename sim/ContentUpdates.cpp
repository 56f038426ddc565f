// SPDX-License-Identifier: Apache-2.0
#include "sim/ContentUpdates.h"

#include "sim/SimClock.h"

#include <algorithm>

namespace Sim {

// Start returns a deferred reply; when it is invoked, a run is recorded and a callback is booked
// on the simulated clock. Finish then applies the library change and sends its report as the
// answer. Each change of duration raises the generation number, so callbacks booked earlier do
// nothing.
ContentUpdates::ContentUpdates(ContentLibrary &library, SimClock &clock, double seconds)
    : _library(library), _clock(clock), _seconds(std::max(0.0, seconds))
{
}

ContentUpdates::~ContentUpdates() = default;

Reply ContentUpdates::Start(ContentLibrary::Update what)
{
    Reply reply;
    reply.deferred = [this, what, started = _clock.Now()](std::function<void(Reply)> answer) {
        Run run{_nextId++, started, what, std::move(answer)};
        _running.push_back(run);
        Schedule(run);
    };
    return reply;
}

void ContentUpdates::SetDuration(double seconds)
{
    _seconds = std::max(0.0, seconds);
    ++_generation;
    // A copy keeps the loop valid should a run be erased meanwhile.
    const auto running = _running;
    for (const Run &run : running)
        Schedule(run);
}

void ContentUpdates::Schedule(const Run &run)
{
    // Started at 100 and cut to 10 s at clock 130, a run is due at 130, not 110.
    const double at = std::max(_clock.Now(), run.started + _seconds);
    _clock.At(at, &_context, [this, id = run.id, generation = _generation] {
        if (generation == _generation)
            Finish(id);
    });
}

void ContentUpdates::Finish(quint64 id)
{
    const auto it = std::find_if(_running.begin(), _running.end(), [id](const Run &r) { return r.id == id; });
    if (it == _running.end())
        return;
    // Copied first, because the erase invalidates the iterator.
    const Run run = *it;
    _running.erase(it);
    // The lists change as the report leaves.
    run.answer(EnvelopeReply(_library.ApplyUpdate(run.what)));
}

}  // namespace Sim

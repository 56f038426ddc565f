// SPDX-License-Identifier: Apache-2.0
#include "sim/Plans.h"

#include "sim/Named.h"

#include <algorithm>
#include <cmath>

namespace Sim {

namespace {

// Items laid end to end, each `length(item)` long: where item `index` starts.
template <class T, class Length> auto StartOf(const QList<T> &items, int index, Length length)
{
    // The decltype operand is not evaluated, so front() is not called on an empty list. It only
    // picks the sum's type: int for seconds, double for metres.
    decltype(length(items.front())) start{};
    // The second bound lets an index past the end give the total length. A negative index gives
    // zero.
    for (int i = 0; i < index && i < items.size(); ++i)
        start += length(items[i]);
    return start;
}

// The item that covers position `at` when the first starts at `start`; the last one past the end, -1 without items.
template <class T, class Length> int IndexAt(const QList<T> &items, double at, double start, Length length)
{
    if (items.isEmpty())
        return -1;
    double end = start;
    for (int i = 0; i < items.size(); ++i) {
        end += length(items[i]);
        // The test is strict, so a position on a boundary belongs to the item that starts there.
        // With lengths 300 and 180, position 299.9 gives 0 and 300 gives 1. An item of length zero
        // does not move the end and is passed over, and a position before the start gives the
        // first item.
        if (at < end)
            return i;
    }
    return int(items.size()) - 1;
}

int IntervalLength(const PlanInterval &interval)
{
    return interval.Duration();
}

// A negative duration counts as zero. TargetAt, MeanTarget and PeakTarget apply the same clamp, so
// their running start agrees with IntervalStart and PartAt.
int PartLength(const Models::SubInterval &part)
{
    return std::max(0, part.Duration);
}

double SegmentLength(const RouteSegment &segment)
{
    return segment.meters;
}

PlanInterval Parts(const QString &name, Cue cue, QList<Models::SubInterval> parts)
{
    return PlanInterval{name, cue, std::move(parts)};
}

// A steady interval is one part whose two ends are equal, so the interpolation in TargetAt needs
// no special case for it: 240 s at 75 becomes {240, 75, 75}.
PlanInterval Steady(const QString &name, Cue cue, int seconds, int percent)
{
    return Parts(name, cue, {{seconds, percent, percent}});
}

PlanInterval Ramp(const QString &name, Cue cue, int seconds, int from, int to)
{
    return Parts(name, cue, {{seconds, from, to}});
}

QList<ProfilePlan> BuildProfiles()
{
    QList<ProfilePlan> all;

    ProfilePlan power;
    power.name = QStringLiteral("Power Intervals 45");
    power.intervals = {
        Parts(QStringLiteral("Warm-up"), Cue::Seated, {{300, 45, 60}, {180, 60, 70}}),
        Steady(QStringLiteral("Build"), Cue::Seated, 240, 75),
        Steady(QStringLiteral("Threshold"), Cue::Seated, 240, 95),
        Steady(QStringLiteral("Recover"), Cue::Seated, 120, 55),
        Ramp(QStringLiteral("Climb"), Cue::Standing, 180, 85, 100),
        Steady(QStringLiteral("Recover"), Cue::Seated, 120, 55),
        Steady(QStringLiteral("Threshold"), Cue::TimeTrial, 240, 100),
        Steady(QStringLiteral("Recover"), Cue::Seated, 120, 55),
        Parts(QStringLiteral("Sprints"), Cue::Sprint,
              {{30, 130, 130}, {60, 60, 60}, {30, 135, 135}, {60, 60, 60}, {30, 140, 140}, {90, 55, 55}}),
        Steady(QStringLiteral("Tempo"), Cue::Seated, 300, 85),
        Ramp(QStringLiteral("Cool-down"), Cue::Seated, 360, 60, 40),
    };
    // Note times count from the start of the profile, not of an interval, so a changed duration
    // above means moving them too. Threshold starts at 300 + 180 + 240 = 720 s and its note comes
    // 20 s earlier, at 700. The list must stay in ascending order, because ProfileRun takes the
    // first note still ahead as the next one.
    power.notes = {
        {30, 20, QStringLiteral("Welcome"),
         QStringLiteral("Welcome to Power Intervals! Easy spin, cadence around 90.")},
        {700, 20, QStringLiteral("Threshold ahead"),
         QStringLiteral("Four minutes at threshold next. Find a pace you can hold to the end.")},
        {1085, 15, QStringLiteral("Out of the saddle"),
         QStringLiteral("Stand up and climb. Keep the shoulders relaxed.")},
        {1720, 20, QStringLiteral("Sprint block"),
         QStringLiteral("Three sprints of 30 seconds. Everything you have, then spin easy.")},
        {2045, 20, QStringLiteral("Nearly there"), QStringLiteral("Last tempo block, then we cool down together.")},
    };
    all << power;

    ProfilePlan hiit;
    hiit.name = QStringLiteral("HIIT Express 30");
    hiit.intervals << Ramp(QStringLiteral("Warm-up"), Cue::Seated, 300, 50, 70);
    // The six rounds last 6 * (60 + 90) = 900 s, so after the 300 s warm-up the tempo block starts
    // at 1200 s, which is the time of the second note.
    for (int i = 1; i <= 6; ++i) {
        hiit.intervals << Steady(QStringLiteral("Sprint %1").arg(i), Cue::Sprint, 60, 120)
                       << Steady(QStringLiteral("Recover"), Cue::Seated, 90, 55);
    }
    hiit.intervals << Steady(QStringLiteral("Tempo"), Cue::TimeTrial, 300, 85)
                   << Ramp(QStringLiteral("Cool-down"), Cue::Seated, 300, 60, 40);
    hiit.notes = {
        {20, 15, QStringLiteral("Six sprints"), QStringLiteral("One minute hard, ninety seconds easy. Six times.")},
        {1200, 15, QStringLiteral("Well done"), QStringLiteral("Sprints done. Hold a steady tempo now.")},
    };
    all << hiit;

    ProfilePlan endurance;
    endurance.name = QStringLiteral("Endurance Base 60");
    endurance.intervals = {
        Ramp(QStringLiteral("Warm-up"), Cue::Seated, 600, 50, 70),
        Parts(QStringLiteral("Endurance 1"), Cue::Seated, {{600, 70, 70}, {300, 75, 75}}),
        Parts(QStringLiteral("Endurance 2"), Cue::Seated, {{600, 72, 72}, {300, 78, 78}}),
        Parts(QStringLiteral("Endurance 3"), Cue::TimeTrial, {{600, 74, 74}, {300, 80, 80}}),
        Ramp(QStringLiteral("Cool-down"), Cue::Seated, 300, 60, 40),
    };
    endurance.notes = {
        {60, 20, QStringLiteral("Long and steady"), QStringLiteral("An hour in zone two. Breathe through the nose.")},
    };
    all << endurance;

    ProfilePlan hill;
    hill.name = QStringLiteral("Hill Climb Classic");
    hill.intervals = {
        Ramp(QStringLiteral("Warm-up"), Cue::Seated, 420, 50, 70),
        Ramp(QStringLiteral("First climb"), Cue::Standing, 300, 80, 95),
        Steady(QStringLiteral("Recover"), Cue::Seated, 180, 55),
        Parts(QStringLiteral("Second climb"), Cue::Seated, {{180, 85, 90}, {180, 90, 100}}),
        Steady(QStringLiteral("Recover"), Cue::Seated, 180, 55),
        Steady(QStringLiteral("Steep ramp"), Cue::Standing, 240, 105),
        Steady(QStringLiteral("Recover"), Cue::Seated, 180, 55),
        Steady(QStringLiteral("Summit sprint"), Cue::Sprint, 60, 130),
        Ramp(QStringLiteral("Cool-down"), Cue::Seated, 480, 60, 40),
    };
    // The summit sprint starts at 1860 s, so the note at 1850 comes ten seconds ahead of it and
    // stays up into the effort.
    hill.notes = {
        {400, 20, QStringLiteral("Climbing time"), QStringLiteral("First climb coming: add resistance, stay smooth.")},
        {1850, 15, QStringLiteral("Summit"), QStringLiteral("Sixty seconds to the top. Sprint for it!")},
    };
    all << hill;

    ProfilePlan ftp;
    ftp.name = QStringLiteral("FTP Test 20");
    ftp.kind = ProfileKind::FtpTest;
    ftp.intervals = {
        Ramp(QStringLiteral("Warm-up"), Cue::Seated, 600, 50, 75),
        Parts(QStringLiteral("Openers"), Cue::Seated,
              {{60, 110, 110}, {60, 55, 55}, {60, 110, 110}, {60, 55, 55}, {60, 110, 110}, {60, 55, 55}}),
        Steady(QStringLiteral("Recover"), Cue::Seated, 240, 55),
        Steady(QStringLiteral("FTP test"), Cue::TimeTrial, 1200, 100),
        Ramp(QStringLiteral("Cool-down"), Cue::Seated, 300, 60, 40),
    };
    // A zero-based index into the intervals above: 3 is the 1200 s block that starts at 1200 s.
    // Inserting or removing an interval before it means changing this number, or
    // ProfileRun::TestCompleted checks the end of the wrong block.
    ftp.testInterval = 3;
    ftp.notes = {
        {30, 20, QStringLiteral("FTP test"), QStringLiteral("Today we measure your FTP. Warm up well.")},
        {1190, 20, QStringLiteral("Twenty minutes"),
         QStringLiteral("Start a little below what you think you can hold; build in the last five minutes.")},
    };
    all << ftp;

    ProfilePlan recovery;
    recovery.name = QStringLiteral("Recovery Ride 30");
    recovery.intervals = {
        Ramp(QStringLiteral("Warm-up"), Cue::Seated, 300, 45, 55),
        Parts(QStringLiteral("Easy spin"), Cue::Seated, {{600, 55, 55}, {600, 60, 60}}),
        Ramp(QStringLiteral("Cool-down"), Cue::Seated, 300, 55, 40),
    };
    all << recovery;

    // Arrives with the first content update.
    ProfilePlan builder;
    builder.name = QStringLiteral("Threshold Builder 40");
    builder.intervals = {
        Ramp(QStringLiteral("Warm-up"), Cue::Seated, 480, 50, 72),
        Steady(QStringLiteral("Threshold 1"), Cue::TimeTrial, 480, 95),
        Steady(QStringLiteral("Recover"), Cue::Seated, 180, 55),
        Steady(QStringLiteral("Threshold 2"), Cue::TimeTrial, 480, 98),
        Steady(QStringLiteral("Recover"), Cue::Seated, 180, 55),
        Ramp(QStringLiteral("Cool-down"), Cue::Seated, 600, 60, 40),
    };
    all << builder;

    return all;
}

QList<RoutePlan> BuildRoutes()
{
    using K = SegmentKind;
    // Within a segment the gradient and the speed are constant. The lengths add up to 12000, 18000
    // and 8000 metres, the distances in the route names.
    return {
        RoutePlan{QStringLiteral("Coastal Sprint 12K"),
                  {{QStringLiteral("Harbour"), 3000, 0.0, K::Flat},
                   {QStringLiteral("Lighthouse climb"), 1200, 4.0, K::Climb},
                   {QStringLiteral("Cliff descent"), 1300, -3.0, K::Descent},
                   {QStringLiteral("Beach sprint"), 500, 0.0, K::Sprint},
                   {QStringLiteral("Dunes"), 2500, 1.0, K::Flat},
                   {QStringLiteral("Cliff KOM"), 1000, 6.0, K::Kom},
                   {QStringLiteral("Finale"), 2500, 0.0, K::Flat}}},
        RoutePlan{QStringLiteral("Mountain Pass 18K"),
                  {{QStringLiteral("Valley road"), 4000, 1.0, K::Flat},
                   {QStringLiteral("Switchbacks"), 3000, 6.0, K::Climb},
                   {QStringLiteral("Meadow"), 2500, 2.0, K::Flat},
                   {QStringLiteral("Summit KOM"), 1500, 8.0, K::Kom},
                   {QStringLiteral("Descent"), 4000, -5.0, K::Descent},
                   {QStringLiteral("Village sprint"), 500, 0.0, K::Sprint},
                   {QStringLiteral("Run-in"), 2500, 0.0, K::Flat}}},
        RoutePlan{QStringLiteral("City Criterium 8K"),
                  {{QStringLiteral("Lap 1"), 1500, 0.0, K::Flat},
                   {QStringLiteral("Sprint 1"), 500, 0.0, K::Sprint},
                   {QStringLiteral("Lap 2"), 1500, 0.5, K::Flat},
                   {QStringLiteral("Sprint 2"), 500, 0.0, K::Sprint},
                   {QStringLiteral("Lap 3"), 1500, 0.0, K::Flat},
                   {QStringLiteral("Sprint 3"), 500, 0.0, K::Sprint},
                   {QStringLiteral("Final lap"), 1500, 0.5, K::Flat},
                   {QStringLiteral("Final sprint"), 500, 0.0, K::Sprint}}},
    };
}

}  // namespace

int PlanInterval::Duration() const
{
    return StartOf(parts, int(parts.size()), PartLength);
}

// An index equal to the count makes StartOf add up the whole list, so the total is where a further
// interval would begin.
int ProfilePlan::TotalDuration() const
{
    return IntervalStart(int(intervals.size()));
}

int ProfilePlan::IntervalStart(int index) const
{
    return StartOf(intervals, index, IntervalLength);
}

int ProfilePlan::IntervalAt(double elapsed) const
{
    return IndexAt(intervals, elapsed, 0.0, IntervalLength);
}

// Takes elapsed seconds of the whole profile, so the interval's own start is passed on as the
// origin. A time outside the interval gives its first or last part. The result is -1 for an
// interval index out of range or an interval without parts, so check it before indexing.
int ProfilePlan::PartAt(int interval, double elapsed) const
{
    if (interval < 0 || interval >= intervals.size())
        return -1;
    return IndexAt(intervals[interval].parts, elapsed, IntervalStart(interval), PartLength);
}

// Walks the parts of the whole profile end to end and interpolates inside the one that is running.
// In a 300 s part from 45 to 60, 150 s gives 52.5. At exactly 300 s the next part's first value
// applies.
double ProfilePlan::TargetAt(double elapsed) const
{
    double start = 0.0;
    const Models::SubInterval *last = nullptr;
    for (const auto &interval : intervals) {
        for (const auto &part : interval.parts) {
            const double d = std::max(0, part.Duration);
            // The test for a positive length keeps a zero-second part from causing a division by
            // zero. Such a part still becomes the last one seen.
            if (d > 0.0 && elapsed < start + d) {
                // The clamp matters for a negative elapsed time, which then gives the first value
                // of the part instead of extrapolating below it.
                const double f = std::clamp((elapsed - start) / d, 0.0, 1.0);
                return part.From + (part.To - part.From) * f;
            }
            start += d;
            last = &part;
        }
    }
    // From the end of the profile on, the last part's end value holds. A plan without parts gives
    // 0.
    return last ? last->To : 0.0;
}

// Averages the target over time by cutting each part to the asked span and weighting it by the
// seconds of overlap. For the warm-up {300, 45, 60}, {180, 60, 70} over 0 to 480 s that is (52.5 *
// 300 + 65 * 180) / 480, about 57.2.
double ProfilePlan::MeanTarget(double from, double to) const
{
    // An empty or reversed span has no length to divide by, so the target at its start stands in.
    // This is the case when a class has only just begun.
    if (to <= from)
        return TargetAt(from);
    // Each part is linear, so its mean over an overlap is the target at the overlap's middle.
    double sum = 0.0;
    double start = 0.0;
    for (const auto &interval : intervals) {
        for (const auto &part : interval.parts) {
            const double d = std::max(0, part.Duration);
            const double a = std::max(from, start);
            const double b = std::min(to, start + d);
            // A positive overlap implies a positive duration, so the division below cannot be by
            // zero.
            if (b > a) {
                const double mid = ((a + b) / 2.0 - start) / d;
                sum += (part.From + (part.To - part.From) * mid) * (b - a);
            }
            start += d;
        }
    }
    return sum / (to - from);
}

// The highest target met up to a moment. Parts are linear, so the maximum of one lies at an end:
// its first value, or the value at the moment or at the part's end, whichever comes first. For 85
// to 100 over 180 s, cut 150 s in, the end value is 97.5.
double ProfilePlan::PeakTarget(double until) const
{
    double peak = 0.0;
    double start = 0.0;
    for (const auto &interval : intervals) {
        for (const auto &part : interval.parts) {
            // A part that starts exactly at the moment still counts with its first value; later
            // ones do not, and since starts only grow the walk can stop.
            if (start > until)
                return peak;
            const double d = std::max(0, part.Duration);
            const double endValue = until < start + d && d > 0.0
                                        ? part.From + (part.To - part.From) * ((until - start) / d)
                                        : double(part.To);
            peak = std::max({peak, double(part.From), endValue});
            start += d;
        }
    }
    return peak;
}

double RoutePlan::TotalMeters() const
{
    return SegmentStart(int(segments.size()));
}

double RoutePlan::SegmentStart(int index) const
{
    return StartOf(segments, index, SegmentLength);
}

int RoutePlan::SegmentAt(double meters) const
{
    return IndexAt(segments, meters, 0.0, SegmentLength);
}

// The index must be valid; unlike Effort, this does no range check. The result is above zero for
// every kind, which BaseDistance and BaseTime rely on when they divide by it.
double RoutePlan::SegmentSpeed(int index) const
{
    const RouteSegment &s = segments[index];
    switch (s.kind) {
    case SegmentKind::Sprint:
        return 12.0;
    case SegmentKind::Descent:
        return 13.5;
    default:
        // Uphill gradients slow the rider, while falling ones count as level. A gradient of 0
        // gives about 9.17, 4 percent gives 22.6 / 3.6, about 6.28, and 8 percent would give 3.39,
        // so the floor of 3.5 applies.
        return std::max(3.5, (33.0 - 2.6 * std::max(0.0, s.gradient)) / 3.6);
    }
}

double RoutePlan::Effort(int index) const
{
    // An index out of range, such as the -1 that SegmentAt gives for an empty route, yields a
    // light effort instead of reading past the list.
    if (index < 0 || index >= segments.size())
        return 50.0;
    switch (segments[index].kind) {
    case SegmentKind::Sprint:
        return 125.0;
    case SegmentKind::Kom:
        return 110.0;
    case SegmentKind::Climb:
        return 95.0;
    case SegmentKind::Descent:
        return 55.0;
    case SegmentKind::Flat:
        // Flat segments still react to a mild rise: 1 percent gives 78, 0.5 percent gives 76.5,
        // and a falling gradient stays at 75.
        return 75.0 + 3.0 * std::max(0.0, segments[index].gradient);
    }
    return 75.0;
}

// Rides the segments in turn at their constant speeds. On the coastal route the first 3000 m take
// about 327.3 s, so at 400 s the rider has 72.7 s on the climb at 6.28 m/s and stands near 3457 m.
// After the last segment the distance stays at the route's length.
double RoutePlan::BaseDistance(double seconds) const
{
    double t = 0.0;
    double m = 0.0;
    for (int i = 0; i < segments.size(); ++i) {
        const double v = SegmentSpeed(i);
        const double d = segments[i].meters / v;
        if (seconds < t + d)
            return m + (seconds - t) * v;
        t += d;
        m += segments[i].meters;
    }
    return m;
}

// The inverse of BaseDistance within the route, so both must take their speeds from SegmentSpeed
// and walk in the same order. From the finish on it returns the time for the whole route.
double RoutePlan::BaseTime(double meters) const
{
    double t = 0.0;
    double m = 0.0;
    for (int i = 0; i < segments.size(); ++i) {
        const double v = SegmentSpeed(i);
        if (meters < m + segments[i].meters)
            return t + (meters - m) / v;
        t += segments[i].meters / v;
        m += segments[i].meters;
    }
    return t;
}

// Height relative to the start of the route, which counts as 0. On the coastal route the 1200 m at
// 4 percent add 48 m and the 1300 m at -3 percent take 39 m off, leaving 9 m at 5500 m.
double RoutePlan::ElevationAt(double meters) const
{
    double m = 0.0;
    double h = 0.0;
    for (const auto &s : segments) {
        if (meters < m + s.meters)
            return h + (meters - m) * s.gradient / 100.0;
        h += s.meters * s.gradient / 100.0;
        m += s.meters;
    }
    return h;
}

const ProfilePlan &EdgeProfile()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The plan is not part of Profiles(), so FindProfile does not find it.
    static const ProfilePlan plan = [] {
        ProfilePlan p;
        p.name = QStringLiteral("Short Edges 2");
        // The zero-second part has a start but no running time: at 15 s PartAt goes from index 0
        // straight to 2.
        p.intervals = {
            {QStringLiteral("Spin-up"), Cue::Seated, {{15, 40, 60}, {0, 60, 60}, {45, 60, 90}}},
            {QStringLiteral("Over the top"), Cue::Sprint, {{10, 160, 160}}},
            {QStringLiteral("Let go"), Cue::Seated, {{50, 90, 45}}},
        };
        // A note longer than any screen shows at once.
        QStringList lines;
        for (int i = 1; i <= 24; ++i)
            lines << QStringLiteral("Line %1 of a long script note: breathe, keep the cadence and the shoulders loose.")
                         .arg(i);
        p.notes = {{20, 40, QStringLiteral("A very long note"), lines.join(u' ')}};
        return p;
    }();
    return plan;
}

// The number in each row is the zone's upper bound in percent. The rows must stay in ascending
// order, because ZoneIndex takes the first bound that is high enough.
QList<Models::IntensityZone> StudioZones()
{
    return {
        {QStringLiteral("Recovery"), QStringLiteral("Z1"), 55},
        {QStringLiteral("Endurance"), QStringLiteral("Z2"), 75},
        {QStringLiteral("Tempo"), QStringLiteral("Z3"), 90},
        {QStringLiteral("Threshold"), QStringLiteral("Z4"), 105},
        {QStringLiteral("VO2 max"), QStringLiteral("Z5"), 120},
        {QStringLiteral("Anaerobic"), QStringLiteral("Z6"), 150},
    };
}

int ZoneIndex(const QList<Models::IntensityZone> &zones, double intensity)
{
    for (int i = 0; i < zones.size(); ++i) {
        // Bounds are inclusive: 75 is still index 1, while 75.5 is index 2.
        if (zones[i].Value >= intensity)
            return i;
    }
    // An intensity above the last bound, such as 160 against 150, falls into the top zone. An
    // empty list gives 0, which is then not a valid index.
    return zones.isEmpty() ? 0 : int(zones.size()) - 1;
}

const QList<ProfilePlan> &Profiles()
{
    // The list is built on first use and not changed afterwards, so the pointers FindProfile hands
    // out into it stay valid. The same holds for Routes and FindRoutePlan.
    static const QList<ProfilePlan> profiles = BuildProfiles();
    return profiles;
}

const QList<RoutePlan> &Routes()
{
    static const QList<RoutePlan> routes = BuildRoutes();
    return routes;
}

const ProfilePlan *FindProfile(const QString &name)
{
    return FindNamed(Profiles(), name);
}

const RoutePlan *FindRoutePlan(const QString &name)
{
    return FindNamed(Routes(), name);
}

}  // namespace Sim

// SPDX-License-Identifier: Apache-2.0
// The class plans the studio machine knows: intensity profiles (intervals of ramps over the studio's zones, with
// riding cues and script notes) and race routes (segments of distance and gradient).
#pragma once

#include "web/models/ClassStateRecords.h"

#include <QList>
#include <QString>

namespace Sim {

namespace Models = Tobrin::Pelmora::RC::Web::Models;

enum class Cue { None, Seated, Standing, Sprint, TimeTrial };

struct PlanInterval {
    QString name;
    Cue cue = Cue::Seated;
    QList<Models::SubInterval> parts;

    int Duration() const;
};

struct ScriptNote {
    int at = 0;         // seconds into the profile
    int duration = 20;  // seconds it stays up
    QString heading;
    QString body;
};

enum class ProfileKind { Intensity, FtpTest };

struct ProfilePlan {
    QString name;
    ProfileKind kind = ProfileKind::Intensity;
    QList<PlanInterval> intervals;
    QList<ScriptNote> notes;
    int testInterval = -1;  // FTP test: the interval whose average power gives the result

    int TotalDuration() const;
    int IntervalStart(int index) const;
    // The interval running at `elapsed` seconds (the last one at the end); -1 without intervals.
    int IntervalAt(double elapsed) const;
    // The sub-interval of that interval running at `elapsed`.
    int PartAt(int interval, double elapsed) const;
    double TargetAt(double elapsed) const;  // percent
    double MeanTarget(double from, double to) const;
    double PeakTarget(double until) const;
};

enum class SegmentKind { Flat, Climb, Descent, Sprint, Kom };

struct RouteSegment {
    QString name;
    double meters = 0.0;
    double gradient = 0.0;  // percent
    SegmentKind kind = SegmentKind::Flat;
};

struct RoutePlan {
    QString name;
    QList<RouteSegment> segments;

    double TotalMeters() const;
    double SegmentStart(int index) const;
    int SegmentAt(double meters) const;
    // How far a rider of speed factor 1 has come after `seconds` of racing, and how long that rider takes to `meters`.
    double BaseDistance(double seconds) const;
    double BaseTime(double meters) const;
    double SegmentSpeed(int index) const;  // metres a second
    double Effort(int index) const;        // target intensity in percent
    double ElevationAt(double meters) const;
};

QList<Models::IntensityZone> StudioZones();
// Index of the first zone whose upper bound is at least the intensity; the top zone above every bound.
int ZoneIndex(const QList<Models::IntensityZone> &zones, double intensity);

const QList<ProfilePlan> &Profiles();
// A 120 s profile that is not in the library: sub-intervals of 15 s and 0 s, a target above the top zone, a fall.
const ProfilePlan &EdgeProfile();
const QList<RoutePlan> &Routes();
const ProfilePlan *FindProfile(const QString &name);
const RoutePlan *FindRoutePlan(const QString &name);

}  // namespace Sim

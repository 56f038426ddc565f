// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/Plans.h"
#include "sim/Reply.h"
#include "sim/Riders.h"
#include "sim/RunTimer.h"

#include <QHash>

namespace Sim {

// A competition class: the riders race a route; the instructor sets teams and an HCP level before the start, and
// switches between race, map, elevation and summary views.
class RaceRun {
  public:
    enum class View { Race, Map, ElevationZoom, Summary, OnlyGauges, GaugePlusVideo, Video };

    // Speed factors of the riders as the race sees them (1: an average rider).
    struct Field {
        double fastest = 1.0;
        double slowest = 1.0;
    };

    RaceRun(const RoutePlan &route, double countdownSeconds, double autoEndSeconds);

    const RoutePlan &Route() const { return _route; }
    Phase GetPhase() const { return _timer.phase; }
    double Elapsed(double now) const { return _timer.Elapsed(now); }
    View GetView() const { return _view; }
    int HcpFtp() const { return _hcpFtp; }
    bool LevelOut() const { return _levelOut; }

    bool Sync(double now, const Field &field);
    Reply Click(const QString &button, double now, bool hasVideo, const Field &field);
    Reply SetHcp(int ftp);
    void VideoGone();

    int TeamsCount() const { return _teamsCount; }
    int TeamOf(int bike) const { return _teams.value(bike, -1); }
    Reply SetTeams(int teamsCount, const QHash<int, int> &bikeTeams);

    // The speed factor a rider races with, after HCP and level-out.
    double Factor(double riderFactor) const;
    double DistanceOf(double factor, double now) const;
    Effort EffortFor(double factor, double now) const;

    Models::CompetitionState State(double now, bool hasVideo, int volume, bool imperial, const Field &field) const;
    Models::AutoEndPopup AutoEnd(double now, const Field &field) const;

  private:
    double LeaderFinish(const Field &field) const;
    double LastFinish(const Field &field) const;
    int BaseSegment(double now) const;

    RoutePlan _route;
    double _countdownSeconds;
    double _autoEndSeconds;
    RunTimer _timer;
    View _view = View::Race;
    int _hcpFtp = 0;
    bool _levelOut = false;
    bool _stats = false;
    bool _endQuestionDismissed = false;
    int _teamsCount = 0;
    QHash<int, int> _teams;  // bike number -> team number
};

}  // namespace Sim

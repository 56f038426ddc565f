// SPDX-License-Identifier: Apache-2.0
#include "sim/RaceRun.h"

#include <cmath>

namespace Sim {

namespace {

using namespace ButtonState;

// Runs a race as a function of time: no rider position is stored, each is worked out from the
// timer's elapsed seconds, the rider's speed factor and the route. Sync moves the timer on and
// ends the race when its finish time is reached; Click calls it first so that a button acts on the
// current phase. HCP and level-out act through Factor, which the distance and finish-time
// calculations share. State, EffortFor and AutoEnd only read, so what they report is as fresh as
// the last Sync or Click.
const QStringList ProfileButtons{QStringLiteral("ProfileOverview"), QStringLiteral("IntervalZoom"),
                                 QStringLiteral("Stand"),           QStringLiteral("Seated"),
                                 QStringLiteral("Sprint"),          QStringLiteral("TT"),
                                 QStringLiteral("Script")};

// Matching is exact and case-sensitive. An empty result isn't an error: Click then goes on to try
// the button as one of its other controls.
std::optional<RaceRun::View> ViewOfButton(const QString &button)
{
    using V = RaceRun::View;
    if (button == u"Race")
        return V::Race;
    if (button == u"Map")
        return V::Map;
    if (button == u"ElevationZoom")
        return V::ElevationZoom;
    if (button == u"Summary")
        return V::Summary;
    if (button == u"OnlyGauges")
        return V::OnlyGauges;
    if (button == u"GaugePlusVideo")
        return V::GaugePlusVideo;
    if (button == u"Video")
        return V::Video;
    return std::nullopt;
}

// Negative lengths are shown as zero. 2500 m gives "2.50 km", or "1.55 mi" when imperial.
QString Distance(double meters, bool imperial)
{
    const double v = std::max(0.0, meters) / (imperial ? 1609.344 : 1000.0);
    return QString::number(v, 'f', 2) + (imperial ? QStringLiteral(" mi") : QStringLiteral(" km"));
}

QString ElapsedText(double seconds)
{
    // Fractions are cut, not rounded, so a second shows only once it is complete: 3725.9 gives
    // "01:02:05".
    const int s = std::max(0, int(std::floor(seconds)));
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

RaceRun::RaceRun(const RoutePlan &route, double countdownSeconds, double autoEndSeconds)
    : _route(route), _countdownSeconds(countdownSeconds), _autoEndSeconds(autoEndSeconds)
{
}

// Level-out wins over HCP and makes all riders equal. With HCP on, only 40% of a rider's gap to
// the average remains: 1.3 becomes 1.12 and 0.75 becomes 0.9. The wattage itself plays no part
// here, only whether it is above zero.
double RaceRun::Factor(double riderFactor) const
{
    if (_levelOut)
        return 1.0;
    return _hcpFtp > 0 ? 1.0 + (riderFactor - 1.0) * 0.4 : riderFactor;
}

// Elapsed class time at which the fastest rider reaches the line. A route of 1800 s at factor 1
// takes 1500 s at 1.2. The floor of 0.1 keeps the division away from zero.
double RaceRun::LeaderFinish(const Field &field) const
{
    return _route.BaseTime(_route.TotalMeters()) / std::max(0.1, Factor(field.fastest));
}

double RaceRun::LastFinish(const Field &field) const
{
    return _route.BaseTime(_route.TotalMeters()) / std::max(0.1, Factor(field.slowest));
}

// Takes the rider's raw factor and applies Factor itself, so passing an already adjusted one would
// count HCP twice. The cap holds a finished rider at the line.
double RaceRun::DistanceOf(double factor, double now) const
{
    return std::min(_route.TotalMeters(), _route.BaseDistance(_timer.Elapsed(now) * Factor(factor)));
}

// The segment of a rider with factor 1, not of the leader. The back and next steps use it because
// they jump to base times, which are measured on the same scale.
int RaceRun::BaseSegment(double now) const
{
    return _route.SegmentAt(_route.BaseDistance(_timer.Elapsed(now)));
}

bool RaceRun::Sync(double now, const Field &field)
{
    _timer.Sync(now);
    if (_timer.phase != Phase::Running)
        return false;
    // With finish times of 1500 s for the leader and 2000 s for the last rider and an automatic
    // end after 60 s, the race ends at 1560 s, or at 2000 s once the question is dismissed. The
    // smaller value is taken, so a last rider who arrives before the 60 s are over ends it sooner.
    double end = LastFinish(field);
    if (!_endQuestionDismissed)
        end = std::min(end, LeaderFinish(field) + _autoEndSeconds);
    if (_timer.Elapsed(now) >= end) {
        // The finish is set to the computed end, not to `now`, so a late call doesn't lengthen the
        // race. Later calls return false because the phase is no longer Running.
        _timer.Finish(end);
        _view = View::Summary;
        return true;
    }
    return false;
}

Reply RaceRun::Click(const QString &button, double now, bool hasVideo, const Field &field)
{
    Sync(now, field);
    const Phase phase = _timer.phase;
    // The callbacks let the timer step through route segments without knowing the route. A jump
    // converts the segment's start in metres to base time, the inverse of what BaseSegment does.
    const RunSteps steps{QStringLiteral("race"),
                         QStringLiteral("segment"),
                         BaseSegment(now),
                         int(_route.segments.size()),
                         [this](int i) { return _route.segments[i].name; },
                         [this, now](int i) { _timer.JumpTo(_route.BaseTime(_route.SegmentStart(i)), now); }};
    // Transport buttons get the first look; an empty result means the button is not one of them
    // and the checks below go on.
    if (auto reply = _timer.TransportClick(button, now, _countdownSeconds, steps))
        return *reply;
    if (const auto view = ViewOfButton(button)) {
        // A video view without a video is turned down and the current view stays, in line with
        // State, which disables these two buttons.
        if ((*view == View::Video || *view == View::GaugePlusVideo) && !hasVideo)
            return Reply::Text(Ignored(QStringLiteral("no video is selected")));
        _view = *view;
        return Reply::Text(QStringLiteral("Studio screen shows %1").arg(button));
    }
    if (button == u"LevelOut") {
        if (phase == Phase::Finished)
            return Reply::Text(Ignored(QStringLiteral("the race has finished")));
        // The riders keep the distance they have; only their speed from here on changes.
        const double base = _route.BaseDistance(_timer.Elapsed(now));
        _levelOut = !_levelOut;
        if (_timer.Started())
            _timer.JumpTo(_route.BaseTime(base), now);
        return Reply::Text(_levelOut ? QStringLiteral("Level-out on") : QStringLiteral("Level-out off"));
    }
    if (button == u"End" || button == u"PopupEnd") {
        if (phase == Phase::Finished)
            return Reply::Text(Ignored(QStringLiteral("the race has finished")));
        _timer.Finish(_timer.Elapsed(now));
        _view = View::Summary;
        return Reply::Text(QStringLiteral("Race ended"));
    }
    if (button == u"PopupCancel") {
        // The question can be dismissed only while AutoEnd reports it as open, that is, after the
        // leader has finished. The dismissal then lasts for the rest of the run, as nothing here
        // resets it.
        if (!AutoEnd(now, field).Active)
            return Reply::Text(Ignored(QStringLiteral("the race is not about to end")));
        _endQuestionDismissed = true;
        return Reply::Text(QStringLiteral("The race goes on until the last rider finishes"));
    }
    if (button == u"Stats") {
        _stats = !_stats;
        return Reply::Text(_stats ? QStringLiteral("Statistics shown") : QStringLiteral("Statistics hidden"));
    }
    if (button == u"Random")
        return Reply::Text(Ignored(QStringLiteral("random mode is not available in this race")));
    // These are known buttons of another class type, so they get an error that names them instead
    // of the general one for unknown buttons.
    if (ProfileButtons.contains(button))
        return Reply::Error(400, QStringLiteral("%1 is not a control of a competition class").arg(button));
    return Reply::Error(400, QStringLiteral("Unknown button"));
}

// Refused once the timer has left Waiting, since a new factor would shift every rider's computed
// distance in the middle of the race. Zero is valid and turns HCP off.
Reply RaceRun::SetHcp(int ftp)
{
    if (_timer.phase != Phase::Waiting)
        return Reply::Error(409, QStringLiteral("The HCP level can only be set before the race starts"));
    if (ftp < 0 || ftp > 2000)
        return Reply::Error(400, QStringLiteral("ftp must be 0 to 2000"));
    _hcpFtp = ftp;
    return Reply::Text(ftp > 0 ? QStringLiteral("HCP mode on at %1 W").arg(ftp) : QStringLiteral("HCP mode off"));
}

Reply RaceRun::SetTeams(int teamsCount, const QHash<int, int> &bikeTeams)
{
    if (_timer.phase != Phase::Waiting)
        return Reply::Error(409, QStringLiteral("Teams can only be changed before the race starts"));
    if (teamsCount < 0 || teamsCount > 7)
        return Reply::Error(400, QStringLiteral("TeamsCount must be 0 to 7"));
    _teamsCount = teamsCount;
    // The new assignment replaces the old one completely. Bikes whose team is out of range are
    // left out without an error, and TeamOf then gives -1: with two teams, team 1 is kept and team
    // 2 dropped.
    _teams.clear();
    for (auto it = bikeTeams.begin(); it != bikeTeams.end(); ++it) {
        if (it.value() >= 0 && it.value() < teamsCount)
            _teams.insert(it.key(), it.value());
    }
    return Reply::Text(QStringLiteral("%1 teams set").arg(teamsCount));
}

// Moves the screen off a view that needs the video; other views are left as they are.
void RaceRun::VideoGone()
{
    if (_view == View::Video || _view == View::GaugePlusVideo)
        _view = View::Race;
}

Effort RaceRun::EffortFor(double factor, double now) const
{
    Effort e;
    const double meters = DistanceOf(factor, now);
    // Riding stops for each rider on reaching the line, even while others are still racing.
    e.riding = _timer.Started() && meters < _route.TotalMeters();
    e.elapsed = _timer.Elapsed(now);
    const int segment = _route.SegmentAt(meters);
    e.target = _route.Effort(segment);
    // Target and cue follow the segment this rider has reached, so riders far apart can get
    // different cues. A negative segment index counts as flat.
    const SegmentKind kind = segment >= 0 ? _route.segments[segment].kind : SegmentKind::Flat;
    e.cue = kind == SegmentKind::Sprint ? Cue::Sprint : kind == SegmentKind::Kom ? Cue::Standing : Cue::Seated;
    // Percentages of FTP, from which RiderPool::Sample derives the averages and the top speed.
    e.meanTarget = 80.0;
    e.peakTarget = 125.0;
    return e;
}

Models::AutoEndPopup RaceRun::AutoEnd(double now, const Field &field) const
{
    Models::AutoEndPopup a;
    if (!_timer.Started() || _endQuestionDismissed)
        return a;
    const double since = _timer.Elapsed(now) - LeaderFinish(field);
    if (since >= 0.0) {
        a.Active = true;
        // Rounded up, so the count reaches 0 only when the time is over. The tiny subtraction
        // stops floating-point error from turning 20.0000000001 s into 21.
        a.Countdown = std::max(0, int(std::ceil(_autoEndSeconds - since - 1e-9)));
    }
    return a;
}

Models::CompetitionState RaceRun::State(double now, bool hasVideo, int volume, bool imperial, const Field &field) const
{
    Models::CompetitionState s;
    const Phase phase = _timer.phase;
    const bool started = _timer.Started();
    const bool finished = phase == Phase::Finished;
    const bool waiting = phase == Phase::Waiting;
    const int segment = BaseSegment(now);

    s.StartButtonMode = _timer.StartButtonMode();
    s.BtnStart = finished ? Disabled : phase == Phase::Paused ? Default : Active;
    s.BtnBack = started && segment > 0 ? Default : Disabled;
    s.BtnNext = started && segment + 1 < _route.segments.size() ? Default : Disabled;
    // Captures by reference, so it may be used only within this call.
    auto viewState = [&](View v, bool needsVideo) {
        if (needsVideo && !hasVideo)
            return Disabled;
        return _view == v ? Pressed : Default;
    };
    s.BtnRace = viewState(View::Race, false);
    s.BtnMap = viewState(View::Map, false);
    s.BtnElevationZoom = viewState(View::ElevationZoom, false);
    s.BtnSummary = viewState(View::Summary, false);
    s.BtnOnlyGauges = viewState(View::OnlyGauges, false);
    s.BtnGaugePlusVideo = viewState(View::GaugePlusVideo, true);
    s.BtnVideo = viewState(View::Video, true);
    s.BtnLevelOut = finished ? Disabled : _levelOut ? Active : Default;
    // HCP and team buttons are disabled after the start, matching the refusals in SetHcp and
    // SetTeams.
    s.BtnHCP = !waiting ? Disabled : _hcpFtp > 0 ? Active : Default;
    s.BtnTeam = !waiting ? Disabled : _teamsCount > 0 ? Active : Default;
    s.BtnStats = _stats ? Active : Default;
    s.BtnRandom = Disabled;
    s.Volume = volume;

    const double total = _route.TotalMeters();
    // A finished race counts as fully ridden, so one ended early also shows 0.00 to go.
    const double leader = finished ? total : DistanceOf(field.fastest, now);
    s.ElapsedTime = ElapsedText(_timer.Elapsed(now));
    s.ToFinish = Distance(total - leader, imperial);
    s.NextCOMSprint = QStringLiteral("No more sprints");
    if (!finished) {
        const int at = _route.SegmentAt(leader);
        // Finds the nearest sprint or KOM from the leader's segment onwards and stops there. For
        // an 800 m sprint starting at 5000 m, a leader at 4000 m sees "Sprint in 1.00 km", and one
        // at 5300 m sees "Sprint: 0.50 km to the line".
        for (int i = std::max(0, at); i < _route.segments.size(); ++i) {
            const RouteSegment &seg = _route.segments[i];
            if (seg.kind != SegmentKind::Sprint && seg.kind != SegmentKind::Kom)
                continue;
            const QString word = seg.kind == SegmentKind::Sprint ? QStringLiteral("Sprint") : QStringLiteral("KOM");
            const double start = _route.SegmentStart(i);
            if (i == at && leader >= start)
                s.NextCOMSprint =
                    QStringLiteral("%1: %2 to the line").arg(word, Distance(start + seg.meters - leader, imperial));
            else
                s.NextCOMSprint = QStringLiteral("%1 in %2").arg(word, Distance(start - leader, imperial));
            break;
        }
    }
    return s;
}

}  // namespace Sim

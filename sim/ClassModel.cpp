// SPDX-License-Identifier: Apache-2.0
#include "sim/ClassModel.h"

#include "sim/Gauges.h"

#include <algorithm>
#include <cmath>

namespace Sim {

namespace {

// Runs the studio's current class, either an intensity profile or a race, and turns its state into
// the records that are polled. Loading one kind drops the other, so at most one of the two run
// objects exists. Methods that take the time call Sync first, which moves the run up to that
// moment, so that clicks and answers work on current state and a finish is noticed even if nobody
// asked in between. The run objects decide phases and clicks, while this class adds what surrounds
// them: riders, video, music, volumes, gauges and FTP results. The phase and layout words here go
// into the external screen's state.
QString PhaseWord(Phase phase)
{
    switch (phase) {
    case Phase::Waiting:
        return QStringLiteral("Waiting");
    case Phase::Countdown:
        return QStringLiteral("Countdown");
    case Phase::Running:
        return QStringLiteral("Running");
    case Phase::Paused:
        return QStringLiteral("Paused");
    case Phase::Finished:
        return QStringLiteral("Finished");
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // when a new phase is left out above.
    return {};
}

QString LayoutWord(ProfileRun::Layout layout)
{
    using L = ProfileRun::Layout;
    switch (layout) {
    case L::OnlyGauges:
        return QStringLiteral("OnlyGauges");
    case L::GaugePlusVideo:
        return QStringLiteral("GaugePlusVideo");
    case L::Video:
        return QStringLiteral("Video");
    case L::ProfileOverview:
        return QStringLiteral("ProfileOverview");
    case L::IntervalZoom:
        return QStringLiteral("IntervalZoom");
    }
    return {};
}

}  // namespace

ClassModel::ClassModel(RiderPool &riders, ClassOptions options) : _riders(riders), _options(std::move(options)) {}

ClassModel::~ClassModel() = default;

// Unload() comes first so that a race and a profile never exist together, and so that old FTP
// results don't show up in the new class. Riders who are already present stay, so changing class
// doesn't bring in a new group.
void ClassModel::LoadProfile(const ProfilePlan &plan, const QString &title)
{
    Unload();
    _profile = std::make_unique<ProfileRun>(plan, _options.countdownSeconds, _options.autoEndSeconds);
    _title = title;
    if (!_riders.Present())
        _riders.Arrive();
}

void ClassModel::LoadRace(const RoutePlan &route, const QString &title)
{
    Unload();
    _race = std::make_unique<RaceRun>(route, _options.countdownSeconds, _options.raceEndSeconds);
    _title = title;
    if (!_riders.Present())
        _riders.Arrive();
}

// Only what belongs to the class goes. Video, music, both volumes and the gauge layout survive
// into the next class.
void ClassModel::Unload()
{
    _profile.reset();
    _race.reset();
    _title.clear();
    _ftpResults.clear();
}

RaceRun::Field ClassModel::RaceField() const
{
    RaceRun::Field field;
    bool first = true;
    for (const Rider *r : _riders.OnBikes()) {
        const double f = _riders.SpeedFactor(*r);
        field.fastest = first ? f : std::max(field.fastest, f);
        field.slowest = first ? f : std::min(field.slowest, f);
        first = false;
    }
    return field;
}

// Safe to leave to the next call: time that passed since the last one is caught up here. The
// profile's Sync returns true when the results have to be made.
void ClassModel::Sync(double now)
{
    if (_profile && _profile->Sync(now))
        OnProfileFinished(now);
    if (_race)
        _race->Sync(now, RaceField());
    const bool running =
        (_profile && _profile->GetPhase() == Phase::Running) || (_race && _race->GetPhase() == Phase::Running);
    // A broken video shows as failed only once a class is running, not while it waits or counts
    // down. The flag then stays up until it is acknowledged or set through ForceVideoFailed.
    if (_videoBroken && running)
        _videoFailed = true;
}

void ClassModel::OnProfileFinished(double now)
{
    _ftpResults.clear();
    _finishedAt = now;
    // A profile without a completed test ends with an empty result list, which keeps the FTP board
    // closed.
    if (!_profile->TestCompleted())
        return;
    for (Rider *r : _riders.OnBikes()) {
        // The hash gives each rider a fixed pace from 0.98 to just under 1.02, so results vary
        // between riders but repeat for the same one. With trueFtp 190 and a hash remainder of
        // 500, pace is 1.0, the average 200 W and the FTP 0.95 * 200 = 190.
        const double pace = 0.98 + 0.04 * double(qHash(r->id) % 1000) / 1000.0;
        const int average = int(std::lround(r->trueFtp / 0.95 * pace));
        const int ftp = int(std::lround(0.95 * average));
        _ftpResults << Models::FTPResultModel{r->nickName, average, QString::number(ftp), r->ftpLocked};
        // A rider with a locked FTP is still listed with the result, but the stored value stays as
        // it was.
        if (!r->ftpLocked)
            r->ftp = ftp;
    }
    // Highest first. Ftp is text, so it is compared as a number; as text "95" would rank above
    // "200". Equal results keep the order of OnBikes().
    std::stable_sort(_ftpResults.begin(), _ftpResults.end(),
                     [](const auto &a, const auto &b) { return a.Ftp.toInt() > b.Ftp.toInt(); });
}

Reply ClassModel::IpClick(const QString &button, double now)
{
    Sync(now);
    if (!_profile)
        return Reply::Error(409, QStringLiteral("No intensity profile is loaded"));
    Reply r = _profile->Click(button, now, !_video.isEmpty());
    // A click can finish the class in two ways: the second Sync reports it, or End has already
    // left the run in Finished. Both have to lead to the results.
    if (_profile->Sync(now) || (button == u"End" && _profile->GetPhase() == Phase::Finished))
        OnProfileFinished(now);
    return r;
}

Reply ClassModel::CoClick(const QString &button, double now)
{
    Sync(now);
    if (!_race)
        return Reply::Error(409, QStringLiteral("No race is loaded"));
    return _race->Click(button, now, !_video.isEmpty(), RaceField());
}

// Each mode has its own volume, which can be set with no class loaded. Values outside 0 to 100 are
// refused, not clamped.
Reply ClassModel::SetVolume(bool competition, int volume)
{
    if (volume < 0 || volume > 100)
        return Reply::Error(400, QStringLiteral("volume must be 0 to 100"));
    (competition ? _raceVolume : _profileVolume) = volume;
    return Reply::Text(QStringLiteral("Volume %1").arg(volume));
}

Reply ClassModel::SetGaugeType(const QString &name)
{
    // This check keeps _gaugeType a known layout name, which External() relies on when it
    // dereferences the lookup without a test.
    if (!FindGaugeLayout(name))
        return Reply::Error(400, QStringLiteral("Unknown gauge layout"));
    _gaugeType = name;
    return Reply::Text(QStringLiteral("Gauge layout %1").arg(name));
}

Reply ClassModel::CloseScript(double now)
{
    Sync(now);
    if (!_profile)
        return Reply::Text(QStringLiteral("Ignored: no script note is shown"));
    return _profile->CloseScript(now);
}

Reply ClassModel::ConfirmAutoEnd(double now)
{
    Sync(now);
    if (_profile) {
        Reply r = _profile->ConfirmAutoEnd(now);
        if (_profile->GetPhase() == Phase::Finished)
            OnProfileFinished(now);
        return r;
    }
    // A race is ended through its own popup button, and only while the end question is showing.
    if (_race && _race->AutoEnd(now, RaceField()).Active)
        return _race->Click(QStringLiteral("PopupEnd"), now, !_video.isEmpty(), RaceField());
    return Reply::Text(QStringLiteral("Ignored: the class is not about to end"));
}

Reply ClassModel::AcknowledgeVideoFailure(double now)
{
    Sync(now);
    if (!_videoFailed)
        return Reply::Text(QStringLiteral("Ignored: no video failure"));
    _videoFailed = false;
    // A broken video must be stopped here, or the next Sync would raise the failure again. If the
    // failure was only forced, the video stays selected.
    if (_videoBroken)
        StopVideo();
    return Reply::Text(QStringLiteral("Video failure acknowledged"));
}

Reply ClassModel::SetHcp(int ftp, double now)
{
    Sync(now);
    if (!_race)
        return Reply::Error(409, QStringLiteral("No race is loaded"));
    return _race->SetHcp(ftp);
}

Models::TeamBikeList ClassModel::Teams() const
{
    Models::TeamBikeList list;
    if (!_race)
        return list;
    list.TeamsCount = _race->TeamsCount();
    for (const Rider *r : _riders.OnBikes()) {
        Models::TeamBike bike{r->nickName, QString::number(r->bike), QString()};
        bike.SetTeamIntNumber(_race->TeamOf(r->bike));
        list.Bikes << bike;
    }
    return list;
}

Reply ClassModel::SetTeams(const Models::TeamBikeList &teams, double now)
{
    Sync(now);
    if (!_race)
        return Reply::Error(409, QStringLiteral("No race is loaded"));
    // Entries whose bike number isn't an integer are skipped. If a bike is listed twice, the last
    // entry wins.
    QHash<int, int> byBike;
    for (const auto &b : teams.Bikes) {
        bool ok = false;
        const int number = b.Number.toInt(&ok);
        if (ok)
            byBike.insert(number, b.TeamIntNumber());
    }
    return _race->SetTeams(teams.TeamsCount, byBike);
}

void ClassModel::SelectVideo(const QString &name, bool broken)
{
    _video = name;
    _videoBroken = broken;
}

// Leaves _videoFailed alone, so a failure already shown still has to be acknowledged.
void ClassModel::StopVideo()
{
    _video.clear();
    _videoBroken = false;
    if (_profile)
        _profile->VideoGone();
    if (_race)
        _race->VideoGone();
}

Models::ScreenState ClassModel::ScreenState(double now)
{
    Sync(now);
    Models::ScreenState s;
    s.ClubDefaultGaugeState = {QStringLiteral("KCAL"), QStringLiteral("ZONE"), QStringLiteral("AVERAGE_WATT")};
    s.BlackBoxState.AutoEnd = QStringLiteral("On");
    s.BlackBoxState.AutoStart = QStringLiteral("Off");
    s.GaugeType = _gaugeType;
    s.IsImperial = _options.imperial;
    s.PhoneCode = _options.phoneCode;
    s.Music = _music;
    s.Video = _video;
    s.VideoFailed = _videoFailed;
    s.Route = _title;
    const bool hasVideo = !_video.isEmpty();
    if (_profile) {
        s.IsIntensityProfile = true;
        s.IntensityProfileState = _profile->State(now, hasVideo, _profileVolume);
        s.AutoEndPopup = _profile->AutoEnd(now);
        s.BlackBoxState.BtnStart = s.IntensityProfileState.BtnStart;
        s.BlackBoxState.ElapsedTime = ClockText(_profile->Elapsed(now));
    } else if (_race) {
        // Computed once so that the race state and the end question are based on the same field.
        const RaceRun::Field field = RaceField();
        s.CompetitionState = _race->State(now, hasVideo, _raceVolume, _options.imperial, field);
        s.AutoEndPopup = _race->AutoEnd(now, field);
        s.BlackBoxState.BtnStart = s.CompetitionState.BtnStart;
        s.BlackBoxState.ElapsedTime = s.CompetitionState.ElapsedTime;
    }
    return s;
}

Models::SecondScreenConfiguration ClassModel::External(double now, bool profileOnBottom)
{
    Sync(now);
    Models::SecondScreenConfiguration out;
    Models::SecondScreenConfig &config = out.Config;
    Models::SecondScreenState &state = out.State;
    config.IntensityZones = StudioZones();
    // A position text that has been set is sent word for word, even if it is neither "true" nor
    // "false".
    config.IsIntensityProfileOnBottom = _positionText     ? *_positionText
                                        : profileOnBottom ? QStringLiteral("true")
                                                          : QStringLiteral("false");

    const GaugeLayout &layout = *FindGaugeLayout(_gaugeType);
    config.GaugeConfiguration.GaugeType = layout.index;
    config.GaugeConfiguration.IsSpecialLayout = layout.special;

    Effort shared;
    if (_profile) {
        const ProfilePlan &plan = _profile->Plan();
        auto &p = config.IntensityProfileConfiguration;
        p.Countdown = int(_options.countdownSeconds);
        p.IsPowerScale = true;
        p.Name = _title.trimmed();
        p.TotalDuration = plan.TotalDuration();
        p.Zones = config.IntensityZones;
        for (const auto &interval : plan.intervals)
            p.Intervals << Models::Interval{interval.parts};

        const Phase phase = _profile->GetPhase();
        const double elapsed = _profile->Elapsed(now);
        state.IntensityProfileState.ActivityStatus = PhaseWord(phase);
        state.IntensityProfileState.IsCompleted = phase == Phase::Finished;
        state.IntensityProfileState.ProfileSwitchState = LayoutWord(_profile->GetLayout());
        state.IntensityProfileState.RidingType = _profile->RidingType(now);
        if (plan.testInterval >= 0) {
            const int start = plan.IntervalStart(plan.testInterval);
            // Seconds spent in the test, held within its length. For a test that starts at 300 s
            // and lasts 1200 s, elapsed 200 gives 0, 900 gives 600 and 2000 gives 1200.
            state.IntensityProfileState.SecondsFtp =
                std::clamp(int(elapsed) - start, 0, plan.intervals[plan.testInterval].Duration());
        }
        auto &t = state.IntensityProfileTimestamp;
        t.CountdownLeft = phase == Phase::Waiting ? int(_options.countdownSeconds) : _profile->CountdownLeft(now);
        // Rounds up, so 587.5 s left shows as 588. The small subtraction stops floating-point
        // noise just above 588 from showing as 589.
        t.DurationLeft = std::max(0, int(std::ceil(plan.TotalDuration() - elapsed - 1e-9)));
        t.IntervalId = std::max(0, _profile->Interval(now));
        shared = _profile->EffortAt(now);
        // With a board time of 120 s and a finish at 1000, the board is active until just before
        // 1120. A time of 0 or less keeps it open.
        state.FtpResultPopup.Active = phase == Phase::Finished && !_ftpResults.isEmpty() &&
                                      (_options.ftpBoardSeconds <= 0 || now < _finishedAt + _options.ftpBoardSeconds);
        state.FtpResultPopup.FtpResults = _ftpResults;
    } else if (_race) {
        state.IntensityProfileState.ActivityStatus = PhaseWord(_race->GetPhase());
        state.IntensityProfileState.IsCompleted = _race->GetPhase() == Phase::Finished;
    }

    // Counts visible riders only, so a hidden one leaves no gap. Settings and states are appended
    // in the same pass, so equal positions in both lists belong to the same rider.
    int index = 0;
    for (const Rider *r : _riders.OnBikes()) {
        if (!r->visible)
            continue;
        // In a race the effort depends on the rider's own speed factor, while in a profile all
        // riders follow the same one.
        const Effort effort = _race ? _race->EffortFor(_riders.SpeedFactor(*r), now) : shared;
        const GaugeLayout styled = StyledLayout(layout, _gaugeStyle, index);
        config.GaugeConfiguration.GaugeSettings << GaugeSettingFor(styled, *r);
        state.GaugesState.GaugeStates << GaugeStateFor(styled, *r, _riders.Sample(*r, effort, now), _gaugeStyle, index);
        ++index;
    }
    return out;
}

}  // namespace Sim

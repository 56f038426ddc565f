// SPDX-License-Identifier: Apache-2.0
#include "sim/ProfileRun.h"

#include <cmath>

namespace Sim {

namespace {

using namespace ButtonState;

// Click knows these names just to refuse them with a clearer message than an unknown button gets.
// The status is 400 in both cases.
const QStringList RaceButtons{QStringLiteral("Race"),          QStringLiteral("LevelOut"), QStringLiteral("Map"),
                              QStringLiteral("ElevationZoom"), QStringLiteral("Summary"),  QStringLiteral("PopupEnd")};

// Rounds to the nearest whole number, halves away from zero, so 52.5 becomes 53%.
QString Percent(double v)
{
    return QString::number(std::lround(v)) + u'%';
}

// An empty result means the button is not a riding cue, which lets Click go on to the next group
// of buttons.
std::optional<Cue> CueOfButton(const QString &button)
{
    if (button == u"Stand")
        return Cue::Standing;
    if (button == u"Seated")
        return Cue::Seated;
    if (button == u"Sprint")
        return Cue::Sprint;
    if (button == u"TT")
        return Cue::TimeTrial;
    return std::nullopt;
}

std::optional<ProfileRun::Layout> LayoutOfButton(const QString &button)
{
    using L = ProfileRun::Layout;
    if (button == u"OnlyGauges")
        return L::OnlyGauges;
    if (button == u"GaugePlusVideo")
        return L::GaugePlusVideo;
    if (button == u"Video")
        return L::Video;
    if (button == u"ProfileOverview")
        return L::ProfileOverview;
    if (button == u"IntervalZoom")
        return L::IntervalZoom;
    return std::nullopt;
}

}  // namespace

ProfileRun::ProfileRun(const ProfilePlan &plan, double countdownSeconds, double autoEndSeconds)
    : _plan(plan), _countdownSeconds(countdownSeconds), _autoEndSeconds(autoEndSeconds)
{
}

int ProfileRun::Interval(double now) const
{
    return _plan.IntervalAt(_timer.Elapsed(now));
}

// Ends the class once its plan has run out, and returns true just for the call that does so.
// Click, CloseScript and ConfirmAutoEnd call it first, so that they judge the phase as of now.
bool ProfileRun::Sync(double now)
{
    _timer.Sync(now);
    const double total = _plan.TotalDuration();
    // Once the instructor has declined the automatic end, the class may run past its plan until it
    // is ended by hand.
    if (_timer.phase == Phase::Running && !_autoEndDeclined && _timer.Elapsed(now) >= total) {
        // Finishes at the plan's length, not at the current time: a 2700 s class first looked at
        // after 2703 s still ends at 2700.
        Finish(total);
        return true;
    }
    return false;
}

// Manual overrides belong to the running class and are dropped here. The screen layout and the
// statistics switch are kept.
void ProfileRun::Finish(double elapsed)
{
    _timer.Finish(elapsed);
    _manualNote.reset();
    _manualCue.reset();
}

bool ProfileRun::TestCompleted() const
{
    if (_plan.kind != ProfileKind::FtpTest || _plan.testInterval < 0 || _timer.phase != Phase::Finished)
        return false;
    // The test counts once the class ended at or after the end of the test interval; the cool-down
    // is not needed. With a test of 1200 s that starts at 1200 s, ending at 2400 s is enough and
    // at 2399 s is not. value() gives an empty interval if the index is too large.
    const int end = _plan.IntervalStart(_plan.testInterval) + _plan.intervals.value(_plan.testInterval).Duration();
    return _timer.anchorElapsed >= end;
}

// Drops the manual note because its end is a point in elapsed time: one due to close at 2120 s
// would stay up for 1640 s after a jump back to 480 s. Notes that were closed stay closed.
void ProfileRun::JumpToInterval(int index, double now)
{
    _timer.JumpTo(_plan.IntervalStart(index), now);
    _manualCue.reset();
    _manualNote.reset();
}

// Tries the groups of buttons in turn, and the first that knows the name answers. A known button
// that has no effect at the moment gets an Ignored text, whereas a wrong name gets an error reply.
Reply ProfileRun::Click(const QString &button, double now, bool hasVideo)
{
    Sync(now);
    const Phase phase = _timer.phase;
    const int interval = Interval(now);

    // The transport buttons are handled by the timer, which knows nothing of intervals. These
    // steps give it the current position, the count, the names and a way to jump.
    const RunSteps steps{QStringLiteral("class"),
                         QStringLiteral("interval"),
                         interval,
                         int(_plan.intervals.size()),
                         [this](int i) { return _plan.intervals[i].name; },
                         [this, now](int i) { JumpToInterval(i, now); }};
    if (auto reply = _timer.TransportClick(button, now, _countdownSeconds, steps))
        return *reply;
    if (const auto cue = CueOfButton(button)) {
        if (!_timer.Started())
            return Reply::Text(Ignored(QStringLiteral("riding cues need a running class")));
        // Pressing the active manual cue again within the same interval returns to the planned
        // cue. In a later interval the old override no longer applies, so the same button sets it
        // anew.
        if (_manualCue == cue && _manualCueInterval == interval) {
            _manualCue.reset();
            return Reply::Text(QStringLiteral("Riding cue back to the profile"));
        }
        _manualCue = cue;
        _manualCueInterval = interval;
        return Reply::Text(QStringLiteral("Riding cue %1").arg(button));
    }
    if (const auto layout = LayoutOfButton(button)) {
        if ((*layout == Layout::Video || *layout == Layout::GaugePlusVideo) && !hasVideo)
            return Reply::Text(Ignored(QStringLiteral("no video is selected")));
        _layout = *layout;
        return Reply::Text(QStringLiteral("Studio screen shows %1").arg(button));
    }
    if (button == u"Script") {
        if (_plan.notes.isEmpty() || phase == Phase::Finished)
            return Reply::Text(Ignored(QStringLiteral("no script notes")));
        const double elapsed = _timer.Elapsed(now);
        // While a note is up the button closes it, whether it came by schedule or by hand.
        // Recording its index keeps it from coming back while its scheduled time lasts.
        if (const auto shown = ShownNote(elapsed)) {
            _closedNotes.insert(shown->index);
            _manualNote.reset();
            return Reply::Text(QStringLiteral("Script note closed"));
        }
        // Opens the first note still ahead, or the last one again when none is left. With notes at
        // 30 and 700 s, a press at 100 s opens the second early; if it lasts 20 s it stays until
        // 120 s.
        int next = int(_plan.notes.size()) - 1;
        for (int i = 0; i < _plan.notes.size(); ++i) {
            if (_plan.notes[i].at > elapsed) {
                next = i;
                break;
            }
        }
        _manualNote = OpenNote{next, elapsed + _plan.notes[next].duration};
        // A note closed before must leave the closed set, or ShownNote would go on hiding it.
        _closedNotes.remove(next);
        return Reply::Text(QStringLiteral("Script note %1 shown").arg(next + 1));
    }
    if (button == u"End") {
        if (phase == Phase::Finished)
            return Reply::Text(Ignored(QStringLiteral("the class has finished")));
        Finish(_timer.Elapsed(now));
        return Reply::Text(QStringLiteral("Class ended"));
    }
    if (button == u"PopupCancel") {
        if (!AutoEnd(now).Active)
            return Reply::Text(Ignored(QStringLiteral("the class is not about to end")));
        // A later jump back to an earlier interval does not clear this flag.
        _autoEndDeclined = true;
        return Reply::Text(QStringLiteral("The class goes on until the instructor ends it"));
    }
    if (button == u"Stats") {
        _stats = !_stats;
        return Reply::Text(_stats ? QStringLiteral("Statistics shown") : QStringLiteral("Statistics hidden"));
    }
    if (button == u"Random")
        return Reply::Text(Ignored(QStringLiteral("random mode is not available in this class")));
    if (RaceButtons.contains(button))
        return Reply::Error(400, QStringLiteral("%1 is not a control of an intensity-profile class").arg(button));
    return Reply::Error(400, QStringLiteral("Unknown button"));
}

Reply ProfileRun::CloseScript(double now)
{
    Sync(now);
    if (const auto shown = ShownNote(_timer.Elapsed(now))) {
        _closedNotes.insert(shown->index);
        _manualNote.reset();
        return Reply::Text(QStringLiteral("Script note closed"));
    }
    return Reply::Text(Ignored(QStringLiteral("no script note is shown")));
}

// Finishes at the current elapsed time, so confirming early ends the class before its planned
// length. The Sync before it may already have ended the class, and then the reply is Ignored.
Reply ProfileRun::ConfirmAutoEnd(double now)
{
    Sync(now);
    if (!AutoEnd(now).Active)
        return Reply::Text(Ignored(QStringLiteral("the class is not about to end")));
    Finish(_timer.Elapsed(now));
    return Reply::Text(QStringLiteral("Class ended"));
}

// Click refuses these two layouts without a video, so the same rule is restored here when the
// video goes away.
void ProfileRun::VideoGone()
{
    if (_layout == Layout::Video || _layout == Layout::GaugePlusVideo)
        _layout = Layout::OnlyGauges;
}

std::optional<ProfileRun::OpenNote> ProfileRun::ShownNote(double elapsed) const
{
    if (_timer.phase == Phase::Finished)
        return std::nullopt;
    // A manual note takes precedence over the schedule until its time is up or it is closed.
    if (_manualNote && elapsed < _manualNote->until && !_closedNotes.contains(_manualNote->index))
        return _manualNote;
    std::optional<OpenNote> shown;
    for (int i = 0; i < _plan.notes.size(); ++i) {
        const ScriptNote &n = _plan.notes[i];
        // The end is exclusive: a note at 30 s for 20 s is up from 30 until just before 50. The
        // loop does not stop at a match, so of two overlapping notes the later in the list wins.
        if (n.at <= elapsed && elapsed < n.at + n.duration && !_closedNotes.contains(i))
            shown = OpenNote{i, double(n.at + n.duration)};
    }
    return shown;
}

Cue ProfileRun::CurrentCue(double now) const
{
    const int interval = Interval(now);
    // An override from another interval is ignored here without being erased, so this method can
    // stay const.
    if (_manualCue && _manualCueInterval == interval)
        return *_manualCue;
    return interval >= 0 ? _plan.intervals[interval].cue : Cue::None;
}

QString ProfileRun::RidingType(double now) const
{
    if (!_timer.Started())
        return {};
    const int interval = Interval(now);
    const bool manual = _manualCue && _manualCueInterval == interval;
    QString word;
    switch (CurrentCue(now)) {
    case Cue::Seated:
        word = QStringLiteral("Seated");
        break;
    case Cue::Standing:
        word = QStringLiteral("Standing");
        break;
    case Cue::Sprint:
        word = QStringLiteral("Sprint");
        break;
    case Cue::TimeTrial:
        word = QStringLiteral("tempo");
        break;
    case Cue::None:
        return {};
    }
    // The suffix marks a cue that comes from the plan: a planned standing interval gives
    // StandingAutomatic, and one chosen by hand gives Standing.
    return manual ? word : word + QStringLiteral("Automatic");
}

Effort ProfileRun::EffortAt(double now) const
{
    Effort e;
    const double elapsed = _timer.Elapsed(now);
    e.riding = _timer.Started();
    e.target = _plan.TargetAt(elapsed);
    e.cue = CurrentCue(now);
    e.elapsed = elapsed;
    // Mean and peak come from the plan over the span from 0 to now. Intervals skipped by a jump
    // count as if they had been ridden.
    e.meanTarget = _plan.MeanTarget(0.0, elapsed);
    e.peakTarget = _plan.PeakTarget(elapsed);
    return e;
}

Models::AutoEndPopup ProfileRun::AutoEnd(double now) const
{
    Models::AutoEndPopup a;
    const double left = _plan.TotalDuration() - _timer.Elapsed(now);
    if (_timer.Started() && !_autoEndDeclined && _plan.TotalDuration() > 0 && left <= _autoEndSeconds) {
        a.Active = true;
        // Rounds up, so 9.2 s left shows as 10. The small deduction keeps a rounding error such as
        // 10.0000000001 from showing 11, and the lower limit of 0 covers a time past the end.
        a.Countdown = std::max(0, int(std::ceil(left - 1e-9)));
    }
    return a;
}

// Builds a snapshot without changing the run. It does not call Sync, so the phase it reports is
// the one last set.
Models::IntensityProfileState ProfileRun::State(double now, bool hasVideo, int volume) const
{
    Models::IntensityProfileState s;
    const Phase phase = _timer.phase;
    const double elapsed = _timer.Elapsed(now);
    const int interval = Interval(now);
    const int count = int(_plan.intervals.size());
    const bool started = _timer.Started();
    const bool finished = phase == Phase::Finished;

    s.StartButtonMode = _timer.StartButtonMode();
    s.BtnStart = finished ? Disabled : (phase == Phase::Countdown || phase == Phase::Running) ? Active : Default;
    s.BtnBack = started && interval > 0 ? Default : Disabled;
    s.BtnNext = started && interval + 1 < count ? Default : Disabled;

    const Cue cue = CurrentCue(now);
    const bool manual = _manualCue && _manualCueInterval == interval;
    // Active marks a cue chosen by hand, Pressed the one the plan asks for. Before the start and
    // after the finish CurrentCue may still have a value, so the started test must come first.
    auto cueState = [&](Cue c) {
        if (!started)
            return Disabled;
        if (cue != c)
            return Default;
        return manual ? Active : Pressed;
    };
    s.BtnStand = cueState(Cue::Standing);
    s.BtnSeated = cueState(Cue::Seated);
    s.BtnSprint = cueState(Cue::Sprint);
    s.BtnTT = cueState(Cue::TimeTrial);

    auto layoutState = [&](Layout l, bool needsVideo) {
        if (needsVideo && !hasVideo)
            return Disabled;
        return _layout == l ? Pressed : Default;
    };
    s.BtnOnlyGauges = layoutState(Layout::OnlyGauges, false);
    s.BtnGaugePlusVideo = layoutState(Layout::GaugePlusVideo, true);
    s.BtnVideo = layoutState(Layout::Video, true);
    s.BtnProfileOverview = layoutState(Layout::ProfileOverview, false);
    s.BtnIntervalZoom = layoutState(Layout::IntervalZoom, false);
    s.BtnStats = _stats ? Active : Default;
    s.BtnRandom = Disabled;
    s.Volume = volume;

    const auto note = ShownNote(elapsed);
    s.BtnScript = _plan.notes.isEmpty() || finished ? Disabled : note ? Active : Default;
    if (note) {
        const ScriptNote &n = _plan.notes[note->index];
        s.PopupScript.Heading = n.heading;
        s.PopupScript.Body = n.body;
        s.PopupScript.CurrentNumber = note->index + 1;
        s.PopupScript.TotalCount = int(_plan.notes.size());
        // The value is in milliseconds despite the field's name: 12.5 s left gives 12500.
        s.PopupScript.CountdownSeconds = std::max(0.0, std::round((note->until - elapsed) * 1000.0));
    }
    for (const ScriptNote &n : _plan.notes) {
        // Takes the first note ahead of now, which is the nearest one as long as the plan lists
        // its notes in order of time.
        if (n.at > elapsed && !finished) {
            s.NextScriptHeading = n.heading;
            s.NextScriptCountdown = ClockText(n.at - elapsed);
            break;
        }
    }

    // The code below indexes the plan with the interval, so a plan without intervals has to leave
    // here. The button states are already set by then.
    if (finished || interval < 0) {
        s.Countdown = ClockText(0);
        s.ThisInterval = finished ? QStringLiteral("Class finished") : QString();
        return s;
    }

    const PlanInterval &current = _plan.intervals[interval];
    const double intervalEnd = _plan.IntervalStart(interval) + current.Duration();
    // The clock shows the countdown before the start, the whole plan's length while waiting, and
    // the rest of the current interval otherwise.
    if (phase == Phase::Countdown)
        s.Countdown = ClockText(_timer.CountdownLeft(now));
    else if (phase == Phase::Waiting)
        s.Countdown = ClockText(_plan.TotalDuration());
    else
        s.Countdown = ClockText(intervalEnd - elapsed);
    s.ThisInterval =
        QStringLiteral("%1/%2 %3 %4").arg(interval + 1).arg(count).arg(current.name, Percent(_plan.TargetAt(elapsed)));

    if (interval + 1 < count) {
        const PlanInterval &next = _plan.intervals[interval + 1];
        const auto &first = next.parts.value(0);
        s.NextInterval =
            QStringLiteral("Next: %1 %2 for %3").arg(next.name, Percent(first.From), ClockText(next.Duration()));
        const auto zones = StudioZones();
        for (const auto &part : next.parts)
            s.NextIntervalZones << ZoneIndex(zones, std::max(part.From, part.To));
    } else {
        s.NextInterval = QStringLiteral("Last interval");
    }

    // An interval with one part has no steps to show. With two or more, PartAt gives a valid index
    // because the interval was checked above.
    if (current.parts.size() > 1) {
        const int p = _plan.PartAt(interval, elapsed);
        const auto &part = current.parts[p];
        double partEnd = _plan.IntervalStart(interval);
        // Adds up the parts through the current one to find where it ends. At 1800 s in a block
        // that starts at 1740 s with parts of 30 and 60 s, the second ends at 1830 s, so 30 s are
        // left.
        for (int i = 0; i <= p; ++i)
            partEnd += current.parts[i].Duration;
        const QString target =
            part.From == part.To ? Percent(part.From) : Percent(part.From) + QStringLiteral(" to ") + Percent(part.To);
        s.IsSubIntervalVisible = true;
        s.SubInterval =
            QStringLiteral("Step %1/%2 %3, %4 left")
                .arg(p + 1)
                .arg(current.parts.size())
                .arg(target, ClockText(phase == Phase::Waiting || phase == Phase::Countdown ? part.Duration
                                                                                            : partEnd - elapsed));
    }
    return s;
}

}  // namespace Sim

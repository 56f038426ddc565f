// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/Plans.h"
#include "sim/Reply.h"
#include "sim/Riders.h"
#include "sim/RunTimer.h"

#include <QSet>

#include <optional>

namespace Sim {

// An intensity-profile class on the studio machine: start and pause, stepping through the intervals, riding cues,
// the studio-screen layout, script notes and the automatic-end question (answered "yes" it ends the class at once;
// declined with "PopupCancel", the class runs on past its plan until the instructor ends it).
class ProfileRun {
  public:
    enum class Layout { OnlyGauges, GaugePlusVideo, Video, ProfileOverview, IntervalZoom };

    ProfileRun(const ProfilePlan &plan, double countdownSeconds, double autoEndSeconds);

    const ProfilePlan &Plan() const { return _plan; }
    Phase GetPhase() const { return _timer.phase; }
    double Elapsed(double now) const { return _timer.Elapsed(now); }
    int CountdownLeft(double now) const { return _timer.CountdownLeft(now); }
    int Interval(double now) const;
    Layout GetLayout() const { return _layout; }

    // Brings the class up to `now`; true when it finished on the way.
    bool Sync(double now);
    Reply Click(const QString &button, double now, bool hasVideo);
    Reply CloseScript(double now);
    Reply ConfirmAutoEnd(double now);
    void VideoGone();
    // True when the class ran through the whole test interval of an FTP test.
    bool TestCompleted() const;

    Models::IntensityProfileState State(double now, bool hasVideo, int volume) const;
    Models::AutoEndPopup AutoEnd(double now) const;
    Cue CurrentCue(double now) const;
    QString RidingType(double now) const;
    Effort EffortAt(double now) const;

  private:
    struct OpenNote {
        int index = -1;
        double until = 0.0;  // elapsed class time at which it closes
    };

    std::optional<OpenNote> ShownNote(double elapsed) const;
    void JumpToInterval(int index, double now);
    void Finish(double elapsed);

    ProfilePlan _plan;
    double _countdownSeconds;
    double _autoEndSeconds;
    RunTimer _timer;
    Layout _layout = Layout::ProfileOverview;
    std::optional<Cue> _manualCue;
    int _manualCueInterval = -1;
    std::optional<OpenNote> _manualNote;
    QSet<int> _closedNotes;
    bool _stats = false;
    // The instructor declined the end question: past the plan's end the last interval goes on until "End".
    bool _autoEndDeclined = false;
};

}  // namespace Sim

// SPDX-License-Identifier: Apache-2.0
// The simulated class on a manual clock, as the app reads it: countdown, intervals, pause, cues, layouts, script
// notes, the end question, gauges, races and FTP tests.
#include "StudioFixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using SimTest::Studio;
using SimTest::Models::ScreenState;

// Drives a simulated studio through its requests and checks the state it reports back. A typical
// test builds a Studio, sends clicks or requests, moves the manual clock with Advance and then
// reads the result: Profile, Race and State give the control side, External gives what the studio
// screen shows. Time moves by the seconds passed to Advance, so exact values can be compared.
// Every test has a Studio of its own, so the tests share no state and may run in any order. Where
// a slot has a partner ending in _data, Qt Test runs it once per row of that table.
class TestSimClass : public QObject {
    Q_OBJECT

  private:
    // Starts the class and lets the pre-start countdown run out.
    static void StartRunning(Studio &s)
    {
        s.Click(QStringLiteral("start"));
        // The ten seconds are exactly the countdown, so the class stands at second zero of its
        // plan afterwards. Tests that call this can count their own Advance calls from the start
        // of the first interval.
        s.Advance(10);
    }

  private Q_SLOTS:
    void countdownRunsDownThenTheProfileStarts()
    {
        Studio s;
        auto p = s.Profile();
        QCOMPARE(p.StartButtonMode, u"Play");
        QCOMPARE(p.BtnStart, u"Default");
        // The same text field has three meanings: the whole length before the start, the seconds
        // of the countdown while that runs, and the time left in the current interval once the
        // class is under way.
        QCOMPARE(p.Countdown, u"45:00");
        QCOMPARE(s.External().State.IntensityProfileTimestamp.CountdownLeft, 10);

        s.Click(QStringLiteral("start"));
        s.Advance(3);
        p = s.Profile();
        QCOMPARE(p.StartButtonMode, u"Pause");
        QCOMPARE(p.BtnStart, u"Active");
        QCOMPARE(p.Countdown, u"00:07");
        QCOMPARE(p.BtnNext, u"Disabled");
        auto t = s.External().State.IntensityProfileTimestamp;
        QCOMPARE(t.CountdownLeft, 7);
        // The countdown does not use up class time: three seconds after the click the plan still
        // has its full 45 * 60 = 2700 s.
        QCOMPARE(t.DurationLeft, 2700);

        s.Advance(7);
        t = s.External().State.IntensityProfileTimestamp;
        QCOMPARE(t.CountdownLeft, 0);
        // Still the full length at the very moment the countdown reaches zero, so no second is
        // lost in the change from countdown to class.
        QCOMPARE(t.DurationLeft, 2700);
        p = s.Profile();
        QVERIFY2(p.ThisInterval.startsWith(u"1/11 Warm-up"), qPrintable(p.ThisInterval));
        QCOMPARE(p.Countdown, u"08:00");
        QCOMPARE(p.BtnNext, u"Default");
        QCOMPARE(s.External().State.IntensityProfileState.ActivityStatus, u"Running");
    }

    // The seconds are spent first and the clicks follow. The first interval lasts 480 s, so the
    // remaining time shows whether a click jumped to an interval's start or kept the time already
    // ridden.
    void intervalsAdvance_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("durationLeft");

        const QString d = QStringLiteral("Default");
        const QString x = QStringLiteral("Disabled");
        QStringList tenNext;
        for (int i = 0; i < 10; ++i)
            tenNext << QStringLiteral("next");
        QTest::newRow("first interval") << 0.0 << QStringList{} << "1/11 Warm-up" << x << d << 2700;
        // 481 s is one second into the second interval, and 2700 - 481 = 2219 s are left.
        QTest::newRow("time runs into the second") << 481.0 << QStringList{} << "2/11 Build" << d << d << 2219;
        // A jump lands on the start of the next interval, whatever was ridden before it: 2700 -
        // 480 = 2220 s, without a trace of the 5 s.
        QTest::newRow("next") << 5.0 << QStringList{"next"} << "2/11 Build" << d << d << 2220;
        QTest::newRow("next then back") << 5.0 << QStringList{"next", "back"} << "1/11 Warm-up" << x << d << 2700;
        // At 600 s the class is 120 s into the second interval. Back goes to the start of the
        // previous interval, not to the start of the current one, so all 2700 s are left again.
        QTest::newRow("back from the second") << 600.0 << QStringList{"back"} << "1/11 Warm-up" << x << d << 2700;
        // Ten steps lead from interval 1 to 11. The last one is 360 s long, so it starts at 2340
        // s.
        QTest::newRow("last interval") << 0.0 << tenNext << "11/11 Cool-down" << d << x << 360;
        QTest::newRow("next on the last is ignored")
            << 0.0 << (tenNext << "next") << "11/11 Cool-down" << d << x << 360;
    }
    void intervalsAdvance()
    {
        QFETCH(double, seconds);
        QFETCH(QStringList, clicks);
        QFETCH(QString, interval);
        Studio s;
        StartRunning(s);
        s.Advance(seconds);
        s.Clicks(clicks);
        const auto p = s.Profile();
        QVERIFY2(p.ThisInterval.startsWith(interval), qPrintable(p.ThisInterval));
        QTEST(p.BtnBack, "back");
        QTEST(p.BtnNext, "next");
        // QTEST fetches the expected value from the named column itself, and the type of the value
        // must match that of the column, here int.
        QTEST(s.External().State.IntensityProfileTimestamp.DurationLeft, "durationLeft");
    }

    void pauseStopsTime()
    {
        Studio s;
        StartRunning(s);
        s.Advance(35);  // the first note (at 30 s, for 20 s) is up
        // The note opened at 30 s and stays for 20 s, so 15 s remain at second 35, given in
        // milliseconds.
        QCOMPARE(s.Profile().PopupScript.CountdownSeconds, 15000.0);
        s.Click(QStringLiteral("pause"));
        auto p = s.Profile();
        QCOMPARE(p.StartButtonMode, u"Play");
        QCOMPARE(p.BtnStart, u"Default");
        // Two minutes pass on the clock while paused. Neither the class, the interval nor the open
        // note may use any of them: 2700 - 35 = 2665 s and 480 - 35 = 445 s, shown as 07:25.
        s.Advance(120);
        p = s.Profile();
        QCOMPARE(s.External().State.IntensityProfileTimestamp.DurationLeft, 2665);
        QCOMPARE(p.PopupScript.CountdownSeconds, 15000.0);
        QCOMPARE(p.Countdown, u"07:25");
        QCOMPARE(s.External().State.IntensityProfileState.ActivityStatus, u"Paused");

        s.Click(QStringLiteral("start"));
        s.Advance(5);
        // Resuming takes effect at once. A second pre-start countdown would swallow these 5 s and
        // leave 2665.
        QCOMPARE(s.External().State.IntensityProfileTimestamp.DurationLeft, 2660);
        QCOMPARE(s.Profile().StartButtonMode, u"Pause");
    }

    // A pause before the class has begun throws the countdown away instead of holding it at 6 s:
    // the button offers Play again, the full length is shown and the next start begins from 10.
    void pauseDuringTheCountdownCancelsIt()
    {
        Studio s;
        s.Click(QStringLiteral("start"));
        s.Advance(4);
        s.Click(QStringLiteral("pause"));
        s.Advance(30);
        const auto p = s.Profile();
        QCOMPARE(p.StartButtonMode, u"Play");
        QCOMPARE(p.Countdown, u"45:00");
        QCOMPARE(s.External().State.IntensityProfileTimestamp.CountdownLeft, 10);
    }

    // Three ways to leave the question, which must all lead to the same finished state checked at
    // the end of the test. The "none" row has no branch of its own and falls to the final else.
    void theEndRaisesTheAutoEndQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("runs out") << "none";
        QTest::newRow("confirmed") << "yes";
        QTest::newRow("declined, then ended by the instructor") << "not now";
    }
    void theEndRaisesTheAutoEndQuestion()
    {
        QFETCH(QString, answer);
        Studio s;
        StartRunning(s);
        // Cancelling without an open question is answered with a text that starts with "Ignored"
        // and has no effect on the class.
        QVERIFY(s.Click(QStringLiteral("PopupCancel")).body.startsWith("Ignored"));  // nothing asked yet
        // 40 s before the end the question is not up yet; after 15 s more it is, and its countdown
        // equals the 25 s left in the plan.
        s.Advance(2660);
        QVERIFY(!s.State().AutoEndPopup.Active);
        s.Advance(15);
        ScreenState st = s.State();
        QVERIFY(st.AutoEndPopup.Active);
        QCOMPARE(st.AutoEndPopup.Countdown, 25);
        QVERIFY(st.IsIntensityProfile);

        // Yes ends the class on the spot, with 25 s still unridden; no Advance follows before the
        // closing checks.
        if (answer == u"yes") {
            QCOMPARE(s.Send(QStringLiteral("AutoEndPopupYesClicked")).status, 200);
        } else if (answer == u"not now") {
            QCOMPARE(s.Click(QStringLiteral("PopupCancel")).status, 200);
            QVERIFY(!s.State().AutoEndPopup.Active);
            // Past the plan's end the class runs on in its last interval, without asking again.
            s.Advance(120);
            // 2675 + 120 s is 95 s past the plan. The interval countdown stays at 00:00, the class
            // still counts as running and not as completed, and it takes an explicit End to finish
            // it.
            st = s.State();
            QVERIFY(!st.AutoEndPopup.Active);
            QCOMPARE(st.IntensityProfileState.StartButtonMode, u"Pause");
            QCOMPARE(st.IntensityProfileState.Countdown, u"00:00");
            QVERIFY(st.IntensityProfileState.ThisInterval.startsWith(u"11/11"));
            QVERIFY(!s.External().State.IntensityProfileState.IsCompleted);
            QCOMPARE(s.Click(QStringLiteral("End")).status, 200);
        } else {
            s.Click(QStringLiteral("pause"));
            s.Advance(100);
            QCOMPARE(s.State().AutoEndPopup.Countdown, 25);  // paused: the question waits
            s.Click(QStringLiteral("start"));
            // The 25 s left on the question and on the plan run out together, which ends the class
            // without an answer.
            s.Advance(25);
        }
        // Shared by all three rows: the question is gone, and neither start nor next can be used
        // on a finished class.
        st = s.State();
        QVERIFY(!st.AutoEndPopup.Active);
        QCOMPARE(st.IntensityProfileState.ThisInterval, u"Class finished");
        QCOMPARE(st.IntensityProfileState.BtnStart, u"Disabled");
        QCOMPARE(st.IntensityProfileState.StartButtonMode, u"Play");
        QCOMPARE(st.IntensityProfileState.BtnNext, u"Disabled");
        QVERIFY(s.External().State.IntensityProfileState.IsCompleted);
    }

    // The two looks tell where a cue comes from: "Pressed" marks the one the profile asks for,
    // "Active" the one chosen by a click. A click on the active cue takes it back.
    void ridingCues_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("ridingType");
        QTest::addColumn<QStringList>("states");  // stand, seated, sprint, TT

        QTest::newRow("the profile's cue")
            << QStringList{} << "SeatedAutomatic" << QStringList{"Default", "Pressed", "Default", "Default"};
        QTest::newRow("stand") << QStringList{"Stand"} << "Standing"
                               << QStringList{"Active", "Default", "Default", "Default"};
        QTest::newRow("stand twice: back to the profile") << QStringList{"Stand", "Stand"} << "SeatedAutomatic"
                                                          << QStringList{"Default", "Pressed", "Default", "Default"};
        QTest::newRow("time trial") << QStringList{"TT"} << "tempo"
                                    << QStringList{"Default", "Default", "Default", "Active"};
        // The chosen sprint is dropped when the interval changes, and the profile's own cue for
        // the second interval takes over.
        QTest::newRow("a cue lasts until the next interval") << QStringList{"Sprint", "next"} << "SeatedAutomatic"
                                                             << QStringList{"Default", "Pressed", "Default", "Default"};
        // Eight steps reach the ninth interval, where the profile itself asks for a sprint. The
        // button is therefore "Pressed" and not "Active", although nobody clicked it.
        QTest::newRow("sprint interval") << QStringList{"next", "next", "next", "next", "next", "next", "next", "next"}
                                         << "SprintAutomatic"
                                         << QStringList{"Default", "Default", "Pressed", "Default"};
    }
    void ridingCues()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, states);
        Studio s;
        // Before the start there is no cue: the button cannot be used and the studio screen gets
        // an empty riding type.
        QCOMPARE(s.Profile().BtnStand, u"Disabled");
        QCOMPARE(s.External().State.IntensityProfileState.RidingType, QString());
        StartRunning(s);
        s.Clicks(clicks);
        const auto p = s.Profile();
        // The extra parentheses are needed because the preprocessor would take the commas inside
        // the braces as separators of macro arguments.
        QCOMPARE((QStringList{p.BtnStand, p.BtnSeated, p.BtnSprint, p.BtnTT}), states);
        QTEST(s.External().State.IntensityProfileState.RidingType, "ridingType");
    }

    void layouts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("pressed");  // index in: only gauges, gauges plus video, video, overview, zoom
        QTest::newRow("only gauges") << "OnlyGauges" << 0;
        QTest::newRow("gauges plus video") << "GaugePlusVideo" << 1;
        QTest::newRow("video") << "Video" << 2;
        QTest::newRow("profile overview") << "ProfileOverview" << 3;
        QTest::newRow("interval zoom") << "IntervalZoom" << 4;
    }
    void layouts()
    {
        QFETCH(QString, button);
        QFETCH(int, pressed);
        Studio s;
        // Gives each row the same starting layout. For the first row it also means a second click
        // on the layout already chosen, which must keep it selected and not switch it off.
        s.Click(QStringLiteral("OnlyGauges"));
        s.Click(button);
        const auto p = s.Profile();
        // The order must match the index column of the table, since the loop below compares by
        // position.
        const QStringList looks{p.BtnOnlyGauges, p.BtnGaugePlusVideo, p.BtnVideo, p.BtnProfileOverview,
                                p.BtnIntervalZoom};
        // Checks all five buttons, so a layout that stays pressed next to the new one fails as
        // well.
        for (int i = 0; i < looks.size(); ++i)
            QCOMPARE(looks[i], i == pressed ? u"Pressed" : u"Default");
        QCOMPARE(s.External().State.IntensityProfileState.ProfileSwitchState, button);
    }

    // Stopping the video while a video layout is on moves the class to the gauges and disables
    // both video layouts. A click on one of them afterwards leaves the layout as it is.
    void videoLayoutsNeedAVideo()
    {
        Studio s;
        s.Click(QStringLiteral("Video"));
        s.Send(QStringLiteral("stopVideo"));
        auto p = s.Profile();
        QCOMPARE(p.BtnVideo, u"Disabled");
        QCOMPARE(p.BtnGaugePlusVideo, u"Disabled");
        QCOMPARE(p.BtnOnlyGauges, u"Pressed");
        QCOMPARE(s.State().Video, QString());
        s.Click(QStringLiteral("GaugePlusVideo"));
        QCOMPARE(s.Profile().BtnOnlyGauges, u"Pressed");
    }

    void scriptNotes()
    {
        Studio s;
        StartRunning(s);
        s.Advance(29);
        auto p = s.Profile();
        // Number 0 means that no note is open; open notes count from 1. The heading of the coming
        // note can be read already, one second before it opens.
        QCOMPARE(p.PopupScript.CurrentNumber, 0);
        QCOMPARE(p.BtnScript, u"Default");
        QCOMPARE(p.NextScriptHeading, u"Welcome");
        s.Advance(1);
        p = s.Profile();
        QCOMPARE(p.PopupScript.CurrentNumber, 1);
        QCOMPARE(p.PopupScript.TotalCount, 5);
        QCOMPARE(p.PopupScript.Heading, u"Welcome");
        QCOMPARE(p.PopupScript.CountdownSeconds, 20000.0);  // milliseconds
        QCOMPARE(p.BtnScript, u"Active");

        QCOMPARE(s.Send(QStringLiteral("IPCloseScriptPopup")).status, 200);
        // Closing by hand ends the note at once, with its 20 s still to run, and returns the
        // number to 0.
        QCOMPARE(s.Profile().PopupScript.CurrentNumber, 0);

        s.Click(QStringLiteral("Script"));  // opens the next note at once
        p = s.Profile();
        QCOMPARE(p.PopupScript.CurrentNumber, 2);
        QCOMPARE(p.PopupScript.Heading, u"Threshold ahead");
        s.Advance(20);
        // A note opened by hand stays for 20 s as well, even though its place in the plan has not
        // come yet.
        QCOMPARE(s.Profile().PopupScript.CurrentNumber, 0);
    }

    void volumesPerMode()
    {
        Studio s;
        QCOMPARE(s.Send(QStringLiteral("IpSetVolume"), {{QStringLiteral("volume"), QStringLiteral("35")}}).status, 200);
        // 101 is refused, and the Volume check below shows that the earlier 35 is kept and not
        // replaced by a clipped value.
        QCOMPARE(s.Send(QStringLiteral("IpSetVolume"), {{QStringLiteral("volume"), QStringLiteral("101")}}).status,
                 400);
        // The race volume can be set while a profile class is loaded. The two values are separate,
        // so the profile still reads 35.
        QCOMPARE(s.Send(QStringLiteral("cosetvolume"), {{QStringLiteral("volume"), QStringLiteral("80")}}).status, 200);
        QCOMPARE(s.Profile().Volume, 35);
        // The scenario changes inside the same machine, so the 80 set before must survive the
        // load.
        QVERIFY(s.machine.LoadScenario(QStringLiteral("competition")));
        QCOMPARE(s.Race().Volume, 80);
    }

    // The top zone is the upper end of the gauge's scale and differs by gauge type. Of these rows
    // only "Incognito" sends no rider names, and only "InnerColor" is reported as a special
    // layout.
    void gaugesFollowTheLayoutAndTheRiders_data()
    {
        QTest::addColumn<QString>("gauge");
        QTest::addColumn<QString>("main");
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("topZone");
        QTest::addColumn<bool>("special");
        QTest::newRow("power") << "Power"
                               << "NAME" << true << 150 << false;
        QTest::newRow("incognito") << "Incognito"
                                   << "NUMBER" << false << 150 << false;
        QTest::newRow("heart rate") << "Hr"
                                    << "RATE" << true << 100 << false;
        QTest::newRow("cadence") << "Rpm"
                                 << "RPM" << true << 130 << false;
        QTest::newRow("inner colour") << "InnerColor"
                                      << "NAME" << true << 150 << true;
    }
    void gaugesFollowTheLayoutAndTheRiders()
    {
        QFETCH(QString, gauge);
        QFETCH(bool, named);
        Studio s;
        QCOMPARE(s.Send(QStringLiteral("SetGauge"), {{QStringLiteral("gauge"), gauge}}).status, 200);
        QCOMPARE(s.State().GaugeType, gauge);
        const auto e = s.External();
        const auto &settings = e.Config.GaugeConfiguration.GaugeSettings;
        const auto &states = e.State.GaugesState.GaugeStates;
        // Settings and states arrive as two lists, and the screen needs one of each per rider, so
        // both must have the same size.
        QCOMPARE(settings.size(), 12);
        QCOMPARE(states.size(), 12);
        QTEST(e.Config.GaugeConfiguration.IsSpecialLayout, "special");
        QTEST(settings.first().Zones.last(), "topZone");
        QTEST(states.first().MainMetricType, "main");
        QCOMPARE(!states.first().Name.isEmpty(), named);
        bool ok = false;
        // toInt sets ok before the right side of && is evaluated, so the order matters here. A
        // text that is not a number gives 0 and fails the check.
        QVERIFY(states.first().PrimaryMetricValue.toInt(&ok) > 0 && ok);
    }

    void powerFollowsTheTarget()
    {
        Studio s;
        StartRunning(s);
        // Averages over all riders, so the check is about how the group follows the target and a
        // single rider above or below it moves the result only a little.
        auto meanPercent = [&] {
            double sum = 0;
            const auto states = s.External().State.GaugesState.GaugeStates;
            for (const auto &g : states)
                sum += g.PrimaryMetricValue.toDouble();
            return sum / states.size();
        };
        s.Advance(60);  // warm-up, about 48 %
        const double easy = meanPercent();
        s.Clicks({QStringLiteral("next"), QStringLiteral("next")});  // threshold, 95 %
        s.Advance(30);
        const double hard = meanPercent();
        // The two bands do not overlap, so passing both also proves that the power rose from the
        // warm-up to the threshold interval.
        QVERIFY2(easy > 38 && easy < 60, qPrintable(QString::number(easy)));
        QVERIFY2(hard > 85 && hard < 106, qPrintable(QString::number(hard)));
    }

    void hiddenRidersLeaveTheStudioScreen()
    {
        Studio s;
        const auto riders =
            SimTest::Read<SimTest::Models::HideShowResponse>(s.Send(QStringLiteral("GetHideShowUsers")).body);
        QVERIFY(riders);
        QCOMPARE(riders->Data.size(), 12);
        // One rider is changed and sent back as a whole object; the reply to the first request
        // supplies everything but the flag.
        auto rider = riders->Data[3];
        rider.IsActive = false;
        QCOMPARE(s.Send(QStringLiteral("SetHideShowUser"), {}, rider.ToJson().toUtf8()).status, 200);
        // Only the hidden rider's gauge goes, leaving 12 - 1 = 11.
        QCOMPARE(s.External().State.GaugesState.GaugeStates.size(), 11);
        QCOMPARE(
            s.Send(QStringLiteral("SetHideShowUsers"), {{QStringLiteral("IsActive"), QStringLiteral("False")}}).status,
            200);
        QCOMPARE(s.External().State.GaugesState.GaugeStates.size(), 0);
        QCOMPARE(
            s.Send(QStringLiteral("SetHideShowUsers"), {{QStringLiteral("IsActive"), QStringLiteral("True")}}).status,
            200);
        // Showing everyone also brings back the rider who was hidden alone, so all 12 gauges are
        // there again.
        QCOMPARE(s.External().Config.GaugeConfiguration.GaugeSettings.size(), 12);
    }

    void aRace()
    {
        Studio s(QStringLiteral("competition"));
        auto c = s.Race();
        QVERIFY(!c.IsEmpty());
        // Only one of the two modes is filled at a time. With a race loaded the profile is empty,
        // and the studio screen gets a plan of length 0.
        QVERIFY(s.Profile().IsEmpty());
        QCOMPARE(c.StartButtonMode, u"Play");
        QCOMPARE(c.BtnStart, u"Active");  // teams may be changed
        QCOMPARE(c.BtnTeam, u"Default");
        QCOMPARE(c.ToFinish, u"12.00 km");
        QCOMPARE(s.External().Config.IntensityProfileConfiguration.TotalDuration, 0);

        auto teams =
            SimTest::Read<SimTest::Models::ResponseTeamBikeList>(s.Send(QStringLiteral("COGetTeams")).body)->Data;
        QCOMPARE(teams.Bikes.size(), 12);
        teams.TeamsCount = 2;
        teams.Bikes[0].SetTeamIntNumber(1);
        // With this option empty texts are written to the JSON as null. The body is kept because
        // the same one is sent again later.
        const QByteArray body = SimTest::Models::ToJsonBytes(teams, {.emptyTextAsNull = true});
        QCOMPARE(s.Send(QStringLiteral("COSetTeams"), {}, body).status, 200);
        QCOMPARE(s.Send(QStringLiteral("COSetHCPMode"), {{QStringLiteral("ftp"), QStringLiteral("400")}}).status, 200);
        c = s.Race();
        QCOMPARE(c.BtnTeam, u"Active");
        QCOMPARE(c.BtnHCP, u"Active");

        s.Click(QStringLiteral("start"), QStringLiteral("coclick"));
        // Ten seconds of countdown, then two minutes of racing. The elapsed time leaves the
        // countdown out and reads 00:02:00.
        s.Advance(10 + 120);
        c = s.Race();
        QCOMPARE(c.StartButtonMode, u"Pause");
        QCOMPARE(c.BtnTeam, u"Disabled");
        QCOMPARE(c.ElapsedTime, u"00:02:00");
        // This compares text, not numbers. It works while both values have two digits before the
        // point: "11.20 km" sorts before "12.00 km", but "9.50 km" would sort after it. A longer
        // ride here would need the number parsed.
        QVERIFY2(c.ToFinish < u"12.00 km" && c.ToFinish.endsWith(u" km"), qPrintable(c.ToFinish));
        QVERIFY2(c.NextCOMSprint.startsWith(u"Sprint in"), qPrintable(c.NextCOMSprint));
        // The very body accepted before the start is now refused with a conflict, so the running
        // race is the reason and not the content.
        QCOMPARE(s.Send(QStringLiteral("COSetTeams"), {}, body).status, 409);

        s.Click(QStringLiteral("Map"), QStringLiteral("coclick"));
        QCOMPARE(s.Race().BtnMap, u"Pressed");
        // Interval zoom belongs to the profile layouts. A race does not know the button and
        // answers 400.
        QCOMPARE(s.Click(QStringLiteral("IntervalZoom"), QStringLiteral("coclick")).status, 400);

        s.Advance(3600);  // everyone has finished
        c = s.Race();
        QCOMPARE(c.BtnStart, u"Disabled");
        // The summary opens by itself at the end; the last layout clicked was the map.
        QCOMPARE(c.BtnSummary, u"Pressed");
        QCOMPARE(c.ToFinish, u"0.00 km");
    }

    void theRaceAsksToEndWhenTheLeaderFinishes()
    {
        Studio s(QStringLiteral("competition"));
        s.Click(QStringLiteral("start"), QStringLiteral("coclick"));
        s.Advance(10);
        int waited = 0;
        // The finish time depends on how the riders perform, so the test looks every 5 s instead
        // of jumping to a fixed second. The limit of 3600 s ends the loop if the question never
        // comes, and the check after it tells the two cases apart.
        while (!s.State().AutoEndPopup.Active && waited < 3600) {
            s.Advance(5);
            waited += 5;
        }
        QVERIFY(s.State().AutoEndPopup.Active);
        // The question is seen at most 5 s after it was raised, so its countdown must still be
        // high.
        QVERIFY(s.State().AutoEndPopup.Countdown > 50);
        QCOMPARE(s.Click(QStringLiteral("PopupCancel"), QStringLiteral("coclick")).status, 200);
        QVERIFY(!s.State().AutoEndPopup.Active);
        // "Pause" on the button means the race is still running: declining the question does not
        // stop the other riders.
        QCOMPARE(s.Race().StartButtonMode, u"Pause");
    }

    void anFtpTestEndsWithTheResultsBoard()
    {
        Studio s(QStringLiteral("ftp"));
        // Read before the class starts, as the test may write a new value to the same rider.
        const int before = s.machine.Riders().OnBikes().first()->ftp;
        StartRunning(s);
        s.Advance(2000);
        QVERIFY(!s.External().State.FtpResultPopup.Active);
        s.Advance(700);
        const auto board = s.External().State.FtpResultPopup;
        QVERIFY(board.Active);
        QCOMPARE(board.FtpResults.size(), 12);
        // The board is ranked with the highest FTP first. Equal values may stand next to each
        // other, hence >= and not >. The values arrive as text and are converted, because as text
        // "95" would sort above "210".
        for (int i = 1; i < board.FtpResults.size(); ++i)
            QVERIFY(board.FtpResults[i - 1].Ftp.toInt() >= board.FtpResults[i].Ftp.toInt());
        QVERIFY(board.FtpResults.first().AvgWatt > 0);
        const auto *first = s.machine.Riders().OnBikes().first();
        // A rider whose FTP is locked may keep the old value; for any other the result must have
        // changed it.
        QVERIFY(first->ftpLocked || first->ftp != before);
    }

    void theFtpBoardClosesOnItsOwn()
    {
        Studio s(QStringLiteral("ftp"));
        // Sets how long the board stays up, counted from the end of the class at 2700 s: still
        // there after 29 s, gone after 30.
        s.machine.Class().SetFtpBoardSeconds(30);
        StartRunning(s);
        s.Advance(2700);
        QVERIFY(s.External().State.FtpResultPopup.Active);
        s.Advance(29);
        QVERIFY(s.External().State.FtpResultPopup.Active);
        s.Advance(1);
        QVERIFY(!s.External().State.FtpResultPopup.Active);
        // Closing only clears the active flag; the results themselves can still be read.
        QVERIFY(!s.External().State.FtpResultPopup.FtpResults.isEmpty());
    }

    void externalScreenExtras()
    {
        Studio s;
        Sim::GaugeStyle style;
        style.values = Sim::GaugeStyle::Values::Decimal;
        s.machine.Class().SetGaugeStyle(style);
        StartRunning(s);
        auto gauges = s.External().State.GaugesState.GaugeStates;
        QVERIFY(!gauges.isEmpty());
        // Each value must have exactly one digit after a decimal point, as in "87.5". A whole
        // number or a decimal comma fails.
        for (const auto &g : gauges)
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d$")).match(g.PrimaryMetricValue).hasMatch(),
                     qPrintable(g.PrimaryMetricValue));

        // The local style is changed and has to be set again to take effect. Unreadable values do
        // not hit every gauge: the second shows "--" while the first still has a number.
        style.values = Sim::GaugeStyle::Values::Unreadable;
        style.mixed = true;
        s.machine.Class().SetGaugeStyle(style);
        const auto external = s.External();
        gauges = external.State.GaugesState.GaugeStates;
        QCOMPARE(gauges[1].PrimaryMetricValue, u"--");
        QVERIFY(gauges[0].PrimaryMetricValue.toInt() > 0);
        // Collects the distinct metric types over all gauges, since in a mixed layout neighbouring
        // gauges may show different ones.
        QSet<QString> sides;
        QSet<QString> mains;
        for (const auto &g : gauges) {
            sides << g.TopMetricType << g.BottomMetricType;
            mains << g.MainMetricType;
        }
        QCOMPARE(sides.size(), 8);
        QVERIFY(sides.contains(QStringLiteral("MAX_SPEED")));
        // The set includes "0", a metric type that is not a name, so the reader of this state has
        // to cope with it too. The parentheses keep the commas out of the macro's argument list.
        QCOMPARE(mains, (QSet<QString>{"NAME", "NUMBER", "RATE", "RPM", "0"}));
        QCOMPARE(external.Config.GaugeConfiguration.GaugeSettings.size(), gauges.size());

        QCOMPARE(external.Config.IsIntensityProfileOnBottom, u"true");
        // The text must reach the studio screen unchanged, with its spaces and capitals, and is
        // not turned into true or false on the way. Clearing the override with nullopt brings back
        // "true".
        for (const QString &text : {QStringLiteral(" False "), QStringLiteral("NULL"), QString()}) {
            s.machine.Class().SetPositionText(text);
            QCOMPARE(s.External().Config.IsIntensityProfileOnBottom, text);
        }
        s.machine.Class().SetPositionText(std::nullopt);
        QCOMPARE(s.External().Config.IsIntensityProfileOnBottom, u"true");
    }

    void aShortProfileOfEdgeCases()
    {
        Studio s(QStringLiteral("short"));
        const auto profile = s.External().Config.IntensityProfileConfiguration;
        QCOMPARE(profile.TotalDuration, 120);
        QList<int> durations;
        int top = 0;
        for (const auto &interval : profile.Intervals)
            for (const auto &sub : interval.SubIntervals) {
                durations << sub.Duration;
                // The highest target of the whole profile; a sub-interval may rise or fall, so
                // both ends count.
                top = std::max({top, sub.From, sub.To});
            }
        // Checks that the scenario really holds its edge cases: a part of no length, a part
        // shorter than 20 s and a target above the last zone's value.
        QVERIFY(durations.contains(0));
        QVERIFY(std::any_of(durations.begin(), durations.end(), [](int d) { return d > 0 && d < 20; }));
        QVERIFY(top > s.External().Config.IntensityZones.constLast().Value);
        StartRunning(s);
        // One second beyond the 120 s plan; the time left stops at 0 and does not become -1.
        s.Advance(121);
        QCOMPARE(s.External().State.IntensityProfileTimestamp.DurationLeft, 0);
    }

    // Ending after 600 of the 2700 s gives no result to show, unlike a test ridden to the end.
    void anFtpTestEndedEarlyHasNoBoard()
    {
        Studio s(QStringLiteral("ftp"));
        StartRunning(s);
        s.Advance(600);
        s.Click(QStringLiteral("End"));
        QVERIFY(!s.External().State.FtpResultPopup.Active);
    }

    void anEmptyStudio()
    {
        Studio s(QStringLiteral("empty"));
        const ScreenState st = s.State();
        QVERIFY(st.IntensityProfileState.IsEmpty());
        QVERIFY(st.CompetitionState.IsEmpty());
        QCOMPARE(st.Route, QString());
        QCOMPARE(s.External().State.GaugesState.GaugeStates.size(), 0);
        // With neither a profile nor a race loaded there is nothing to start, which is answered as
        // a conflict.
        QCOMPARE(s.Click(QStringLiteral("start")).status, 409);

        QCOMPARE(s.Send(QStringLiteral("SelectRoute"),
                        {{QStringLiteral("instructor"), QStringLiteral("Mara Lindqvist")},
                         {QStringLiteral("routeName"), QStringLiteral(" Hill Climb Classic ")}})
                     .status,
                 200);
        // The spaces around the route name are part of it and come back untrimmed, so a comparison
        // with a trimmed name would not match.
        QCOMPARE(s.State().Route, u" Hill Climb Classic ");
        QVERIFY(!s.Profile().IsEmpty());
        QCOMPARE(s.External().State.GaugesState.GaugeStates.size(), 12);  // the riders came in for the class
    }

    void aBrokenVideoFailsWhenTheClassRuns()
    {
        Studio s;
        QCOMPARE(
            s.Send(QStringLiteral("selectVideo"), {{QStringLiteral("instructor"), QStringLiteral("Mara Lindqvist")},
                                                   {QStringLiteral("videoName"), QStringLiteral("Glacier Flight")}})
                .status,
            200);
        // Selecting the video succeeds and reports no problem; the failure appears only once the
        // class is running.
        QVERIFY(!s.State().VideoFailed);
        StartRunning(s);
        QVERIFY(s.State().VideoFailed);
        QCOMPARE(s.Send(QStringLiteral("VideoFailPopupClicked")).status, 200);
        const ScreenState st = s.State();
        QVERIFY(!st.VideoFailed);
        // Confirming the message also removes the video, so the class goes on without one.
        QCOMPARE(st.Video, QString());
    }

    void tokens()
    {
        Studio s;
        // Requests go out with the Studio's current token, so the valid one is kept here to be put
        // back after the refused request.
        const QString token = s.token;
        QCOMPARE(s.Send(QStringLiteral("getSettings")).status, 200);
        s.token = QStringLiteral("not-a-token");
        const Sim::Reply refused = s.Send(QStringLiteral("getSettings"));
        QCOMPARE(refused.status, 401);
        QCOMPARE(refused.body, "Invalid token");
        s.token = token;
        QCOMPARE(s.Send(QStringLiteral("disconnect")).status, 200);
        // Disconnecting ends the session: the token that worked one request earlier is now
        // refused.
        QCOMPARE(s.Send(QStringLiteral("getSettings")).status, 401);
    }

    void booking()
    {
        Studio s;
        const auto sessions =
            SimTest::Read<SimTest::Models::ResponseSessions>(s.Send(QStringLiteral("GetSessions")).body);
        QVERIFY(sessions && !sessions->Data.isEmpty());
        const QString session = sessions->Data.first().Id;
        auto bikes = SimTest::Read<SimTest::Models::ResponseBookingBike>(
                         s.Send(QStringLiteral("GetSessionBikes"), {{QStringLiteral("sessionid"), session}}).body)
                         ->Data;
        const auto found = std::find_if(bikes.begin(), bikes.end(), [](const auto &b) { return !b.IsReserved; });
        QVERIFY(found != bikes.end());
        // A copy is needed, because bikes is assigned again below and the iterator would then
        // point into a list that is gone.
        const SimTest::Models::Bike free = *found;

        const QString phone = s.machine.Riders().Members().last().phone;
        const auto known = SimTest::Read<SimTest::Models::ResponseConfirmPhone>(
            s.Send(QStringLiteral("ConfirmPhone"), {{QStringLiteral("phoneNumber"), phone}}).body);
        QVERIFY(known->Data.IsSuccess);
        QCOMPARE(known->Data.User.WeightUnits, u"kg");
        const auto unknown = SimTest::Read<SimTest::Models::ResponseConfirmPhone>(
            s.Send(QStringLiteral("ConfirmPhone"), {{QStringLiteral("phoneNumber"), QStringLiteral("46999")}}).body);
        QVERIFY(!unknown->Data.IsSuccess);
        // The refusal names the number that was entered. The request itself still counts as
        // answered; only IsSuccess tells the two cases apart.
        QVERIFY(unknown->Data.Message.contains(u"46999"));

        SimTest::Models::BookingModel booking{session, known->Data.User};
        // The booking refers to the bike by its Id, as text. The bookings list reports the bike's
        // Number instead, so the later check compares with that one.
        booking.User.BikeId = QString::number(free.Id);
        QCOMPARE(s.Send(QStringLiteral("confirmBooking"), {}, SimTest::Models::ToJsonBytes(booking)).status, 200);
        bikes = SimTest::Read<SimTest::Models::ResponseBookingBike>(
                    s.Send(QStringLiteral("GetSessionBikes"), {{QStringLiteral("sessionid"), session}}).body)
                    ->Data;
        QVERIFY(std::find_if(bikes.begin(), bikes.end(), [&](const auto &b) { return b.Id == free.Id; })->IsReserved);
        const auto bookings =
            SimTest::Read<SimTest::Models::ResponseSessionDetails>(
                s.Send(QStringLiteral("GetSessionBookings"), {{QStringLiteral("sessionid"), session}}).body)
                ->Data;
        const auto mine =
            std::find_if(bookings.begin(), bookings.end(), [&](const auto &b) { return b.PhoneNumber == phone; });
        QVERIFY(mine != bookings.end());
        QCOMPARE(mine->BikeNumber, free.Number);
        QCOMPARE(s.Send(QStringLiteral("RemoveBookingById"), {{QStringLiteral("bookingId"), QString::number(mine->Id)}})
                     .status,
                 200);
        // The same request a second time: the booking is already gone, so it is answered with 404
        // and not with another success.
        QCOMPARE(s.Send(QStringLiteral("RemoveBookingById"), {{QStringLiteral("bookingId"), QString::number(mine->Id)}})
                     .status,
                 404);

        // Only the session is changed in an otherwise valid booking, so the 404 can be put down to
        // it. A body that cannot be parsed gets 400 instead.
        booking.SessionId = QStringLiteral("no-such-session");
        QCOMPARE(s.Send(QStringLiteral("confirmBooking"), {}, SimTest::Models::ToJsonBytes(booking)).status, 404);
        QCOMPARE(s.Send(QStringLiteral("confirmBooking"), {}, "not json").status, 400);
    }
};

// Creates a QCoreApplication without any GUI, so the tests run without a display. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSimClass)
#include "tst_sim_class.moc"

// SPDX-License-Identifier: Apache-2.0
// The two control panels: the look of every state word, the start/pause swap, the external-screen rule, the values
// the presses send, the team availability of a race, the volume slider with its release delay, and the pending marks
// of the commands on their way.
#include "ControlFixture.h"

#include <QtTest>

using namespace ControlTest;
using ScreenState = Models::ScreenState;

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data", so the two names must stay in step. Each test builds its own Fixture, so no look,
// pending mark or request index carries over from one row to the next.
class TestClassControls : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void stateWordLooks_data();
    void stateWordLooks();
    void startAndPause_data();
    void startAndPause();
    void showExternalScreen_data();
    void showExternalScreen();
    void pressesSendTheirValues_data();
    void pressesSendTheirValues();
    void teamsOnlyBeforeTheStart_data();
    void teamsOnlyBeforeTheStart();
    void volumeRelease_data();
    void volumeRelease();
    void volumeHold();
    void pendingUntilTheNextState_data();
    void pendingUntilTheNextState();
    void failedCommandSaysSo_data();
    void failedCommandSaysSo();
    void lostConnectionEndsTheMarks();
    void volumePendingUntilItsAnswer();
    void pausedClassResumes_data();
    void pausedClassResumes();
    void polledVolumeStaysInRange_data();
    void polledVolumeStaysInRange();
};

void TestClassControls::stateWordLooks_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("state");  // what applies: the word, or "Default" (left as it was)
    QTest::addColumn<bool>("pressable");
    QTest::newRow("Default") << "Default"
                             << "Default" << true;
    QTest::newRow("Active") << "Active"
                            << "Active" << true;
    QTest::newRow("Pressed") << "Pressed"
                             << "Pressed" << true;
    QTest::newRow("Disabled") << "Disabled"
                              << "Disabled" << false;
    // State words are matched with their case: "disabled" is not "Disabled", so the button keeps
    // the look of the state before and stays pressable.
    QTest::newRow("another case: unchanged") << "disabled"
                                             << "Default" << true;
    QTest::newRow("empty: unchanged") << ""
                                      << "Default" << true;
}

void TestClassControls::stateWordLooks()
{
    QFETCH(QString, word);
    QFETCH(QString, state);
    QFETCH(bool, pressable);
    Fixture f;
    // This first state gives the unknown and empty words something to leave unchanged. Without it,
    // "left as it was" could not be told from a button that never had a look.
    f.Apply(ProfileState());  // every control "Default"
    ScreenState s = ProfileState();
    s.IntensityProfileState.BtnStand = word;
    // The first Apply used up the outstanding poll. Half a second lets the next one leave,
    // otherwise the second Apply would find nothing to answer.
    f.Settle(0.5);
    f.Apply(s);
    const ButtonLook look = f.c->profileButtons->Look(QStringLiteral("stand"));
    QCOMPARE(look.state, state);
    QCOMPARE(look.interactable, pressable);
    // The looks() map has to agree with Look(), since both expose the same state word by control
    // name.
    QCOMPARE(f.c->profileButtons->looks().value(QStringLiteral("stand")).toString(), state);
}

void TestClassControls::startAndPause_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("start");  // after a "Pause" answer
    QTest::newRow("Play") << "Play" << true;
    QTest::newRow("Pause") << "Pause" << false;
    // The test applies "Pause" first, so keeping the buttons means that pause stays visible and
    // start stays hidden. The "play" row shows that the mode word is case-sensitive too.
    QTest::newRow("empty keeps them") << "" << false;
    QTest::newRow("unknown word keeps them") << "play" << false;
}

void TestClassControls::startAndPause()
{
    QFETCH(QString, mode);
    QFETCH(bool, start);
    for (bool race : {false, true}) {
        Fixture f;
        ScreenState s = race ? RaceState() : ProfileState();
        // Captures s by reference, so each call changes the state that the next Apply sends, in
        // the field belonging to the panel under test.
        auto setMode = [&](const QString &m) {
            (race ? s.CompetitionState.StartButtonMode : s.IntensityProfileState.StartButtonMode) = m;
        };
        setMode(QStringLiteral("Pause"));
        f.Apply(s);
        setMode(mode);
        f.Settle(0.5);
        f.Apply(s);
        // The two panels are different classes, so both branches are cast to their common base to
        // give the conditional expression one type.
        ButtonController *panel = race ? static_cast<ButtonController *>(f.c->competitionButtons)
                                       : static_cast<ButtonController *>(f.c->profileButtons);
        QCOMPARE(panel->startVisible(), start);
        QCOMPARE(panel->pauseVisible(), !start);
    }
}

void TestClassControls::showExternalScreen_data()
{
    QTest::addColumn<QString>("btnStart");
    QTest::addColumn<QString>("look");
    QTest::newRow("Active disables it") << "Active"
                                        << "Disabled";
    QTest::newRow("Default") << "Default"
                             << "Default";
    QTest::newRow("none") << ""
                          << "Default";
}

// The external-screen button has no word of its own in the state: its look is derived from
// BtnStart. "Active" there turns it to "Disabled", while "Default" and an empty word leave it at
// "Default".
void TestClassControls::showExternalScreen()
{
    QFETCH(QString, btnStart);
    QFETCH(QString, look);
    Fixture f;
    ScreenState s = ProfileState();
    s.IntensityProfileState.BtnStart = btnStart;
    f.Apply(s);
    QCOMPARE(f.c->profileButtons->Look(QStringLiteral("showExternalScreen")).state, look);
    // The end button is checked beside it to show that the rule for BtnStart does not spill over
    // to another control.
    QCOMPARE(f.c->profileButtons->Look(QStringLiteral("end")).state, QStringLiteral("Default"));
    int opened = 0;
    // The counter takes the place of the real opening action. A press must reach it once when the
    // look is "Default" and not at all when it is "Disabled".
    f.c->profileButtons->openSecondScreen = [&] { ++opened; };
    f.c->profileButtons->ShowExternalScreenPressed();
    QCOMPARE(opened, look == u"Default" ? 1 : 0);
}

void TestClassControls::pressesSendTheirValues_data()
{
    QTest::addColumn<bool>("race");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("value");
    // Values are compared letter by letter with the query, so their mixed case matters: "start"
    // and "back" are lower case, "Stand" and "OnlyGauges" are not. PrevPressed sends "back",
    // although the control itself is called "prev" in the pending marks.
    const QList<std::pair<const char *, const char *>> profile = {{"StartPressed", "start"},
                                                                  {"PausePressed", "pause"},
                                                                  {"PrevPressed", "back"},
                                                                  {"NextPressed", "next"},
                                                                  {"StandPressed", "Stand"},
                                                                  {"SprintPressed", "Sprint"},
                                                                  {"SeatedPressed", "Seated"},
                                                                  {"TTPressed", "TT"},
                                                                  {"OnlyGaugesPressed", "OnlyGauges"},
                                                                  {"GaugePlusVideoPressed", "GaugePlusVideo"},
                                                                  {"VideoPressed", "Video"},
                                                                  {"ScriptPressed", "Script"},
                                                                  {"ProfilePressed", "ProfileOverview"},
                                                                  {"IntervalZoomPressed", "IntervalZoom"},
                                                                  {"ConfirmEndPressed", "End"}};
    for (const auto &[method, value] : profile)
        QTest::addRow("ipclick %s", value) << false << method << value;
    // Shared method names such as StartPressed appear in both lists because the panels send to
    // different endpoints, ipclick for the profile and coclick for the race. The two popup answers
    // are found in the race list alone.
    const QList<std::pair<const char *, const char *>> race = {{"StartPressed", "start"},
                                                               {"PausePressed", "pause"},
                                                               {"PrevPressed", "back"},
                                                               {"NextPressed", "next"},
                                                               {"MapPressed", "Map"},
                                                               {"ElevationZoomPressed", "ElevationZoom"},
                                                               {"RacePressed", "Race"},
                                                               {"LevelOutPressed", "LevelOut"},
                                                               {"SummaryPressed", "Summary"},
                                                               {"OnlyGaugesPressed", "OnlyGauges"},
                                                               {"GaugePlusVideoPressed", "GaugePlusVideo"},
                                                               {"VideoPressed", "Video"},
                                                               {"ConfirmEndPressed", "End"},
                                                               {"ConfirmPopupEndPressed", "PopupEnd"},
                                                               {"ConfirmPopupCancelPressed", "PopupCancel"}};
    for (const auto &[method, value] : race)
        QTest::addRow("coclick %s", value) << true << method << value;
}

void TestClassControls::pressesSendTheirValues()
{
    QFETCH(bool, race);
    QFETCH(QString, method);
    QFETCH(QString, value);
    Fixture f;
    QObject *panel = race ? static_cast<QObject *>(f.c->competitionButtons) : f.c->profileButtons;
    // Requests are numbered from zero, so the count before the press is also the index of the
    // request the press sends. Virtual time does not advance in between, so no timed poll can take
    // that place.
    const qsizetype before = f.http.Count();
    // The method is called by its name through Qt's meta-object system. A name that cannot be
    // invoked returns false and fails the row here, so renaming a press method means changing the
    // tables too.
    QVERIFY(QMetaObject::invokeMethod(panel, method.toLatin1().constData()));
    QCOMPARE(f.http.Count(), before + 1);
    QCOMPARE(f.NameAt(before), race ? QStringLiteral("coclick") : QStringLiteral("ipclick"));
    QCOMPARE(f.Query(before, "button"), value);
    QCOMPARE(f.Query(before, "token"), QStringLiteral("tok-1"));
    // Nothing changes on the panel until a poll says so.
    f.Reply(before, "OK");
    QVERIFY(f.c->profileButtons->looks().isEmpty());
}

void TestClassControls::teamsOnlyBeforeTheStart_data()
{
    // Each entry is one polled state, applied in order, with a single space between the two words.
    // " Active" therefore splits into an empty mode and "Active".
    QTest::addColumn<QStringList>("answers");  // "<StartButtonMode> <BtnStart>"
    QTest::addColumn<bool>("available");
    QTest::newRow("Play and Default: not yet") << QStringList{"Play Default"} << false;
    QTest::newRow("Play and Active") << QStringList{"Play Active"} << true;
    QTest::newRow("then Pause") << QStringList{"Play Active", "Pause Active"} << false;
    // "Play" comes back when a running class is held, so the mode alone does not bring the teams
    // back: BtnStart has to be "Active" as well.
    QTest::newRow("Pause, then Play and Disabled")
        << QStringList{"Play Active", "Pause Active", "Play Disabled"} << false;
    QTest::newRow("again after Play and Active") << QStringList{"Pause Active", "Play Active"} << true;
    QTest::newRow("no mode keeps it") << QStringList{"Play Active", " Active"} << true;
}

void TestClassControls::teamsOnlyBeforeTheStart()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, available);
    Fixture f;
    for (const QString &a : answers) {
        ScreenState s = RaceState();
        s.CompetitionState.StartButtonMode = a.section(u' ', 0, 0);
        s.CompetitionState.BtnStart = a.section(u' ', 1, 1);
        f.Apply(s);
        // Lets the next poll leave, so that the following answer in the list has a request to
        // reply to.
        f.Settle(0.5);
    }
    QCOMPARE(f.c->competitionButtons->teamsAvailable(), available);
    // The press is made in the unavailable rows too: it must then neither open the popup nor
    // request COGetTeams. When teams are available it does both, with exactly one request.
    f.c->competitionButtons->TeamPressed();
    f.Settle(0.1);
    QCOMPARE(f.c->teamsPopup->activeSelf(), available);
    QCOMPARE(f.Count(QStringLiteral("COGetTeams")), available ? 1 : 0);
}

void TestClassControls::volumeRelease_data()
{
    QTest::addColumn<bool>("race");
    QTest::addColumn<double>("position");
    QTest::addColumn<QString>("volume");
    for (bool race : {false, true}) {
        const char *mode = race ? "race" : "profile";
        // 0.125 gives 12.5 and 0.375 gives 37.5, both exact in binary, so these rows pin the
        // rounding of halves to the even neighbour: 12 and 38. Ordinary rounding away from zero
        // would send 13 for the first.
        QTest::addRow("%s 0.125 -> 12", mode) << race << 0.125 << "12";
        QTest::addRow("%s 0.375 -> 38", mode) << race << 0.375 << "38";
        QTest::addRow("%s 0", mode) << race << 0.0 << "0";
        QTest::addRow("%s 1", mode) << race << 1.0 << "100";
    }
}

void TestClassControls::volumeRelease()
{
    QFETCH(bool, race);
    QFETCH(double, position);
    QFETCH(QString, volume);
    Fixture f;
    ButtonController *panel = race ? static_cast<ButtonController *>(f.c->competitionButtons)
                                   : static_cast<ButtonController *>(f.c->profileButtons);
    const qsizetype before = f.http.Count();
    panel->OnVolumeSliderTouchDown();
    // 0.9 differs from every released position in the table, so a level taken from the drag
    // instead of the release would show up in the query.
    panel->OnVolumeSliderMoved(0.9);  // dragging sends nothing
    QCOMPARE(f.http.Count(), before);
    panel->OnVolumeSliderTouchUp(position);
    QCOMPARE(f.http.Count(), before + 1);
    // The endpoint names differ in case as well as in prefix, and NameAt compares them exactly.
    QCOMPARE(f.NameAt(before), race ? QStringLiteral("cosetvolume") : QStringLiteral("IpSetVolume"));
    QCOMPARE(f.Query(before, "volume"), volume);
}

// Checks when a polled volume may move the slider. The volume commands are left without an answer
// throughout, yet the slider follows the poll again at 0.4, so the hold depends on the finger and
// on the time since the last release, not on the command's answer.
void TestClassControls::volumeHold()
{
    Fixture f;
    ButtonsControllerProfile &panel = *f.c->profileButtons;
    ScreenState s = ProfileState();
    s.IntensityProfileState.Volume = 40;
    auto poll = [&] {
        f.Settle(0.5);
        f.Apply(s);
    };
    // Held: polls leave it.
    panel.OnVolumeSliderTouchDown();
    poll();
    // The slider has not been moved yet, so it still shows its initial 0.0 although the poll
    // carried 40.
    QCOMPARE(panel.volume(), 0.0);
    panel.OnVolumeSliderTouchUp(0.8);
    // Two releases a second apart: free of polls until 1.5 s after the second.
    f.Settle(1.0);
    panel.OnVolumeSliderTouchDown();
    panel.OnVolumeSliderTouchUp(0.7);
    // This is 2.0 s after the first release but only 1.0 s after the second. If the first
    // release's 1.5 s still counted, the slider would already be free and show 0.4 instead of 0.7.
    f.Settle(1.0);
    f.Apply(s);
    QCOMPARE(panel.volume(), 0.7);
    // Now 1.6 s have passed since the second release, just beyond the hold, so the polled 40
    // becomes 0.4.
    f.Settle(0.6);
    f.Apply(s);
    QCOMPARE(panel.volume(), 0.4);
    // A press a second after a release holds it while the finger stays down.
    panel.OnVolumeSliderTouchUp(0.2);
    f.Settle(1.0);
    panel.OnVolumeSliderTouchDown();
    // By now 3.0 s have passed since the release, well beyond 1.5 s. The slider stays at 0.2 only
    // because the new press cancels the release delay and the finger is still down.
    f.Settle(2.0);
    f.Apply(s);
    QCOMPARE(panel.volume(), 0.2);
}

void TestClassControls::pendingUntilTheNextState_data()
{
    QTest::addColumn<bool>("race");
    QTest::newRow("profile") << false;
    QTest::newRow("race") << true;
}

// From the tap until the command's answer and the first state of a poll sent after it: the control is pending, its
// second tap sends nothing, the other controls still send.
void TestClassControls::pendingUntilTheNextState()
{
    QFETCH(bool, race);
    Fixture f;
    f.Apply(race ? RaceState() : ProfileState());
    ButtonController *panel = race ? static_cast<ButtonController *>(f.c->competitionButtons)
                                   : static_cast<ButtonController *>(f.c->profileButtons);
    const QString click = race ? QStringLiteral("coclick") : QStringLiteral("ipclick");
    // The press methods are invoked by name because panel has the base type. Qt looks the name up
    // in the object's actual class, so one test body serves both panels.
    QVERIFY(QMetaObject::invokeMethod(panel, "NextPressed"));
    QVERIFY(panel->IsPending(QStringLiteral("next")));
    QCOMPARE(panel->pendingMap()->value(QStringLiteral("next")).toBool(), true);
    QVERIFY(QMetaObject::invokeMethod(panel, "NextPressed"));
    QCOMPARE(f.Count(click), 1);
    QVERIFY(QMetaObject::invokeMethod(panel, "PrevPressed"));
    // Marks belong to a single control: "prev" can send while "next" is waiting, which makes two
    // clicks in total.
    QCOMPARE(f.Count(click), 2);
    QVERIFY(panel->IsPending(QStringLiteral("prev")));

    // A poll leaves before the answer; its state is the old one and ends nothing.
    f.Settle(0.5);
    // Exactly one poll must be outstanding here. It left before the click was answered, so its
    // state may not yet include the effect of the tap.
    const auto early = f.Polls(true);
    QCOMPARE(early.size(), 1);
    // Only the first click, "next", is answered. The "prev" click stays open on purpose, and the
    // check further down shows that its mark outlives the state that ends the one for "next".
    f.Reply(f.Named(click).first(), "OK");
    QVERIFY(panel->IsPending(QStringLiteral("next")));
    f.Apply(race ? RaceState() : ProfileState());
    QVERIFY(panel->IsPending(QStringLiteral("next")));
    // The first state of a poll sent after the answer ends it.
    f.Settle(0.5);
    f.Apply(race ? RaceState() : ProfileState());
    QVERIFY(!panel->IsPending(QStringLiteral("next")));
    QCOMPARE(panel->pendingMap()->value(QStringLiteral("next")).toBool(), false);
    QVERIFY(panel->IsPending(QStringLiteral("prev")));
    QVERIFY(QMetaObject::invokeMethod(panel, "NextPressed"));
    // The third click proves that "next" is usable again after its mark ended: two earlier clicks
    // plus this one.
    QCOMPARE(f.Count(click), 3);
    // An answer that does not read ends nothing.
    f.Reply(f.Named(click).last(), "OK");
    f.Settle(0.5);
    for (qsizetype i : f.Polls(true))
        f.Reply(i, "{not a state");
    QVERIFY(panel->IsPending(QStringLiteral("next")));
}

void TestClassControls::failedCommandSaysSo_data()
{
    QTest::addColumn<bool>("race");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("control");
    // The sign of this number selects how the transport fails, so one column covers server errors,
    // refusals and timeouts.
    QTest::addColumn<int>("failure");  // an HTTP status, 0 refused, -1 timed out
    QTest::addColumn<QString>("label");
    QTest::newRow("next, 500") << false << "NextPressed"
                               << "next" << 500 << "Next interval";
    QTest::newRow("stand, refused") << false << "StandPressed"
                                    << "stand" << 0 << "Stand";
    QTest::newRow("end, timed out") << false << "ConfirmEndPressed"
                                    << "end" << -1 << "End class";
    QTest::newRow("race map, 409") << true << "MapPressed"
                                   << "map" << 409 << "Map view";
    // RaceState has "Play" with back and next at "Default", which counts as a held race, so the
    // start control is called "Resume race" in the message.
    QTest::newRow("race start, held") << true << "StartPressed"
                                      << "start" << 500 << "Resume race";
}

void TestClassControls::failedCommandSaysSo()
{
    QFETCH(bool, race);
    QFETCH(QString, method);
    QFETCH(QString, control);
    QFETCH(int, failure);
    QFETCH(QString, label);
    Fixture f;
    ScreenState s = race ? RaceState() : ProfileState();
    f.Apply(s);
    ButtonController *panel = race ? static_cast<ButtonController *>(f.c->competitionButtons)
                                   : static_cast<ButtonController *>(f.c->profileButtons);
    // The look is kept to show at the end that neither the tap nor its failure changed it.
    const QString before = panel->Look(control).state;
    QVERIFY(QMetaObject::invokeMethod(panel, method.toLatin1().constData()));
    const qsizetype sent = f.Named(race ? QStringLiteral("coclick") : QStringLiteral("ipclick")).first();
    if (failure > 0)
        f.http.Answer(sent, failure, "No");
    else if (failure == 0)
        f.http.Refuse(sent);
    else
        f.http.TimeOut(sent);
    // These calls go to the transport directly instead of through Reply, so the events have to be
    // processed here before the outcome can be checked.
    QCoreApplication::processEvents();
    // A failure ends the mark at once, without waiting for a state as a successful command does,
    // so the control can be tapped again.
    QVERIFY(!panel->IsPending(control));
    QCOMPARE(f.scene->notificationPopup()->text(),
             QStringLiteral("The studio machine did not take \u201c%1\u201d. Check the connection and tap again.")
                 .arg(label));
    // The message must outlast the next poll as well: it is still open after 0.6 s, before the
    // unchanged state is applied.
    f.Settle(0.6);
    QVERIFY(f.scene->notificationPopup()->activeSelf());
    f.Apply(s);
    QCOMPARE(panel->Look(control).state, before);
}

// A failed poll pauses: every mark ends, and the commands' failures that follow are not told one by one.
void TestClassControls::lostConnectionEndsTheMarks()
{
    Fixture f;
    f.Apply(ProfileState());
    ButtonsControllerProfile &b = *f.c->profileButtons;
    b.NextPressed();
    b.StandPressed();
    f.Settle(0.5);
    // The poll fails while both clicks are still unanswered. Answering the clicks first would end
    // their marks by themselves and show the ordinary failure message instead.
    f.Reply(f.Polls(true).first(), "", 500);
    QVERIFY(f.Panel().paused());
    QVERIFY(!b.IsPending(QStringLiteral("next")));
    QVERIFY(!b.IsPending(QStringLiteral("stand")));
    // Both open clicks fail after the pause, and neither may put its "did not take" text in the
    // popup.
    f.AnswerAll(QStringLiteral("ipclick"), "", 500);
    QVERIFY(!f.scene->notificationPopup()->text().contains(u"did not take"));
    // Back again, a tap sends.
    f.Panel().UnpauseUpdating();
    b.NextPressed();
    // Two clicks before the loss and one after it. A mark left over on "next" would swallow the
    // last tap and leave the count at 2.
    QCOMPARE(f.Count(QStringLiteral("ipclick")), 3);
}

// The release is pending until the volume's answer; a release meanwhile sends its level once that answer is in.
void TestClassControls::volumePendingUntilItsAnswer()
{
    Fixture f;
    f.Apply(ProfileState());
    ButtonsControllerProfile &b = *f.c->profileButtons;
    b.OnVolumeSliderTouchDown();
    b.OnVolumeSliderTouchUp(0.5);
    QVERIFY(b.IsPending(QStringLiteral("volume")));
    b.OnVolumeSliderTouchDown();
    b.OnVolumeSliderTouchUp(0.6);
    b.OnVolumeSliderTouchDown();
    b.OnVolumeSliderTouchUp(0.7);
    // Only 0.5 has been sent. Of the releases made while it was pending, 0.7 replaces 0.6, so at
    // most one level waits.
    QCOMPARE(f.Count(QStringLiteral("IpSetVolume")), 1);
    f.Reply(f.Named(QStringLiteral("IpSetVolume")).first(), "Volume 50");
    // The waiting level goes out as soon as the first answer is in, with no virtual time passing:
    // the second request carries 70, and 60 is never sent.
    QCOMPARE(f.Count(QStringLiteral("IpSetVolume")), 2);
    QCOMPARE(f.Query(f.Named(QStringLiteral("IpSetVolume")).last(), "volume"), QStringLiteral("70"));
    QVERIFY(b.IsPending(QStringLiteral("volume")));
    f.Reply(f.Named(QStringLiteral("IpSetVolume")).last(), "Volume 70");
    // Unlike a button's mark, the volume's mark ends with the answer itself, and no state from a
    // poll is needed. The unchanged count of 2 shows that nothing was left waiting.
    QVERIFY(!b.IsPending(QStringLiteral("volume")));
    QCOMPARE(f.Count(QStringLiteral("IpSetVolume")), 2);
    // A failure drops the level released meanwhile and says so.
    b.OnVolumeSliderTouchUp(0.2);
    // 0.2 was sent as the third request and 0.3 is waiting behind it. After the failure the count
    // stays at 3, so 0.3 is not sent to a machine that has just failed.
    b.OnVolumeSliderTouchUp(0.3);
    f.Reply(f.Named(QStringLiteral("IpSetVolume")).last(), "", 500);
    QCOMPARE(f.Count(QStringLiteral("IpSetVolume")), 3);
    QVERIFY(!b.IsPending(QStringLiteral("volume")));
    QVERIFY(f.scene->notificationPopup()->text().contains(u"\u201cMusic volume\u201d"));
}

void TestClassControls::pausedClassResumes_data()
{
    QTest::addColumn<QString>("mode");   // StartButtonMode
    QTest::addColumn<bool>("underWay");  // the class's own controls offered
    QTest::addColumn<bool>("paused");
    // "Play" is reported both before the start and while a class is held. Whether the class's own
    // controls are offered tells the two apart: "Disabled" means not started, "Default" means
    // held.
    QTest::newRow("before the start") << "Play" << false << false;
    QTest::newRow("running") << "Pause" << true << false;
    QTest::newRow("held") << "Play" << true << true;
}

// The start control of a held class resumes it; before the first start it starts. Both panels follow the main
// panel's paused mark.
void TestClassControls::pausedClassResumes()
{
    QFETCH(QString, mode);
    QFETCH(bool, underWay);
    QFETCH(bool, paused);
    for (bool race : {false, true}) {
        Fixture f;
        ScreenState s = race ? RaceState() : ProfileState();
        (race ? s.CompetitionState.StartButtonMode : s.IntensityProfileState.StartButtonMode) = mode;
        const QString offered = underWay ? QStringLiteral("Default") : QStringLiteral("Disabled");
        if (race) {
            // Only back and next are switched for a race. The view buttons stay at "Default" in
            // every row, including the one before the start, so they must not count as a sign that
            // the class is under way.
            s.CompetitionState.BtnBack = s.CompetitionState.BtnNext = offered;
        } else {
            auto &p = s.IntensityProfileState;
            for (QString *b : {&p.BtnBack, &p.BtnNext, &p.BtnStand, &p.BtnSeated, &p.BtnSprint, &p.BtnTT})
                *b = offered;
        }
        f.Apply(s);
        f.Settle(0.5);
        ButtonController *panel = race ? static_cast<ButtonController *>(f.c->competitionButtons)
                                       : static_cast<ButtonController *>(f.c->profileButtons);
        QCOMPARE(panel->paused(), paused);
        // classPaused() concerns the class being held. It is a different mark from paused() on the
        // same object, which the lost-connection test sees set by a failed poll.
        QCOMPARE(f.c->mainPanel->classPaused(), paused);
    }
}

void TestClassControls::polledVolumeStaysInRange_data()
{
    QTest::addColumn<int>("polled");
    QTest::addColumn<double>("volume");
    QTest::newRow("40") << 40 << 0.4;
    // The polled percentage is divided by 100 and limited to the slider's range: 140 gives 1.0
    // rather than 1.4, and -5 gives 0.0 rather than -0.05.
    QTest::newRow("above 100") << 140 << 1.0;
    QTest::newRow("below 0") << -5 << 0.0;
}

void TestClassControls::polledVolumeStaysInRange()
{
    QFETCH(int, polled);
    QFETCH(double, volume);
    Fixture f;
    ScreenState s = ProfileState();
    s.IntensityProfileState.Volume = polled;
    f.Apply(s);
    QCOMPARE(f.c->profileButtons->volume(), volume);
}

// Supplies a main() with a QCoreApplication, which the fixture needs for processing events, and
// without a GUI application, so the tests run without a display. The moc include below belongs to
// it because the test class is declared in a source file.
QTEST_GUILESS_MAIN(TestClassControls)
#include "tst_class_controls.moc"

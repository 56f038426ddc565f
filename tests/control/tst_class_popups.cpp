// SPDX-License-Identifier: Apache-2.0
// The popups of the live class: the script note, the auto-end question, HCP, teams, rider visibility and the gauge
// style.
#include "ControlFixture.h"

#include "platform/Logging.h"
#include "widgets/AgeSelector.h"
#include "widgets/DragDetector.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ControlTest;
using ScreenState = Models::ScreenState;

namespace {

// Builds a profile state carrying a script note. It starts from ProfileState() so that the rest of
// the answer is that of a running profile, and a test varies only the number, total, countdown and
// heading.
ScreenState WithScript(int number, int total, double countdownMs, const QString &heading = QStringLiteral("Climb"))
{
    ScreenState s = ProfileState();
    auto &p = s.IntensityProfileState.PopupScript;
    p.CurrentNumber = number;
    p.TotalCount = total;
    p.Heading = heading;
    p.Body = QStringLiteral("Out of the saddle for the last minute.");
    // The value is in milliseconds, whatever the field's name says: 20000 reads "20" on the note.
    p.CountdownSeconds = countdownMs;
    return s;
}

// Four bikes and three teams. TeamNumber is a zero-based index held as text: "0" is Team 1 and "2"
// is Team 3. The other two bikes cover the edges: null is no team, and "9" lies beyond the three
// teams.
QByteArray TeamsAnswer()
{
    return R"({"Exception":null,"Status":200,"Data":{"Bikes":[
        {"Name":"a","Number":"1","TeamNumber":"0"},{"Name":"b","Number":"2","TeamNumber":"2"},
        {"Name":"c","Number":"3","TeamNumber":null},{"Name":"d","Number":"4","TeamNumber":"9"}],"TeamsCount":3}})";
}

}  // namespace

class TestClassPopups : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void scriptNoteShowsAndHides();
    void scriptNoteSwipe_data();
    void scriptNoteSwipe();
    void scriptNoteClosesItselfOnce();
    void autoEndHeldBackAndAnswered();
    void autoEndHeldBackByEitherEndConfirmation_data();
    void autoEndHeldBackByEitherEndConfirmation();
    void hcpPresetAndConfirm();
    void teamsFromTheMachine();
    void teamsPaintRemoveAndLimit();
    void teamsConfirmBody();
    void riderVisibility();
    void gaugeStyle();
};

void TestClassPopups::scriptNoteShowsAndHides()
{
    Fixture f;
    ScriptPopup &note = *f.c->scriptPopup;
    f.Apply(WithScript(2, 5, 20000));
    QVERIFY(note.activeSelf());
    QCOMPARE(note.scriptsAmount(), QStringLiteral("2/5"));
    QCOMPARE(note.title(), QStringLiteral("Climb"));
    QCOMPARE(note.timer(), QStringLiteral("20"));
    QCOMPARE(note.phase(), ScriptPopup::Phase::FadingIn);
    f.Settle(0.25);
    QCOMPARE(note.phase(), ScriptPopup::Phase::Shown);
    f.Settle(0.3);
    QCOMPARE(note.timer(), QStringLiteral("19"));
    // Number 0 hides it, whatever the other fields say.
    f.Apply(WithScript(0, 5, 20000));
    QVERIFY(!note.activeSelf());
    QCOMPARE(note.title(), QString());
    QCOMPARE(note.phase(), ScriptPopup::Phase::Hidden);
    // The close control only asks the machine.
    f.Settle(0.5);
    f.Apply(WithScript(3, 5, 20000));
    note.OnExitButton();
    QCOMPARE(f.Count(QStringLiteral("IPCloseScriptPopup")), 1);
    QVERIFY(note.activeSelf());
}

void TestClassPopups::scriptNoteSwipe_data()
{
    QTest::addColumn<bool>("toLeft");
    QTest::newRow("to the left") << true;
    QTest::newRow("to the right") << false;
}

void TestClassPopups::scriptNoteSwipe()
{
    QFETCH(bool, toLeft);
    Fixture f;
    ScriptPopup &note = *f.c->scriptPopup;
    f.Apply(WithScript(2, 5, 60000));
    f.Settle(0.3);
    // A fast swipe on the detector.
    DragDetector &drag = *note.dragDetector();
    drag.OnPointerDown(QPointF(600, 400));
    f.scheduler.RunFrames(6);
    drag.OnPointerUP(QPointF(toLeft ? 200 : 1000, 400));
    QVERIFY(note.isHiding());
    QCOMPARE(note.phase(), ScriptPopup::Phase::Swiping);
    QCOMPARE(note.swipeToLeft(), toLeft);
    // A second swipe while it flies changes nothing.
    note.HideManual(!toLeft);
    QCOMPARE(note.swipeToLeft(), toLeft);
    f.Settle(0.9);
    QVERIFY(note.activeSelf());
    QCOMPARE(f.Count(QStringLiteral("IPCloseScriptPopup")), 0);
    // Once it has flown the whole second it is gone, and the machine is asked once.
    f.Settle(0.2);
    QVERIFY(!note.isHiding());
    QVERIFY(!note.activeSelf());
    QCOMPARE(note.phase(), ScriptPopup::Phase::Hidden);
    QCOMPARE(f.Count(QStringLiteral("IPCloseScriptPopup")), 1);
    // Still reported: shown again, with its fade.
    f.Apply(WithScript(2, 5, 58000));
    QVERIFY(note.activeSelf());
    QCOMPARE(note.phase(), ScriptPopup::Phase::FadingIn);
}

void TestClassPopups::scriptNoteClosesItselfOnce()
{
    Fixture f;
    ScriptPopup &note = *f.c->scriptPopup;
    // Arrives with 0: it stays, and never closes itself.
    f.Apply(WithScript(1, 5, 0, QStringLiteral("Warm-up")));
    f.Settle(2.0);
    QVERIFY(note.activeSelf());
    QCOMPARE(f.Count(QStringLiteral("IPCloseScriptPopup")), 0);
    // A second note with 800 ms left: it closes itself when they run out, and asks the machine once.
    f.Apply(WithScript(2, 5, 800));
    f.Settle(0.5);
    QVERIFY(note.activeSelf());
    QCOMPARE(note.timer(), QStringLiteral("0"));
    f.Settle(0.4);
    QVERIFY(!note.activeSelf());
    QCOMPARE(f.Count(QStringLiteral("IPCloseScriptPopup")), 1);
    // The machine still reports it for a moment: shown again, no second request.
    f.Apply(WithScript(2, 5, 100));
    f.Settle(1.0);
    f.Apply(WithScript(2, 5, 50));
    f.Settle(1.0);
    QCOMPARE(f.Count(QStringLiteral("IPCloseScriptPopup")), 1);
    // The next note running out closes itself again.
    f.Apply(WithScript(3, 5, 800, QStringLiteral("Sprint")));
    QVERIFY(note.activeSelf());
    f.Settle(1.0);
    QVERIFY(!note.activeSelf());
    QCOMPARE(f.Count(QStringLiteral("IPCloseScriptPopup")), 2);
}

void TestClassPopups::autoEndHeldBackAndAnswered()
{
    Fixture f;
    AutoEndSessionPopup &popup = *f.c->autoEndPopup;
    ScreenState s = ProfileState();
    s.AutoEndPopup.Active = true;
    s.AutoEndPopup.Countdown = 125;
    // The end confirmation is open: held back.
    f.c->profileButtons->EndPressed();
    f.Settle(0.6);
    QVERIFY(f.c->confirmEndProfile->activeSelf());
    f.Apply(s);
    QVERIFY(!popup.activeSelf());
    QVERIFY(popup.machineAsks());
    // Closed: the next poll shows it, with the digits as sent.
    f.c->confirmEndProfile->RequestClose();
    f.Settle(0.6);
    f.Apply(s);
    QVERIFY(popup.activeSelf());
    QCOMPARE(popup.countdownText(), QStringLiteral("125"));
    f.Settle(0.6);
    // Not now: the machine's cancel of its question, once however often it is tapped, and no end confirmation.
    popup.AutoEndCancelButton();
    popup.AutoEndCancelButton();
    popup.AutoEndConfirmButton();  // an answer is on its way: ignored too
    QVERIFY(popup.answering());
    const QList<qsizetype> cancels = f.Named(QStringLiteral("ipclick"));
    QCOMPARE(cancels.size(), 1);
    QCOMPARE(f.Query(cancels.first(), "button"), QStringLiteral("PopupCancel"));
    QCOMPARE(f.Count(QStringLiteral("AutoEndPopupYesClicked")), 0);
    f.Settle(0.6);
    QVERIFY(!f.c->confirmEndProfile->activeSelf());
    // Refused: the popup stays and says so; taken: it closes, and the polls decide from then on.
    f.AnswerAll(QStringLiteral("ipclick"), "", 500);
    f.Settle(0.6);
    QVERIFY(popup.activeSelf());
    QVERIFY(!popup.answering());
    QVERIFY(!popup.failure().isEmpty());
    popup.AutoEndCancelButton();
    f.AnswerAll(QStringLiteral("ipclick"), "The class goes on until the instructor ends it");
    f.Settle(0.6);
    QVERIFY(!popup.activeSelf());
    QVERIFY(popup.failure().isEmpty());
    QCOMPARE(f.Count(QStringLiteral("ipclick")), 2);
    // In a race the same answer goes by "coclick".
    ScreenState race = RaceState();
    race.AutoEndPopup = s.AutoEndPopup;
    f.Apply(race);
    f.Settle(0.6);
    QVERIFY(popup.activeSelf());
    popup.AutoEndCancelButton();
    const QList<qsizetype> raceCancels = f.Named(QStringLiteral("coclick"));
    QCOMPARE(raceCancels.size(), 1);
    QCOMPARE(f.Query(raceCancels.first(), "button"), QStringLiteral("PopupCancel"));
    f.AnswerAll(QStringLiteral("coclick"), "The race goes on until the last rider finishes");
    f.Settle(0.6);
    QVERIFY(!popup.activeSelf());
    QVERIFY(!f.c->confirmEndCompetition->activeSelf());
    f.Apply(s);
    f.Settle(0.6);
    QVERIFY(popup.activeSelf());
    // Confirm: the popup stays on failure, goes on success.
    popup.AutoEndConfirmButton();
    f.AnswerAll(QStringLiteral("AutoEndPopupYesClicked"), "", 500);
    f.Settle(0.6);
    QVERIFY(popup.activeSelf());
    popup.AutoEndConfirmButton();
    f.AnswerAll(QStringLiteral("AutoEndPopupYesClicked"), "Class ended");
    f.Settle(0.6);
    QVERIFY(!popup.activeSelf());
    // Inactive hides it even unanswered.
    f.Apply(s);
    f.Settle(0.6);
    QVERIFY(popup.activeSelf());
    s.AutoEndPopup.Active = false;
    f.Apply(s);
    f.Settle(0.6);
    QVERIFY(!popup.activeSelf());
}

void TestClassPopups::autoEndHeldBackByEitherEndConfirmation_data()
{
    QTest::addColumn<bool>("race");
    QTest::newRow("profile") << false;
    QTest::newRow("race") << true;
}

void TestClassPopups::autoEndHeldBackByEitherEndConfirmation()
{
    QFETCH(bool, race);
    Fixture f;
    AutoEndSessionPopup &popup = *f.c->autoEndPopup;
    ScreenState s = race ? RaceState() : ProfileState();
    f.Apply(s);
    s.AutoEndPopup.Active = true;
    s.AutoEndPopup.Countdown = 90;
    Lorvik::SceneNavigation::DefaultPopup *confirm = race ? f.c->confirmEndCompetition : f.c->confirmEndProfile;
    if (race)
        f.c->competitionButtons->EndPressed();
    else
        f.c->profileButtons->EndPressed();
    f.Settle(0.6);
    QVERIFY(confirm->activeSelf());
    f.Apply(s);
    f.Settle(0.6);
    QVERIFY(popup.machineAsks());
    QVERIFY(!popup.activeSelf());
    QVERIFY(confirm->activeSelf());
    confirm->RequestClose();
    f.Settle(0.6);
    f.Apply(s);
    f.Settle(0.6);
    QVERIFY(popup.activeSelf());
    QCOMPARE(popup.countdownText(), QStringLiteral("90"));
}

void TestClassPopups::hcpPresetAndConfirm()
{
    Fixture f;
    HcpPopup &hcp = *f.c->hcpPopup;
    ScreenState s = RaceState();
    f.Apply(s);
    f.c->competitionButtons->HcpPressed();
    f.Settle(0.6);
    QVERIFY(hcp.activeSelf());
    hcp.CustomFTPElite();
    hcp.CustomFTPAmauter();
    QCOMPARE(hcp.selectFtpSelector()->GetValue(), 250);
    hcp.CustomFTPPro();
    QCOMPARE(hcp.selectFtpSelector()->GetValue(), 500);
    hcp.CustomFTPElite();
    QCOMPARE(hcp.selectFtpSelector()->text(), QStringLiteral("400"));
    hcp.OnConfirmButton();
    QCOMPARE(f.Count(QStringLiteral("COSetHCPMode")), 1);
    QCOMPARE(f.Query(f.Named(QStringLiteral("COSetHCPMode")).first(), "ftp"), QStringLiteral("400"));
    f.Settle(0.6);
    QVERIFY(!hcp.activeSelf());  // closed before any answer
    // The panel's HCP control is pending until the answer and the state after it; meanwhile a confirm sends nothing.
    ButtonsControllerCompetition &panel = *f.c->competitionButtons;
    QVERIFY(panel.IsPending(QStringLiteral("hcp")));
    panel.HcpPressed();
    f.Settle(0.6);
    hcp.OnConfirmButton();
    QCOMPARE(f.Count(QStringLiteral("COSetHCPMode")), 1);
    QVERIFY(hcp.activeSelf());
    f.Reply(f.Named(QStringLiteral("COSetHCPMode")).first(), "OK");
    f.Settle(0.5);
    f.Apply(s);
    QVERIFY(!panel.IsPending(QStringLiteral("hcp")));
    hcp.OnConfirmButton();
    QCOMPARE(f.Count(QStringLiteral("COSetHCPMode")), 2);
}

void TestClassPopups::teamsFromTheMachine()
{
    Fixture f;
    TeamBikesPopup &teams = *f.c->teamsPopup;
    teams.SetIsTeamPopupAvailable(true);
    f.c->competitionButtons->TeamPressed();
    QVERIFY(teams.loadingVisible());
    f.AnswerAll(QStringLiteral("COGetTeams"), TeamsAnswer());
    QVERIFY(!teams.loadingVisible());
    const auto buttons = teams.TeamButtons();
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(buttons[0]->teamName(), QStringLiteral("Team 1"));
    QCOMPARE(buttons[0]->teamColor(), QColor(237, 28, 36));
    QCOMPARE(buttons[1]->teamColor(), QColor(0, 113, 188));
    QCOMPARE(buttons[2]->teamColor(), QColor(57, 181, 74));
    const auto tiles = teams.BikeTiles();
    QCOMPARE(tiles.size(), 4);
    QCOMPARE(tiles[0]->objectName(), QStringLiteral("Bike 1"));
    QCOMPARE(tiles[0]->bikeBackground(), QColor(237, 28, 36));
    QCOMPARE(tiles[1]->bikeBackground(), QColor(57, 181, 74));
    QCOMPARE(tiles[2]->bikeBackground(), QColor(Qt::white));
    QCOMPARE(tiles[3]->bikeBackground(), QColor(Qt::white));
    // The team's number goes with its colour; a team without a colour (9) shows none, as no team does.
    QCOMPARE(tiles[0]->teamLabel(), QStringLiteral("1"));
    QCOMPARE(tiles[1]->teamLabel(), QStringLiteral("3"));
    QCOMPARE(tiles[2]->teamLabel(), QString());
    QCOMPARE(tiles[3]->teamLabel(), QString());
    QVERIFY(teams.CurrentTeam().IsEmpty());
    QCOMPARE(teams.teamsCountText(), QStringLiteral("3"));

    // Closed and opened again: what the machine reports, not the unsaved edits.
    buttons[1]->Click();
    tiles[2]->OnClick();
    f.Settle(0.6);
    teams.RequestClose();
    f.Settle(0.6);
    QVERIFY(teams.BikeTiles().isEmpty());
    QCOMPARE(teams.teamsCountText(), QStringLiteral("0"));
    f.c->competitionButtons->TeamPressed();
    f.AnswerAll(QStringLiteral("COGetTeams"), TeamsAnswer());
    QCOMPARE(teams.BikeTiles()[2]->bikeBackground(), QColor(Qt::white));

    // The answer of an earlier opening is dropped; the one of this opening draws.
    f.Settle(0.6);
    teams.RequestClose();
    f.Settle(0.6);
    f.c->competitionButtons->TeamPressed();
    const qsizetype earlier = f.Named(QStringLiteral("COGetTeams"), true).last();
    f.Settle(0.6);
    teams.RequestClose();
    f.Settle(0.6);
    f.c->competitionButtons->TeamPressed();
    f.Reply(earlier, TeamsAnswer());
    QVERIFY(teams.loadingVisible());
    QVERIFY(teams.BikeTiles().isEmpty());
    QVERIFY(teams.TeamButtons().isEmpty());
    f.AnswerAll(QStringLiteral("COGetTeams"), TeamsAnswer());
    QCOMPARE(teams.BikeTiles().size(), 4);
    QCOMPARE(teams.TeamButtons().size(), 3);

    // A failed load: the notice, and the loading look stays.
    f.Settle(0.6);
    teams.RequestClose();
    f.Settle(0.6);
    f.c->competitionButtons->TeamPressed();
    f.AnswerAll(QStringLiteral("COGetTeams"), "", 500);
    QVERIFY(teams.loadingVisible());
    QCOMPARE(f.scene->notificationPopup()->text(), QStringLiteral("No teams Error From server"));
    QCOMPARE(teams.failureText(), TeamBikesPopup::ListFailure);
    // An answer that does not read says the same, and opening again clears it.
    f.Settle(0.6);
    teams.RequestClose();
    f.Settle(0.6);
    f.c->competitionButtons->TeamPressed();
    QVERIFY(teams.failureText().isEmpty());
    f.AnswerAll(QStringLiteral("COGetTeams"), R"({"Exception":null,"Status":200,"Data":{"Bikes":[)");
    QVERIFY(teams.loadingVisible());
    QCOMPARE(teams.failureText(), TeamBikesPopup::ListFailure);
}

void TestClassPopups::teamsPaintRemoveAndLimit()
{
    Fixture f;
    TeamBikesPopup &teams = *f.c->teamsPopup;
    teams.SetIsTeamPopupAvailable(true);
    f.c->competitionButtons->TeamPressed();
    f.AnswerAll(QStringLiteral("COGetTeams"), TeamsAnswer());
    const auto tiles = teams.BikeTiles();
    // No team chosen: a tap does nothing.
    tiles[2]->OnClick();
    QCOMPARE(tiles[2]->TeamBike().TeamNumber, QString());
    // Team 2 paints a white bike blue, and a second tap clears it.
    teams.TeamButtons()[1]->Click();
    QVERIFY(teams.TeamButtons()[1]->isOn());
    QVERIFY(!teams.TeamButtons()[0]->isOn());
    tiles[2]->OnClick();
    QCOMPARE(tiles[2]->bikeBackground(), QColor(0, 113, 188));
    QCOMPARE(tiles[2]->TeamBike().TeamNumber, QStringLiteral("1"));
    QCOMPARE(tiles[2]->teamLabel(), QStringLiteral("2"));
    tiles[2]->OnClick();
    QCOMPARE(tiles[2]->bikeBackground(), QColor(Qt::white));
    QCOMPARE(tiles[2]->teamLabel(), QString());
    QVERIFY(tiles[2]->TeamBike().TeamNumber.isNull() || tiles[2]->TeamBike().TeamNumber.isEmpty());
    // A bike of another team moves over.
    tiles[0]->OnClick();
    QCOMPARE(tiles[0]->TeamBike().TeamNumber, QStringLiteral("1"));

    // Removing Team 3 clears its bikes, and no team button stays chosen.
    teams.TeamButtons()[2]->Click();
    teams.RemoveTeam();
    QCOMPARE(teams.TeamButtons().size(), 2);
    QCOMPARE(tiles[1]->bikeBackground(), QColor(Qt::white));
    QVERIFY(teams.CurrentTeam().IsEmpty());
    for (TeamButtonUI *b : teams.TeamButtons())
        QVERIFY(!b->isOn());
    QCOMPARE(teams.TeamList().TeamsCount, 2);

    // Up to seven; the eighth is refused.
    Platform::LogCapture log;
    for (int i = 0; i < 6; ++i)
        teams.AddTeam();
    QCOMPARE(teams.TeamButtons().size(), 7);
    QVERIFY(log.Contains("Can't increase  TEAMS at MAX"));
    QCOMPARE(teams.TeamButtons().last()->teamName(), QStringLiteral("Team 7"));
    QCOMPARE(teams.TeamButtons().last()->teamColor(), QColor(147, 39, 143));
    for (int i = 0; i < 8; ++i)
        teams.RemoveTeam();
    QVERIFY(log.Contains("Can't reduce more TEAMS = 0"));
    QCOMPARE(teams.teamsCountText(), QStringLiteral("0"));
}

void TestClassPopups::teamsConfirmBody()
{
    Fixture f;
    TeamBikesPopup &teams = *f.c->teamsPopup;
    teams.SetIsTeamPopupAvailable(true);
    f.c->competitionButtons->TeamPressed();
    f.AnswerAll(QStringLiteral("COGetTeams"), R"({"Data":{"Bikes":[{"Name":"a","Number":"1","TeamNumber":"0"},
        {"Name":"b","Number":"2","TeamNumber":null}],"TeamsCount":2}})");
    f.Settle(0.6);
    teams.OnConfirmButton();
    QVERIFY(!teams.buttonsInteractable());
    QVERIFY(teams.loadingVisible());
    // A second tap while the save is on its way sends nothing.
    teams.OnConfirmButton();
    const auto sent = f.Named(QStringLiteral("COSetTeams"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(
        f.http.At(sent[0]).body,
        QByteArray(
            R"({"Bikes":[{"Name":"a","Number":"1","TeamNumber":"0"},{"Name":"b","Number":"2","TeamNumber":null}],"TeamsCount":2})"));
    QCOMPARE(f.Query(sent[0], "token"), QStringLiteral("tok-1"));
    // Not taken: it stays with the edits and says so; taken: it closes.
    f.Reply(sent[0], "", 500);
    QVERIFY(teams.buttonsInteractable());
    f.Settle(0.6);
    QVERIFY(teams.activeSelf());
    QCOMPARE(teams.TeamButtons().size(), 2);
    QCOMPARE(
        f.scene->notificationPopup()->text(),
        QStringLiteral("The studio machine did not take \u201cSave teams\u201d. Check the connection and tap again."));
    teams.OnConfirmButton();
    QCOMPARE(f.Named(QStringLiteral("COSetTeams")).size(), 2);
    f.Reply(f.Named(QStringLiteral("COSetTeams")).last(), "");
    f.Settle(0.6);
    QVERIFY(!teams.activeSelf());
}

void TestClassPopups::riderVisibility()
{
    Fixture f;
    HideShowUsersPanel &riders = *f.c->ridersPanel;
    f.scene->mainScreen()->TogglePopup(&riders);
    QVERIFY(riders.loadingVisible());
    QCOMPARE(f.Count(QStringLiteral("GetHideShowUsers")), 1);
    f.AnswerAll(QStringLiteral("GetHideShowUsers"), R"({"Exception":null,"Status":200,"Data":[
        {"IsActive":false,"NickName":"R7","PhoneNumber":"0701234567","PowerDevice":"P1","HrmBeltId":"12","TobrinId":7},
        {"IsActive":true,"NickName":"Ann \"A\"","PowerDevice":"P2","HrmBeltId":null,"TobrinId":8},
        {"IsActive":true,"NickName":"Bo","PowerDevice":"P3","HrmBeltId":"14","TobrinId":9}]})");
    QVERIFY(!riders.loadingVisible());
    QCOMPARE(riders.Toggles().size(), 3);
    // Opening sends each rider's state back, one request per rider.
    const auto sent = f.Named(QStringLiteral("SetHideShowUser"));
    QCOMPARE(sent.size(), 3);
    QCOMPARE(
        f.http.At(sent[0]).body,
        QByteArray(
            R"({"HrmBeltId": "12","IsActive":false,"NickName": "R7","PhoneNumber":null,"PowerDevice": "P1","TobrinId":7})"));
    QCOMPARE(
        f.http.At(sent[1]).body,
        QByteArray(
            R"({"HrmBeltId": "","IsActive":true,"NickName": "Ann \"A\"","PhoneNumber":null,"PowerDevice": "P2","TobrinId":8})"));
    QVERIFY(!riders.Toggles()[0]->isOn());
    // A tap.
    riders.Toggles()[0]->SetState(true);
    QCOMPARE(f.Count(QStringLiteral("SetHideShowUser")), 4);
    QVERIFY(riders.Users()[0].IsActive);
    // Hide all: the bulk request, then one per rider.
    const qsizetype before = f.http.Count();
    riders.SendShowAllRequest(false);
    QCOMPARE(f.NameAt(before), QStringLiteral("SetHideShowUsers"));
    QCOMPARE(f.Query(before, "IsActive"), QStringLiteral("False"));
    QCOMPARE(f.http.Count(), before + 4);
    for (HideShowUserToggle *t : riders.Toggles())
        QVERIFY(!t->isOn());
    QVERIFY(f.http.At(before + 3).body.contains("\"IsActive\":false"));
    // A tapped switch is pending until its answer and takes no second tap meanwhile; not taken, it goes back.
    HideShowUserToggle &bo = *riders.Toggles()[2];
    const int setBefore = f.Count(QStringLiteral("SetHideShowUser"));
    bo.Toggle();
    bo.Toggle();
    QCOMPARE(f.Count(QStringLiteral("SetHideShowUser")), setBefore + 1);
    QVERIFY(bo.isOn());
    QVERIFY(bo.pending());
    f.Reply(f.Named(QStringLiteral("SetHideShowUser")).last(), "", 500);
    QVERIFY(!bo.pending());
    QVERIFY(!bo.isOn());
    QVERIFY(!riders.Users()[2].IsActive);
    QVERIFY(f.scene->notificationPopup()->text().contains(u"\u201cBo\u201d"));
    // Show all is pending until its answer; a second tap meanwhile sends nothing.
    const int bulkBefore = f.Count(QStringLiteral("SetHideShowUsers"));
    riders.SendShowAllRequest(true);
    riders.SendShowAllRequest(true);
    QCOMPARE(f.Count(QStringLiteral("SetHideShowUsers")), bulkBefore + 1);
    QVERIFY(riders.Commands()->IsPending(QStringLiteral("showAll")));
    f.AnswerAll(QStringLiteral("SetHideShowUsers"), "OK");
    QVERIFY(!riders.Commands()->IsPending(QStringLiteral("showAll")));
    // Closing removes the switches.
    f.Settle(0.6);
    riders.RequestClose();
    f.Settle(0.6);
    QVERIFY(riders.Toggles().isEmpty());

    // An empty list: no switches, nothing more sent; a failed load keeps the loading look.
    f.scene->mainScreen()->TogglePopup(&riders);
    const qsizetype opened = f.http.Count();
    f.AnswerAll(QStringLiteral("GetHideShowUsers"), R"({"Data":[]})");
    QVERIFY(riders.Toggles().isEmpty());
    QCOMPARE(f.http.Count(), opened);
    f.Settle(0.6);
    riders.RequestClose();
    f.Settle(0.6);
    f.scene->mainScreen()->TogglePopup(&riders);
    f.AnswerAll(QStringLiteral("GetHideShowUsers"), "", 500);
    QVERIFY(riders.loadingVisible());
    QVERIFY(!riders.listed());
    QCOMPARE(riders.failureText(), HideShowUsersPanel::ListFailure);
    // An answer that does not read is no empty list: the same text, no switches.
    f.Settle(0.6);
    riders.RequestClose();
    f.Settle(0.6);
    f.scene->mainScreen()->TogglePopup(&riders);
    QVERIFY(riders.failureText().isEmpty());
    f.AnswerAll(QStringLiteral("GetHideShowUsers"), R"({"Exception":null,"Status":200,"Data":[{"IsActive":)");
    QVERIFY(!riders.listed());
    QVERIFY(riders.Toggles().isEmpty());
    QCOMPARE(riders.failureText(), HideShowUsersPanel::ListFailure);
}

void TestClassPopups::gaugeStyle()
{
    Fixture f;
    GaugeSelectPanel &gauges = *f.c->gaugePanel;
    ScreenState s = ProfileState();
    s.GaugeType = QStringLiteral("PowerHr");
    f.Apply(s);
    QCOMPARE(gauges.gaugeGraphic(), QStringLiteral("PowerHr"));
    for (const char *name : {"powerhr", "Speedometer", ""}) {
        s.GaugeType = QString::fromLatin1(name);
        f.Settle(0.5);
        f.Apply(s);
        QCOMPARE(gauges.gaugeGraphic(), QStringLiteral("PowerHr"));
    }
    // A press sends the name and closes before the answer; the answer shows the chosen picture, a failure leaves the
    // machine's and says so. While the style is on its way a tap on it sends nothing.
    for (int status : {500, 200}) {
        f.scene->mainScreen()->TogglePopup(&gauges);
        f.Settle(0.6);
        gauges.Button(QStringLiteral("Rpm"))->OnClick();
        const auto sent = f.Named(QStringLiteral("SetGauge"), true);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(f.Query(sent[0], "gauge"), QStringLiteral("Rpm"));
        QVERIFY(gauges.IsPending(QStringLiteral("Rpm")));
        f.Settle(0.6);
        QVERIFY(!gauges.activeSelf());
        f.scene->mainScreen()->TogglePopup(&gauges);
        f.Settle(0.6);
        gauges.Button(QStringLiteral("Rpm"))->OnClick();
        QVERIFY(gauges.activeSelf());
        QCOMPARE(f.Named(QStringLiteral("SetGauge"), true).size(), 1);
        f.Reply(sent[0], "", status);
        QVERIFY(!gauges.IsPending(QStringLiteral("Rpm")));
        QCOMPARE(gauges.gaugeGraphic(), status == 200 ? QStringLiteral("Rpm") : QStringLiteral("PowerHr"));
        if (status != 200)
            QVERIFY(f.scene->notificationPopup()->text().contains(u"did not take"));
        f.scene->mainScreen()->TogglePopup(&gauges);
        f.Settle(0.6);
    }
    // A swipe either way closes it and sends nothing.
    for (bool left : {true, false}) {
        f.scene->mainScreen()->TogglePopup(&gauges);
        f.Settle(0.6);
        QVERIFY(gauges.activeSelf());
        const qsizetype before = f.http.Count() - f.Polls().size();
        Q_EMIT gauges.dragDetector()->SwipeToClose(left);
        f.Settle(0.6);
        QVERIFY(!gauges.activeSelf());
        QCOMPARE(f.http.Count() - f.Polls().size(), before);
    }
}

// Runs the tests on a QCoreApplication, without a GUI application. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestClassPopups)
#include "tst_class_popups.moc"

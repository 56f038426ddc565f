// SPDX-License-Identifier: Apache-2.0
// The second-screen panel over the fake transport and virtual time: opening, the 0.25 s poll that does not wait,
// gauge placement by the settings and by the poll, the FTP board, the countdown, zoom, clearing and failures.
#include "app/AppManager.h"
#include "mirror/MirrorSetup.h"
#include "platform/Logging.h"
#include "platform/VirtualScheduler.h"
#include "support/FakeHttpTransport.h"
#include "web/WebExecutor.h"
#include "widgets/IntensityZoneColors.h"

#include <QFile>
#include <QUrlQuery>
#include <QtTest>

using namespace Tobrin::Pelmora::RC;
using namespace Web::Models;
using UIScreens::Panels::ShowSecondScreenPanel;

namespace {

// The data directory is a string literal joined to the slash at compile time. A file that cannot
// be opened gives an empty body, so the problem shows up in the checks of the calling test and not
// here.
QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(PELMORA_TEST_DATA "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The top and bottom metrics keep their defaults. Only the name, the main value and the primary
// value are filled in.
GaugeState Gauge(const QString &name, const QString &primary)
{
    GaugeState g;
    g.Name = name;
    g.MainMetricType = QStringLiteral("NAME");
    g.MainMetricValue = QStringLiteral("200");
    g.PrimaryMetricType = QStringLiteral("WATT");
    g.PrimaryMetricValue = primary;
    return g;
}

// A running 600 s profile of two intervals, three zones and two riders.
SecondScreenResponse Running(int durationLeft = 500, int countdownLeft = 0)
{
    SecondScreenResponse r;
    r.Status = QStringLiteral("OK");
    auto &c = r.Data.Config;
    // The last number of each zone is its upper boundary, so 60 and 75 belong to the second zone
    // and anything above 100 to none.
    c.IntensityZones = {{QStringLiteral("Easy"), QStringLiteral("Z1"), 50},
                        {QStringLiteral("Steady"), QStringLiteral("Z2"), 75},
                        {QStringLiteral("Hard"), QStringLiteral("Z3"), 100}};
    auto &p = c.IntensityProfileConfiguration;
    p.Name = QStringLiteral("Hill Repeats");
    p.TotalDuration = 600;
    // The first number of each subinterval is its length: 300 + 200 + 100 = 600, which must stay
    // equal to TotalDuration. The second interval has two subintervals.
    p.Intervals = {Interval{{SubInterval{300, 40, 60}}},
                   Interval{{SubInterval{200, 80, 80}, SubInterval{100, 90, 40}}}};
    // The state carries the placement as text, while the settings answer carries it as a bool.
    // That is why the poll has words to interpret.
    c.IsIntensityProfileOnBottom = QStringLiteral("true");
    c.GaugeConfiguration.GaugeSettings = {{QStringLiteral("1"), QStringLiteral("Ana"), {0, 55, 75, 100, 150}},
                                          {QStringLiteral("2"), QStringLiteral("Bo"), {0, 55, 75, 100, 150}}};
    auto &s = r.Data.State;
    s.IntensityProfileTimestamp.DurationLeft = durationLeft;
    s.IntensityProfileTimestamp.CountdownLeft = countdownLeft;
    s.IntensityProfileState.RidingType = QStringLiteral("SeatedAutomatic");
    // There are as many states as gauge settings, in the same order. With differing counts the
    // gauges would be rebuilt without their values.
    s.GaugesState.GaugeStates = {Gauge(QStringLiteral("Ana"), QStringLiteral("80")),
                                 Gauge(QStringLiteral("Bo"), QStringLiteral("120"))};
    return r;
}

QByteArray Json(const SecondScreenResponse &r)
{
    return ToJsonBytes(r);
}

// Only the placement is set, and the rest of the settings answer keeps its defaults.
QByteArray SettingsJson(bool onBottom)
{
    ResponseSettings s;
    s.Data.IsIntensityProfileOnBottom = onBottom;
    return ToJsonBytes(s);
}

// A complete panel with its services, for one test. Nothing moves by itself: time passes only
// through the scheduler and a request stays open until the test answers it, so a test decides the
// order of both. The members depend on the ones above them, and destruction in reverse takes root
// down before the transport and the scheduler. Only root is held by a smart pointer; app and web
// are raw pointers that the struct does not delete.
struct Panel {
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope{&scheduler};
    Platform::FakeHttpTransport http;
    std::unique_ptr<Platform::SceneNode> root = std::make_unique<Platform::SceneNode>();
    AppManager *app = new AppManager(root.get());
    Web::WebExecutor *web = new Web::WebExecutor(http, QStringLiteral("http://proxy.test/"),
                                                 QStringLiteral("https://cloud.test/api/apps/"), app);
    MirrorParts parts = BuildSecondScreenPanel(root.get());
    ShowSecondScreenPanel &p = *parts.panel;
    QStringList notices;
    qsizetype answered = 0;  // requests before this index have been handled by the test

    // Every dependency and size is set before the scene starts. The widths and the gauge area are
    // given by hand because no view lays the panel out, and the charts and the grid compute from
    // them. The drag threshold and the screen resolution are fixed so that results do not depend
    // on the machine.
    Panel()
    {
        app->ReadDragThreshold = [] { return 10; };
        app->WriteDragThreshold = [](int) {};
        app->ReadScreenDpi = [] { return 160.0; };
        web->SetBaseIP(QStringLiteral("127.0.0.2"));
        app->SetToken(QStringLiteral("tok"));
        p.web = web;
        p.appManager = app;
        p.notify = [this](const QString &m) { notices << m; };
        p.chart->SetWidth(1200);
        p.zoomedChart->SetWidth(1000);
        p.gauges->SetSize(QSizeF(1000, 400));
        Platform::SceneNode::StartScene(root.get());
    }
    // The last path segment identifies the request. A query is not part of the path, so the state
    // request with its id has the same name as one without.
    static QString Name(const QUrl &url) { return url.path().section(u'/', -1); }
    QString NameAt(qsizetype i) const { return Name(http.At(i).url); }
    // Index of the next unanswered request of that name.
    qsizetype Next(const QString &name)
    {
        // Searching from the start makes the oldest open request the one that is found. The result
        // is -1 when none is open, and a caller has to check for that or be sure that one exists.
        for (qsizetype i = 0; i < http.Count(); ++i)
            if (!http.At(i).answered && NameAt(i) == name)
                return i;
        return -1;
    }
    void Open() { p.SetActive(true); }
    // Answers the opening's two requests.
    void Initialize(const QByteArray &state, bool onBottom = true)
    {
        // The settings are answered before the state. The state request found here is the
        // opening's own, since it was sent before the first poll. Both must still be open, as the
        // indexes are not checked.
        http.Answer(Next(QStringLiteral("getSettings")), 200, SettingsJson(onBottom));
        http.Answer(Next(QStringLiteral("GetCurrentExternalState")), 200, state);
    }
    // Lets the next poll go out, then answers the oldest outstanding one.
    void Poll(const QByteArray &state, int status = 200)
    {
        // Answers run one behind the requests. After the opening, requests 1 and 2 ask for the
        // state; Initialize answers 1, and the first Poll sends 3 but answers 2. So there is
        // normally an older request left to answer, even after the panel has been hidden.
        scheduler.Advance(ShowSecondScreenPanel::PollSeconds);
        const qsizetype i = Next(QStringLiteral("GetCurrentExternalState"));
        // A failing QVERIFY returns from this helper only. The failure is recorded, but the
        // calling test goes on with its next line.
        QVERIFY(i >= 0);
        http.Answer(i, status, state);
    }
    // Counts the requests of that name still without an answer, which shows whether polls pile up
    // or a new settings request went out.
    int Outstanding(const QString &name) const
    {
        int n = 0;
        for (qsizetype i = 0; i < http.Count(); ++i)
            n += !http.At(i).answered && NameAt(i) == name;
        return n;
    }
};

}  // namespace

// Each test opens a panel through the Panel struct, answers its requests with built or stored
// bodies and checks what the panel shows afterwards. Initialize answers the two opening requests
// and Poll moves time on by one step and answers the oldest state request. The opening answer and
// a poll answer are handled differently, so several tests send the same body through both before
// checking. Running supplies the common body, which a test alters in just the part it is about.
class TestSecondScreen : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void openingAndPollingWithoutWaiting();
    void initialFromFixture();
    void placementByPoll_data();
    void placementByPoll();
    void placementBySettingsKeptForNextOpening();
    void ftpBoardHidesGauges();
    void inactiveBoardFilledOnce();
    void noProfileClearsOnce();
    void countdown();
    void durationLeftZero();
    void zoomVisibility_data();
    void zoomVisibility();
    void profileLoadedWhileOpen();
    void noZonesHidesTarget();
    void failedPollHidesOnlyWhileShown();
    void answersAfterHidingDropped();
    void hidingKeepsNoAnswer();
    void unreadableAnswersIgnored_data();
    void unreadableAnswersIgnored();
    void timers();
    void targetColor();
};

void TestSecondScreen::openingAndPollingWithoutWaiting()
{
    Panel f;
    f.Open();
    // The order is fixed: settings, the opening state request, then the first poll at once,
    // without any time passing.
    QCOMPARE(f.NameAt(0), QStringLiteral("getSettings"));
    QCOMPARE(f.NameAt(1), QStringLiteral("GetCurrentExternalState"));
    QCOMPARE(QUrlQuery(f.http.At(1).url).queryItemValue(QStringLiteral("id")), QStringLiteral("1"));
    QCOMPARE(f.NameAt(2), QStringLiteral("GetCurrentExternalState"));
    QVERIFY(f.p.waiting());
    // Four a second, none answered.
    f.scheduler.Advance(1.0);
    // Two state requests come from the opening, and one more from each 0.25 s step of the second,
    // six in all. An unanswered request must not hold back the next.
    QCOMPARE(f.Outstanding(QStringLiteral("GetCurrentExternalState")), 2 + 4);
    f.Initialize(Json(Running()));
    QVERIFY(!f.p.waiting());
    QCOMPARE(f.p.gauges->count(), 2);
    QVERIFY(f.p.chart->pieceCount() > 0);
    // One guideline for each of the three intensity zones.
    QCOMPARE(f.p.guidelines->count(), 3);
    QVERIFY(f.p.targetVisible());
    // The close action ends the loop at its next step.
    f.p.OnCloseActions();
    // The count is taken after closing, so a loop still running would add four requests during the
    // next second.
    const qsizetype before = f.http.Count();
    f.scheduler.Advance(1.0);
    QCOMPARE(f.http.Count(), before);
}

void TestSecondScreen::initialFromFixture()
{
    Panel f;
    f.Open();
    // The settings answer says true, which is where the placement checked further down comes from.
    f.Initialize(Fixture("GetCurrentExternalState.json"));
    QCOMPARE(f.p.gauges->count(), 2);
    QCOMPARE(f.p.gauges->Gauges()[0]->nameText(), QStringLiteral("Ana"));
    QCOMPARE(f.p.guidelines->count(), 4);
    // Its FTP board is up: it takes the place of the gauges, and the placement waits.
    QVERIFY(f.p.ftpVisible());
    QVERIFY(!f.p.gaugesVisible());
    QCOMPARE(f.p.ftpResultsScreen->count(), 2);
    // The second rider has no FTP figure, and the placeholder text is shown as it arrives.
    QCOMPARE(f.p.ftpResultsScreen->Results()[1]->ftp(), QStringLiteral("--"));
    // The same body is sent again as a poll, because the time text and the metric visibility are
    // checked after a poll and not after the opening answer.
    f.Poll(Fixture("GetCurrentExternalState.json"));
    QVERIFY(f.p.gaugesFirst());
    QCOMPARE(f.p.totalText(), QStringLiteral("00:04:35"));
    QCOMPARE(f.p.gauges->Gauges()[1]->nameVisible(), false);
    QCOMPARE(f.p.gauges->Gauges()[1]->bottomMetricVisible(), false);
    // An unreadable primary value moves the dial to 0: the first zone.
    auto *dial = static_cast<GaugeArrow *>(f.p.gauges->Gauges()[1]->gaugeGraphic());
    QCOMPARE(dial->selectedSector(), 0);
}

// The word is trimmed and compared without regard to case, and only true and false move the
// gauges. Rows that expect a move start from the opposite placement, and rows that expect none
// start from the placement they should keep, so a panel that did nothing could not pass them all.
void TestSecondScreen::placementByPoll_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("first");
    QTest::newRow("true: first") << false << "true" << true;
    QTest::newRow("false: last") << true << "false" << false;
    QTest::newRow("False with blanks: last") << true << " False " << false;
    QTest::newRow("TRUE in capitals: first") << false << "TRUE" << true;
    QTest::newRow("NULL leaves them") << true << "NULL" << true;
    QTest::newRow("null leaves them (last)") << false << "null" << false;
    QTest::newRow("empty leaves them") << false << "" << false;
    QTest::newRow("blanks only leave them") << true << "   " << true;
    QTest::newRow("another word leaves them") << false << "bottom" << false;
}

void TestSecondScreen::placementByPoll()
{
    QFETCH(bool, start);
    QFETCH(QString, value);
    Panel f;
    f.Open();
    f.Initialize(Json(Running()), start);
    // The opening state already says true, yet a start of false is kept: the opening takes its
    // placement from the settings answer, and only a poll applies the word in the state.
    QCOMPARE(f.p.gaugesFirst(), start);
    auto r = Running();
    r.Data.Config.IsIntensityProfileOnBottom = value;
    f.Poll(Json(r));
    QTEST(f.p.gaugesFirst(), "first");
}

void TestSecondScreen::placementBySettingsKeptForNextOpening()
{
    Panel f;
    f.Open();
    // The settings say false and the state says true. No poll is answered here, so the settings
    // decide.
    f.Initialize(Json(Running()), false);
    QVERIFY(!f.p.gaugesFirst());
    f.p.SetActive(false);
    // Another placement meanwhile; the next opening starts from the stored settings before their new answer.
    auto r = Running();
    // Right after reopening, the stored false applies although the new settings request is still
    // open. Its answer then switches the placement to true.
    f.p.SetActive(true);
    QVERIFY(!f.p.gaugesFirst());
    f.http.Answer(f.Next(QStringLiteral("getSettings")), 200, SettingsJson(true));
    QVERIFY(f.p.gaugesFirst());
    // A failed or unreadable settings answer keeps the stored one.
    f.p.SetActive(false);
    f.p.SetActive(true);
    f.http.Answer(f.Next(QStringLiteral("getSettings")), 200, "not json");
    QVERIFY(f.p.gaugesFirst());
    // The body could not be read, so both the placement and the stored settings still hold the
    // earlier true.
    QVERIFY(f.p.Settings()->Data.IsIntensityProfileOnBottom);
    Q_UNUSED(r);
}

void TestSecondScreen::ftpBoardHidesGauges()
{
    Panel f;
    f.Open();
    f.Initialize(Json(Running(500, 0)));
    f.Poll(Json(Running(500, 0)));
    // Taken with 500 s left, as the reference for the checks while the board is up.
    const double progress = f.p.chart->progress();
    // Three things change together with the board: the remaining time, a primary value and the
    // placement word. Only the primary value may take effect while the board is shown.
    auto r = Running(300, 0);
    r.Data.State.FtpResultPopup.Active = true;
    r.Data.State.FtpResultPopup.FtpResults = {{QStringLiteral("Ana"), 215, QStringLiteral("204"), false}};
    r.Data.State.GaugesState.GaugeStates[0].PrimaryMetricValue = QStringLiteral("130");
    r.Data.Config.IsIntensityProfileOnBottom = QStringLiteral("false");
    f.Poll(Json(r));
    QVERIFY(f.p.ftpVisible());
    QVERIFY(!f.p.gaugesVisible());
    QCOMPARE(f.p.ftpResultsScreen->count(), 1);
    QCOMPARE(f.p.ftpResultsScreen->Results()[0]->avgWatt(), QStringLiteral("215 w"));
    // Charts, target and placement stay; the gauges are still written underneath.
    QCOMPARE(f.p.chart->progress(), progress);
    QVERIFY(f.p.gaugesFirst());
    QCOMPARE(f.p.gauges->Gauges()[0]->primaryMetricText(), QStringLiteral("130"));
    // The same results once more must not add a second row for the rider.
    f.Poll(Json(r));
    QCOMPARE(f.p.ftpResultsScreen->count(), 1);
    // Without an active board its rows are removed, the gauges return and the chart moves on to
    // the 290 s left.
    f.Poll(Json(Running(290, 0)));
    QVERIFY(!f.p.ftpVisible());
    QVERIFY(f.p.gaugesVisible());
    QCOMPARE(f.p.ftpResultsScreen->count(), 0);
    QVERIFY(f.p.chart->progress() > progress);
}

void TestSecondScreen::inactiveBoardFilledOnce()
{
    Panel f;
    f.Open();
    // The results are already present while the popup is inactive. They must not be filled in
    // early, or activating it would show four rows instead of two.
    auto r = Running();
    r.Data.State.FtpResultPopup.FtpResults = {{QStringLiteral("Ana"), 215, QStringLiteral("204"), false},
                                              {QStringLiteral("Bo"), 230, QStringLiteral("218"), true}};
    f.Initialize(Json(r));
    QVERIFY(!f.p.ftpVisible());
    QCOMPARE(f.p.ftpResultsScreen->count(), 0);
    r.Data.State.FtpResultPopup.Active = true;
    f.Poll(Json(r));
    QCOMPARE(f.p.ftpResultsScreen->count(), 2);
}

void TestSecondScreen::noProfileClearsOnce()
{
    Panel f;
    f.Open();
    f.Initialize(Json(Running()));
    f.Poll(Json(Running()));
    QVERIFY(!f.p.IsCleared());
    // Clearing asks for the settings again, so the open settings requests are counted first and
    // the check looks for exactly one more.
    const qsizetype settingsBefore = f.Outstanding(QStringLiteral("getSettings"));
    auto none = Running();
    // Only the profile is emptied. The zones, gauge settings and gauge states stay, so the gauges
    // can come back later without a profile.
    none.Data.Config.IntensityProfileConfiguration = {};
    f.Poll(Json(none));
    QVERIFY(f.p.IsCleared());
    QCOMPARE(f.p.chart->pieceCount(), 0);
    // The answer that triggers the clearing still carries two gauge states, but they are not
    // written in that step. The next polls build the gauges again.
    QCOMPARE(f.p.gauges->count(), 0);
    QCOMPARE(f.Outstanding(QStringLiteral("getSettings")), settingsBefore + 1);
    QVERIFY(!f.p.chartVisible());
    QVERIFY(!f.p.zoomedChartVisible());
    // Further answers without a profile only update timers and gauges.
    f.Poll(Json(none));
    f.Poll(Json(none));
    QCOMPARE(f.Outstanding(QStringLiteral("getSettings")), settingsBefore + 1);
    QCOMPARE(f.p.gauges->count(), 2);
}

void TestSecondScreen::countdown()
{
    Panel f;
    // Zoom is pressed before the opening and must survive it, so the zoomed chart is the visible
    // one during the countdown.
    f.p.SetZoom(true);
    f.Open();
    f.Initialize(Json(Running(600, 5)));
    f.Poll(Json(Running(600, 5)));
    QVERIFY(f.p.countdownVisible());
    QCOMPARE(f.p.countdown->nameText(), QStringLiteral("Hill Repeats"));
    QCOMPARE(f.p.countdown->countdownText(), QStringLiteral("00:00:05"));
    // With all 600 s left, both charts stand at the start while the countdown runs.
    QCOMPARE(f.p.chart->progress(), 0.0);
    QCOMPARE(f.p.zoomedChart->progress(), 0.0);
    QVERIFY(f.p.zoomedChartVisible());
    QVERIFY(!f.p.subintervalProgressVisible());
    // A countdown of 0 hides the countdown and brings back the subinterval progress, which zoom
    // would otherwise have shown from the start.
    f.Poll(Json(Running(599, 0)));
    QVERIFY(!f.p.countdownVisible());
    QVERIFY(f.p.subintervalProgressVisible());
}

void TestSecondScreen::durationLeftZero()
{
    Panel f;
    f.Open();
    f.Initialize(Json(Running()));
    // This poll puts the zoomed chart at a position inside the profile, which the next one is
    // compared with.
    f.Poll(Json(Running(100, 0)));
    const double x = f.p.zoomedChart->chartX();
    f.Poll(Json(Running(0, 0)));
    // At 0 s left the zoomed chart stays where the previous poll put it, while the whole chart
    // goes to its end at 1.0.
    QCOMPARE(f.p.zoomedChart->chartX(), x);
    QCOMPARE(f.p.chart->progress(), 1.0);
}

// A total duration of 0 counts as having no profile, and then neither chart is shown even if zoom
// is pressed. The figure column serves both the cyclist and the subinterval progress, which appear
// only together with the zoomed chart.
void TestSecondScreen::zoomVisibility_data()
{
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("chart");
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<bool>("figure");
    QTest::newRow("whole") << false << 600 << true << false << false;
    QTest::newRow("zoomed") << true << 600 << false << true << true;
    QTest::newRow("no profile, zoom pressed") << true << 0 << false << false << false;
    QTest::newRow("no profile") << false << 0 << false << false << false;
}

void TestSecondScreen::zoomVisibility()
{
    QFETCH(bool, zoom);
    QFETCH(int, total);
    Panel f;
    f.Open();
    auto r = Running(400, 0);
    // Only the total is changed and the intervals stay, so the rows show that the total decides
    // whether there is a profile.
    r.Data.Config.IntensityProfileConfiguration.TotalDuration = total;
    f.Initialize(Json(r));
    // Zoom is set after the opening and the checks follow a poll, so they see the visibility that
    // a poll leaves behind.
    f.p.SetZoom(zoom);
    f.Poll(Json(r));
    QTEST(f.p.chartVisible(), "chart");
    QTEST(f.p.zoomedChartVisible(), "zoomed");
    QTEST(f.p.cyclistVisible(), "figure");
    QTEST(f.p.subintervalProgressVisible(), "figure");
}

void TestSecondScreen::profileLoadedWhileOpen()
{
    Panel f;
    f.Open();
    auto none = Running();
    none.Data.Config.IntensityProfileConfiguration = {};
    // The opening without a profile leaves the charts empty and the target hidden. The first poll
    // that brings one must build them without reopening the panel.
    f.Initialize(Json(none));
    QCOMPARE(f.p.chart->pieceCount(), 0);
    QVERIFY(!f.p.targetVisible());
    f.Poll(Json(Running()));
    QVERIFY(f.p.chart->pieceCount() > 0);
    QVERIFY(f.p.targetVisible());
    const int pieces = f.p.chart->pieceCount();
    // A later answer with the same profile must not build the pieces a second time on top of the
    // first.
    f.Poll(Json(Running(499)));
    QCOMPARE(f.p.chart->pieceCount(), pieces);
}

void TestSecondScreen::noZonesHidesTarget()
{
    Panel f;
    f.Open();
    auto r = Running();
    // The profile itself is complete here. Without zones, neither chart gets pieces and the target
    // stays hidden.
    r.Data.Config.IntensityZones.clear();
    f.Initialize(Json(r));
    f.Poll(Json(r));
    QCOMPARE(f.p.chart->pieceCount(), 0);
    QVERIFY(f.p.zoomedChart->Pieces().isEmpty());
    QVERIFY(!f.p.targetVisible());
}

void TestSecondScreen::failedPollHidesOnlyWhileShown()
{
    Panel f;
    f.Open();
    // Lets four more polls pile up unanswered, so that several can still fail after the panel has
    // reacted to the first failure.
    f.scheduler.Advance(1.0);
    f.Initialize(Json(Running()));
    f.Poll(QByteArray(), 500);
    QCOMPARE(f.notices.size(), 1);
    // After a failed poll the panel hides itself, and two seconds of virtual time are enough for
    // that. The loop below ends only because a hidden panel sends no new polls; otherwise each
    // step would add a request for the one it answers.
    f.scheduler.Advance(2.0);
    QVERIFY(!f.p.activeSelf());
    // The other polls of that showing fail too, after the panel is hidden: nothing more happens.
    while (f.Next(QStringLiteral("GetCurrentExternalState")) >= 0)
        f.Poll(QByteArray(), 500);
    QCOMPARE(f.notices.size(), 1);
    QVERIFY(!f.p.activeSelf());
}

void TestSecondScreen::answersAfterHidingDropped()
{
    Panel f;
    f.Open();
    f.Initialize(Json(Running()));
    f.p.SetActive(false);
    QCOMPARE(f.p.gauges->count(), 0);
    // A poll sent before hiding is still open, so this answer belongs to a showing that is over.
    // It must not fill the gauges or the time text.
    f.Poll(Json(Running()));
    QCOMPARE(f.p.gauges->count(), 0);
    QVERIFY(f.p.IsCleared());
    QCOMPARE(f.p.totalText(), QString());
}

// What a showing read goes with it: the next one starts from its own first answer.
void TestSecondScreen::hidingKeepsNoAnswer()
{
    Panel f;
    f.Open();
    auto r = Running(600, 0);
    // The profile is held at 120 throughout, above the last zone boundary of 100.
    r.Data.Config.IntensityProfileConfiguration.Intervals = {Interval{{SubInterval{600, 120, 120}}}};
    f.Initialize(Json(r));
    f.Poll(Json(r));
    QCOMPARE(f.p.Response().Data.State.GaugesState.GaugeStates.size(), 2);
    QCOMPARE(f.p.GetTargetColor(60), IntensityZoneColors::GetColor(1));
    f.p.SetActive(false);
    // Hiding drops the whole stored answer, including the zones. That is why the colour for 60
    // falls back to magenta.
    QVERIFY(f.p.Response().Data.State.GaugesState.GaugeStates.isEmpty());
    QVERIFY(f.p.Response().Data.Config.IntensityProfileConfiguration.Intervals.isEmpty());
    QCOMPARE(f.p.GetTargetColor(60), QColor(Qt::magenta));
    // The new showing waits again, even though requests from the first are still open and get
    // their answers before its own.
    f.Open();
    QVERIFY(f.p.waiting());
    // The first showing's last poll is answered late, and dropped, before the new showing's own answers.
    for (qsizetype i; (i = f.Next(QStringLiteral("GetCurrentExternalState"))) >= 0;)
        f.http.Answer(i, 200, Json(Running()));
    QCOMPARE(f.p.gauges->count(), 2);
    QVERIFY(!f.p.waiting());
}

// Each body arrives with status 200, so only its content is wrong: no JSON at all, no Data object,
// or an array at the top level.
void TestSecondScreen::unreadableAnswersIgnored_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << QByteArray("<html>");
    QTest::newRow("no Data") << QByteArray(R"({"Exception":"","Status":"OK"})");
    QTest::newRow("Data null") << QByteArray(R"({"Exception":"","Status":"OK","Data":null})");
    QTest::newRow("an array") << QByteArray("[1,2]");
}

void TestSecondScreen::unreadableAnswersIgnored()
{
    QFETCH(QByteArray, body);
    Panel f;
    f.Open();
    f.http.Answer(f.Next(QStringLiteral("GetCurrentExternalState")), 200, body);
    QCOMPARE(f.p.gauges->count(), 0);
    // An unreadable opening answer is not taken as the first one, so the panel goes on waiting.
    QVERIFY(f.p.waiting());
    f.Poll(Json(Running()));
    f.Poll(body);
    QCOMPARE(f.p.gauges->count(), 2);
    // The bad body leaves the earlier answer in place: 500 s left is 8 minutes and 20 seconds. The
    // panel also stays open, unlike after an HTTP error.
    QCOMPARE(f.p.totalText(), QStringLiteral("00:08:20"));
    QVERIFY(f.p.activeSelf());
}

void TestSecondScreen::timers()
{
    Panel f;
    QSignalSpy changed(&f.p, &ShowSecondScreenPanel::timersChanged);
    f.p.SetTimers(QStringLiteral("Climb"), QStringLiteral("Next: Sprint"), false, QStringLiteral("x"));
    QCOMPARE(f.p.thisIntervalText(), QStringLiteral("Climb"));
    QCOMPARE(f.p.nextIntervalText(), QStringLiteral("Next: Sprint"));
    QVERIFY(!f.p.subIntervalVisible());
    // With the subinterval flag set, the second argument is ignored and the next-interval text
    // keeps its old value. Without the flag, the subinterval text is hidden.
    f.p.SetTimers(QStringLiteral("Climb"), QStringLiteral("ignored"), true, QStringLiteral("Sub 2/3"));
    QVERIFY(f.p.subIntervalVisible());
    QCOMPARE(f.p.subIntervalText(), QStringLiteral("Sub 2/3"));
    QCOMPARE(f.p.nextIntervalText(), QStringLiteral("Next: Sprint"));
    f.p.SetTimers(QStringLiteral("Climb"), QStringLiteral("ignored"), true, QStringLiteral("Sub 2/3"));
    // Three calls but two signals, because the third repeats the second and changes nothing.
    QCOMPARE(changed.size(), 2);
}

void TestSecondScreen::targetColor()
{
    Panel f;
    // Before any answer there are no zones, and magenta stands for a value that no zone covers.
    QCOMPARE(f.p.GetTargetColor(10), QColor(Qt::magenta));
    f.Open();
    auto r = Running(600, 0);
    r.Data.Config.IntensityProfileConfiguration.Intervals = {Interval{{SubInterval{600, 120, 120}}}};
    f.Initialize(Json(r));
    QCOMPARE(f.p.GetTargetColor(60), IntensityZoneColors::GetColor(1));
    // A boundary belongs to the zone below it, as on the dial: 75 is still in the second zone,
    // index 1.
    QCOMPARE(f.p.GetTargetColor(75), IntensityZoneColors::GetColor(1));
    f.Poll(Json(r));
    // The text and background of the target are checked after a poll. The profile asks for 120,
    // which lies above the last zone at 100, so the background is magenta.
    QCOMPARE(f.p.target->targetText(), QStringLiteral("120%"));
    QCOMPARE(f.p.target->colorBackground(), QColor(Qt::magenta));
}

QTEST_GUILESS_MAIN(TestSecondScreen)
#include "tst_second_screen.moc"

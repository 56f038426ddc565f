// SPDX-License-Identifier: Apache-2.0
// The poll of the main screen: its cadence against a slow machine, the connection epochs around a lost connection,
// the mode switch, one loop only, the unit system per connection, a screen that is no longer fresh, and what an answer
// sets on the screen.
#include "ControlFixture.h"

#include "platform/Logging.h"
#include "widgets/InfoPanel.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ControlTest;
using ScreenState = Models::ScreenState;

Q_DECLARE_METATYPE(ScreenState)

class TestMainPanel : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void aPollEveryHalfSecondAnswersInArrivalOrder();
    void firstFailureShowsTheLossOnceAndStaleAnswersAreDropped();
    void oneLoopOnlyAndHidingStopsIt();
    void imperialLocationFromTheFirstAnswerOfEachConnection();
    void modeSwitch_data();
    void modeSwitch();
    void anAnswerThatDoesNotReadChangesNothing();
    void eachPropertyTellsOnlyItsOwnChange_data();
    void eachPropertyTellsOnlyItsOwnChange();
    void staleWithoutAReadableAnswer_data();
    void staleWithoutAReadableAnswer();
    void staleAcrossALossAndItsRecovery();
    void noFreshnessCountWhileTheScreenIsHidden();
    void pausedClass_data();
    void pausedClass();
    void bottomTitles_data();
    void bottomTitles();
    void contentButtonTapsReachTheHook();
    void nextIntervalColors();
    void videoFailedPopupFollowsTheMachine();
    void secondScreenHooks();
    void literalAnswerFromTheMachine();
    void clockAndBatteryWithEveryAppliedAnswer();
    void aFailureOfAnEarlierConnectionNeverReachesTheNext_data();
    void aFailureOfAnEarlierConnectionNeverReachesTheNext();
};

void TestMainPanel::aPollEveryHalfSecondAnswersInArrivalOrder()
{
    Fixture f;
    // The first-state request and the first poll leave at once.
    QCOMPARE(f.Polls().size(), 2);
    QCOMPARE(f.Query(f.Polls().last(), "token"), QStringLiteral("tok-1"));
    f.Settle(2.0);  // a machine that answers nothing: a request every 0.5 s all the same
    QCOMPARE(f.Polls().size(), 2 + 4);
    QCOMPARE(f.Polls(true).size(), 6);

    // Answered out of order: the last to arrive is what shows.
    const QList<qsizetype> polls = f.Polls(true);
    ScreenState a = ProfileState();
    a.IntensityProfileState.ThisInterval = QStringLiteral("late");
    ScreenState b = ProfileState();
    b.IntensityProfileState.ThisInterval = QStringLiteral("early");
    f.Reply(polls[4], Answer(b));
    QCOMPARE(f.Panel().thisIntervalText(), QStringLiteral("early"));
    f.Reply(polls[2], Answer(a));
    QCOMPARE(f.Panel().thisIntervalText(), QStringLiteral("late"));
}

void TestMainPanel::firstFailureShowsTheLossOnceAndStaleAnswersAreDropped()
{
    Fixture f;
    f.Settle(2.0);
    QSignalSpy shown(&f.Lost(), &Platform::SceneNode::activeSelfChanged);
    // The first is the one-off request for the location's units; its failure is only that.
    const QList<qsizetype> before = f.Polls(true).mid(1);
    QVERIFY(before.size() >= 4);
    f.http.TimeOut(before[0]);
    QCoreApplication::processEvents();
    QVERIFY(f.Lost().activeSelf());
    QVERIFY(f.Panel().paused());
    QCOMPARE(shown.count(), 1);
    // The others fail or succeed late: dropped.
    f.http.Refuse(before[1]);
    QCoreApplication::processEvents();
    ScreenState stale = ProfileState();
    stale.IntensityProfileState.ThisInterval = QStringLiteral("stale");
    f.Reply(before[2], Answer(stale));
    QVERIFY(f.Panel().thisIntervalText() != u"stale");
    // At most the turn under way sends one more; then nothing leaves while paused.
    const int failedAt = f.Polls().size();
    f.Settle(3.0);
    const int sent = f.Polls().size();
    QVERIFY(sent <= failedAt + 1);
    f.Settle(3.0);
    QCOMPARE(f.Polls().size(), sent);

    // Recovery: a new token, then polling resumes within a frame and half a second.
    f.Lost().TryReconnecting();
    const qsizetype connect = f.Named(QStringLiteral("connect"), true).last();
    f.Reply(connect, "\"tok-2\"");
    QVERIFY(!f.Lost().activeSelf());
    QVERIFY(!f.Panel().paused());
    f.Settle(0.5 + 2.0 / 60);
    QCOMPARE(f.Polls().size(), sent + 1);
    QCOMPARE(f.Query(f.Polls().last(), "token"), QStringLiteral("tok-2"));
    // A poll of the lost connection times out only now: it does not reopen the panel.
    for (qsizetype i : before.mid(3))
        f.http.TimeOut(i);
    QCoreApplication::processEvents();
    QVERIFY(!f.Lost().activeSelf());
    QCOMPARE(shown.count(), 2);  // shown once, hidden once
    f.Apply(ProfileState());
    QCOMPARE(f.Panel().thisIntervalText(), QStringLiteral("2/11 Build 75%"));
}

void TestMainPanel::oneLoopOnlyAndHidingStopsIt()
{
    Fixture f;
    f.Settle(1.0);
    const int afterOneSecond = f.Polls().size();
    // Shown again while the loop runs: still one request per half second.
    f.Panel().StartUpdating();
    f.Panel().StartUpdating();
    f.Settle(1.0);
    QCOMPARE(f.Polls().size(), afterOneSecond + 2);
    // Hidden: the loop stops.
    f.scene->navigation()->SetNextScreen(f.scene->loginScreen(), 0);
    f.scheduler.RunFrames(2);
    const int hidden = f.Polls().size();
    f.Settle(2.0);
    QCOMPARE(f.Polls().size(), hidden);
    QVERIFY(!f.Panel().IsUpdating());
}

void TestMainPanel::imperialLocationFromTheFirstAnswerOfEachConnection()
{
    Fixture f;
    ScreenState imperial = ProfileState();
    imperial.IsImperial = true;
    f.Apply(imperial);
    QVERIFY(f.scene->appManager()->IsImperialLocation());
    QVERIFY(f.Panel().IsImperial());
    // Later answers of the same connection leave the location's units alone.
    ScreenState metric = ProfileState();
    f.Settle(0.5);
    f.Apply(metric);
    QVERIFY(f.scene->appManager()->IsImperialLocation());
    QVERIFY(!f.Panel().IsImperial());
    // A new connection (another location): its first answer decides.
    f.scene->appManager()->SetToken(QStringLiteral("tok-other"));
    f.Settle(0.5);
    f.Apply(metric);
    QVERIFY(!f.scene->appManager()->IsImperialLocation());
}

void TestMainPanel::modeSwitch_data()
{
    QTest::addColumn<ScreenState>("state");
    QTest::addColumn<int>("mode");  // after a profile answer first
    ScreenState both = ProfileState();
    both.CompetitionState = RaceState().CompetitionState;
    ScreenState neither;
    ScreenState lacksOverview = ProfileState();
    lacksOverview.IntensityProfileState.BtnProfileOverview.clear();
    QTest::newRow("profile") << ProfileState() << int(MainPanelUpdate::IntensityProfile);
    QTest::newRow("competition") << RaceState() << int(MainPanelUpdate::Competition);
    QTest::newRow("both filled: unchanged") << both << int(MainPanelUpdate::IntensityProfile);
    QTest::newRow("neither: unchanged") << neither << int(MainPanelUpdate::IntensityProfile);
    QTest::newRow("a profile without its overview button is none")
        << lacksOverview << int(MainPanelUpdate::IntensityProfile);
}

void TestMainPanel::modeSwitch()
{
    QFETCH(ScreenState, state);
    QFETCH(int, mode);
    Fixture f;
    ScreenState first = ProfileState();
    first.IntensityProfileState.Countdown = QStringLiteral("first");
    f.Apply(first);
    f.Settle(0.5);
    Platform::LogCapture log;
    f.Apply(state);
    QCOMPARE(f.Panel().mode(), mode);
    QCOMPARE(f.c->profileButtons->activeSelf(), mode == MainPanelUpdate::IntensityProfile);
    QCOMPARE(f.c->competitionButtons->activeSelf(), mode == MainPanelUpdate::Competition);
    if (mode == MainPanelUpdate::Competition)
        QCOMPARE(f.Panel().elapsedText(), QStringLiteral("00:03:10"));
    else if (QString::fromLatin1(QTest::currentDataTag()) != u"profile")
        QCOMPARE(f.Panel().countdownText(), QStringLiteral("first"));
    if (QString::fromLatin1(QTest::currentDataTag()).startsWith(u"neither"))
        QVERIFY(log.Contains("NO profile NOR competition"));
}

void TestMainPanel::anAnswerThatDoesNotReadChangesNothing()
{
    Fixture f;
    f.Apply(ProfileState());
    f.Settle(0.5);
    for (qsizetype i : f.Polls(true))
        f.Reply(i, "{\"Data\":");
    QCOMPARE(f.Panel().thisIntervalText(), QStringLiteral("2/11 Build 75%"));
    QVERIFY(!f.Lost().activeSelf());
    f.Settle(0.5);
    QVERIFY(!f.Polls(true).isEmpty());  // the loop goes on
}

void TestMainPanel::eachPropertyTellsOnlyItsOwnChange_data()
{
    QTest::addColumn<ScreenState>("state");
    QTest::addColumn<QStringList>("changed");  // after ProfileState()
    const auto with = [](auto change) {
        ScreenState s = ProfileState();
        change(s.IntensityProfileState);
        return s;
    };
    ScreenState imperial = ProfileState();
    imperial.IsImperial = true;
    QTest::newRow("the same answer again") << ProfileState() << QStringList();
    QTest::newRow("the countdown moves on")
        << with([](auto &p) { p.Countdown = QStringLiteral("03:59"); }) << QStringList{"countdownText"};
    QTest::newRow("a new interval") << with([](auto &p) {
        p.Countdown = QStringLiteral("05:00");
        p.ThisInterval = QStringLiteral("3/11 Threshold 95%");
    }) << QStringList{"countdownText", "thisIntervalText"};
    QTest::newRow("a sub-interval starts") << with([](auto &p) {
        p.IsSubIntervalVisible = true;
        p.SubInterval = QStringLiteral("Step 1/2");
    }) << QStringList{"subIntervalText", "subIntervalBoxVisible"};
    QTest::newRow("the last interval") << with([](auto &p) { p.NextInterval = QStringLiteral("Last interval"); })
                                       << QStringList{"nextIntervalText"};
    QTest::newRow("resumed") << with([](auto &p) { p.StartButtonMode = QStringLiteral("Pause"); })
                             << QStringList{"classPaused"};
    QTest::newRow("an imperial location") << imperial << QStringList{"IsImperial"};
    QTest::newRow("a race") << RaceState() << QStringList{"mode", "elapsedText", "nextKomText", "toFinishText"};
}

// An answer re-evaluates only the bindings of what it changed, and tells the whole answer once.
void TestMainPanel::eachPropertyTellsOnlyItsOwnChange()
{
    QFETCH(ScreenState, state);
    QFETCH(QStringList, changed);
    Fixture f;
    f.Apply(ProfileState());
    f.Settle(0.5);
    MainPanelUpdate &panel = f.Panel();
    const QMetaObject *meta = panel.metaObject();
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        if (const QMetaProperty property = meta->property(i); property.hasNotifySignal())
            spies.emplace_back(QString::fromLatin1(property.name()),
                               std::make_unique<QSignalSpy>(&panel, property.notifySignal()));
    QSignalSpy whole(&panel, &MainPanelUpdate::changed);
    f.Apply(state);
    QStringList told;
    for (const auto &[name, spy] : spies) {
        QVERIFY2(spy->count() <= 1, qPrintable(name));
        if (spy->count() == 1)
            told << name;
    }
    std::sort(told.begin(), told.end());
    std::sort(changed.begin(), changed.end());
    QCOMPARE(told, changed);
    QCOMPARE(whole.count(), changed.isEmpty() ? 0 : 1);
}

namespace {
// Moves time on by steps of half a second, each outstanding poll answered with text that does not read (or left
// unanswered, as a hanging machine leaves it).
void Unreadable(Fixture &f, double seconds, bool answer = true)
{
    for (double t = 0.0; t + 1e-9 < seconds; t += 0.5) {
        f.Settle(std::min(0.5, seconds - t));
        if (answer)
            for (qsizetype i : f.Polls(true))
                f.Reply(i, "{\"Data\":");
    }
}
// The next poll, answered with a readable state.
void Readable(Fixture &f)
{
    f.Settle(0.5);
    f.Apply(ProfileState());
}
}  // namespace

void TestMainPanel::staleWithoutAReadableAnswer_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<double>("timeout");
    QTest::newRow("unreadable answers, the app's time-out") << true << 10.0;
    QTest::newRow("unreadable answers, a short time-out") << true << 4.0;
    QTest::newRow("no answer at all") << false << 10.0;
}

void TestMainPanel::staleWithoutAReadableAnswer()
{
    QFETCH(bool, answered);
    QFETCH(double, timeout);
    Fixture f;
    f.scene->WebExecutor()->SetTimeouts({timeout, timeout, timeout, timeout});
    QSignalSpy staleChanges(&f.Panel(), &MainPanelUpdate::staleChanged);
    f.Apply(ProfileState());
    Unreadable(f, 1.9, answered);
    QVERIFY(!f.Panel().stale());
    Unreadable(f, 0.2, answered);
    QVERIFY(f.Panel().stale());
    QCOMPARE(staleChanges.count(), 1);
    QVERIFY(!f.Lost().activeSelf());
    QCOMPARE(f.Panel().thisIntervalText(), QStringLiteral("2/11 Build 75%"));  // still the last state, marked

    // The next readable answer: fresh again, and both counts start over.
    Readable(f);
    QVERIFY(!f.Panel().stale());
    Unreadable(f, 1.9, answered);
    QVERIFY(!f.Panel().stale());
    Unreadable(f, 0.2, answered);
    QVERIFY(f.Panel().stale());  // two seconds after that answer, not at the check due from before it
    Unreadable(f, timeout - 2.2, answered);
    QVERIFY(f.Panel().stale());
    QVERIFY(!f.Lost().activeSelf());
    QVERIFY(!f.Panel().paused());

    // As long as a request's time-out: handled as a failed poll, the panel shown once.
    QSignalSpy shown(&f.Lost(), &Platform::SceneNode::activeSelfChanged);
    Unreadable(f, 0.2, answered);
    QVERIFY(f.Lost().activeSelf());
    QVERIFY(f.Panel().paused());
    QCOMPARE(shown.count(), 1);
    const int sent = f.Polls().size();
    Unreadable(f, 3.0, answered);
    QVERIFY(f.Polls().size() <= sent + 1);
    QCOMPARE(shown.count(), 1);
}

void TestMainPanel::staleAcrossALossAndItsRecovery()
{
    Fixture f;
    f.Apply(ProfileState());
    Unreadable(f, 2.5);
    QVERIFY(f.Panel().stale());
    const QList<qsizetype> lostPolls = f.Polls(true);
    f.Settle(0.5);
    const qsizetype failing = f.Polls(true).last();
    f.http.TimeOut(failing);
    QCoreApplication::processEvents();
    QVERIFY(f.Panel().paused());

    // Paused: no second opening of the panel, however long it stays up, and the screen stays marked.
    Unreadable(f, 15.0);
    QVERIFY(f.Panel().stale());
    QVERIFY(f.Lost().activeSelf());

    f.Lost().TryReconnecting();
    f.Reply(f.Named(QStringLiteral("connect"), true).last(), "\"tok-2\"");
    QVERIFY(!f.Panel().paused());
    // A readable answer of the lost connection is dropped: it does not make the screen look fresh.
    for (qsizetype i : lostPolls)
        f.Reply(i, Answer(ProfileState()));
    QVERIFY(f.Panel().stale());
    // The time-out counts from the recovery.
    Unreadable(f, 9.0);
    QVERIFY(!f.Lost().activeSelf());
    Readable(f);
    QVERIFY(!f.Panel().stale());
    Unreadable(f, 10.0);
    QVERIFY(f.Lost().activeSelf());
}

void TestMainPanel::noFreshnessCountWhileTheScreenIsHidden()
{
    Fixture f;
    f.Apply(ProfileState());
    f.scene->navigation()->SetNextScreen(f.scene->loginScreen(), 0);
    f.scheduler.RunFrames(2);
    f.Settle(20.0);
    QVERIFY(!f.Panel().stale());
    QVERIFY(!f.Lost().activeSelf());

    // Shown again: the first answer has its two seconds.
    f.ShowMain();
    f.Settle(1.5);
    QVERIFY(!f.Panel().stale());
    f.Settle(0.6);
    QVERIFY(f.Panel().stale());
    f.Apply(ProfileState());
    QVERIFY(!f.Panel().stale());
}

void TestMainPanel::pausedClass_data()
{
    QTest::addColumn<ScreenState>("state");
    QTest::addColumn<bool>("paused");  // after a paused class
    ScreenState running = ProfileState();
    running.IntensityProfileState.StartButtonMode = QStringLiteral("Pause");
    ScreenState waiting = ProfileState();
    for (QString *b : {&waiting.IntensityProfileState.BtnBack, &waiting.IntensityProfileState.BtnNext,
                       &waiting.IntensityProfileState.BtnStand, &waiting.IntensityProfileState.BtnSeated,
                       &waiting.IntensityProfileState.BtnSprint, &waiting.IntensityProfileState.BtnTT})
        *b = QStringLiteral("Disabled");
    ScreenState lastIntervalHeld = waiting;
    lastIntervalHeld.IntensityProfileState.BtnBack = QStringLiteral("Default");
    ScreenState unknownMode = running;
    unknownMode.IntensityProfileState.StartButtonMode.clear();
    ScreenState raceHeld = RaceState();
    ScreenState raceRunning = RaceState();
    raceRunning.CompetitionState.StartButtonMode = QStringLiteral("Pause");
    ScreenState raceWaiting = RaceState();
    raceWaiting.CompetitionState.BtnBack = raceWaiting.CompetitionState.BtnNext = QStringLiteral("Disabled");
    QTest::newRow("held") << ProfileState() << true;
    QTest::newRow("running") << running << false;
    QTest::newRow("start offered before the class began") << waiting << false;
    QTest::newRow("held with only previous offered") << lastIntervalHeld << true;
    QTest::newRow("another mode word leaves the mark") << unknownMode << true;
    QTest::newRow("race held") << raceHeld << true;
    QTest::newRow("race running") << raceRunning << false;
    QTest::newRow("race before the start") << raceWaiting << false;
}

void TestMainPanel::pausedClass()
{
    QFETCH(ScreenState, state);
    QFETCH(bool, paused);
    Fixture f;
    f.Apply(ProfileState());
    QVERIFY(f.Panel().classPaused());
    f.Settle(0.5);
    f.Apply(state);
    QCOMPARE(f.Panel().classPaused(), paused);
}

void TestMainPanel::bottomTitles_data()
{
    QTest::addColumn<QString>("music");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("empty: the default title") << ""
                                              << "SELECT MUSIC" << false;
    QTest::newRow("a title") << "Sunrise Beats"
                             << "Sunrise Beats" << true;
}

void TestMainPanel::bottomTitles()
{
    QFETCH(QString, music);
    QFETCH(QString, title);
    QFETCH(bool, chosen);
    Fixture f;
    ScreenState s = ProfileState();
    s.Music = music;
    s.Route = QStringLiteral("Power Intervals 45");
    f.Apply(s);
    const auto slot = f.c->bottomButtons->Get(BottomButtons::Music);
    QCOMPARE(slot.title, title);
    QCOMPARE(slot.backgroundVisible, !chosen);
    QCOMPARE(slot.iconColor, chosen ? QColor(14, 68, 103) : QColor(Qt::white));
    QCOMPARE(f.c->bottomButtons->Get(BottomButtons::Video).title, QStringLiteral("SELECT VIDEO"));
    QCOMPARE(f.c->bottomButtons->Get(BottomButtons::Profile).title, QStringLiteral("Power Intervals 45"));
}

void TestMainPanel::contentButtonTapsReachTheHook()
{
    Fixture f;
    QList<int> kinds;
    f.c->bottomButtons->onContentButton = [&](int kind) { kinds << kind; };
    for (int kind : {0, 1, 2, 3, -1})
        f.c->bottomButtons->ContentButtonPressed(kind);
    QCOMPARE(kinds, (QList<int>{0, 1, 2}));
}

void TestMainPanel::nextIntervalColors()
{
    Fixture f;
    NextIntervalColorsIndicator &strip = *f.c->nextIntervalColors;
    const int count = strip.Count();
    ScreenState s = ProfileState();
    for (int i = 0; i < count + 2; ++i)
        s.IntensityProfileState.NextIntervalZones << (i == 1 ? 99 : i % 7);
    Platform::LogCapture log;
    f.Apply(s);
    QVERIFY(log.Contains("More Colors than Indicators"));
    for (int i = 0; i < count; ++i)
        QVERIFY(strip.Shown(i));
    QCOMPARE(strip.Color(0), QColor(0x8A, 0x9B, 0xA8));
    QCOMPARE(strip.Color(1), QColor(Qt::magenta));  // outside the zone table
    // Fewer zones hide the rest.
    s.IntensityProfileState.NextIntervalZones = {4};
    f.Settle(0.5);
    f.Apply(s);
    QVERIFY(strip.Shown(0));
    QVERIFY(!strip.Shown(1));
    QCOMPARE(strip.Color(0), QColor(0xF7, 0x93, 0x1E));
    // The last interval runs (no zones after it, or no next interval at all): no marks left of the one before.
    for (const bool noText : {false, true}) {
        f.Settle(0.5);
        f.Apply(s);
        QVERIFY(strip.Shown(0));
        ScreenState last = ProfileState();
        last.IntensityProfileState.NextInterval = noText ? QString() : QStringLiteral("Last interval");
        last.IntensityProfileState.NextIntervalZones = noText ? QList<int>{3} : QList<int>{};
        f.Settle(0.5);
        f.Apply(last);
        for (int i = 0; i < count; ++i)
            QVERIFY(!strip.Shown(i));
    }
}

void TestMainPanel::videoFailedPopupFollowsTheMachine()
{
    Fixture f;
    auto *popup = f.c->videoFailedPopup;
    ScreenState s = ProfileState();
    s.VideoFailed = true;
    QSignalSpy shows(popup, &Platform::SceneNode::activeSelfChanged);
    f.Apply(s);
    for (int i = 0; i < 3; ++i) {
        f.Settle(0.5);
        f.Apply(s);
    }
    QVERIFY(popup->activeSelf());
    QCOMPARE(shows.count(), 1);
    f.Panel().VideoFailedPopupOkay();
    QCOMPARE(f.Count(QStringLiteral("VideoFailPopupClicked")), 1);
    QVERIFY(popup->activeSelf());  // until a poll says otherwise
    f.Settle(0.5);
    f.Apply(ProfileState());
    f.Settle(0.6);
    QVERIFY(!popup->activeSelf());
}

void TestMainPanel::secondScreenHooks()
{
    Fixture f;
    QStringList timers;
    QList<bool> zooms;
    f.Panel().secondScreen.SetTimers = [&](const QString &a, const QString &b, bool sub, const QString &c) {
        timers << a << b << (sub ? QStringLiteral("sub") : QStringLiteral("-")) << c;
    };
    f.Panel().secondScreen.SetZoom = [&](bool z) { zooms << z; };
    ScreenState s = ProfileState();
    s.IntensityProfileState.BtnIntervalZoom = QStringLiteral("Pressed");
    s.IntensityProfileState.IsSubIntervalVisible = true;
    s.IntensityProfileState.SubInterval = QStringLiteral("Step 1/2");
    f.Apply(s);
    QCOMPARE(timers, (QStringList{s.IntensityProfileState.ThisInterval, s.IntensityProfileState.NextInterval,
                                  QStringLiteral("sub"), QStringLiteral("Step 1/2")}));
    QCOMPARE(zooms, (QList<bool>{true}));
    QVERIFY(f.Panel().subIntervalBoxVisible());
}

void TestMainPanel::literalAnswerFromTheMachine()
{
    Fixture f;
    QFile file(QStringLiteral(PELMORA_TEST_DATA "/GetCurrentState.intensity.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray body = file.readAll();
    for (qsizetype i : f.Polls(true))
        f.Reply(i, body);
    QCOMPARE(f.Panel().mode(), int(MainPanelUpdate::IntensityProfile));
    QVERIFY(!f.Panel().countdownText().isEmpty());
    QVERIFY(!f.c->profileButtons->looks().isEmpty());
}

void TestMainPanel::clockAndBatteryWithEveryAppliedAnswer()
{
    Fixture f;
    InfoPanel &bar = *f.scene->infoPanel();
    f.device.battery = 0.5;
    f.device.SetNow(QDateTime(QDate(2024, 1, 2), QTime(15, 5)));
    f.Apply(ProfileState());
    const QString first = bar.timeText();
    QVERIFY(!first.isEmpty());
    QCOMPARE(bar.batteryText(), QStringLiteral("50%"));

    // Time moves on and the battery drains: the bar waits for the next applied answer.
    f.device.SetNow(QDateTime(QDate(2024, 1, 2), QTime(15, 6)));
    f.device.battery = 0.4;
    f.Settle(0.5);
    QCOMPARE(bar.timeText(), first);
    f.Apply(ProfileState());
    QVERIFY(bar.timeText() != first);
    QCOMPARE(bar.batteryText(), QStringLiteral("40%"));

    // An imperial location shows its own clock; an answer that does not read leaves the bar.
    ScreenState imperial = ProfileState();
    imperial.IsImperial = true;
    f.Settle(0.5);
    f.Apply(imperial);
    const QString imperialText = bar.timeText();
    QCOMPARE(imperialText, InfoPanel::TimeText(f.device.LocalNow(), true));
    f.device.SetNow(QDateTime(QDate(2024, 1, 2), QTime(15, 7)));
    f.Settle(0.5);
    for (qsizetype i : f.Polls(true))
        f.Reply(i, "not a state");
    QCOMPARE(bar.timeText(), imperialText);
}

void TestMainPanel::aFailureOfAnEarlierConnectionNeverReachesTheNext_data()
{
    QTest::addColumn<bool>("beforeLogOut");
    QTest::newRow("a poll fails after the log-out") << false;
    QTest::newRow("a poll fails (401) before the log-out has been answered") << true;
}

// Log-out, then a new connection: a poll of the old one that fails late neither shows the loss nor holds the polling
// of the new one.
void TestMainPanel::aFailureOfAnEarlierConnectionNeverReachesTheNext()
{
    QFETCH(bool, beforeLogOut);
    Fixture f;
    f.Settle(1.0);
    // The first is the one-off request for the location's units.
    const QList<qsizetype> old = f.Polls(true).mid(1);
    QVERIFY(old.size() >= 2);
    if (beforeLogOut) {
        f.Reply(old.last(), "{\"Status\":401}", 401);
        QVERIFY(f.Lost().activeSelf());
        QVERIFY(f.Panel().paused());
    }
    // The log-out's end: the login screen, the main screen's polling stopped.
    f.scene->navigation()->SetNextScreen(f.scene->login()->screen, 0);
    f.scheduler.RunFrames(2);
    QVERIFY(!f.Panel().IsUpdating());
    if (!beforeLogOut) {
        f.http.TimeOut(old.first());
        QCoreApplication::processEvents();
        QVERIFY(!f.Lost().activeSelf());
        QVERIFY(!f.Panel().paused());
    }

    // The PIN connects again.
    f.scene->appManager()->SetToken(QStringLiteral("tok-2"));
    QVERIFY(!f.Lost().activeSelf());
    QVERIFY(!f.Panel().paused());
    f.ShowMain();
    for (qsizetype i : old)
        if (!f.http.At(i).answered)
            f.http.Refuse(i);
    QCoreApplication::processEvents();
    f.Settle(1.2);
    QVERIFY(!f.Lost().activeSelf());
    const QList<qsizetype> polls = f.Polls(true);
    QVERIFY(polls.size() >= 2);
    QCOMPARE(f.Query(polls.last(), "token"), QStringLiteral("tok-2"));
    f.Apply(ProfileState());
    QCOMPARE(f.Panel().thisIntervalText(), QStringLiteral("2/11 Build 75%"));
}

QTEST_GUILESS_MAIN(TestMainPanel)
#include "tst_main_panel.moc"

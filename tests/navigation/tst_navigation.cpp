// SPDX-License-Identifier: Apache-2.0
// The screen and popup rules, stepped frame by frame with the virtual scheduler.
#include "navigation/BlockerScript.h"
#include "navigation/DefaultPopup.h"
#include "navigation/DefaultScreen.h"
#include "navigation/NotificationPopup.h"
#include "navigation/PopupBlockerController.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/Logging.h"
#include "platform/VirtualScheduler.h"

#include <QtTest>

#include <memory>

using namespace Lorvik::SceneNavigation;
using Pos = DefaultHolder::AppearancePosition;

namespace {

// One scheduler step in seconds. Waits are padded in frames because tweens and per-frame checks
// take effect on a step, not at the exact second they fall due.
constexpr double Frame = Platform::VirtualScheduler::FrameSeconds;
using Phase = DefaultHolder::Phase;
using BlockerPhase = PopupBlockerController::Phase;

// A root with one screen (with its blocker), popups on it, a notification layer and the navigation manager.
struct Fixture {
    // Declared before the scope and the tree, so a current scheduler exists before the first node
    // is built. Members are destroyed in reverse order, so the tree goes first, while the
    // scheduler it used is still there.
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope{&scheduler};
    std::unique_ptr<Platform::SceneNode> root = std::make_unique<Platform::SceneNode>();
    // Plain pointers into the tree under root. The fixture never deletes them itself; each node is
    // handed its parent when it is constructed.
    DefaultScreen *login = nullptr;
    DefaultScreen *main = nullptr;
    PopupBlockerController *blocker = nullptr;
    PopupBlockerController *notificationBlocker = nullptr;
    ScreenNavigationManager *navigation = nullptr;
    NotificationPopup *notification = nullptr;
    NotificationPopup *connectionError = nullptr;

    // Builds the tree with screens, popups and blockers switched off, so what a test finds active
    // was activated by a request or by Start. The order matters: the screens must exist before
    // main gets its blocker, and the popups and the notification blocker before the manager is
    // given them.
    Fixture()
    {
        login = MakeScreen("LoginScreen");
        main = MakeScreen("MainScreen");
        blocker = new PopupBlockerController(main);
        blocker->SetActive(false);
        main->SetBlocker(blocker);
        // Hangs on root and not on main, so notifications have a dimming layer of their own that
        // does not depend on which screen is up.
        notificationBlocker = new PopupBlockerController(root.get());
        notificationBlocker->SetActive(false);
        notification = MakeNotification("Notification");
        connectionError = MakeNotification("ConnectionError");
        navigation = new ScreenNavigationManager(root.get());
        // The list holds login first and main second. Start brings up login, which
        // setNextScreenWithinOneFrame checks.
        navigation->screensList = {login, main};
        navigation->blockerController = notificationBlocker;
        navigation->notificationPopup = notification;
        navigation->connectionErrorPopup = connectionError;
    }

    DefaultScreen *MakeScreen(const char *name)
    {
        auto *screen = new DefaultScreen(root.get());
        screen->setObjectName(QString::fromLatin1(name));
        screen->SetActive(false);
        return screen;
    }
    // Notifications hang on root beside the screens and enter from the top. Nothing is appended to
    // predefinedPopups here, so no screen counts them among its own popups.
    NotificationPopup *MakeNotification(const char *name)
    {
        auto *popup = new NotificationPopup(root.get());
        popup->setObjectName(QString::fromLatin1(name));
        popup->defaultAppearancePosition = Pos::Top;
        popup->SetActive(false);
        return popup;
    }
    // Creates a hidden popup under the screen and appends it to predefinedPopups. Creation order
    // is therefore the popup's index: the first one made for a screen is what TryToShowPopup(0)
    // shows.
    template <typename T = DefaultPopup>
    T *MakePopup(DefaultScreen *screen, const char *name, bool overrides = true, bool closeOnBack = true)
    {
        auto *popup = new T(screen);
        popup->setObjectName(QString::fromLatin1(name));
        popup->SetOverrideOtherPopups(overrides);
        popup->closeOnBackButton = closeOnBack;
        popup->SetActive(false);
        screen->predefinedPopups.append(popup);
        return popup;
    }
    // Call it once the tree is complete, because starting the scene runs the manager's start,
    // which already shows the first screen and needs its list filled.
    void Start() { Platform::SceneNode::StartScene(root.get()); }
    // Past the end of a slide of the given length (a tween plays from the frame after it was built).
    void Finish(double seconds = 0.5) { scheduler.Advance(seconds + 2 * Frame); }
};

}  // namespace

// Checks the holders, blockers and navigation manager against simulated time. Each test builds its
// own Fixture, so nothing carries over from one test or data row to the next. The usual path is to
// create the popups, call Start, make a request, advance the scheduler to a chosen moment and
// compare phases, flags and callbacks there. Slots ending in _data fill a table, and Qt Test runs
// the slot of the same name once per row.
class TestNavigation : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void appearanceSides_data();
    void appearanceSides();
    void centerCountsAsTransition();
    void requestsIgnoredInTransition();
    void hidingCallbacksRunInOrderOnce();
    void durationIsKept();
    void blockerFadesWithTheShow();
    void tryToShowPopup_data();
    void tryToShowPopup();
    void coveringPopup_data();
    void coveringPopup();
    void coveringPopupOverASlidingPopup();
    void togglePopup_data();
    void togglePopup();
    void backKey_data();
    void backKey();
    void notificationAutoHide_data();
    void notificationAutoHide();
    void notificationRequestedWhileSliding();
    void notificationRequestedWhileResting();
    void addressesShownByTheirHost_data();
    void addressesShownByTheirHost();
    void failuresAreMarkedAsErrors();
    void setNextScreenWithinOneFrame();
    void blockerScriptClosesWithItsPanels();
};

// Each row gives the requested side and the flag, then the entry and exit sides expected from
// them. With hideToStartPos true the popup leaves where it came in; with false it leaves on the
// opposite side, so Left exits at Right. Center has no opposite and stays Center either way.
void TestNavigation::appearanceSides_data()
{
    QTest::addColumn<Pos>("position");
    QTest::addColumn<bool>("hideToStartPos");
    QTest::addColumn<Pos>("side");
    QTest::addColumn<Pos>("exitSide");

    QTest::newRow("left, back to start") << Pos::Left << true << Pos::Left << Pos::Left;
    QTest::newRow("left, out to the right") << Pos::Left << false << Pos::Left << Pos::Right;
    QTest::newRow("top, back to start") << Pos::Top << true << Pos::Top << Pos::Top;
    QTest::newRow("top, out at the bottom") << Pos::Top << false << Pos::Top << Pos::Bottom;
    QTest::newRow("right, back to start") << Pos::Right << true << Pos::Right << Pos::Right;
    QTest::newRow("right, out to the left") << Pos::Right << false << Pos::Right << Pos::Left;
    QTest::newRow("bottom, back to start") << Pos::Bottom << true << Pos::Bottom << Pos::Bottom;
    QTest::newRow("bottom, out at the top") << Pos::Bottom << false << Pos::Bottom << Pos::Top;
    QTest::newRow("center, hide to start") << Pos::Center << true << Pos::Center << Pos::Center;
    QTest::newRow("center, hide opposite") << Pos::Center << false << Pos::Center << Pos::Center;
    // Default resolves to the holder's defaultAppearancePosition, which the test sets to Bottom,
    // so with the flag false the exit is Top.
    QTest::newRow("default is the holder's own side") << Pos::Default << false << Pos::Bottom << Pos::Top;
}

// The phases of a slide in and out, the sides the view reads, and the only change signals a slide emits.
void TestNavigation::appearanceSides()
{
    QFETCH(Pos, position);
    QFETCH(bool, hideToStartPos);
    QFETCH(Pos, side);
    QFETCH(Pos, exitSide);

    Fixture f;
    auto *popup = f.MakePopup(f.main, "Popup");
    popup->defaultAppearancePosition = Pos::Bottom;
    f.Start();
    // Attached after Start, so signals from building and starting the tree are not in the totals
    // compared at the end.
    QSignalSpy phases(popup, &DefaultHolder::phaseChanged);
    QSignalSpy transitions(popup, &DefaultHolder::inTransitionChanged);

    // A counter and not a flag, so a callback that ran twice would be noticed as well as one that
    // ran too early.
    int showed = 0;
    popup->Show(position, DefaultHolder::UseDefaultAnimationDuration, hideToStartPos, [&] { ++showed; });
    QVERIFY(popup->activeSelf());
    QVERIFY(popup->IsInTransition());
    QCOMPARE(popup->phase(), Phase::Entering);
    QCOMPARE(popup->side(), side);
    QCOMPARE(popup->exitSide(), exitSide);
    // UseDefaultAnimationDuration was passed, so this is the holder's own 0.5 s expressed in
    // milliseconds.
    QCOMPARE(popup->durationMs(), 500);
    QCOMPARE(popup->easingType(), int(QEasingCurve::InExpo));

    // Half of the 0.5 s slide: the phase must not have moved on, and the callback must wait for
    // the end.
    f.scheduler.Advance(0.25);
    QCOMPARE(popup->phase(), Phase::Entering);
    QCOMPARE(showed, 0);

    f.Finish(0.25);
    QCOMPARE(popup->phase(), Phase::Shown);
    QVERIFY(!popup->IsInTransition());
    QCOMPARE(showed, 1);

    QVERIFY(popup->Hide());
    QVERIFY(popup->IsInTransition());
    QCOMPARE(popup->phase(), Phase::Leaving);
    QVERIFY(popup->IsHiding());
    f.Finish();
    QCOMPARE(popup->phase(), Phase::Hidden);
    QVERIFY(!popup->activeSelf());
    QVERIFY(!popup->IsInTransition());

    // In and out: four phase changes and four of the transition flag, nothing per frame.
    QCOMPARE(phases.size(), 4);
    QCOMPARE(transitions.size(), 4);
}

void TestNavigation::centerCountsAsTransition()
{
    Fixture f;
    auto *popup = f.MakePopup(f.main, "Popup");
    f.Start();
    popup->Show(Pos::Center);
    f.scheduler.Advance(0.45);
    QCOMPARE(popup->phase(), Phase::Entering);
    QVERIFY(popup->IsInTransition());
    f.Finish(0.05);
    QVERIFY(!popup->IsInTransition());
    QCOMPARE(popup->phase(), Phase::Shown);
}

// While a slide runs, a further Show or Hide is dropped whole: its position, duration and
// callbacks leave no trace, and nothing is queued for later.
void TestNavigation::requestsIgnoredInTransition()
{
    Fixture f;
    auto *popup = f.MakePopup(f.main, "Popup");
    f.Start();

    QStringList calls;
    // The duration of -1.0 does not replace the holder's own: animDuration is still 0.5 when it is
    // compared below.
    popup->Show(Pos::Left, -1.0, false, [&] { calls << "showed 1"; });
    f.scheduler.Advance(0.1);
    popup->Show(
        Pos::Right, 2.0, true, [&] { calls << "showed 2"; }, [&] { calls << "start 2"; }, [&] { calls << "end 2"; });
    // Hide returns true here although no slide-out follows and its callback never runs, so the
    // result must not be read as proof that hiding has begun.
    QVERIFY(popup->Hide([&] { calls << "hided"; }));
    QCOMPARE(popup->CurrentAppearancePosition(), Pos::Left);
    QCOMPARE(popup->animDuration, 0.5);

    // Reaches 0.5 s plus two frames, the end of the first slide. Had the second Show been taken
    // with its 2.0 s, the popup would still be Entering at this point.
    f.Finish(0.4);
    QCOMPARE(calls, QStringList{"showed 1"});
    QVERIFY(popup->activeSelf());
    QCOMPARE(popup->phase(), Phase::Shown);

    // During the slide-out, a show is ignored as well.
    popup->Hide();
    f.scheduler.Advance(0.1);
    popup->Show(Pos::Top);
    f.Finish(0.4);
    QVERIFY(!popup->activeSelf());
    QCOMPARE(calls, QStringList{"showed 1"});
}

// The last two Show callbacks belong to the next hide: one runs when it starts, the other when it
// ends. They collect over several shows and run in the order they were added, followed by the
// callback given to Hide itself.
void TestNavigation::hidingCallbacksRunInOrderOnce()
{
    Fixture f;
    auto *popup = f.MakePopup(f.main, "Popup");
    f.Start();

    QStringList calls;
    popup->Show(
        Pos::Left, -1.0, false, {}, [&] { calls << "start A"; }, [&] { calls << "end A"; });
    f.Finish();
    // A second show at rest slides in again and adds its callbacks to the first ones.
    popup->Show(
        Pos::Left, -1.0, false, {}, [&] { calls << "start B"; }, [&] { calls << "end B"; });
    QCOMPARE(popup->phase(), Phase::Entering);
    f.Finish();

    popup->Hide([&] { calls << "hided"; });
    // No time has passed since Hide, so the start callbacks ran inside the call. The end callbacks
    // and the one given to Hide have to wait for the slide-out.
    QCOMPARE(calls, (QStringList{"start A", "start B"}));
    // Halfway out, the count must still be two; nothing may run between the start and the end of
    // the slide.
    f.scheduler.Advance(0.25);
    QCOMPARE(calls.size(), 2);
    f.Finish(0.25);
    QCOMPARE(calls, (QStringList{"start A", "start B", "end A", "end B", "hided"}));
    QVERIFY(!popup->activeSelf());

    // The lists were emptied: the next show and hide run only their own.
    calls.clear();
    popup->Show();
    f.Finish();
    popup->Hide();
    f.Finish();
    QVERIFY(calls.isEmpty());
}

// A duration given to Show is stored in the holder and used by the following Hide, which takes
// none. The second Finish waits only 0.2 s plus two frames, so a slide-out that fell back to 0.5 s
// would leave the popup active and fail the check.
void TestNavigation::durationIsKept()
{
    Fixture f;
    auto *popup = f.MakePopup(f.main, "Popup");
    f.Start();
    popup->Show(Pos::Left, 0.2);
    f.Finish(0.2);
    QVERIFY(!popup->IsInTransition());
    popup->Hide();
    f.Finish(0.2);
    QVERIFY(!popup->activeSelf());
    QCOMPARE(popup->AnimationDuration(), 0.2);
}

// A show that is given a blocker activates it and fades it in over the same 500 ms as the slide.
// The hide fades it out and leaves it inactive.
void TestNavigation::blockerFadesWithTheShow()
{
    Fixture f;
    auto *popup = f.MakePopup(f.main, "Popup");
    f.Start();
    auto *blocker = f.blocker;
    QCOMPARE(blocker->blockerDisabledColor, QColor::fromRgbF(0, 0, 0, 0));

    QSignalSpy fades(blocker, &PopupBlockerController::phaseChanged);
    popup->Show(blocker);
    QVERIFY(blocker->activeSelf());
    QCOMPARE(blocker->phase(), BlockerPhase::FadingIn);
    QCOMPARE(blocker->fadeMs(), 500);
    f.scheduler.Advance(0.25);
    QCOMPARE(blocker->phase(), BlockerPhase::FadingIn);
    f.Finish(0.25);
    QCOMPARE(blocker->phase(), BlockerPhase::Dimmed);
    QCOMPARE(fades.size(), 3);  // clear, fading in, dimmed: nothing per frame

    // A show ignored in transition still restarts the blocker's fade-in, from the disabled colour.
    popup->Hide();
    QCOMPARE(blocker->phase(), BlockerPhase::FadingOut);
    f.scheduler.Advance(0.25);
    // Drops the signals seen so far, so the next count covers only the repeated show: one change
    // to clear and one to fading in.
    fades.clear();
    popup->Show(blocker);
    QCOMPARE(fades.size(), 2);
    QCOMPARE(blocker->phase(), BlockerPhase::FadingIn);
    QVERIFY(blocker->IsFading());

    // Completes the slide-out begun 0.25 s before the repeated show. The restarted fade-in would
    // need 0.5 s and has had about half of that, yet the blocker must already be inactive: the end
    // of the popup's hide decides, not the end of the fade.
    f.Finish(0.25);
    QVERIFY(!popup->activeSelf());
    QVERIFY(!blocker->activeSelf());
}

void TestNavigation::tryToShowPopup_data()
{
    QTest::addColumn<bool>("overrides");
    QTest::newRow("overriding popup replaces the current one") << true;
    QTest::newRow("non-overriding popup slides in over it") << false;
}

// An overriding popup becomes current and sends the first one out while it comes in. One that does
// not override is shown too, but the first stays current, and a message is logged.
void TestNavigation::tryToShowPopup()
{
    QFETCH(bool, overrides);
    Fixture f;
    auto *first = f.MakePopup(f.main, "First");
    auto *second = f.MakePopup(f.main, "Second", overrides);
    f.Start();
    f.main->Show();
    f.Finish();

    // Selects by index in predefinedPopups; 0 is the popup created first.
    QVERIFY(f.main->TryToShowPopup(0));
    QCOMPARE(f.main->CurrentPopup(), first);
    QCOMPARE(first->HolderScreen(), f.main);
    f.Finish();

    // Capturing starts just before the second request, so the check on the message concerns that
    // call alone.
    Platform::LogCapture log;
    bool hidedRan = false;
    // The result tells whether the popup became current, not whether it was shown: the
    // non-overriding one yields false and is active all the same. The callback waits until the
    // replaced popup has gone; when nothing is replaced, it has already run on return.
    const bool becameCurrent = f.main->TryToShowPopup(second, [&] { hidedRan = true; });
    QCOMPARE(becameCurrent, overrides);
    QVERIFY(second->activeSelf());
    QCOMPARE(log.Contains("Trying to show popup which does not override previous"), !overrides);

    if (overrides) {
        QCOMPARE(f.main->CurrentPopup(), second);
        QVERIFY(first->IsInTransition());
        QVERIFY(!hidedRan);
        f.Finish();
        QVERIFY(hidedRan);
        QVERIFY(!first->activeSelf());
        // The blocker stays for the popup that replaced the first one.
        QVERIFY(f.blocker->activeSelf());
        QCOMPARE(f.blocker->phase(), BlockerPhase::Dimmed);
        // The back key addresses the new popup.
        f.navigation->screensList = {f.main};
        f.navigation->OnBackKey();
        f.Finish();
        QVERIFY(!second->activeSelf());
        QVERIFY(!f.blocker->activeSelf());
    } else {
        QCOMPARE(f.main->CurrentPopup(), first);
        QVERIFY(hidedRan);
        QVERIFY(first->activeSelf());
        f.Finish();
        // The back key still addresses the older popup: it goes, the new one stays.
        f.navigation->screensList = {f.main};
        f.navigation->OnBackKey();
        f.Finish();
        QVERIFY(!first->activeSelf());
        QVERIFY(second->activeSelf());
    }
}

void TestNavigation::coveringPopup_data()
{
    // What happens while the covering popup is shown, and what is current after it has gone.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("after");
    QTest::newRow("nothing: the flow is back") << ""
                                               << "Flow";
    QTest::newRow("the flow moves on: its next popup follows") << "next"
                                                               << "Next";
    QTest::newRow("the flow closes itself: nothing is left") << "close"
                                                             << "";
    QTest::newRow("another covering popup over it: the flow waits on") << "cover"
                                                                       << "Flow";
}

// A covering popup becomes current without sending the one beneath it away. The covered popup is
// remembered in CoveredPopups and becomes current again once the covering one has gone, unless it
// was closed or superseded in the meantime.
void TestNavigation::coveringPopup()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, after);
    Fixture f;
    auto *flow = f.MakePopup(f.main, "Flow");
    auto *next = f.MakePopup(f.main, "Next");
    // Made with closeOnBackButton false, so it leaves only when Hide is called on it.
    auto *notice = f.MakePopup(f.main, "Notice", true, false);
    notice->coversOtherPopups = true;
    auto *second = f.MakePopup(f.main, "SecondNotice");
    second->coversOtherPopups = true;
    f.Start();
    f.main->Show();
    f.Finish();
    f.main->TryToShowPopup(flow);
    f.Finish();

    QVERIFY(f.main->TryToShowPopup(notice));
    f.Finish();
    // The flow stays shown, as it was, under the notice; the notice has the back key.
    QCOMPARE(f.main->CurrentPopup(), notice);
    QVERIFY(flow->activeSelf());
    QVERIFY(!flow->IsInTransition());
    QCOMPARE(f.main->CoveredPopups(), QList<DefaultPopup *>{flow});
    QCOMPARE(f.blocker->phase(), BlockerPhase::Dimmed);

    // In each variant the notice is current again, or still, by the time the branches end, so
    // closing it is the common last step.
    DefaultPopup *const last = notice;
    if (meanwhile == u"next") {
        // False means not shown yet. The request is kept while the notice is up, and the popup
        // comes in after the notice has gone, taking the flow's place.
        QVERIFY(!f.main->TryToShowPopup(next));
        QVERIFY(!next->activeSelf());
        QVERIFY(notice->activeSelf());
    } else if (meanwhile == u"close") {
        // The covered popup may close by itself. The blocker has to stay dimmed, because the
        // notice above still needs it.
        flow->Hide();
        f.Finish();
        QVERIFY(!flow->activeSelf());
        QCOMPARE(f.blocker->phase(), BlockerPhase::Dimmed);
    } else if (meanwhile == u"cover") {
        // Covering popups stack: the second lies over the notice, which lies over the flow, and
        // each close gives the turn back to the one directly below.
        QVERIFY(f.main->TryToShowPopup(second));
        f.Finish();
        QVERIFY(notice->activeSelf());
        second->Hide();
        f.Finish();
        QCOMPARE(f.main->CurrentPopup(), notice);
    }
    QCOMPARE(f.main->CurrentPopup(), last);
    QCOMPARE(f.blocker->phase(), BlockerPhase::Dimmed);

    last->Hide();
    f.Finish();
    QVERIFY(!last->activeSelf());
    // Only the "close" row has an empty name. The flow went while it was covered, so no popup
    // needs the blocker and the remaining checks do not apply.
    if (after.isEmpty()) {
        QVERIFY(!f.blocker->activeSelf());
        return;
    }
    DefaultPopup *back = after == u"Next" ? next : flow;
    QCOMPARE(f.main->CurrentPopup(), back);
    // A second wait for the "next" row: that popup may begin its slide only when the notice has
    // left, so it needs time of its own before the back key is accepted.
    f.Finish();
    QVERIFY(back->activeSelf());
    QVERIFY(f.main->CoveredPopups().isEmpty());
    // The blocker stayed for it (never faded), and the back key addresses it again.
    QVERIFY(f.blocker->activeSelf());
    QCOMPARE(f.blocker->phase(), BlockerPhase::Dimmed);
    if (back == next)
        QVERIFY(!flow->activeSelf());
    f.navigation->screensList = {f.main};
    f.navigation->OnBackKey();
    f.Finish();
    QVERIFY(!back->activeSelf());
    QVERIFY(!f.blocker->activeSelf());
}

// A popup that is going is not covered: it goes, and the covering popup alone has the blocker.
void TestNavigation::coveringPopupOverASlidingPopup()
{
    Fixture f;
    auto *flow = f.MakePopup(f.main, "Flow");
    auto *notice = f.MakePopup(f.main, "Notice", true, false);
    notice->coversOtherPopups = true;
    f.Start();
    f.main->Show();
    f.Finish();
    f.main->TryToShowPopup(flow);
    f.Finish();
    // The flow is 0.1 s into its slide-out when the notice is requested. Its hide then completes
    // during the notice's slide-in, and that must not take the blocker away from the notice.
    flow->Hide();
    f.scheduler.Advance(0.1);
    QVERIFY(f.main->TryToShowPopup(notice));
    f.Finish();
    QVERIFY(!flow->activeSelf());
    QVERIFY(f.main->CoveredPopups().isEmpty());
    QVERIFY(f.blocker->activeSelf());
    // With nothing recorded as covered, closing the notice has no popup to bring back, and the
    // blocker goes with it.
    notice->Hide();
    f.Finish();
    QVERIFY(!f.blocker->activeSelf());
    QVERIFY(!flow->activeSelf());
}

void TestNavigation::togglePopup_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("activeAfter");
    QTest::newRow("hidden: shows") << "hidden" << true;
    QTest::newRow("shown at rest: slides out") << "resting" << false;
    QTest::newRow("sliding in: left alone") << "sliding" << true;
}

// Toggling shows a hidden popup and hides one at rest, with the screen's blocker following it. In
// mid-slide the toggle is ignored, so the popup goes on to Shown.
void TestNavigation::togglePopup()
{
    QFETCH(QString, state);
    QFETCH(bool, activeAfter);
    Fixture f;
    auto *popup = f.MakePopup(f.main, "Popup");
    f.Start();
    // A null popup must be accepted without effect; the toggle further down has to behave as if
    // this call had not been made.
    f.main->TogglePopup(nullptr);

    if (state != "hidden") {
        f.main->TryToShowPopup(popup, {});
        if (state == "resting")
            f.Finish();
        else
            f.scheduler.Advance(0.2);
    }
    f.main->TogglePopup(popup);
    f.Finish();
    QCOMPARE(popup->activeSelf(), activeAfter);
    QCOMPARE(f.blocker->activeSelf(), activeAfter);
    if (activeAfter)
        QCOMPARE(popup->phase(), Phase::Shown);
}

// A popup answers the back key by closing, by giving way to its previous popup, or not at all. The
// last row sets both options, to show that a running slide outranks them.
void TestNavigation::backKey_data()
{
    QTest::addColumn<bool>("closeOnBack");
    QTest::addColumn<bool>("withPrevious");
    QTest::addColumn<bool>("inTransition");
    QTest::addColumn<bool>("popupActiveAfter");
    QTest::addColumn<bool>("previousActiveAfter");
    QTest::newRow("close on back") << true << false << false << false << false;
    QTest::newRow("back to the previous popup") << false << true << false << false << true;
    QTest::newRow("neither: nothing") << false << false << false << true << false;
    QTest::newRow("during the slide: nothing") << true << true << true << true << false;
}

void TestNavigation::backKey()
{
    QFETCH(bool, closeOnBack);
    QFETCH(bool, withPrevious);
    QFETCH(bool, inTransition);
    QFETCH(bool, popupActiveAfter);
    QFETCH(bool, previousActiveAfter);

    Fixture f;
    auto *previous = f.MakePopup(f.main, "Previous");
    auto *popup = f.MakePopup(f.main, "Popup", true, closeOnBack);
    // previousScreen here names another popup of the same screen; going back shows that one and
    // makes it current.
    if (withPrevious)
        popup->previousScreen = previous;
    f.navigation->screensList = {f.main};
    f.Start();
    f.main->Show();
    f.Finish();
    f.main->TryToShowPopup(popup, {});
    if (inTransition)
        f.scheduler.Advance(0.1);
    else
        f.Finish();

    Platform::LogCapture log;
    f.navigation->OnBackKey();
    QCOMPARE(log.Contains("Back button is dissabled during the transition"), inTransition);
    // Gives the outcome of the key time to play out. In the row pressed 0.1 s into the slide, it
    // also lets the untouched slide-in finish.
    f.Finish();
    QCOMPARE(popup->activeSelf(), popupActiveAfter);
    QCOMPARE(previous->activeSelf(), previousActiveAfter);
    if (previousActiveAfter)
        QCOMPARE(f.main->CurrentPopup(), previous);
}

// The expected times fit the longest of three: the time asked for, 4 s, and 1 s plus 0.06 s per
// character. "Saved" has 5 characters and needs only 1.3 s, so asking for 2 s gives 4 s. The
// sentence has 72 characters, which gives 1.0 + 4.32 = 5.32 s. In the last row, 60 s is merely how
// long the test watches a popup that does not hide by itself.
void TestNavigation::notificationAutoHide_data()
{
    QTest::addColumn<double>("autohide");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("visibleFor");
    const QString sentence = QStringLiteral("The booking was not saved. Check the connection and press Confirm again.");
    QTest::newRow("2 s asked: 4 s, time to read it") << 2.0 << QStringLiteral("Saved") << 4.0;
    QTest::newRow("5 s asked") << 5.0 << QStringLiteral("Saved") << 5.0;
    QTest::newRow("a long text: its reading time") << 2.0 << sentence << 1.0 + 0.06 * sentence.size();
    QTest::newRow("999: the popup's own time") << 999.0 << QStringLiteral("Saved") << 7.0;
    QTest::newRow("0: stays") << 0.0 << QStringLiteral("Saved") << 60.0;
}

void TestNavigation::notificationAutoHide()
{
    QFETCH(double, autohide);
    QFETCH(QString, text);
    QFETCH(double, visibleFor);
    Fixture f;
    f.Start();
    auto *popup = f.notification;
    popup->Show(text, f.notificationBlocker, autohide);
    QCOMPARE(popup->text(), text);
    QCOMPARE(popup->side(), Pos::Top);
    QCOMPARE(popup->exitSide(), Pos::Top);

    // The wait counts from the end of the 0.5 s slide-in. For a visible time of 4 s, the checks
    // fall at 4.4 s, still at rest, and at 4.6 s, already leaving.
    f.scheduler.Advance(0.5 + visibleFor - 0.1);
    QVERIFY(popup->activeSelf());
    QVERIFY(!popup->IsInTransition());
    f.scheduler.Advance(0.2);
    QCOMPARE(popup->IsInTransition(), autohide > 0);
    f.Finish();
    QCOMPARE(popup->activeSelf(), autohide <= 0);
    QCOMPARE(popup->phase(), autohide > 0 ? Phase::Hidden : Phase::Shown);
    QCOMPARE(f.notificationBlocker->activeSelf(), autohide <= 0);
}

// A request made during the slide-in changes the text but restarts neither the slide nor the wait.
void TestNavigation::notificationRequestedWhileSliding()
{
    Fixture f;
    f.Start();
    f.navigation->ShowNotificationPopup("First");
    QCOMPARE(f.navigation->CurrentPopup(), f.notification);
    f.scheduler.Advance(0.3);
    QSignalSpy phases(f.notification, &DefaultHolder::phaseChanged);
    f.navigation->ShowNotificationPopup("Second");
    QCOMPARE(f.notification->text(), QStringLiteral("Second"));
    QCOMPARE(phases.size(), 0);  // the slide goes on as it was
    QCOMPARE(f.notificationBlocker->phase(), BlockerPhase::FadingIn);

    // Hides 4 s after the first slide-in completed.
    f.scheduler.Advance(0.2 + 4.0 - 0.1);
    QVERIFY(!f.notification->IsInTransition());
    f.scheduler.Advance(0.2);
    QVERIFY(f.notification->IsInTransition());
    f.Finish();
    QVERIFY(!f.notification->activeSelf());
    QCOMPARE(f.navigation->CurrentPopup(), nullptr);
}

// At rest, a new request slides the popup in again and starts another wait without cancelling the
// earlier one, so the earlier one still hides the popup.
void TestNavigation::notificationRequestedWhileResting()
{
    Fixture f;
    f.Start();
    f.navigation->ShowConnectionErrorPopup("First");
    f.Finish();  // resting from 0.5; its wait ends at 4.5
    f.scheduler.Advance(3.0);
    f.navigation->ShowConnectionErrorPopup("Second");
    QCOMPARE(f.connectionError->text(), QStringLiteral("Second"));
    QCOMPARE(f.connectionError->phase(), Phase::Entering);
    f.Finish();  // in again by 4.03; the first wait still hides it at 4.5
    QVERIFY(f.connectionError->activeSelf());
    f.scheduler.Advance(0.5);
    QVERIFY(f.connectionError->IsInTransition());
    f.Finish();
    QVERIFY(!f.connectionError->activeSelf());

    // The second wait (at 8.03) finds it hidden and leaves it so: a notification right then shows.
    f.scheduler.Advance(3.0);
    QVERIFY(!f.connectionError->IsInTransition());
    f.navigation->ShowConnectionErrorPopup("Third");
    f.Finish();
    QVERIFY(f.connectionError->activeSelf());
    QCOMPARE(f.connectionError->phase(), Phase::Shown);
}

// With a duration of 0, a screen change is over in a single frame: the old screen is inactive and
// the new one Shown, with no phase left hanging. CurrentScreen changes at once, before a frame has
// run.
void TestNavigation::setNextScreenWithinOneFrame()
{
    Fixture f;
    f.Start();  // the manager's start shows the start screen
    QCOMPARE(f.navigation->CurrentScreen(), f.login);
    QVERIFY(f.login->activeSelf());
    f.scheduler.RunFrames(1);
    QVERIFY(!f.login->IsInTransition());
    QCOMPARE(f.login->phase(), Phase::Shown);

    f.navigation->SetNextScreen(f.main, 0);
    QCOMPARE(f.navigation->CurrentScreen(), f.main);
    f.scheduler.RunFrames(1);
    QVERIFY(!f.login->activeSelf());
    QVERIFY(f.main->activeSelf());
    QVERIFY(!f.main->IsInTransition());
    QCOMPARE(f.main->phase(), Phase::Shown);
    // The 0 passed to SetNextScreen stays with the screen as its own duration.
    QCOMPARE(f.main->AnimationDuration(), 0.0);
}

// The script remains active as long as one of its panels is. It looks once per frame, so closing
// the last panel takes effect on the next step and not inside SetActive.
void TestNavigation::blockerScriptClosesWithItsPanels()
{
    Fixture f;
    auto *script = new BlockerScript(f.main);
    // Neither panel is switched on here: new nodes start active, which is why b alone keeps the
    // script open after a is closed.
    auto *a = new Platform::SceneNode(f.main);
    auto *b = new Platform::SceneNode(f.main);
    script->SetPanels({a, b});
    f.Start();
    f.main->Show();
    f.Finish();

    a->SetActive(false);
    // Two frames make sure the check has run at least once since a was closed, so the script is
    // open by decision and not for lack of a step.
    f.scheduler.RunFrames(2);
    QVERIFY(script->activeSelf());
    QVERIFY(script->IsAnyPanelOpened());
    b->SetActive(false);
    QVERIFY(script->activeSelf());  // checked on the next frame
    f.scheduler.RunFrames(1);
    QVERIFY(!script->activeSelf());
    QVERIFY(!script->IsAnyPanelOpened());
}

void TestNavigation::addressesShownByTheirHost_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("HTTP error") << "HTTP error 502: http://127.0.0.1:8981/connect"
                                << "HTTP error 502 from 127.0.0.1:8981";
    QTest::newRow("query and user left out") << "Request timeout: https://user:pw@cloud.example.test/api/apps/x?a=1"
                                             << "Request timeout from cloud.example.test";
    QTest::newRow("IPv6") << "Connection refused: http://[fe80::1]:8973/connect"
                          << "Connection refused from [fe80::1]:8973";
    QTest::newRow("inside a sentence") << "Could not reach http://10.0.0.5:8973/ping. Try again."
                                       << "Could not reach 10.0.0.5:8973. Try again.";
    QTest::newRow("two addresses") << "A: http://a.test/x, B: http://b.test:81/y"
                                   << "A from a.test, B from b.test:81";
    QTest::newRow("no address") << "Connection to Pelmora studio machine has failed. Please make sure the Pelmora is "
                                   "in \"Remote\" mode"
                                << "Connection to Pelmora studio machine has failed. Please make sure the Pelmora is "
                                   "in \"Remote\" mode";
    // Without a host after the slashes there is nothing to shorten, and the text must come through
    // unchanged.
    QTest::newRow("not an address") << "see http:// later"
                                    << "see http:// later";
}

// Checks the conversion by itself, then again through the popup, so that a request which skipped
// the conversion would be noticed.
void TestNavigation::addressesShownByTheirHost()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ScreenNavigationManager::ShownMessage(message), shown);

    Fixture f;
    f.Start();
    f.navigation->ShowConnectionErrorPopup(message);
    QCOMPARE(f.connectionError->text(), shown);
}

// The connection error has a popup of its own, while error notifications share theirs with plain
// ones. The error mark must therefore be set anew by each request, or a later "Saved" would still
// look like a failure.
void TestNavigation::failuresAreMarkedAsErrors()
{
    Fixture f;
    f.Start();
    f.navigation->ShowConnectionErrorPopup("Lost");
    QVERIFY(f.connectionError->error());
    f.navigation->ShowErrorNotification("Refused");
    QVERIFY(f.notification->error());
    f.Finish();
    f.scheduler.Advance(3);
    f.Finish();
    // The same popup tells information afterwards.
    f.navigation->ShowNotificationPopup("Saved");
    QCOMPARE(f.notification->text(), QStringLiteral("Saved"));
    QVERIFY(!f.notification->error());
}

// Runs the tests with a QCoreApplication and therefore without a window system. The include below
// it is needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"

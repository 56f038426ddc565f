// SPDX-License-Identifier: Apache-2.0
// The booking views offscreen over the scene, against the studio simulator on loopback (127.0.11.20x): a rider booked
// by taps only, a screenshot of every panel at both sizes, and a booking the machine refuses kept on screen.
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "booking/BikeChoosePanel.h"
#include "booking/BookingDetailsPanel.h"
#include "booking/BookingFlow.h"
#include "booking/BookingPanel.h"
#include "booking/BookingPanelsManager.h"
#include "booking/BookingSetup.h"
#include "booking/ConfirmPanel.h"
#include "booking/EnterPhoneNumberPanel.h"
#include "booking/EstimatePanels.h"
#include "booking/FitnessPanels.h"
#include "booking/SchedulePanel.h"
#include "control/GaugeSelectPanel.h"
#include "control/HideShowUsersPanel.h"
#include "library/LibrarySetup.h"
#include "library/SelectInstructorPanel.h"
#include "login/EnterPinPanel.h"
#include "login/LoginPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "login/SelectLocationPanel.h"
#include "mirror/ShowSecondScreenPanel.h"
#include "navigation/NotificationPopup.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/QtHttpTransport.h"
#include "scene/SceneControl.h"
#include "scene/SceneMirror.h"
#include "settings/SettingsPanel.h"
#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"
#include "ui/StudioViews.h"
#include "ui/UiHarness.h"
#include "web/WebExecutor.h"
#include "widgets/Keypad.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Tobrin::Pelmora::RC;
using Lorvik::SceneNavigation::DefaultHolder;

namespace {

// The fixture each test builds on its stack, so no studio or scene outlives its test. The helpers
// return bool and stop at the first step that fails, because QVERIFY returns from the function it
// stands in: the test wraps the helper, and the failure is reported at the test's own line.
struct UiStudio : StudioViews {
    QString tag;
    // Kept as the object name of the tile, "bike" and then the number, so that it can be tapped or
    // searched again; the tests cut four characters off to get the number, "bike12" giving 12.
    QString bike;   // the tile last chosen by OrdinaryBikeAndMemberNumber
    // The same digits are looked for later in the bookings of the simulator, as PhoneNumber.
    QString phone;  // and the number typed

    // demo: the studio as --demo sets it up (its data on the real clock, the demo sign-in filled in); otherwise a
    // Monday morning at the studio.
    explicit UiStudio(int address, bool demo = false)
    {
        // The simulator listens on a loopback address made from the argument: 203 gives
        // 127.0.11.203.
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.11.%1").arg(address))};
        // Outside the demo the calendar begins at a fixed moment, so the day under test does not
        // depend on when the test runs.
        if (!demo)
            config.calendarStart = QDateTime(QDate(2026, 12, 28), QTime(6, 0));
        // The device clock follows the studio data, so both agree on what today is. When the start
        // fails the clock is left alone; the tests check ui before using anything else and print
        // error.
        if (Start(config, demo))
            ui->Device().SetNow(demo ? QDateTime::currentDateTime() : config.calendarStart);
    }
    BookingScene &B() { return *ui->Scene().booking(); }

    // Connected to the studio as the login would leave it, on the main screen.
    bool Connect(QSize size)
    {
        // The scene is used only after a successful load.
        if (!ui->Load())
            return false;
        ui->Resize(size.width(), size.height());
        // Stands in for the login: the address of the simulator and a token issued by that same
        // machine are in place before the navigation to the main screen, so they are there when it
        // opens.
        ui->Scene().WebExecutor()->SetBaseIP(sim->StudioAddresses().first().toString());
        ui->Scene().appManager()->SetToken(sim->Machine().IssueToken());
        ui->Scene().navigation()->SetNextScreen(ui->Scene().mainScreen(), 0);
        return Visible(QStringLiteral("openBooking"));
    }
    // The demo's way in: its sign-in as filled in, the first location, a new PIN.
    bool SignInByTaps(QSize size)
    {
        if (!ui->Load())
            return false;
        ui->Resize(size.width(), size.height());
        const auto &login = *ui->Scene().login();
        // The conditions run left to right and stop at the first failure, so a tap is made only
        // once the step before it has settled. The PIN step waits until the login screen holds the
        // pending location.
        if (!Settled(login.loginPanel) || !TapAndSettle(QStringLiteral("loginButton"), login.selectLocationPanel) ||
            !Visible(QStringLiteral("location0")) || !TapAndSettle(QStringLiteral("location0"), login.pinCreatePanel) ||
            !WaitFor([&] { return login.screen->PendingLocation().has_value(); }))
            return false;
        // Both fields get the same PIN, and the button is tapped only when both were typed.
        if (!ui->Type(QStringLiteral("newPinField"), QStringLiteral("1357")) ||
            !ui->Type(QStringLiteral("confirmPinField"), QStringLiteral("1357")) ||
            !ui->Tap(QStringLiteral("createPinButton")))
            return false;
        // Also waits for the notification popup to go, so that no notice from the sign-in is still
        // up when the test goes on to tap the main screen.
        return Visible(QStringLiteral("openBooking")) &&
               WaitFor([&] { return !ui->Scene().notificationPopup()->activeInHierarchy(); });
    }
    // At rest and done loading.
    bool Settled(DefaultHolder *holder)
    {
        // The cast gives null for a holder that is not a BookingPopup; for those, being active and
        // out of transition is enough. A booking popup must also have stopped showing its loading
        // state.
        auto *popup = qobject_cast<UIScreens::Panels::BookingPopup *>(holder);
        return WaitFor([&] {
            return holder->activeInHierarchy() && !holder->IsInTransition() && !(popup && popup->loadingVisible());
        });
    }
    // The name is built from the step and the tag: "plan" with the tag "phone" becomes
    // "booking-plan-phone". The tag has to be set before the first shot, or rows of one test would
    // share their names.
    bool Shot(const QString &name)
    {
        // A moment of scene time passes first, so that the picture shows the effect of the last
        // input.
        ui->Advance(0.1);
        return !ui->Screenshot(QStringLiteral("booking-") + name + u'-' + tag).isEmpty();
    }
    // Focus never rests on a control that is not shown.
    bool FocusShown() const { return !ui->Focused() || ui->Focused()->isVisible(); }
    // The basic step of the flows: the control must be visible, the tap must land, the next panel
    // must come to rest, and the focus must not be left on something hidden. A failure at any
    // point skips the rest.
    bool TapAndSettle(const QString &name, DefaultHolder *next)
    {
        return Visible(name) && ui->Tap(name) && Settled(next) && FocusShown();
    }
    bool Digits(const QString &digits)
    {
        // The keys are found by object name, so the digit 7 taps "key7". The first key that cannot
        // be tapped ends the typing.
        for (QChar c : digits) {
            if (!ui->Tap(QStringLiteral("key") + c))
                return false;
        }
        return true;
    }
    bool ClearKeypad(Keypad *keypad)
    {
        // Empty means a value of zero. The loop relies on each delete taking a digit off, so 46
        // goes to 4 and then to 0 in two taps.
        while (keypad->GetValue() > 0) {
            if (!ui->Tap(QStringLiteral("keyDelete")))
                return false;
        }
        return true;
    }
    // The first bike tile in view that fits.
    QString BikeName(const std::function<bool(const UIElements::BikeHolder &)> &fits)
    {
        // Tiles are tried in the order of the panel's holders. One that fits but that Find does
        // not return is passed over; when none is left the name is empty, which callers check
        // before they tap.
        for (auto *h : B().bikeChoosePanel->BikeHolders()) {
            const QString name = QStringLiteral("bike") + h->bikeNumber();
            if (fits(*h) && ui->Find(name))
                return name;
        }
        return {};
    }
    bool InsideWindow(const QString &name)
    {
        QQuickItem *item = ui->Find(name);
        if (!item)
            return false;
        // The item's rectangle is taken to scene coordinates and must lie wholly in the window.
        // Half a pixel is allowed on each side for rounding: in a window 390 wide, x may run from
        // -0.5 to 390.5.
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return QRectF(QPointF(0, 0), ui->Window()->size()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(r);
    }
    // From the plan: a free ordinary bike, then the number of a registered rider typed after the country code.
    bool OrdinaryBikeAndMemberNumber()
    {
        // A reserved bike would bring up the rebook question and a Watt bike the fitness panels,
        // so both are left out: from here a member goes straight from the phone panel to the
        // confirm panel.
        bike = BikeName([](const auto &h) { return !h.wattBike() && !h.reserved(); });
        phone = sim->MemberPhoneNumbers(1).first();
        // The keypad is filled in by the panel itself. Waiting for that value before clearing
        // keeps it from arriving among the typed digits; the rider's number is then typed whole
        // into the empty keypad.
        return !bike.isEmpty() && TapAndSettle(bike, B().phonePanel) &&
               WaitFor([&] { return B().phonePanel->keypad()->GetValue() > 0; }) &&
               ClearKeypad(B().phonePanel->keypad()) && Digits(phone);
    }
    // The item of that name holds the item, or is it.
    static bool Inside(const QQuickItem *item, const QString &name)
    {
        // Climbs from the item through its parents. A null item, as when nothing has the focus,
        // gives false.
        for (; item; item = item->parentItem()) {
            if (item->objectName() == name)
                return true;
        }
        return false;
    }
    // Tab until the control of that name has the focus; every control reached on the way is inside `within` when
    // given (the open popup keeps the keyboard).
    bool TabTo(const QString &name, const QString &within = {})
    {
        // The focus is looked at before Tab is pressed, so a control that already has it needs no
        // key. The limit ends the search when the name is not in the focus chain.
        for (int i = 0; i < 80; ++i) {
            QQuickItem *focused = ui->Focused();
            if (focused && focused->objectName() == name && focused->isVisible())
                return true;
            // Having no focus at all counts as having left the popup. The target itself is
            // accepted before this check.
            if (!within.isEmpty() && !Inside(focused, within)) {
                qWarning("focus left %s for %s", qPrintable(within),
                         focused ? qPrintable(focused->objectName()) : "nothing");
                return false;
            }
            // A short advance after the key lets the focus move before it is read again.
            ui->Key(Qt::Key_Tab);
            ui->Advance(0.02);
        }
        return false;
    }
    // Every key the keyboard reaches with Tab inside the popup, once round.
    QStringList TabRound(const QString &within)
    {
        QStringList names;
        // Starts with a Tab and stops at the first name seen before, so it relies on the controls
        // having different names. A focus outside the popup is added as a last entry beginning
        // with "outside", which the caller tests for.
        for (int i = 0; i < 40; ++i) {
            ui->Key(Qt::Key_Tab);
            ui->Advance(0.02);
            QQuickItem *focused = ui->Focused();
            const QString name = focused ? focused->objectName() : QStringLiteral("(nothing)");
            if (!Inside(focused, within))
                return names << QStringLiteral("outside: ") + name;
            if (names.contains(name))
                break;
            names << name;
        }
        return names;
    }
    // The key goes to whatever has the focus, so the caller brings the focus to the right control
    // first, usually with TabTo.
    bool KeyAndSettle(Qt::Key key, DefaultHolder *next)
    {
        ui->Key(key);
        return Settled(next) && FocusShown();
    }
    // The text of the first heading inside the visible item of that name.
    QString HeadingIn(const QString &name)
    {
        // A std::function rather than a plain lambda variable, because the search calls itself. It
        // goes depth first: an item is tested before its children, and the first heading that has
        // a text ends it.
        std::function<QString(QQuickItem *)> find = [&](QQuickItem *item) -> QString {
            // The interface can be null, so it is tested before its role is read.
            if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item);
                a && a->role() == QAccessible::Heading && item->isVisible())
                return a->text(QAccessible::Name);
            const auto children = item->childItems();
            for (QQuickItem *child : children) {
                if (const QString text = find(child); !text.isEmpty())
                    return text;
            }
            return {};
        };
        QQuickItem *item = ui->Find(name);
        return item ? find(item) : QString();
    }
    bool ToPlan()
    {
        // Opens the session list, takes the first session and waits for its plan. The popup, the
        // session row and the plan each have to be ready before the next tap.
        return TapAndSettle(QStringLiteral("openBooking"), B().bookingPanel) && Visible(QStringLiteral("session0")) &&
               TapAndSettle(QStringLiteral("session0"), B().bikeChoosePanel) && WaitFor([&] {
                   // Creation not running does not by itself prove that there are tiles, so the
                   // list of holders must also have something in it.
                   return !B().bikeChoosePanel->CreationRunning() && !B().bikeChoosePanel->BikeHolders().isEmpty();
               });
    }
};

}  // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before the
// tests. A slot ending in _data fills the table for the slot of the same name, which then runs
// once per row.
class TestUiBooking : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Set before any view exists, so that texts and numbers are formatted the same way whatever
    // the locale of the computer.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void everyPanelAndAWattBikeBookingByTaps_data();
    void everyPanelAndAWattBikeBookingByTaps();
    void refusedBookingIsKeptOnScreen();
    void memberBookedInTheDemo();
    void memberBookedByKeyboardAlone_data();
    void memberBookedByKeyboardAlone();
    void everyWaitShowsTheBusyIndicator();
    void popupOverAFlowKeepsItAndTheScreenAnswers_data();
    void popupOverAFlowKeepsItAndTheScreenAnswers();
};

void TestUiBooking::everyPanelAndAWattBikeBookingByTaps_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("address");
    // The row name becomes the tag of the screenshots, so the two sizes do not overwrite each
    // other. Each row has its own address and so does not depend on the other row's having been
    // given up.
    QTest::newRow("tablet") << QSize(1280, 800) << 201;
    QTest::newRow("phone") << QSize(390, 844) << 202;
}

// One studio is taken through all the steps in turn, so later ones build on earlier ones: the
// weight typed on its panel feeds the FTP estimate, and both are looked for in the booking at the
// end. Changes are checked on the simulated machine as well as on screen.
void TestUiBooking::everyPanelAndAWattBikeBookingByTaps()
{
    QFETCH(QSize, size);
    QFETCH(int, address);
    UiStudio s(address);
    QVERIFY2(s.ui, qPrintable(s.error));
    s.tag = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(s.Connect(size));

    // The session list, the day overview with a session folded out, the schedules.
    QVERIFY(s.TapAndSettle(QStringLiteral("openBooking"), s.B().bookingPanel));
    QVERIFY(s.Visible(QStringLiteral("session0")));
    // This counts most for the phone row, where the popup has only 390 pixels of width.
    QVERIFY(s.InsideWindow(QStringLiteral("bookingPopup")));
    QVERIFY(s.Shot(QStringLiteral("sessions")));
    QVERIFY(s.TapAndSettle(QStringLiteral("openDayOverview"), s.B().detailsPanel));
    QVERIFY(s.Visible(QStringLiteral("daySession0")));
    // The row is in view before its details can be folded out, so the tap waits until its viewer
    // says it is foldable. The first session element is the one the tap reaches as daySession0.
    QVERIFY(
        s.WaitFor([&] { return s.B().detailsPanel->SessionElements().first()->sessionDetailsViewer()->IsFoldable(); }));
    QVERIFY(s.ui->Tap(QStringLiteral("daySession0")));
    QVERIFY(s.Visible(QStringLiteral("daySession0Cancel0")));
    QVERIFY(s.Shot(QStringLiteral("day-overview")));
    // A cancel takes a second tap: the first one only asks.
    const QString session = s.B().detailsPanel->SessionElements().first()->Model().Id;
    // Counted before the first tap, so that the test needs no knowledge of how many riders the
    // simulator starts with.
    const auto booked = s.sim->Machine().Booking().Bookings(session).size();
    QVERIFY(s.ui->Tap(QStringLiteral("daySession0Cancel0")));
    // Half a second in which a cancel sent too early would reach the machine; without it the
    // unchanged count would prove little.
    s.ui->Advance(0.5);
    QCOMPARE(s.sim->Machine().Booking().Bookings(session).size(), booked);
    QVERIFY(s.Shot(QStringLiteral("day-overview-cancel")));
    QVERIFY(s.ui->Tap(QStringLiteral("daySession0Cancel0")));
    // Exactly one booking less: a cancel sent twice would fail here too.
    QVERIFY(s.WaitFor([&] { return s.sim->Machine().Booking().Bookings(session).size() == booked - 1; }));
    QVERIFY(s.TapAndSettle(QStringLiteral("bookingDetailsPanelBack"), s.B().bookingPanel));
    QVERIFY(s.TapAndSettle(QStringLiteral("openSchedules"), s.B().schedulePanel));
    QVERIFY(s.Visible(QStringLiteral("deleteSchedule0")));
    QVERIFY(s.Shot(QStringLiteral("schedules")));
    // The same two taps as for a booking: the count must hold after the first and drop by one
    // after the second.
    const auto planned = s.sim->Machine().Booking().Schedules().size();
    QVERIFY(s.ui->Tap(QStringLiteral("deleteSchedule0")));
    s.ui->Advance(0.5);
    QCOMPARE(s.sim->Machine().Booking().Schedules().size(), planned);
    QVERIFY(s.ui->Tap(QStringLiteral("deleteSchedule0")));
    QVERIFY(s.WaitFor([&] { return s.sim->Machine().Booking().Schedules().size() == planned - 1; }));
    QVERIFY(s.TapAndSettle(QStringLiteral("schedulePanelBack"), s.B().bookingPanel));

    // The plan, with the rebook question over it.
    QVERIFY(s.Visible(QStringLiteral("session0")));
    QVERIFY(s.TapAndSettle(QStringLiteral("session0"), s.B().bikeChoosePanel));
    // The tiles must be finished before one is picked by what it is.
    QVERIFY(s.WaitFor([&] { return !s.B().bikeChoosePanel->CreationRunning(); }));
    QVERIFY(s.Shot(QStringLiteral("plan")));
    const QString reserved = s.BikeName([](const auto &h) { return h.reserved(); });
    QVERIFY(!reserved.isEmpty());
    // A plain tap, because a reserved bike leads to no next panel: the question opens over the
    // plan.
    QVERIFY(s.ui->Tap(reserved));
    QVERIFY(s.Visible(QStringLiteral("rebookNo")));
    QVERIFY(s.Shot(QStringLiteral("rebook")));
    QVERIFY(s.ui->Tap(QStringLiteral("rebookNo")));
    // The question has to be gone before the focus is checked, as its "No" button held it or may
    // have held it until then.
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("rebookNo")); }));
    QVERIFY(s.FocusShown());

    // An unregistered rider on a Watt bike, a lent belt and both estimates.
    const QString watt = s.BikeName([](const auto &h) { return h.wattBike() && !h.reserved(); });
    QVERIFY(!watt.isEmpty());
    // The Watt bike is chosen because it takes an unregistered rider through the belt, pulse,
    // weight and FTP panels, which an ordinary bike does not ask a member for.
    QVERIFY(s.TapAndSettle(watt, s.B().phonePanel));
    // The value the panel fills in, waited for so that the key presses below start from a known
    // number.
    QVERIFY(s.WaitFor([&] { return s.B().phonePanel->keypad()->GetValue() == 46; }));
    // The keyboard starts on the keypad.
    s.ui->Key(Qt::Key_Backspace);
    // Backspace drops the last digit, 46 to 4, and typing 6 makes it 46 again. The cast is there
    // because QCOMPARE wants the same type on both sides.
    QCOMPARE(s.B().phonePanel->keypad()->GetValue(), quint64(4));
    s.ui->Key(Qt::Key_6);
    QCOMPARE(s.B().phonePanel->keypad()->GetValue(), quint64(46));
    QVERIFY(s.Shot(QStringLiteral("phone")));
    QVERIFY(s.TapAndSettle(QStringLiteral("continueUnregistered"), s.B().heartRateQuestionPanel));
    QVERIFY(s.Shot(QStringLiteral("belt-question")));
    QVERIFY(s.TapAndSettle(QStringLiteral("lendingBelt"), s.B().selectHRSensorPanel));
    QVERIFY(s.Visible(QStringLiteral("belt0")));
    QVERIFY(s.Shot(QStringLiteral("belts")));
    QVERIFY(s.TapAndSettle(QStringLiteral("belt0"), s.B().maxHRPanel));
    QVERIFY(s.Shot(QStringLiteral("max-hr")));
    QVERIFY(s.TapAndSettle(QStringLiteral("maxHRPanelEstimate"), s.B().estimateMaxHRPanel));
    for (int i = 0; i < 5; ++i)
        QVERIFY(s.ui->Tap(QStringLiteral("hrAgeIncrease")));
    // This estimate goes back to the pulse panel with the next tap and is the MaxPulse of 185
    // checked in the sent booking.
    QCOMPARE(s.B().estimateMaxHRPanel->BPM(), 185);
    QVERIFY(s.Shot(QStringLiteral("max-hr-estimate")));
    QVERIFY(s.TapAndSettle(QStringLiteral("useBpmEstimate"), s.B().maxHRPanel));
    QVERIFY(s.TapAndSettle(QStringLiteral("maxHRPanelConfirm"), s.B().weightPanel));
    // The keyboard starts on the keypad here too, and Backspace and digits work it.
    Keypad *weight = s.B().weightPanel->weightKeypad();
    QCOMPARE(s.ui->Focused()->objectName(), QStringLiteral("weightPanelKeypad"));
    // Works for any starting weight: with 75, Backspace leaves 7, and typing 75 % 10 = 5 brings 75
    // back.
    const quint64 before = weight->GetValue();
    s.ui->Key(Qt::Key_Backspace);
    QCOMPARE(weight->GetValue(), before / 10);
    s.ui->TypeKeys(QString::number(before % 10));
    QCOMPARE(weight->GetValue(), before);
    // The weight is entered afresh with the keypad's own keys, so digits and delete are tested by
    // tap as well. The value 72 is also what the FTP estimate below is worked out from.
    QVERIFY(s.ClearKeypad(weight));
    QVERIFY(s.Digits(QStringLiteral("72")));
    QVERIFY(s.Shot(QStringLiteral("weight")));
    QVERIFY(s.TapAndSettle(QStringLiteral("weightPanelConfirm"), s.B().ftpPanel));
    QVERIFY(s.Shot(QStringLiteral("ftp")));
    QVERIFY(s.TapAndSettle(QStringLiteral("ftpPanelEstimate"), s.B().estimateFTPPanel));
    // What assistive technology reads: the title a heading, each choice a radio button checked as chosen from the
    // start, and a press on one chooses it.
    QCOMPARE(s.HeadingIn(QStringLiteral("estimateFTPPanel")), QStringLiteral("Estimate the FTP"));
    for (const char *name : {"genderMale", "genderFemale", "fitnessLevel4"}) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(s.ui->Find(QLatin1String(name)));
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::RadioButton);
        QVERIFY(a->state().checkable);
        // The accessible state keeps its flags as bit-fields of an integer type, so the flag is
        // turned into a bool to match the other side of the comparison.
        QCOMPARE(bool(a->state().checked), s.ui->Find(QLatin1String(name))->property("chosen").toBool());
    }
    // Male is 0 and female is 1, so 1 - gender is the other one, and the check holds whichever is
    // chosen at the start.
    const int gender = s.B().estimateFTPPanel->selectedGender();
    const char *other = gender == 0 ? "genderFemale" : "genderMale";
    QAccessible::queryAccessibleInterface(s.ui->Find(QLatin1String(other)))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(s.B().estimateFTPPanel->selectedGender(), 1 - gender);
    QVERIFY(QAccessible::queryAccessibleInterface(s.ui->Find(QLatin1String(other)))->state().checked);
    // Goes back to the gender chosen at first, this time by tap, so the estimate below does not
    // rest on the accessible press.
    QVERIFY(s.ui->Tap(QLatin1String(gender == 0 ? "genderMale" : "genderFemale")));
    QVERIFY(s.ui->Tap(QStringLiteral("fitnessLevel4")));
    QCOMPARE(s.B().estimateFTPPanel->FTP(), 216);  // 72 kg x 3.0, age 30
    QVERIFY(s.Shot(QStringLiteral("ftp-estimate")));
    QVERIFY(s.TapAndSettle(QStringLiteral("useFtpEstimate"), s.B().ftpPanel));
    QVERIFY(s.TapAndSettle(QStringLiteral("ftpPanelConfirm"), s.B().confirmPanel));
    QVERIFY(s.Visible(QStringLiteral("confirmBooking")));
    // The button that sends the booking has to be reachable without leaving the window, on the
    // narrow phone size too.
    QVERIFY(s.InsideWindow(QStringLiteral("confirmBooking")));
    QVERIFY(s.Shot(QStringLiteral("confirm")));

    QVERIFY(s.ui->Tap(QStringLiteral("confirmBooking")));
    // The simulator's list of sent bookings starts empty for this studio, so a size of one shows
    // that the booking arrived, and arrived once.
    QVERIFY(s.WaitFor([&] { return s.sim->Machine().Booking().Sent().size() == 1; }));
    // The flow ends in two parts, the panel closing and the blocker going; both are awaited so
    // that warnings raised while closing are still caught below.
    QVERIFY(s.WaitFor([&] { return !s.B().confirmPanel->activeSelf() && !s.B().manager->blockerVisible(); }));
    const auto sent = s.sim->Machine().Booking().Sent().first();
    // Each value comes from a different step: the pulse and the FTP from the estimates, the weight
    // from the keypad, the belt from the first row of the belt list.
    QCOMPARE(sent.user.MaxPulse, 185);
    QCOMPARE(sent.user.FTP, 216);
    QCOMPARE(sent.user.Weight, 72.0);
    QCOMPARE(sent.user.BeltId, QStringLiteral("HRM-9001"));
    // Comes last so that it covers the whole run; the warnings themselves are the failure message.
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

void TestUiBooking::refusedBookingIsKeptOnScreen()
{
    UiStudio s(203);
    QVERIFY2(s.ui, qPrintable(s.error));
    s.tag = QStringLiteral("tablet");
    QVERIFY(s.Connect(QSize(1280, 800)));
    QVERIFY(s.ToPlan());
    QVERIFY(s.OrdinaryBikeAndMemberNumber());
    QVERIFY(s.TapAndSettle(QStringLiteral("confirmPhone"), s.B().confirmPanel));

    // The fault is set for this request alone, and only once the confirm panel is open, so the
    // steps before it run normally.
    s.sim->ForceStatus(500, QStringLiteral("confirmBooking"));
    QVERIFY(s.ui->Tap(QStringLiteral("confirmBooking")));
    QVERIFY(s.Visible(QStringLiteral("connectionErrorBanner")));
    QCOMPARE(s.ui->Scene().connectionErrorPopup()->text(), UIScreens::Panels::ConfirmPanel::NotSavedMessage);
    // The panel must still be active, at rest and no longer loading, so the booking can be seen
    // and sent again.
    QVERIFY(s.Settled(s.B().confirmPanel));
    s.ui->Advance(0.5);
    QVERIFY(s.Shot(QStringLiteral("refused")));
    // The button is disabled while a booking is on its way; after the refusal it must be usable
    // again.
    QVERIFY(s.ui->Find(QStringLiteral("confirmBooking"))->isEnabled());
    // A refused request leaves no entry, so the count of one after the second attempt belongs to
    // that attempt.
    QVERIFY(s.sim->Machine().Booking().Sent().isEmpty());

    // The machine takes it when asked again, once the notice and its blocker are gone.
    s.sim->ClearFault(QStringLiteral("confirmBooking"));
    QVERIFY(s.WaitFor([&] { return !s.ui->Scene().connectionErrorPopup()->activeInHierarchy(); }));
    QVERIFY(s.ui->Tap(QStringLiteral("confirmBooking")));
    QVERIFY(s.WaitFor([&] { return s.sim->Machine().Booking().Sent().size() == 1; }));
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

void TestUiBooking::memberBookedInTheDemo()
{
    // The second argument asks for the demo studio, with its data on the real clock and its
    // sign-in filled in, which is what SignInByTaps relies on.
    UiStudio s(204, true);
    QVERIFY2(s.ui, qPrintable(s.error));
    s.tag = QStringLiteral("tablet");
    QVERIFY(s.SignInByTaps(QSize(1280, 800)));
    QVERIFY(s.ToPlan());
    // Read while the flow stands on the plan of this session; the booking is compared with it
    // after the flow has closed.
    const QString session = s.B().flow->GetSessionID();
    QVERIFY(s.OrdinaryBikeAndMemberNumber());
    QVERIFY(s.TapAndSettle(QStringLiteral("confirmPhone"), s.B().confirmPanel));
    // The belt row changes nothing: it is text, not a button, and Tab passes it by.
    QQuickItem *belt = s.ui->Find(QStringLiteral("beltRow"));
    QVERIFY(belt);
    // Two separate ways to the focus are ruled out: Tab here, and the control's own focus policy
    // in the next check.
    QVERIFY(!belt->activeFocusOnTab());
    QCOMPARE(belt->property("focusPolicy").toInt(), int(Qt::NoFocus));
    QVERIFY(s.ui->Tap(QStringLiteral("confirmBooking")));
    QVERIFY(s.WaitFor([&] { return !s.B().confirmPanel->activeSelf() && !s.B().manager->blockerVisible(); }));
    // The booking says who rides which bike.
    const QString booked = s.ui->Scene().notificationPopup()->text();
    // The number is compared as an integer, so a leading zero in the tile name does not matter:
    // "bike07" would give 7.
    QVERIFY2(booked.endsWith(QStringLiteral(" is booked on bike %1.").arg(s.bike.mid(4).toInt())), qPrintable(booked));

    // The machine holds the booking: the member on that bike of that session.
    const auto &book = s.sim->Machine().Booking();
    QCOMPARE(book.Sent().size(), 1);
    QCOMPARE(book.Sent().first().sessionId, session);
    QVERIFY(book.Sent().first().member);
    const int number = s.bike.mid(4).toInt();
    const auto bookings = book.Bookings(session);
    // The session can hold bookings of other riders, so the bike and the phone number must match
    // in one and the same entry.
    QVERIFY(std::any_of(bookings.begin(), bookings.end(),
                        [&](const auto &b) { return b.BikeNumber == number && b.PhoneNumber == s.phone; }));
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

void TestUiBooking::memberBookedByKeyboardAlone_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("address");
    QTest::newRow("tablet") << QSize(1280, 800) << 206;
    QTest::newRow("phone") << QSize(390, 844) << 207;
}

// From the top bar to the booking on the machine by keys only: Tab, Enter, digits and Backspace. A number that no
// rider has is corrected on the keypad; Tab never leaves the open popup; the rebook question starts on "No", and
// Escape on it closes the question only.
void TestUiBooking::memberBookedByKeyboardAlone()
{
    QFETCH(QSize, size);
    QFETCH(int, address);
    UiStudio s(address);
    QVERIFY2(s.ui, qPrintable(s.error));
    s.tag = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(s.Connect(size));
    BookingScene &b = s.B();

    // No enclosing popup is given, as the way there leads over the main screen; the later calls
    // name the open popup, and so fail if Tab leaves it.
    QVERIFY(s.TabTo(QStringLiteral("openBooking")));
    QVERIFY(s.KeyAndSettle(Qt::Key_Return, b.bookingPanel));
    QVERIFY(s.Visible(QStringLiteral("session0")));
    QVERIFY(s.TabTo(QStringLiteral("session0"), QStringLiteral("bookingPopup")));
    QVERIFY(s.KeyAndSettle(Qt::Key_Return, b.bikeChoosePanel));
    QVERIFY(s.WaitFor(
        [&] { return !b.bikeChoosePanel->CreationRunning() && !b.bikeChoosePanel->BikeHolders().isEmpty(); }));

    // A booked bike asks first; the keyboard starts on "No", and Escape leaves the plan as it was.
    const QString reserved = s.BikeName([](const auto &h) { return h.reserved(); });
    QVERIFY(!reserved.isEmpty());
    QVERIFY(s.TabTo(reserved, QStringLiteral("bikeChoosePanel")));
    // No next panel is waited for: the question lies over the plan, which stays the open panel.
    s.ui->Key(Qt::Key_Return);
    QVERIFY(s.Visible(QStringLiteral("rebookNo")));
    // Lets the focus reach the question before it is read.
    s.ui->Advance(0.1);
    QCOMPARE(s.ui->Focused()->objectName(), QStringLiteral("rebookNo"));
    QVERIFY(s.Shot(QStringLiteral("keys-rebook")));
    s.ui->Key(Qt::Key_Escape);
    QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("rebookNo")); }));
    // If Escape had reached the plan as well, the plan would have this time to close before it is
    // checked.
    s.ui->Advance(0.6);
    QVERIFY(b.bikeChoosePanel->activeSelf());
    QVERIFY(s.FocusShown());

    // Picked here and not with OrdinaryBikeAndMemberNumber, which would tap the tile and the keys.
    s.bike = s.BikeName([](const auto &h) { return !h.wattBike() && !h.reserved(); });
    QVERIFY(!s.bike.isEmpty());
    QVERIFY(s.TabTo(s.bike, QStringLiteral("bikeChoosePanel")));
    QVERIFY(s.KeyAndSettle(Qt::Key_Return, b.phonePanel));
    Keypad *keypad = b.phonePanel->keypad();
    QVERIFY(s.WaitFor([&] { return keypad->GetValue() > 0; }));

    // The keypad is one control of the focus chain, and Tab goes round the popup only.
    QCOMPARE(s.ui->Focused()->objectName(), QStringLiteral("phoneKeypad"));
    const QStringList round = s.TabRound(QStringLiteral("enterPhoneNumberPanel"));
    // The round must have come to the keypad and must not end in an "outside" entry; the list of
    // names reached is printed when it does.
    QVERIFY2(round.contains(QStringLiteral("phoneKeypad")) && !round.last().startsWith(u"outside"),
             qPrintable(round.join(u' ')));
    // The round stops wherever a name came up again, so the focus is brought back to the keypad.
    QVERIFY(s.TabTo(QStringLiteral("phoneKeypad"), QStringLiteral("enterPhoneNumberPanel")));
    QAccessibleInterface *pad = QAccessible::queryAccessibleInterface(s.ui->Focused());
    QVERIFY(pad);
    QCOMPARE(pad->text(QAccessible::Name), QStringLiteral("Phone number"));

    // A number no rider has: the machine says so, and the number is put right on the keypad.
    s.phone = s.sim->MemberPhoneNumbers(1).first();
    // Same length, with only the last four digits replaced: a number ending in 1234 ends in 9999
    // instead. The correction below then takes four Backspaces and the four right digits.
    const QString wrong = s.phone.left(s.phone.size() - 4) + QStringLiteral("9999");
    while (keypad->GetValue() > 0)
        s.ui->Key(Qt::Key_Backspace);
    s.ui->TypeKeys(wrong);
    QCOMPARE(QString::number(keypad->GetValue()), wrong);
    // Enter on the keypad sends the number, as the confirm button does for a tap.
    s.ui->Key(Qt::Key_Return);
    // Both are awaited, so the text is read and the next keys are typed after the answer is in and
    // the panel has stopped loading.
    QVERIFY(s.WaitFor([&] { return b.phonePanel->phoneNumberErrorVisible() && !b.phonePanel->loadingVisible(); }));
    QVERIFY(b.phonePanel->phoneNumberErrorText().contains(u"is registered"));
    QVERIFY(s.Shot(QStringLiteral("keys-phone-unknown")));
    // The focus may still be on the keypad or may have moved with the error. Inside comes first
    // because it gives false for null, so the name is not read when nothing has the focus.
    if (!s.Inside(s.ui->Focused(), QStringLiteral("enterPhoneNumberPanel")) ||
        s.ui->Focused()->objectName() != u"phoneKeypad")
        QVERIFY(s.TabTo(QStringLiteral("phoneKeypad"), QStringLiteral("enterPhoneNumberPanel")));
    for (int i = 0; i < 4; ++i)
        s.ui->Key(Qt::Key_Backspace);
    s.ui->TypeKeys(s.phone.right(4));
    QCOMPARE(QString::number(keypad->GetValue()), s.phone);
    QVERIFY(s.KeyAndSettle(Qt::Key_Return, b.confirmPanel));

    QVERIFY(s.TabTo(QStringLiteral("confirmBooking"), QStringLiteral("confirmPanel")));
    // Not KeyAndSettle, because the confirm panel closes after this and no next panel opens.
    s.ui->Key(Qt::Key_Return);
    QVERIFY(s.WaitFor([&] { return s.sim->Machine().Booking().Sent().size() == 1; }));
    const auto sent = s.sim->Machine().Booking().Sent().first();
    QVERIFY(sent.member);
    const int number = s.bike.mid(4).toInt();
    const auto bookings = s.sim->Machine().Booking().Bookings(sent.sessionId);
    // Looks up the session named in the sent booking, and there the rider on the chosen bike.
    QVERIFY(std::any_of(bookings.begin(), bookings.end(),
                        [&](const auto &r) { return r.BikeNumber == number && r.PhoneNumber == s.phone; }));
    QVERIFY(s.WaitFor([&] { return !b.confirmPanel->activeSelf() && !b.manager->blockerVisible(); }));
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

// Each request of the flow answered a second late: its panel shows the busy indicator before 0.2 s have passed.
void TestUiBooking::everyWaitShowsTheBusyIndicator()
{
    UiStudio s(205);
    QVERIFY2(s.ui, qPrintable(s.error));
    s.tag = QStringLiteral("phone");
    QVERIFY(s.Connect(QSize(390, 844)));
    // Looks before it advances, so an indicator shown at once counts too. It searches for the
    // panel's name with "Busy" added, such as "confirmPanelBusy".
    auto busyWithin = [&](const QString &card) {
        for (double t = 0; t <= 0.2; t += 0.05) {
            if (s.ui->Find(card + QStringLiteral("Busy")))
                return true;
            s.ui->Advance(0.05);
        }
        return false;
    };
    // One second is well beyond the 0.2 s searched, so an answer cannot end the wait before the
    // indicator is looked for. The delays stay on, which is why the plan is slow again after the
    // booking.
    for (const char *request : {"GetSessions", "GetSessionBikes", "ConfirmPhone", "confirmBooking"})
        s.sim->Delay(1.0, QLatin1String(request));

    // Only Tap here and at the other requests: TapAndSettle would wait until the loading is over
    // and miss the indicator.
    QVERIFY(s.ui->Tap(QStringLiteral("openBooking")));
    QVERIFY(busyWithin(QStringLiteral("bookingPopup")));
    QVERIFY(s.Settled(s.B().bookingPanel));
    // Settled has seen the loading end, so the indicator must have gone with it.
    QVERIFY(!s.ui->Find(QStringLiteral("bookingPopupBusy")));
    QVERIFY(s.Visible(QStringLiteral("session0")));

    QVERIFY(s.ui->Tap(QStringLiteral("session0")));
    QVERIFY(busyWithin(QStringLiteral("bikeChoosePanel")));
    QVERIFY(s.Settled(s.B().bikeChoosePanel));
    QVERIFY(s.WaitFor([&] { return !s.B().bikeChoosePanel->CreationRunning(); }));
    // Locked on the plan: after the booking the flow comes back here for the next rider.
    QVERIFY(s.ui->Tap(QStringLiteral("bookingLock")));
    QVERIFY(s.B().manager->IsLocked());

    QVERIFY(s.OrdinaryBikeAndMemberNumber());
    QVERIFY(s.ui->Tap(QStringLiteral("confirmPhone")));
    QVERIFY(busyWithin(QStringLiteral("enterPhoneNumberPanel")));
    // While the number is being checked its button cannot be tapped a second time.
    QVERIFY(!s.ui->Find(QStringLiteral("confirmPhone"))->isEnabled());
    QVERIFY(s.Settled(s.B().confirmPanel));

    QVERIFY(s.ui->Tap(QStringLiteral("confirmBooking")));
    QVERIFY(busyWithin(QStringLiteral("confirmPanel")));
    QVERIFY(!s.ui->Find(QStringLiteral("confirmBooking"))->isEnabled());
    // Nothing leaves the booking behind while it is on its way.
    QVERIFY(!s.ui->Find(QStringLiteral("confirmPanelClose"))->isEnabled());
    QVERIFY(!s.ui->Find(QStringLiteral("confirmPanelBack"))->isEnabled());
    QVERIFY(s.Shot(QStringLiteral("sending")));
    // The panel closes only after the delayed answer, so both the arrival and the closing are
    // awaited.
    QVERIFY(
        s.WaitFor([&] { return s.sim->Machine().Booking().Sent().size() == 1 && !s.B().confirmPanel->activeSelf(); }));
    // With the lock on, the flow is back on the plan and asks for the bikes again, so this wait
    // must show too.
    QVERIFY(busyWithin(QStringLiteral("bikeChoosePanel")));
    QVERIFY(s.Settled(s.B().bikeChoosePanel));
    // The flow is still open for the next rider, so its blocker must stay, unlike after an
    // unlocked booking.
    QVERIFY(s.B().manager->blockerVisible());
    // The plan is built anew. It is complete when there are as many tiles as bikes and the booked
    // tile can be found; reading the holders earlier could miss it.
    QVERIFY(s.WaitFor([&] {
        const auto *tile = s.ui->Find(s.bike);
        return tile && s.B().bikeChoosePanel->Bikes().size() == s.B().bikeChoosePanel->BikeHolders().size();
    }));
    const auto holders = s.B().bikeChoosePanel->BikeHolders();
    // The reloaded plan must show the rider's own bike as taken, which proves that it was read
    // again after the booking.
    QVERIFY(std::any_of(holders.begin(), holders.end(), [&](const auto *h) {
        return QStringLiteral("bike") + h->bikeNumber() == s.bike && h->reserved();
    }));
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

void TestUiBooking::popupOverAFlowKeepsItAndTheScreenAnswers_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("address");
    // Each row pairs the popup of a flow with the one that covers it. The sizes are spread over
    // the rows instead of doubling them, and within this table no address is used twice.
    const QSize tablet(1280, 800), phone(390, 844);
    QTest::newRow("sessions, video failed") << "bookingPopup"
                                            << "videoFailedPopup" << tablet << 206;
    QTest::newRow("plan, video failed") << "bikeChoosePanel"
                                        << "videoFailedPopup" << phone << 207;
    QTest::newRow("phone, video failed") << "enterPhoneNumberPanel"
                                         << "videoFailedPopup" << tablet << 208;
    QTest::newRow("confirm, video failed") << "confirmPanel"
                                           << "videoFailedPopup" << phone << 209;
    QTest::newRow("phone, gauge style") << "enterPhoneNumberPanel"
                                        << "gaugeStylePopup" << tablet << 210;
    QTest::newRow("plan, riders") << "bikeChoosePanel"
                                  << "ridersPopup" << tablet << 211;
    QTest::newRow("confirm, settings") << "confirmPanel"
                                       << "settingsPopup" << tablet << 214;
    QTest::newRow("phone, mirror") << "enterPhoneNumberPanel"
                                   << "mirrorPopup" << phone << 215;
    QTest::newRow("plan, end of class") << "bikeChoosePanel"
                                        << "confirmEndProfile" << phone << 216;
    QTest::newRow("instructors, video failed") << "selectInstructorPopup"
                                               << "videoFailedPopup" << phone << 212;
    QTest::newRow("instructors, gauge style") << "selectInstructorPopup"
                                              << "gaugeStylePopup" << tablet << 213;
}

// A popup that opens over a flow (the machine's notice, a class popup opened by the keyboard) leaves the flow's popup
// as it was under it and hands it back; once the flow is closed, every control of the main screen answers a tap and
// Escape closes what the tap opened.
void TestUiBooking::popupOverAFlowKeepsItAndTheScreenAnswers()
{
    QFETCH(QString, panel);
    QFETCH(QString, over);
    QFETCH(QSize, size);
    QFETCH(int, address);
    UiStudio s(address);
    QVERIFY2(s.ui, qPrintable(s.error));
    // The row name is made fit for a file name in two steps: "plan, video failed" becomes
    // "plan-video failed" and then "plan-video-failed". The comma goes first, because replacing
    // the spaces first would leave it in.
    s.tag = QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("-"));
    s.tag.replace(u' ', u'-');
    QVERIFY(s.Connect(size));
    auto &scene = s.ui->Scene();
    auto *screen = scene.mainScreen();
    const ControlScene &control = *scene.control();

    Lorvik::SceneNavigation::DefaultPopup *flow = nullptr;
    // The instructor popup is not part of the booking; it shows that the hand-back works for a
    // flow of another part of the app.
    if (panel == u"selectInstructorPopup") {
        flow = scene.library()->instructorPanel;
        QVERIFY(s.TapAndSettle(QStringLiteral("profileButton"), flow));
    } else if (panel == u"bookingPopup") {
        flow = s.B().bookingPanel;
        QVERIFY(s.TapAndSettle(QStringLiteral("openBooking"), flow));
    } else {
        // The remaining three share one way: the plan, then the phone panel with a number typed,
        // then the confirm panel, stopping at the one the row asks for.
        QVERIFY(s.ToPlan());
        flow = s.B().bikeChoosePanel;
        if (panel != u"bikeChoosePanel") {
            QVERIFY(s.OrdinaryBikeAndMemberNumber());
            flow = s.B().phonePanel;
        }
        if (panel == u"confirmPanel") {
            QVERIFY(s.TapAndSettle(QStringLiteral("confirmPhone"), s.B().confirmPanel));
            flow = s.B().confirmPanel;
        }
    }
    QVERIFY(s.Settled(flow));
    QCOMPARE(screen->CurrentPopup(), flow);
    // Taken before anything covers the flow. For the phone and confirm rows it is the typed
    // rider's number; for the others it only shows that the keypad is left alone.
    const quint64 typed = s.B().phonePanel->keypad()->GetValue();

    Lorvik::SceneNavigation::DefaultPopup *cover = nullptr;
    if (over == u"videoFailedPopup") {
        cover = control.videoFailedPopup;
        // The notice is not opened by the test: the machine's state changes, and the app has to
        // bring up the popup itself.
        s.sim->SetVideoFailed(true);
    } else {
        // The other popups are found by object name. A name that matches none leaves cover null,
        // and the check after the loop stops the test before it is used.
        for (auto *popup : scene.Popups())
            if (popup->objectName() == over)
                cover = popup;
        QVERIFY(cover);
        // As a key press on a control of the main screen would.
        screen->TogglePopup(cover);
    }
    QVERIFY(s.Settled(cover));
    QCOMPARE(screen->CurrentPopup(), cover);
    QVERIFY(s.ui->Find(over));
    // The flow waits under it as it was; the notice has the keyboard.
    QVERIFY(flow->activeSelf());
    QVERIFY(s.ui->Find(panel));
    // While covered, the flow's popup has an item of its own name with "Dimmed" added; it must be
    // gone again once the flow is handed back.
    QVERIFY(s.ui->Find(panel + QStringLiteral("Dimmed")));
    // The focus can arrive a little later than the popup, so it is awaited. It must be on
    // something within the covering popup.
    QVERIFY(s.WaitFor([&] { return s.ui->Focused() && s.ui->Find(over)->isAncestorOf(s.ui->Focused()); }));
    QVERIFY(s.Shot(QStringLiteral("covered")));
    if (over == u"videoFailedPopup") {
        QVERIFY(s.ui->Tap(QStringLiteral("videoFailedOkay")));
        // The button has to do more than close the popup: the failure must also be cleared on the
        // machine.
        QVERIFY(s.WaitFor([&] { return !s.sim->CurrentState().VideoFailed; }));
    } else {
        s.ui->Key(Qt::Key_Escape);
    }
    QVERIFY(s.WaitFor([&] { return !cover->activeSelf(); }));

    // The flow is back where it was, with what was entered.
    QCOMPARE(screen->CurrentPopup(), flow);
    QVERIFY(s.Settled(flow));
    QCOMPARE(s.B().phonePanel->keypad()->GetValue(), typed);
    QVERIFY(!s.ui->Find(panel + QStringLiteral("Dimmed")));
    QVERIFY(screen->Blocker()->activeSelf());
    // The blocker stays, as the flow is still open, and its opacity must be back at the full
    // enabled value and not somewhere within a fade.
    QCOMPARE(s.ui->Find(QStringLiteral("mainBlocker"))->property("color").value<QColor>().alphaF(),
             screen->Blocker()->blockerEnabledColor.alphaF());
    QVERIFY(s.WaitFor([&] { return s.ui->Focused() && s.ui->Find(panel)->isAncestorOf(s.ui->Focused()); }));
    QVERIFY(s.Shot(QStringLiteral("handed-back")));

    // Closed as its own control closes it (Escape, for a popup that closes on it); then nothing dims the screen.
    if (flow->closeOnBackButton)
        s.ui->Key(Qt::Key_Escape);
    else
        QVERIFY(s.ui->Tap(panel + QStringLiteral("Close")));
    // Three things could still lie over the screen: the main screen's blocker, the booking
    // manager's, and the item that draws the booking blocker. All must be gone before the controls
    // are tried.
    QVERIFY(s.WaitFor([&] {
        return !screen->Blocker()->activeSelf() && !s.B().manager->blockerVisible() &&
               !s.ui->Find(QStringLiteral("bookingBlocker"));
    }));
    QVERIFY(s.Shot(QStringLiteral("screen-after")));

    // Every control of the main screen answers: a tap opens its popup, Escape closes it.
    const QList<std::pair<QString, Lorvik::SceneNavigation::DefaultPopup *>> controls = {
        {QStringLiteral("openMirror"), scene.mirror()->panel},
        {QStringLiteral("openRiders"), scene.control()->ridersPanel},
        {QStringLiteral("openGaugeStyle"), scene.control()->gaugePanel},
        {QStringLiteral("openBooking"), s.B().bookingPanel},
        {QStringLiteral("openSettings"), scene.settingsPanel()},
        {QStringLiteral("profileButton"), scene.library()->instructorPanel},
        {QStringLiteral("videoButton"), scene.library()->instructorPanel},
        {QStringLiteral("musicButton"), scene.library()->instructorPanel},
    };
    // The last three controls open the same instructor popup, so each round has to close it fully;
    // otherwise the next one would find it open and prove nothing.
    for (const auto &[name, popup] : controls) {
        QVERIFY2(s.Visible(name), qPrintable(name));
        QVERIFY2(s.ui->Tap(name), qPrintable(name));
        // The name of the control is the failure message, since the same lines serve all of them.
        QVERIFY2(s.Settled(popup), qPrintable(name));
        s.ui->Key(Qt::Key_Escape);
        // Waits for the blocker as well as the popup, because it would lie over the control tapped
        // in the next round.
        QVERIFY2(s.WaitFor([&] { return !popup->activeSelf() && !screen->Blocker()->activeSelf(); }), qPrintable(name));
    }
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
}

// Supplies the main function, which sets up the Qt application and runs the slots. The .moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestUiBooking)
#include "tst_ui_booking.moc"

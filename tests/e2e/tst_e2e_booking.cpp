// SPDX-License-Identifier: Apache-2.0
// The booking flow against the studio simulator over real HTTP on loopback (127.0.11.x, used by no other test): what
// the app books is what the machine holds.
#include "booking/BookingFixture.h"

#include "platform/QtHttpTransport.h"
#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using namespace BookingTest;
using UIElements::BikeHolder;

namespace {

// Monday 28 December 2026, 06:00 at the studio.
const QDateTime StudioStart(QDate(2026, 12, 28), QTime(6, 0));

// One test's world: a simulator, a real HTTP transport and the app fixture that talks to it. The
// fixture holds the transport's address, so it is declared after it and destroyed before it. `f`
// stays null when the simulator does not start, which is why each test checks it before anything
// else.
struct Studio {
    std::unique_ptr<Sim::StudioSimulator> sim;
    Platform::QtHttpTransport transport;
    std::unique_ptr<Fixture> f;
    QString error;

    // `address` is the last part of the loopback address. Each test passes a different number, so
    // no two of them share a simulator address. On failure the constructor returns early with the
    // reason in `error`.
    explicit Studio(int address, const QDateTime &start = StudioStart)
    {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.11.%1").arg(address))};
        config.control = false;
        config.manualClock = true;
        config.calendarStart = start;
        sim = std::make_unique<Sim::StudioSimulator>(config);
        if (!sim->Start(&error))
            return;
        f = std::make_unique<Fixture>(&transport);
        f->web->SetTimeouts({2, 2, 2, 2});
        f->web->SetBaseIP(config.studios.first().toString());
        // The token comes straight from the machine, so the booking tests need no login.
        f->app->SetToken(sim->Machine().IssueToken());
        // The app's clock gets the same start as the simulator's calendar, so both sides agree on
        // which day is today.
        f->device.SetNow(start);
    }
    Sim::BookingBook &Book() { return sim->Machine().Booking(); }
    BookingScene &P() { return f->p; }

    // Two clocks run here. `qWaitFor` spins the event loop in real time, which lets the HTTP
    // replies arrive, and each check moves the app's virtual scheduler on by 0.05 s. The timeout
    // counts real milliseconds; false means that the condition did not hold in time.
    bool WaitFor(const std::function<bool()> &cond, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                f->scheduler.Advance(0.05);
                return cond();
            },
            timeoutMs);
    }
    // Being the current popup is not enough: it must also be active and past its transition before
    // a test goes on to use it.
    bool Shows(DefaultPopup *popup)
    {
        return WaitFor([&] { return f->Current() == popup && popup->activeSelf() && !popup->IsInTransition(); });
    }
    // Tells only that loading has ended, not that it succeeded. The refused booking passes this
    // check too, so callers have to test the outcome themselves.
    bool Idle(BookingPopup *popup)
    {
        return WaitFor([&] { return !popup->loadingVisible(); });
    }

    // Opens the flow and chooses session `index` of the list.
    bool ChooseSession(int index = 0)
    {
        if (!P().bookingPanel->activeSelf())
            P().manager->ShowBooking();
        // The order matters: the list can be counted only once the panel is shown and its loading
        // is over. The size check then guards `at(index)`, so an empty list gives false instead of
        // an assertion.
        if (!Shows(P().bookingPanel) || !Idle(P().bookingPanel) || P().bookingPanel->SessionElements().size() <= index)
            return false;
        P().bookingPanel->SessionElements().at(index)->OnClick();
        return PlanShown();
    }
    // Waits until there is one holder for each bike, so that a search with `FindBike` sees the
    // whole plan.
    bool PlanShown()
    {
        return Shows(P().bikeChoosePanel) && Idle(P().bikeChoosePanel) && WaitFor([&] {
                   return P().bikeChoosePanel->BikeHolders().size() == P().bikeChoosePanel->Bikes().size();
               });
    }
    // Gives the first match in the order of the plan's holders, or null. `Pick` accepts that null
    // and returns false, so the two can be nested.
    BikeHolder *FindBike(const std::function<bool(const Web::Models::Bike &)> &fits)
    {
        for (BikeHolder *h : P().bikeChoosePanel->BikeHolders()) {
            if (fits(h->Model()))
                return h;
        }
        return nullptr;
    }
    // Picks a bike and waits for the phone panel with its country code.
    bool Pick(BikeHolder *bike)
    {
        if (!bike)
            return false;
        bike->OnClick();
        // A reserved bike asks first whether to book it again; the phone panel comes only after
        // that question is confirmed.
        if (bike->reserved())
            P().bikeChoosePanel->rebook()->OnConfirm();
        // Waiting for the prefilled 46 keeps it from arriving in the middle of the number that is
        // typed next.
        return Shows(P().phonePanel) && WaitFor([&] { return P().phonePanel->keypad()->GetValue() == 46; });
    }
    // Empties the keypad first, prefilled country code included, so phone numbers are passed with
    // their 46. The text must hold digits only, since `digitValue()` gives -1 for other
    // characters.
    void Type(Keypad *keypad, const QString &digits)
    {
        while (keypad->GetValue() > 0)
            keypad->DeletePressed();
        for (QChar c : digits)
            keypad->DigitPressed(c.digitValue());
    }
    // True means that the panel has finished its request. Whether the number was accepted shows in
    // the panel that comes next.
    bool PhoneCheck(const QString &phone)
    {
        Type(P().phonePanel->keypad(), phone);
        P().phonePanel->OnConfirmButtonClicked();
        return Idle(P().phonePanel);
    }
    bool Confirm()
    {
        if (!Shows(P().confirmPanel))
            return false;
        // The machine's list grows over the whole test, so success is measured against the count
        // before the press: the second booking of a test takes it from 1 to 2. A refused booking
        // leaves the count alone and ends in a timeout, and one sent twice is not accepted as
        // success.
        const auto before = Book().Sent().size();
        P().confirmPanel->ConfirmBooking();
        return WaitFor([&] { return Book().Sent().size() == before + 1 && !P().confirmPanel->loadingVisible(); });
    }
    // Places a named special case at the machine's current calendar time; false when the book
    // returns nothing for it. Tests add cases before they open the panel that has to load them.
    bool AddCase(const char *name)
    {
        return Book().AddCase(QLatin1String(name), sim->Machine().CalendarNow()).has_value();
    }
    UIElements::SessionElement *SessionRow(const QString &id)
    {
        for (auto *row : P().bookingPanel->SessionElements()) {
            if (row->Model().Id == id)
                return row;
        }
        return nullptr;
    }
    // Returns a count rather than a yes or no, so that a bike booked twice in one session is
    // noticed.
    int BookedOn(const QString &session, int bike)
    {
        const auto bookings = Book().Bookings(session);
        return int(
            std::count_if(bookings.begin(), bookings.end(), [&](const auto &b) { return b.BikeNumber == bike; }));
    }
};

}  // namespace

// Each test builds its own `Studio`, so bookings, forced errors and added cases do not carry over
// from one to the next.
class TestE2eBooking : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The tests compare dates as English text, such as "December 28, 2026", so the result must not
    // depend on the locale of the computer they run on.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void registeredRiderOnAnOrdinaryBike()
    {
        Studio s(1);
        QVERIFY2(s.f, qPrintable(s.error));
        QVERIFY(s.ChooseSession());
        const QString session = s.P().flow->GetSessionID();
        BikeHolder *bike = s.FindBike([](const auto &b) { return !b.WattBike && !b.IsReserved; });
        QVERIFY(bike);
        // The number is copied before the flow moves on, so the later checks do not need the
        // holder of a plan that may have been rebuilt.
        const int number = bike->Model().Number;
        QVERIFY(s.Pick(bike));
        const QString phone = s.sim->MemberPhoneNumbers(1).first();
        const Sim::Rider member = *s.sim->Machine().Riders().FindByPhone(phone);
        QVERIFY(s.PhoneCheck(phone));
        QVERIFY(s.Shows(s.P().confirmPanel));
        QCOMPARE(s.P().flow->BeltDisplayName(), QStringLiteral("Personal"));
        QCOMPARE(s.P().confirmPanel->userText(), member.firstName + QStringLiteral(", are you ready to ride?"));
        QVERIFY(s.Confirm());
        // Without the lock the blocker goes away after a booking; the rebooking test below shows
        // the locked case.
        QVERIFY(!s.P().manager->blockerVisible());

        const Sim::SentBooking sent = s.Book().Sent().last();
        QCOMPARE(sent.sessionId, session);
        QCOMPARE(sent.bikeNumber, number);
        QVERIFY(sent.member);
        QCOMPARE(sent.user.PhoneNumber, phone);
        QCOMPARE(sent.user.BeltId, member.beltId);
        // The weight is sent in whole kilograms with the fraction cut off, not rounded: 72.8 is
        // expected as 72.
        QCOMPARE(sent.user.Weight, double(int(member.weightKg)));
        QCOMPARE(sent.user.WeightUnits, QStringLiteral("kg"));
        QCOMPARE(sent.user.FTP, member.ftp);
        QCOMPARE(s.BookedOn(session, number), 1);
    }

    // Walks the longer path of a rider without a phone number: belt, maximum pulse, weight, FTP,
    // then confirmation. Every step waits for its panel, because the press before it only starts
    // the transition.
    void unregisteredRiderOnAWattBikeWithALentBeltAndTheEstimates()
    {
        Studio s(2);
        QVERIFY2(s.f, qPrintable(s.error));
        QVERIFY(s.ChooseSession());
        BikeHolder *bike = s.FindBike([](const auto &b) { return b.WattBike && !b.IsReserved; });
        QVERIFY(bike);
        // The rider's data carries the bike's id, not the number that the booking itself uses, so
        // the id is what is kept here.
        const int bikeId = bike->Model().Id;
        QVERIFY(s.Pick(bike));
        s.P().phonePanel->OnContinueUnregisteredPressed();
        QVERIFY(s.Shows(s.P().heartRateQuestionPanel));
        QVERIFY(!s.P().heartRateQuestionPanel->personalHRSensorButtonVisible());
        s.P().heartRateQuestionPanel->LendingSensorButtonPressed();
        QVERIFY(s.Shows(s.P().selectHRSensorPanel));
        // The belts arrive after the panel is shown, and `first()` needs a list that is not empty.
        QVERIFY(s.WaitFor([&] { return !s.P().selectHRSensorPanel->Buttons().isEmpty(); }));
        const auto belt = s.P().selectHRSensorPanel->Buttons().first()->sensor;
        s.P().selectHRSensorPanel->Buttons().first()->OnClick();

        QVERIFY(s.Shows(s.P().maxHRPanel));
        s.P().maxHRPanel->OpenEstimate();
        QVERIFY(s.Shows(s.P().estimateMaxHRPanel));
        // Age 35 must come out as a maximum pulse of 185, which is 220 - 35.
        s.P().estimateMaxHRPanel->ageSelector()->SetValue(35);
        s.P().estimateMaxHRPanel->ConfirmButtonPressed();
        QVERIFY(s.Shows(s.P().maxHRPanel));
        // Confirming the estimate only leads back to this panel; the value has to be confirmed
        // here as well before the flow goes on.
        s.P().maxHRPanel->ConfirmButtonPressed();

        QVERIFY(s.Shows(s.P().weightPanel));
        s.Type(s.P().weightPanel->weightKeypad(), QStringLiteral("80"));
        s.P().weightPanel->ConfirmButtonPressed();
        QVERIFY(s.Shows(s.P().ftpPanel));
        s.P().ftpPanel->OpenEstimate();
        QVERIFY(s.Shows(s.P().estimateFTPPanel));
        s.P().estimateFTPPanel->SetSelectedGender(EstimateFTPPanel::male);
        s.P().estimateFTPPanel->SetFitnessLevel(3);
        // This panel gets an age of its own, 25, whatever was entered for the pulse. Together with
        // male and level 3 it must give the factor 2.3 checked below.
        s.P().estimateFTPPanel->ageSelector()->SetValue(25);
        s.P().estimateFTPPanel->ConfirmButtonPressed();
        QVERIFY(s.Shows(s.P().ftpPanel));
        s.P().ftpPanel->ConfirmButtonPressed();
        QVERIFY(s.Confirm());

        const Sim::SentBooking sent = s.Book().Sent().last();
        QVERIFY(!sent.member);
        QCOMPARE(sent.user.BeltId, belt.Id);
        QCOMPARE(sent.user.MaxPulse, 185);
        QCOMPARE(sent.user.Weight, 80.0);
        QCOMPARE(sent.user.WeightUnits, QStringLiteral("kg"));
        QCOMPARE(sent.user.FTP, 184);  // 80 kg x 2.3
        QCOMPARE(sent.user.PhoneNumber, QString());
        QCOMPARE(sent.user.BikeId, QString::number(bikeId));
    }

    void rebookAReservedBikeAndKeepTheLockForTwoRiders()
    {
        Studio s(3);
        QVERIFY2(s.f, qPrintable(s.error));
        // The lock is set before the flow starts. It makes the flow return to the plan of the same
        // session after a booking, so the second rider needs no new choice of session.
        s.P().manager->SetLock(true);
        QVERIFY(s.ChooseSession());
        const QString session = s.P().flow->GetSessionID();
        BikeHolder *reserved = s.FindBike([](const auto &b) { return !b.WattBike && b.IsReserved; });
        QVERIFY(reserved);
        const int number = reserved->Model().Number;
        // Members with a belt of their own: an ordinary bike is booked only with a belt.
        QStringList phones;
        for (const Sim::Rider &m : s.sim->Machine().Riders().Members()) {
            if (!m.beltId.isEmpty())
                phones << m.phone;
        }
        QVERIFY(phones.size() >= 2);
        QVERIFY(s.Pick(reserved));
        QVERIFY(s.PhoneCheck(phones.last()));
        QVERIFY(s.Confirm());
        // Locked: back on the plan, which shows the bike booked again, with the blocker still up.
        QVERIFY(s.PlanShown());
        QVERIFY(s.P().manager->blockerVisible());
        QCOMPARE(s.P().flow->GetSessionID(), session);
        // Exactly one booking means that the new one took the place of the old one instead of
        // standing beside it. The check after it makes sure that it belongs to the new rider.
        QCOMPARE(s.BookedOn(session, number), 1);
        const auto onBike = s.Book().Bookings(session);
        QVERIFY(std::any_of(onBike.begin(), onBike.end(),
                            [&](const auto &b) { return b.BikeNumber == number && b.PhoneNumber == phones.last(); }));

        // Searched again on the plan as it is now, where the first bike counts as reserved.
        BikeHolder *second = s.FindBike([](const auto &b) { return !b.WattBike && !b.IsReserved; });
        QVERIFY(second);
        const int secondNumber = second->Model().Number;
        QVERIFY(s.Pick(second));
        // A different member from the first: with five numbers in the list, the first rider had
        // index 4 and this one has index 3.
        QVERIFY(s.PhoneCheck(phones.at(phones.size() - 2)));
        QVERIFY(s.Confirm());
        QVERIFY(s.PlanShown());
        QCOMPARE(s.Book().Sent().size(), 2);
        QCOMPARE(s.Book().Sent().last().bikeNumber, secondNumber);
    }

    void refusedBookingIsKeptAndSentAgain()
    {
        Studio s(4);
        QVERIFY2(s.f, qPrintable(s.error));
        QVERIFY(s.ChooseSession());
        QVERIFY(s.Pick(s.FindBike([](const auto &b) { return !b.WattBike && !b.IsReserved; })));
        QVERIFY(s.PhoneCheck(s.sim->MemberPhoneNumbers(1).first()));
        QVERIFY(s.Shows(s.P().confirmPanel));
        // Armed only now and only for this request name, so that the requests before it cannot use
        // up the single failure.
        s.sim->ForceStatusOnce(500, QStringLiteral("confirmBooking"));
        // Pressed directly, since the `Confirm` helper waits for a booking to reach the machine
        // and would time out here.
        s.P().confirmPanel->ConfirmBooking();
        QVERIFY(s.Idle(s.P().confirmPanel));
        QVERIFY(s.f->notifications.contains(ConfirmPanel::NotSavedMessage));
        QVERIFY(s.Book().Sent().isEmpty());
        QVERIFY(s.P().confirmPanel->confirmInteractable());
        QVERIFY(s.Confirm());
        QCOMPARE(s.Book().Sent().size(), 1);
    }

    void cancelABookingFromTheDayOverview()
    {
        Studio s(5);
        QVERIFY2(s.f, qPrintable(s.error));
        s.f->main->TryToShowPopup(s.P().detailsPanel);
        QVERIFY(s.Shows(s.P().detailsPanel));
        QVERIFY(s.Idle(s.P().detailsPanel));
        QCOMPARE(s.P().detailsPanel->dateText(), QStringLiteral("December 28, 2026"));
        const auto rows = s.P().detailsPanel->SessionElements();
        QVERIFY(!rows.isEmpty());
        UIElements::SessionElement *row = rows.first();
        // The row can be unfolded only once its bookings have arrived, which happens after the
        // panel itself has stopped loading.
        QVERIFY(s.WaitFor([&] { return row->sessionDetailsViewer()->IsFoldable(); }));
        const QString session = row->Model().Id;
        const int before = int(s.Book().Bookings(session).size());
        QVERIFY(before > 0);
        row->OnClick();
        QVERIFY(row->sessionDetailsViewer()->detailsVisible());
        row->sessionDetailsViewer()->BookingObjects().first()->CancelBooking();
        // Waits for the app's list to shrink and then asks the machine, so a row removed on the
        // screen alone would not pass.
        QVERIFY(s.WaitFor([&] { return row->sessionDetailsViewer()->BookingObjects().size() == before - 1; }));
        QCOMPARE(int(s.Book().Bookings(session).size()), before - 1);
        QCOMPARE(row->bikeStatusText(),
                 QStringLiteral("Booked: %1 out of %2 bikes").arg(before - 1).arg(s.Book().BikeCount()));
    }

    // One step back from 1 January 2027 has to change day, month and year together, in the shown
    // date as well as in the sessions asked for.
    void aClassOnNewYearsEveSeenFromNewYearsDay()
    {
        Studio s(6, QDateTime(QDate(2027, 1, 1), QTime(8, 0)));
        QVERIFY2(s.f, qPrintable(s.error));
        s.f->main->TryToShowPopup(s.P().detailsPanel);
        QVERIFY(s.Shows(s.P().detailsPanel));
        QVERIFY(s.Idle(s.P().detailsPanel));
        s.P().detailsPanel->ChangeDate(-1);
        QCOMPARE(s.P().detailsPanel->dateText(), QStringLiteral("December 31, 2026"));
        QVERIFY(s.Idle(s.P().detailsPanel));
        const auto rows = s.P().detailsPanel->SessionElements();
        QVERIFY(!rows.isEmpty());
        // The session id carries its date as year, month and day, which proves that the rows
        // belong to the chosen day and are not left from the first load.
        QVERIFY(rows.first()->Model().Id.startsWith(QStringLiteral("S20261231")));
    }

    // A session of a type outside the known ones, one with every bike booked, and then no sessions at all.
    void sessionsOutOfTheOrdinary()
    {
        Studio s(8);
        QVERIFY2(s.f, qPrintable(s.error));
        QVERIFY(s.AddCase("unknown-type") && s.AddCase("full-session"));
        s.P().manager->ShowBooking();
        QVERIFY(s.Shows(s.P().bookingPanel) && s.Idle(s.P().bookingPanel));
        UIElements::SessionElement *open = s.SessionRow(QStringLiteral("S-OPEN"));
        UIElements::SessionElement *full = s.SessionRow(QStringLiteral("S-FULL"));
        QVERIFY(open && full);
        // A type the app does not know gets a fully transparent colour.
        QCOMPARE(open->sessionColor().alpha(), 0);
        const int bikes = s.Book().BikeCount();
        // `arg` replaces both %1 marks with the same number, so 20 bikes would read "20 out of
        // 20". The text is waited for because it may follow the row itself.
        QVERIFY(s.WaitFor(
            [&] { return full->bikeStatusText() == QStringLiteral("Booked: %1 out of %1 bikes").arg(bikes); }));
        full->OnClick();
        QVERIFY(s.PlanShown());
        const auto holders = s.P().bikeChoosePanel->BikeHolders();
        // The count comes first, because `all_of` is also true for an empty list.
        QCOMPARE(holders.size(), bikes);
        QVERIFY(std::all_of(holders.begin(), holders.end(), [](BikeHolder *h) { return h->reserved(); }));

        s.P().manager->CloseFlow();
        // The first flow must be gone before the next one opens, so that the list is loaded again
        // with the new case.
        QVERIFY(s.WaitFor([&] { return !s.P().bikeChoosePanel->activeSelf(); }));
        QVERIFY(s.AddCase("no-sessions"));
        s.P().manager->ShowBooking();
        QVERIFY(s.Shows(s.P().bookingPanel) && s.Idle(s.P().bookingPanel));
        QVERIFY(s.P().bookingPanel->noSessionsVisible());
        QVERIFY(!s.P().bookingPanel->viewportVisible());
    }

    // Holes inside the grid: the plan keeps its size and every bike its place.
    void aPlanWithGaps()
    {
        Studio s(9);
        QVERIFY2(s.f, qPrintable(s.error));
        const int before = s.Book().BikeCount();
        QVERIFY(s.AddCase("plan-gaps"));
        QVERIFY(s.Book().BikeCount() < before);
        QVERIFY(s.ChooseSession());
        auto *plan = s.P().bikeChoosePanel;
        // The expected size is worked out from the machine's own bike list, so it already takes
        // the missing bikes into account.
        const auto [rows, columns] = BikeChoosePanel::PlanSize(s.Book().Bikes(QString()));
        QCOMPARE(plan->RowsCount(), rows);
        QCOMPARE(plan->ColumnsCount(), columns);
        QCOMPARE(plan->BikeHolders().size(), s.Book().BikeCount());
        // Each place must follow from the bike's row and column. If it came from the index in the
        // list, every bike after a hole would move up.
        for (BikeHolder *h : plan->BikeHolders())
            QCOMPARE(h->position(), plan->GetBikePosition(h->Model().RowNumber, h->Model().ColumnNumber));
    }

    // A registered rider the studio knows nothing else about, on an ordinary bike: no belt of their own, so one is
    // lent from the studio's list before the booking can go.
    void aRegisteredRiderWithoutDataBorrowsABelt()
    {
        Studio s(10);
        QVERIFY2(s.f, qPrintable(s.error));
        QVERIFY(s.AddCase("sparse-rider"));
        QVERIFY(s.ChooseSession());
        QVERIFY(s.Pick(s.FindBike([](const auto &b) { return !b.WattBike && !b.IsReserved; })));
        const QString phone = QStringLiteral("46700000001");
        QVERIFY(s.PhoneCheck(phone));
        ConfirmPanel *c = s.P().confirmPanel;
        QVERIFY(s.Shows(c));
        // With no first name on record the greeting leaves the name out, unlike the one for a
        // fully registered rider.
        QCOMPARE(c->userText(), QStringLiteral("Are you ready to ride?"));
        QVERIFY(c->errorBar());
        // Confirming stays blocked until a belt is chosen; `Confirm` below succeeds only because
        // one has been lent by then.
        QVERIFY(!c->confirmInteractable());
        c->LendBelt();
        QVERIFY(s.Shows(s.P().selectHRSensorPanel));
        QVERIFY(s.WaitFor([&] { return !s.P().selectHRSensorPanel->Buttons().isEmpty(); }));
        const auto belt = s.P().selectHRSensorPanel->Buttons().first()->sensor;
        s.P().selectHRSensorPanel->Buttons().first()->OnClick();
        QVERIFY(s.Confirm());
        const Sim::SentBooking sent = s.Book().Sent().last();
        QVERIFY(sent.member);
        QCOMPARE(sent.user.PhoneNumber, phone);
        QCOMPARE(sent.user.BeltId, belt.Id);
        // A maximum pulse that the studio does not know is sent as 0, and the booking still counts
        // as a member's.
        QCOMPARE(sent.user.MaxPulse, 0);
    }

    void deleteASchedule()
    {
        Studio s(7);
        QVERIFY2(s.f, qPrintable(s.error));
        s.f->main->TryToShowPopup(s.P().schedulePanel);
        QVERIFY(s.Shows(s.P().schedulePanel));
        QVERIFY(s.Idle(s.P().schedulePanel));
        // A copy of the list as it stands now; its size remains the reference after the panel has
        // dropped a row.
        const auto rows = s.P().schedulePanel->Rows();
        QCOMPARE(rows.size(), s.Book().Schedules().size());
        // Soonest first.
        QCOMPARE(rows.first()->timeText(), QStringLiteral("07:00"));
        // Read before the deletion, while the row is still there. The last check relies on no
        // other schedule having the same route.
        const QString route = rows.first()->routeText();
        // Refused once: the row stays until the machine has deleted it.
        s.sim->ForceStatusOnce(500, QStringLiteral("DeleteSchedule"));
        rows.first()->DeleteSchedule();
        QVERIFY(s.WaitFor([&] { return !s.P().schedulePanel->failureText().isEmpty(); }));
        QCOMPARE(s.P().schedulePanel->Rows().size(), rows.size());
        QCOMPARE(s.Book().Schedules().size(), rows.size());
        // The same row is used again: the single forced failure is spent, so this time the request
        // reaches the machine's book.
        rows.first()->DeleteSchedule();
        QVERIFY(s.WaitFor([&] { return s.P().schedulePanel->Rows().size() == rows.size() - 1; }));
        const auto left = s.Book().Schedules();
        QCOMPARE(left.size(), rows.size() - 1);
        QVERIFY(std::none_of(left.begin(), left.end(), [&](const auto &sc) { return sc.Route == route; }));
    }
};

// Runs on a `QCoreApplication`, so the test needs no display; it still provides the event loop
// that the HTTP traffic depends on.
QTEST_GUILESS_MAIN(TestE2eBooking)
#include "tst_e2e_booking.moc"

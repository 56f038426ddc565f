// SPDX-License-Identifier: Apache-2.0
// The entry to the booking flow: the lock, the session list, the day overview with its bookings, the schedules.
#include "BookingFixture.h"

using namespace BookingTest;
using UIElements::ScheduleElement;
using UIElements::SessionElement;

namespace {

// ReservedBikes is 3 while the bookings below number two, so a row's text tells which of the two
// answers it was made from. Both interval strings are there for the test of the units.
const QByteArray OneSession = Envelope(
    R"([{"Id":"S1","ImperialIntervalString":"7:00 AM - 7:45 AM","InstructorName":"Mia","MetricIntervalString":"07:00 - 07:45","Name":"Morning Ride","ReservedBikes":3,"TotalBikes":20,"Type":0,"LocationName":"Harbour"}])");
// The nicknames differ from first and last name together, which shows which of them a booking row
// uses.
const QByteArray TwoBookings = Envelope(
    R"([{"BikeNumber":4,"BikeType":"Bike","Booked":"01.01.2026 08:00","FirstName":"Ann","Id":11,"LastName":"Berg","NickName":"Ann B.","PhoneNumber":"46701"},
        {"BikeNumber":9,"BikeType":"Bike","Booked":"01.01.2026 09:00","FirstName":"Bo","Id":12,"LastName":"Lund","NickName":"Bo L.","PhoneNumber":"46702"}])");

}  // namespace

// Most tests here open a panel, settle, and then answer its requests by name one at a time,
// checking the panel between answers. A list answer makes the rows, and those ask for their
// bookings with requests of their own.
class TestBookingLists : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Month names and AM/PM texts come from the locale, so it is fixed and the expected strings
    // hold on any machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void sessionColour_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("0: blue") << 0 << QColor(0x0071BC);
        QTest::newRow("1: green") << 1 << QColor(0x39B54A);
        QTest::newRow("2: orange") << 2 << QColor(0xF7931E);
        QTest::newRow("3: grey") << 3 << QColor(0x8A9BA8);
        // Types outside 0 to 3, above or below, give white with alpha 0, so the row has no visible
        // colour.
        QTest::newRow("7: transparent") << 7 << QColor(255, 255, 255, 0);
        QTest::newRow("-1: transparent") << -1 << QColor(255, 255, 255, 0);
    }
    void sessionColour()
    {
        QFETCH(int, type);
        QFETCH(QColor, colour);
        QCOMPARE(SessionElement::SessionColor(type), colour);
    }

    void sessionRowTexts_data()
    {
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<QString>("time");
        QTest::newRow("metric") << false << QStringLiteral("07:00 - 07:45");
        QTest::newRow("imperial") << true << QStringLiteral("7:00 AM - 7:45 AM");
    }
    void sessionRowTexts()
    {
        QFETCH(bool, imperial);
        QFETCH(QString, time);
        Fixture f;
        // The units are set before the list is asked for, so the rows are built with the right
        // interval string.
        f.app->SetIsImperialLocation(imperial);
        f.p.manager->ShowBooking();
        f.Settle();
        // The indicator is on from the showing until the list is answered, not until the bookings
        // are.
        QVERIFY(f.p.bookingPanel->loadingVisible());
        QVERIFY(f.Answer(QStringLiteral("GetSessions"), 200, OneSession));
        QVERIFY(!f.p.bookingPanel->loadingVisible());
        const auto rows = f.p.bookingPanel->SessionElements();
        QCOMPARE(rows.size(), 1);
        SessionElement *row = rows.first();
        QCOMPARE(row->timeText(), time);
        QCOMPARE(row->sessionNameText(), QStringLiteral("Morning Ride"));
        QCOMPARE(row->instructorNameText(), QStringLiteral("Mia"));
        QCOMPARE(row->bikeStatusText(), QStringLiteral("Booked: 3 out of 20 bikes"));
        // The row's own request for its bookings is already pending here, with the session's id.
        QCOMPARE(f.Query(f.PendingNamed(QStringLiteral("GetSessionBookings")), "sessionid"), QStringLiteral("S1"));
        QVERIFY(f.Answer(QStringLiteral("GetSessionBookings"), 200, TwoBookings));
        // The number of bookings received replaces the ReservedBikes count: two entries, so 2 in
        // place of 3.
        QCOMPARE(row->bikeStatusText(), QStringLiteral("Booked: 2 out of 20 bikes"));
    }

    void bookingsThatDoNotParseKeepTheFirstText()
    {
        Fixture f;
        f.p.manager->ShowBooking();
        f.Settle();
        f.Answer(QStringLiteral("GetSessions"), 200, OneSession);
        // The HTTP status is 200, so it is the body that fails. The count from the session list
        // then stands, instead of dropping to 0.
        f.Answer(QStringLiteral("GetSessionBookings"), 200, "not json");
        QCOMPARE(f.p.bookingPanel->SessionElements().first()->bikeStatusText(),
                 QStringLiteral("Booked: 3 out of 20 bikes"));
    }

    void sessionListChoosesAndNeverFolds()
    {
        Fixture f;
        // A session left from an earlier run of the flow must not survive; ShowBooking empties it,
        // as checked below.
        f.p.flow->SetSessionID(QStringLiteral("old"));
        f.p.manager->ShowBooking();
        f.Settle();
        QVERIFY(f.p.manager->blockerVisible());
        QVERIFY(f.Shows(f.p.bookingPanel));
        QCOMPARE(f.p.flow->GetSessionID(), QString());
        f.Answer(QStringLiteral("GetSessions"), 200, OneSession);
        f.Answer(QStringLiteral("GetSessionBookings"), 200, TwoBookings);
        SessionElement *row = f.p.bookingPanel->SessionElements().first();
        // The row has two bookings by now and still does not fold, because in this list a click
        // chooses the session. The day overview below is where rows fold.
        QVERIFY(!row->sessionDetailsViewer()->IsFoldable());
        row->OnClick();
        QVERIFY(!row->sessionDetailsViewer()->detailsVisible());
        f.Settle();  // the rows are deleted with the panel
        // The click has put the row's session into the flow and opened the bike plan.
        QCOMPARE(f.p.flow->GetSessionID(), QStringLiteral("S1"));
        QVERIFY(f.Shows(f.p.bikeChoosePanel));
        // The list's rows went with the panel.
        QVERIFY(f.p.bookingPanel->SessionElements().isEmpty());
    }

    void emptyAndFailedSessionLists()
    {
        Fixture f;
        f.p.manager->ShowBooking();
        f.Settle();
        // A failed fetch leaves the indicator on and adds a text. Refresh takes the text away
        // before its own answer is in.
        f.Answer(QStringLiteral("GetSessions"), 500, "");
        QVERIFY(!f.p.bookingPanel->failureText().isEmpty());
        QVERIFY(f.p.bookingPanel->loadingVisible());
        f.p.bookingPanel->Refresh();
        QVERIFY(f.p.bookingPanel->failureText().isEmpty());
        f.Answer(QStringLiteral("GetSessions"), 200, Envelope("[]"));
        // An empty list is not a failure: it has its own notice, and the list's viewport is
        // hidden.
        QVERIFY(f.p.bookingPanel->noSessionsVisible());
        QVERIFY(!f.p.bookingPanel->viewportVisible());
    }

    // A refused answer still carries its body; a list in it is not taken for the sessions.
    void refusedSessionListWithAListInItsBody_data()
    {
        // Both panels that show sessions are run against both statuses, since each asks with a
        // request of its own.
        QTest::addColumn<bool>("dayOverview");
        QTest::addColumn<int>("status");
        QTest::newRow("session list, 400") << false << 400;
        QTest::newRow("session list, 401") << false << 401;
        QTest::newRow("day overview, 400") << true << 400;
        QTest::newRow("day overview, 401") << true << 401;
    }
    void refusedSessionListWithAListInItsBody()
    {
        QFETCH(bool, dayOverview);
        QFETCH(int, status);
        Fixture f;
        // The cast gives both branches the type of the shared base, which the conditional needs,
        // and the checks below then read either panel.
        SessionRows *panel = dayOverview ? static_cast<SessionRows *>(f.p.detailsPanel) : f.p.bookingPanel;
        if (dayOverview)
            f.main->TryToShowPopup(f.p.detailsPanel);
        else
            f.p.manager->ShowBooking();
        f.Settle();
        // The body is a complete list whose envelope even says Status 200, so only the HTTP status
        // can make the panel refuse it.
        QVERIFY(f.Answer(dayOverview ? QStringLiteral("GetSessionsDetails") : QStringLiteral("GetSessions"), status,
                         OneSession));
        QCOMPARE(panel->failureText(), SessionRows::ListFailure);
        QVERIFY(panel->SessionElements().isEmpty());
        // No rows were made, so none asked for its bookings.
        QCOMPARE(f.CountNamed(QStringLiteral("GetSessionBookings")), 0);
    }

    void sessionListOfAnEarlierFetchIsDropped()
    {
        Fixture f;
        f.p.manager->ShowBooking();
        f.Settle();
        // The first request is still open, so two are now pending. Answer takes the oldest, which
        // makes the next answer belong to the fetch given up.
        f.p.bookingPanel->Refresh();
        QCOMPARE(f.CountNamed(QStringLiteral("GetSessions")), 2);
        QVERIFY(f.Answer(QStringLiteral("GetSessions"), 200, OneSession));
        QVERIFY(f.p.bookingPanel->SessionElements().isEmpty());
        // Dropping the late answer must not end the wait for the current one, so the indicator
        // stays on.
        QVERIFY(f.p.bookingPanel->loadingVisible());
        QVERIFY(f.Answer(QStringLiteral("GetSessions"), 200, Envelope("[]")));
        QVERIFY(f.p.bookingPanel->noSessionsVisible());
        QVERIFY(f.p.bookingPanel->SessionElements().isEmpty());
    }

    void backOutOfTheSessionListHidesTheBlocker()
    {
        Fixture f;
        f.p.manager->ShowBooking();
        f.Settle();
        f.p.bookingPanel->MoveToPreviousScreen();
        f.Settle();
        QVERIFY(!f.p.bookingPanel->activeSelf());
        // The blocker belongs to the manager and not to the panel, so leaving the panel has to
        // hide both.
        QVERIFY(!f.p.manager->blockerVisible());
    }

    void lock_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("on: back to the plan, blocker kept") << true;
        QTest::newRow("off: the flow ends") << false;
    }
    void lock()
    {
        QFETCH(bool, locked);
        Fixture f;
        f.p.manager->ShowBooking();
        f.Settle();
        // The lock is set with the flow already open and is read at its end, in
        // CheckForBookingLock.
        f.p.manager->SetLock(locked);
        f.main->TryToShowPopup(f.p.confirmPanel);
        f.Settle();
        f.p.manager->CheckForBookingLock();
        f.Settle();
        // One expected value serves both cases: locked, the blocker stays and the plan comes back;
        // unlocked, both are gone.
        QCOMPARE(f.p.manager->blockerVisible(), locked);
        QCOMPARE(f.Shows(f.p.bikeChoosePanel), locked);
    }

    void dayOverviewAcrossTheNewYear()
    {
        Fixture f;
        // The panel takes today from the device, so the first of January lets one step back change
        // the day, the month and the year.
        f.device.SetNow(QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
        f.app->SetLastSavedLocation(QStringLiteral("Saved Harbour"));
        f.main->TryToShowPopup(f.p.detailsPanel);
        f.Settle();
        QCOMPARE(f.p.detailsPanel->dateText(), QStringLiteral("January 01, 2026"));
        QCOMPARE(f.Query(f.PendingNamed(QStringLiteral("GetSessionsDetails")), "date"), QStringLiteral("2026-01-01"));
        f.p.detailsPanel->ChangeDate(-1);
        QCOMPARE(f.p.detailsPanel->dateText(), QStringLiteral("December 31, 2025"));
        // The first request was not withdrawn, so it is still the oldest pending one; the new
        // day's request is the last in the list.
        QCOMPARE(f.Query(f.PendingNamed(QStringLiteral("GetSessionsDetails")), "date"), QStringLiteral("2026-01-01"));
        QCOMPARE(f.Query(f.http.Count() - 1, "date"), QStringLiteral("2025-12-31"));
        // The answer for the day left behind is dropped; the day shown gets its sessions.
        f.http.Answer(f.http.Count() - 1, 200, Envelope("[]"));
        // The day shown has no sessions and so no location name of its own; the last saved
        // location fills in.
        QCOMPARE(f.p.detailsPanel->locationName(), QStringLiteral("Saved Harbour"));
        QVERIFY(!f.p.detailsPanel->viewportVisible());
        // This answers the request for January 1 and it does hold a session, so the check for no
        // rows fails if the panel takes it for December 31.
        f.Answer(QStringLiteral("GetSessionsDetails"), 200, OneSession);
        QVERIFY(f.p.detailsPanel->SessionElements().isEmpty());
    }

    void dayOverviewFoldsOnlyWithBookings()
    {
        Fixture f;
        f.main->TryToShowPopup(f.p.detailsPanel);
        f.Settle();
        f.Answer(
            QStringLiteral("GetSessionsDetails"), 200,
            Envelope(
                R"([{"Id":"A","Name":"A","TotalBikes":20,"LocationName":"Harbour"},{"Id":"B","Name":"B","TotalBikes":20}])"));
        // Only session A names a location, and that is the name the panel shows.
        QCOMPARE(f.p.detailsPanel->locationName(), QStringLiteral("Harbour"));
        const auto rows = f.p.detailsPanel->SessionElements();
        QCOMPARE(rows.size(), 2);
        // Answers go to the oldest request first and the rows asked in order, so A gets the two
        // bookings and B the empty list.
        f.Answer(QStringLiteral("GetSessionBookings"), 200, TwoBookings);
        f.Answer(QStringLiteral("GetSessionBookings"), 200, Envelope("[]"));
        rows[0]->OnClick();
        rows[1]->OnClick();
        // The same click opens A and leaves B closed, since B has nothing to show. A second click
        // closes A again.
        QVERIFY(rows[0]->sessionDetailsViewer()->detailsVisible());
        QVERIFY(!rows[1]->sessionDetailsViewer()->detailsVisible());
        rows[0]->OnClick();
        QVERIFY(!rows[0]->sessionDetailsViewer()->detailsVisible());

        auto items = rows[0]->sessionDetailsViewer()->BookingObjects();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1]->bikeNumber(), QStringLiteral("9"));
        // The row joins first and last name; the booking's nickname "Bo L." is passed over while
        // there is a name.
        QCOMPARE(items[1]->bikeNickName(), QStringLiteral("Bo Lund"));
        QCOMPARE(items[1]->bikePhoneNumber(), QStringLiteral("46702"));
        QCOMPARE(items[1]->bikeBookedTime(), QStringLiteral("01.01.2026 09:00"));
    }

    // A booking row shows what it has: no doubled blank for a missing name, no separator beside a missing part.
    void bookingRowTexts_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("booked");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contact");
        // Phone and time are joined by a middle dot with two blanks on either side, and the
        // separator belongs to the pair, not to one of them.
        QTest::newRow("member") << "Bo"
                                << "Lund"
                                << ""
                                << "46702"
                                << "09:00"
                                << "Bo Lund"
                                << "46702  \u00b7  09:00";
        // Without a last name the result is "Bo", with no blank after it.
        QTest::newRow("first name only") << "Bo"
                                         << ""
                                         << ""
                                         << "46702"
                                         << "09:00"
                                         << "Bo"
                                         << "46702  \u00b7  09:00";
        // Each part is trimmed before joining, so " Bo " and " Lund" give one blank between them,
        // and phone and time lose theirs.
        QTest::newRow("blanks around") << " Bo "
                                       << " Lund"
                                       << ""
                                       << " 46702 "
                                       << "09:00 "
                                       << "Bo Lund"
                                       << "46702  \u00b7  09:00";
        // The nickname is used when both names are empty. With no phone number the contact is the
        // time alone, without the dot.
        QTest::newRow("guest with a nickname") << ""
                                               << ""
                                               << "Speedy"
                                               << ""
                                               << "09:00"
                                               << "Speedy"
                                               << "09:00";
        // A last name of one blank counts as empty after trimming. With no nickname either, the
        // row falls back to "Guest".
        QTest::newRow("guest without anything") << ""
                                                << " "
                                                << ""
                                                << ""
                                                << "09:00"
                                                << "Guest"
                                                << "09:00";
        // The other half of the separator rule: with the time missing, the phone number stands
        // alone.
        QTest::newRow("no booking time") << "Bo"
                                         << "Lund"
                                         << ""
                                         << "46702"
                                         << ""
                                         << "Bo Lund"
                                         << "46702";
    }
    void bookingRowTexts()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, nick);
        QFETCH(QString, phone);
        QFETCH(QString, booked);
        QFETCH(QString, name);
        QFETCH(QString, contact);
        UIElements::BikeBookingItem::Details details;
        details.FirstName = first;
        details.LastName = last;
        details.NickName = nick;
        details.PhoneNumber = phone;
        details.Booked = booked;
        // The item works without a scene, so this test needs no fixture.
        UIElements::BikeBookingItem item;
        item.InitDetails(details, {});
        QCOMPARE(item.bikeNickName(), name);
        QCOMPARE(item.bikeContactText(), contact);
    }

    void cancelRefetchesWhateverTheAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");
        // An empty text stands for no failure shown, so one comparison serves both rows.
        QTest::newRow("cancelled") << 200 << QString();
        QTest::newRow("refused") << 500 << BookingDetailsPanel::NotCancelledMessage;
    }
    void cancelRefetchesWhateverTheAnswer()
    {
        QFETCH(int, status);
        QFETCH(QString, failure);
        Fixture f;
        f.main->TryToShowPopup(f.p.detailsPanel);
        f.Settle();
        f.Answer(QStringLiteral("GetSessionsDetails"), 200, OneSession);
        f.Answer(QStringLiteral("GetSessionBookings"), 200, TwoBookings);
        SessionElement *row = f.p.detailsPanel->SessionElements().first();
        // Cancels Ann's booking; its Id 11, not its bike number 4, goes into the request.
        row->sessionDetailsViewer()->BookingObjects().first()->CancelBooking();
        const qsizetype cancel = f.PendingNamed(QStringLiteral("RemoveBookingById"));
        QCOMPARE(f.Query(cancel, "bookingId"), QStringLiteral("11"));
        f.Answer(QStringLiteral("RemoveBookingById"), status, "");
        QCOMPARE(f.p.detailsPanel->failureText(), failure);
        // That this can be answered proves a second fetch was sent, after the refusal as well. The
        // row then shows what the server says and does not remove the booking by itself.
        QVERIFY(f.Answer(QStringLiteral("GetSessionBookings"), 200,
                         Envelope(R"([{"BikeNumber":9,"FirstName":"Bo","Id":12}])")));
        // One booking is left in the fetched list, so the count goes from 2 to 1.
        QCOMPARE(row->bikeStatusText(), QStringLiteral("Booked: 1 out of 20 bikes"));
        QCOMPARE(row->sessionDetailsViewer()->BookingObjects().size(), 1);
        // Now foldable: the update asks for it.
        QVERIFY(row->sessionDetailsViewer()->IsFoldable());
    }

    void scheduleTexts_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        // Hours and minutes are both padded to two digits on a 24-hour clock, so 7 and 5 give
        // "07:05".
        QTest::newRow("07:05") << 7 << 5 << QStringLiteral("07:05");
        QTest::newRow("09:05") << 9 << 5 << QStringLiteral("09:05");
        QTest::newRow("19:30") << 19 << 30 << QStringLiteral("19:30");
        QTest::newRow("00:00") << 0 << 0 << QStringLiteral("00:00");
    }
    void scheduleTexts()
    {
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(ScheduleElement::TimeText(hours, minutes), text);
    }

    void scheduleDates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<QString>("text");
        // Metric gives day.month.year and 24 hours; imperial gives month/day/year with AM or PM,
        // and there the hour has no leading zero, 19:05 becoming 7:05 PM.
        QTest::newRow("ISO, metric") << "2026-12-28T19:05:00" << false << "28.12.2026 19:05";
        QTest::newRow("ISO, imperial") << "2026-12-28T19:05:00" << true << "12/28/2026 7:05 PM";
        // Slashed dates are read with the month first, so 12/28 is December 28.
        QTest::newRow("invariant, metric") << "12/28/2026 07:05:00" << false << "28.12.2026 07:05";
        QTest::newRow("empty") << "" << false << "";
        // A date that cannot be read gives an empty text in place of a made-up day, the same as no
        // date at all.
        QTest::newRow("unreadable") << "next Tuesday" << true << "";
    }
    void scheduleDates()
    {
        QFETCH(QString, date);
        QFETCH(bool, imperial);
        QFETCH(QString, text);
        QCOMPARE(ScheduleElement::WeekDayText(date, imperial), text);
    }

    void schedulesSortUnreadableFirst()
    {
        QList<Web::Models::Schedule> in;
        for (const char *d : {"2026-12-30T10:00:00", "bad", "2026-12-28T07:00:00", "", "2026-12-30T10:00:00"}) {
            Web::Models::Schedule s;
            // The id is the place in the input, 0 to 4, so the sorted ids show where each entry
            // went.
            s.Id = QString::number(in.size());
            s.Date = QString::fromLatin1(d);
            in << s;
        }
        QStringList order;
        for (const auto &s : SchedulePanel::Sorted(in))
            order << s.Id;
        // Entries 1 and 3 have no readable date and lead in input order. December 28 follows, then
        // the two equal dates as 0 before 4, which holds only if the sort is stable.
        QCOMPARE(order, QStringList({"1", "3", "2", "0", "4"}));
    }

    void deleteASchedule_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("removed");
        QTest::newRow("deleted") << 200 << true;
        // Not reported as deleted: the row stays, with a word on what to do.
        QTest::newRow("refused") << 404 << false;
    }
    void deleteASchedule()
    {
        QFETCH(int, status);
        QFETCH(bool, removed);
        Fixture f;
        f.main->TryToShowPopup(f.p.schedulePanel);
        f.Settle();
        QVERIFY(f.p.schedulePanel->loadingVisible());
        // The later schedule is sent first, so the checks on rows[0] also prove that the panel
        // sorts by date.
        f.Answer(
            QStringLiteral("GetSchedules"), 200,
            Envelope(
                R"([{"Id":"B","Hours":9,"Minutes":5,"Route":"R2","RouteType":"Route","Video":"V2","Date":"2026-12-29T09:05:00"},
                              {"Id":"A","Hours":7,"Minutes":5,"Route":"R1","RouteType":"Intensity profile","Video":"V1","Date":"2026-12-28T07:05:00"}])"));
        QVERIFY(!f.p.schedulePanel->loadingVisible());
        auto rows = f.p.schedulePanel->Rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->timeText(), QStringLiteral("07:05"));
        QCOMPARE(rows[0]->routeText(), QStringLiteral("R1"));
        QCOMPARE(rows[0]->typeText(), QStringLiteral("Intensity profile"));
        QCOMPARE(rows[0]->videoText(), QStringLiteral("V1"));
        // The row waits for the server: it stays in the list until the answer, with its button off
        // so that the same schedule is not deleted twice.
        rows[0]->DeleteSchedule();
        QCOMPARE(f.Query(f.PendingNamed(QStringLiteral("DeleteSchedule")), "id"), QStringLiteral("A"));
        QCOMPARE(f.p.schedulePanel->Rows().size(), 2);
        QVERIFY(!rows[0]->deleteInteractable());
        f.Answer(QStringLiteral("DeleteSchedule"), status, "");
        // `rows` was read before the answer, so after a removal its first pointer may no longer be
        // used; this branch asks the panel for its rows again.
        if (removed) {
            QCOMPARE(f.p.schedulePanel->Rows().size(), 1);
            QCOMPARE(f.p.schedulePanel->Rows().first()->timeText(), QStringLiteral("09:05"));
            QVERIFY(f.p.schedulePanel->failureText().isEmpty());
        } else {
            QCOMPARE(f.p.schedulePanel->Rows().size(), 2);
            // A refusal gives the button back, so the user can try again.
            QVERIFY(rows[0]->deleteInteractable());
            QCOMPARE(f.p.schedulePanel->failureText(), SchedulePanel::NotDeletedMessage);
        }

        f.p.schedulePanel->UpdateScheduleElements();
        // The rows go as soon as the update is asked for, before its answer. Two requests in all
        // means the deletion itself did not fetch the list again.
        QVERIFY(f.p.schedulePanel->Rows().isEmpty());
        QCOMPARE(f.CountNamed(QStringLiteral("GetSchedules")), 2);
    }

    void missingScheduleLeavesTheRowEmpty()
    {
        ScheduleElement row;
        // Null stands for no schedule: the texts stay empty and the button is off, as there is no
        // id to delete.
        row.InitializeElement(nullptr);
        QCOMPARE(row.timeText(), QString());
        QVERIFY(!row.deleteInteractable());
    }
};

QTEST_GUILESS_MAIN(TestBookingLists)
#include "tst_booking_lists.moc"

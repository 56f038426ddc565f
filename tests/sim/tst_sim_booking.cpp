// SPDX-License-Identifier: Apache-2.0
// The simulator's booking side over real HTTP (127.0.11.10x): the calendar on the simulation clock, what a booking
// keeps, the reset, the richer data cases and the one-shot and per-name faults of the control endpoint.
#include "WireFixture.h"

#include "sim/StudioMachine.h"

#include <QUrlQuery>

using namespace SimTest;

namespace {

// The number becomes the last part of the loopback address, so At(101, ...) listens on
// 127.0.11.101. The tests here use 101 to 105, one apiece, which keeps their machines apart. The
// start time fixes the simulated calendar, so the expected class ids and dates do not depend on
// the day the test runs.
Sim::SimConfig At(int address, const QDateTime &start)
{
    Sim::SimConfig c = Wire::Config(QStringLiteral("127.0.11.%1").arg(address));
    c.calendarStart = start;
    return c;
}

// Adds typed booking calls to the fixture. Sessions, SessionsOn and Book send the member token, so
// a test has to store the result of Connect in it first; Control sends no token.
struct Studio : Wire {
    using Wire::Wire;
    // Takes the scheme, host and port from ControlUrl and replaces the path and query. The request
    // goes through the same engine as the app's own calls, and a refused command shows as ok being
    // false.
    Answer Control(const QString &path, const QUrlQuery &query = {})
    {
        QUrl url = sim.ControlUrl();
        url.setPath(path);
        url.setQuery(query);
        return Get([&](auto cb) { web->DefaultGetRequest(url.toString(), nullptr, cb); });
    }
    QList<Models::Session> Sessions()
    {
        const Answer a = Get([&](auto cb) { web->GetSessions(token, nullptr, cb); });
        // An answer that cannot be read as a record turns into an empty list. A check that a
        // session is present therefore also fails when the request itself failed.
        return Models::ParseRecord<Models::ResponseSessions>(a.text).value_or(Models::ResponseSessions{}).Data;
    }
    QList<Models::Session> SessionsOn(const QString &date)
    {
        const Answer a = Get([&](auto cb) { web->GetSessionsDetails(date, token, nullptr, cb); });
        return Models::ParseRecord<Models::ResponseSessions>(a.text).value_or(Models::ResponseSessions{}).Data;
    }
    // Comparing the result with std::optional<bool>(true) fails both for a refused booking and for
    // an empty optional.
    std::optional<bool> Book(const QString &session, const Models::User &user)
    {
        return Post([&](auto cb) { web->ConfirmBooking({session, user}, token, nullptr, cb); });
    }
};

bool HasSession(const QList<Models::Session> &sessions, const QString &id)
{
    return std::any_of(sessions.begin(), sessions.end(), [&](const auto &s) { return s.Id == id; });
}

}  // namespace

class TestSimBooking : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void calendarFollowsTheClock()
    {
        // Ten minutes before the 07:00 class, whose id S20261228-0700 is made of its date and
        // start time.
        Studio s(At(101, QDateTime(QDate(2026, 12, 28), QTime(6, 50))));
        QVERIFY(s.started);
        s.token = s.Connect();
        QVERIFY(HasSession(s.Sessions(), QStringLiteral("S20261228-0700")));
        // 50 * 60 = 3000 seconds take the clock from 06:50 to 07:40. With the 360 seconds added
        // below it stands at 07:46, so the two checks together place the end of the class after
        // 07:40 and no later than 07:46.
        s.sim.Advance(50 * 60);  // 07:40: still running
        QVERIFY(HasSession(s.Sessions(), QStringLiteral("S20261228-0700")));
        s.sim.Advance(6 * 60);  // 07:46: over
        QVERIFY(!HasSession(s.Sessions(), QStringLiteral("S20261228-0700")));
        QCOMPARE(s.sim.Machine().CalendarNow(), QDateTime(QDate(2026, 12, 28), QTime(7, 46)));

        // A class on 31 December seen from 1 January.
        QVERIFY(s.Control(QStringLiteral("/clock/date"), QUrlQuery(QStringLiteral("at=2027-01-01T08:00"))).ok);
        QCOMPARE(s.sim.Machine().CalendarNow(), QDateTime(QDate(2027, 1, 1), QTime(8, 0)));
        // Asking for a date also returns classes that are already past, unlike Sessions, which
        // drops them once they are over. The id must carry the day of the class, not the day on
        // the clock, even across the change of year.
        const auto eve = s.SessionsOn(QStringLiteral("2026-12-31"));
        QVERIFY(!eve.isEmpty());
        QVERIFY(eve.first().Id.startsWith(QStringLiteral("S20261231")));
        // A value that is not a date has to be refused.
        QVERIFY(!s.Control(QStringLiteral("/clock/date"), QUrlQuery(QStringLiteral("at=tomorrow"))).ok);
    }

    void aBookingKeepsWhatWasSentUntilTheReset()
    {
        Studio s(At(102, QDateTime(QDate(2026, 12, 28), QTime(6, 0))));
        QVERIFY(s.started);
        s.token = s.Connect();
        const QString session = s.Sessions().first().Id;
        // A reference into the simulator's own rider, not a copy, so the check of member.ftp after
        // the booking sees what the booking wrote.
        Sim::Rider &member = *s.sim.Machine().Riders().FindByPhone(s.sim.MemberPhoneNumbers(1).first());
        const int ftpBefore = member.ftp;

        // The fields are filled by position, so this list has to follow the declaration order of
        // Models::User.
        Models::User guest{
            QStringLiteral("HRM-9003"), QStringLiteral("102"), 210, QStringLiteral("Kim"), 182, QString(), 81,
            QStringLiteral("kg")};
        QCOMPARE(s.Book(session, guest), std::optional<bool>(true));
        // The same data with a member's phone number. The phone ties a booking to a known rider,
        // and the FTP that was sent is then written to that rider. Bike 103 keeps this booking
        // apart from the guest's on 102.
        Models::User known = guest;
        known.PhoneNumber = member.phone;
        known.BikeId = QStringLiteral("103");
        known.FTP = ftpBefore + 50;
        QCOMPARE(s.Book(session, known), std::optional<bool>(true));
        QCOMPARE(member.ftp, ftpBefore + 50);

        const auto sent = s.sim.Machine().Booking().Sent();
        // A failed QCOMPARE leaves the test function, so the indexing below runs only with two
        // entries present.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].user, guest);
        QVERIFY(!sent[0].member);
        // Bike id "102" is kept as bike number 2.
        QCOMPARE(sent[0].bikeNumber, 2);
        QVERIFY(sent[1].member);
        const Answer listed = s.Control(QStringLiteral("/booking/sent"));
        QVERIFY(listed.text.contains(QStringLiteral("\"FTP\":210")));
        QVERIFY(listed.text.contains(QStringLiteral("\"BeltId\":\"HRM-9003\"")));

        // The body reached the request log.
        const auto posts = s.sim.RequestsNamed(QStringLiteral("confirmBooking"));
        QCOMPARE(posts.size(), 2);
        QVERIFY(posts.first().body.contains(QStringLiteral("\"SessionId\":\"%1\"").arg(session)));

        // One reset has to undo three things: the list of sent bookings, the rider's changed FTP
        // and the guest's place on bike 2.
        QVERIFY(s.Control(QStringLiteral("/booking/reset")).ok);
        QVERIFY(s.sim.Machine().Booking().Sent().isEmpty());
        // The rider is looked up again by phone, so this check does not rely on the earlier
        // reference still being valid after the reset.
        QCOMPARE(s.sim.Machine().Riders().FindByPhone(known.PhoneNumber)->ftp, ftpBefore);
        const auto bookings = s.sim.Machine().Booking().Bookings(session);
        QVERIFY(std::none_of(bookings.begin(), bookings.end(), [](const auto &b) { return b.BikeNumber == 2; }));
    }

    void secretsInBodiesAreMasked()
    {
        Studio s(At(103, QDateTime(QDate(2026, 12, 28), QTime(6, 0))));
        QVERIFY(s.started);
        s.token = s.Connect();
        // The address is written out by hand because the body below is raw JSON rather than a
        // settings record. Its host must match At(103, ...).
        QUrl url(QStringLiteral("http://127.0.11.103:8973/SetSettings?token=") + s.token);
        s.Post([&](auto cb) {
            s.web->DefaultPostRequest(url.toString(), R"({"Pin":"1234","Nested":{"password":"p"},"Keep":"x"})", nullptr,
                                      cb);
        });
        const auto seen = s.sim.RequestsNamed(QStringLiteral("SetSettings"));
        QCOMPARE(seen.size(), 1);
        // Masking works by key and also reaches into nested objects: the values of Pin and
        // password become ***, while Keep and the order of the fields stay as sent.
        QCOMPARE(seen.first().body, QStringLiteral(R"({"Pin":"***","Nested":{"password":"***"},"Keep":"x"})"));
        QVERIFY(!seen.first().query.contains(s.token));
    }

    void dataCases()
    {
        Studio s(At(104, QDateTime(QDate(2026, 12, 28), QTime(6, 0))));
        QVERIFY(s.started);
        s.token = s.Connect();
        // Returns whether the endpoint accepted the case name. Accepted cases add up: S-FULL and
        // S-OPEN are both expected in one list after two calls.
        auto use = [&](const char *name) {
            return s.Control(QStringLiteral("/booking/data"), QUrlQuery(QStringLiteral("case=") + QLatin1String(name)))
                .ok;
        };
        QVERIFY(!use("nonsense"));

        QVERIFY(use("full-session"));
        QVERIFY(use("unknown-type"));
        const auto sessions = s.Sessions();
        const auto full =
            std::find_if(sessions.begin(), sessions.end(), [](const auto &x) { return x.Id == u"S-FULL"; });
        QVERIFY(full != sessions.end());
        QCOMPARE(full->ReservedBikes, full->TotalBikes);
        const auto open =
            std::find_if(sessions.begin(), sessions.end(), [](const auto &x) { return x.Id == u"S-OPEN"; });
        QVERIFY(open != sessions.end());
        // The number has to come through the reader unchanged.
        QCOMPARE(open->Type, 7);

        const int before = s.sim.Machine().Booking().BikeCount();
        // Measures the bike plan of S-FULL as the number of bikes and the highest row and column
        // in use. It asks the server again on each call, so calling it before and after a case
        // shows what changed.
        const auto sizeOf = [&] {
            const Answer a =
                s.Get([&](auto cb) { s.web->GetSessionBikes(QStringLiteral("S-FULL"), s.token, nullptr, cb); });
            const auto bikes = Models::ParseRecord<Models::ResponseBookingBike>(a.text).value().Data;
            int rows = 0, columns = 0;
            for (const auto &b : bikes) {
                rows = std::max(rows, b.RowNumber);
                columns = std::max(columns, b.ColumnNumber);
            }
            return std::tuple(int(bikes.size()), rows, columns);
        };
        const auto [count, rows, columns] = sizeOf();
        QCOMPARE(count, before);
        // Bikes disappear from the plan, but its highest row and column stay the same. Code that
        // lays out the grid therefore cannot work out the rows from the number of bikes.
        QVERIFY(use("plan-gaps"));
        const auto [gapCount, gapRows, gapColumns] = sizeOf();
        QVERIFY(gapCount < count);
        QCOMPARE(gapRows, rows);
        QCOMPARE(gapColumns, columns);

        QVERIFY(use("sparse-rider"));
        // The number does not fit in 32 bits, hence the ULL suffix. The confirmation still
        // succeeds; it is the rider's details that come back empty or zero.
        const Answer phone = s.Get([&](auto cb) { s.web->ConfirmPhone(46700000001ULL, s.token, nullptr, cb); });
        const auto user = Models::ParseRecord<Models::ResponseConfirmPhone>(phone.text).value().Data;
        QVERIFY(user.IsSuccess);
        QCOMPARE(user.User.FirstName, QString());
        QCOMPARE(user.User.Weight, 0.0);
        QCOMPARE(user.User.FTP, 0);
        QCOMPARE(user.User.MaxPulse, 0);

        // This case comes last because it empties the list, including the sessions the earlier
        // cases put there.
        QVERIFY(use("no-sessions"));
        QVERIFY(s.Sessions().isEmpty());
    }

    void oneShotAndNamedFaults()
    {
        Studio s(At(105, QDateTime(QDate(2026, 12, 28), QTime(6, 0))));
        QVERIFY(s.started);
        s.token = s.Connect();
        auto sessions = [&] { return s.Get([&](auto cb) { s.web->GetSessions(s.token, nullptr, cb); }).ok; };
        auto schedules = [&] { return s.Get([&](auto cb) { s.web->GetSchedules(s.token, nullptr, cb); }).ok; };
        // The fault is used up by the first GetSessions, so the first call below fails and the
        // second gets through.
        QVERIFY(
            s.Control(QStringLiteral("/fault/status"), QUrlQuery(QStringLiteral("code=500&name=GetSessions&once=true")))
                .ok);
        QVERIFY(!sessions());
        QVERIFY(sessions());

        // Without once a fault stays until it is cleared, and faults for different names stand
        // side by side. Clearing GetSessions must leave the one on GetSchedules in place.
        QVERIFY(s.Control(QStringLiteral("/fault/status"), QUrlQuery(QStringLiteral("code=503&name=GetSessions"))).ok);
        QVERIFY(s.Control(QStringLiteral("/fault/status"), QUrlQuery(QStringLiteral("code=503&name=GetSchedules"))).ok);
        QVERIFY(!sessions());
        QVERIFY(s.Control(QStringLiteral("/fault/clear"), QUrlQuery(QStringLiteral("name=GetSessions"))).ok);
        QVERIFY(sessions());
        QVERIFY(!schedules());

        // Without a name the next studio request takes it, whichever it is.
        s.sim.ClearFaults();
        // ClearFaults has to run first: the 503 on GetSchedules is still set and would otherwise
        // meet the request below.
        s.sim.MalformedJsonOnce();
        const Answer bad = s.Get([&](auto cb) { s.web->GetSchedules(s.token, nullptr, cb); });
        QVERIFY(!ReadFirst<Models::ResponseSchedules>(bad.text));
        QVERIFY(schedules());
        // A one-shot fault that has been used must also vanish from the summary.
        QCOMPARE(s.sim.FaultSummary(), QStringLiteral("none"));
    }
};

// Runs the tests with an event loop but without a GUI. The .moc file is included below because the
// Q_OBJECT class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(TestSimBooking)
#include "tst_sim_booking.moc"

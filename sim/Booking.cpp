// SPDX-License-Identifier: Apache-2.0
#include "sim/Booking.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Sim {

namespace {

// Keeps the studio's timetable, bike plan and bookings in memory. The constructor fills eight days
// with sessions and sample bookings, and the other methods read or change those lists. Bookings
// live in a hash keyed by session id, apart from the slots, and are joined to them on each read,
// so counts and reserved bikes follow every change. Members are found by phone number, first among
// the extra ones and then in the shared RiderPool, so a confirmed booking also changes the fitness
// data held there until RestoreMembers puts it back. No clock is read here: callers pass the time
// in.
struct SessionKind {
    int hour;
    int minute;
    int minutes;
    const char *name;
    int type;
};

// The start time becomes part of the session id, so two rows of one table must not start at the
// same minute. A row's position also feeds the sample bookings, so reordering rows changes who is
// booked where.
const SessionKind Weekday[] = {{7, 0, 45, "Morning Ride", 0},
                               {12, 15, 30, "Lunch Express", 2},
                               {17, 30, 45, "Power Hour", 1},
                               {19, 0, 60, "Endurance Club", 3}};
const SessionKind Weekend[] = {{9, 0, 60, "Weekend Long Ride", 3}, {10, 30, 45, "Race Club", 1}};

// The day and the times, as the session list shows them: sessions of several days stand in one list.
QString Span(const QDateTime &a, const QDateTime &b, bool imperial)
{
    const QString f = imperial ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm");
    // The C locale keeps day names in English on any machine. A 45-minute ride at 17:30 ends in
    // "17:30 - 18:15", or "5:30 PM - 6:15 PM" when imperial.
    const QLocale c = QLocale::c();
    const QString day = c.toString(a.date(), imperial ? QStringLiteral("ddd MMM d") : QStringLiteral("ddd d MMM"));
    return day + QStringLiteral(", ") + c.toString(a.time(), f) + QStringLiteral(" - ") + c.toString(b.time(), f);
}

}  // namespace

BookingBook::BookingBook(RiderPool &members, const QDate &today, const QStringList &instructors,
                         const QString &locationName, bool imperial)
    : _members(members), _imperial(imperial), _instructors(instructors), _locationName(locationName),
      _membersAtStart(members.Members())
{
    // The plan: rows of bikes, the front row of power-measuring bikes.
    const int count = std::max(12, int(std::ceil(members.Capacity() * 1.25)));
    // Makes the plan wider than deep: a capacity of 12 gives 15 bikes, the root of 24 rounds up to
    // 5 columns, and the bikes fill 3 rows.
    const int columns = std::clamp(int(std::ceil(std::sqrt(count * 1.6))), 4, 20);
    for (int n = 1; n <= count; ++n) {
        Models::Bike b;
        b.Number = n;
        // Id and Number differ on purpose in every lookup: bike 7 has Id 107. Bookings store the
        // number, while ConfirmBooking receives the Id.
        b.Id = 100 + n;
        b.RowNumber = (n - 1) / columns + 1;
        b.ColumnNumber = (n - 1) % columns + 1;
        b.WattBike = b.RowNumber == 1;
        b.SensorId = QStringLiteral("ANT-%1").arg(20000 + n);
        _bikes << b;
    }

    // A step through the bikes that visits each of them once before it comes back.
    int stride = 7;
    // The step must share no factor with count, or it would return to the first bike too early.
    // With 14 bikes 7 fails and 9 is used; with 15 bikes 7 stays.
    while (std::gcd(stride, count) != 1)
        stride += 2;
    int instructor = 0;
    for (int day = -1; day <= 6; ++day) {
        const QDate date = today.addDays(day);
        const bool weekend = date.dayOfWeek() >= 6;
        const auto *kinds = weekend ? Weekend : Weekday;
        const int kindCount = weekend ? int(std::size(Weekend)) : int(std::size(Weekday));
        for (int k = 0; k < kindCount; ++k) {
            const SessionKind &kind = kinds[k];
            const QString id = QStringLiteral("S%1-%2")
                                   .arg(date.toString(QStringLiteral("yyyyMMdd")))
                                   .arg(kind.hour * 100 + kind.minute, 4, 10, QLatin1Char('0'));
            // The reference points into _slots and may dangle after the next AddSlot, so it is
            // used only within this pass.
            Slot &slot = AddSlot(id, QLatin1String(kind.name), kind.type,
                                 QDateTime(date, QTime(kind.hour, kind.minute)), kind.minutes);
            Models::Session &s = slot.session;
            // Replaces the first instructor set by AddSlot. The counter runs on across days, so
            // the instructors take turns.
            s.InstructorName = instructors.isEmpty() ? QString() : instructors[instructor++ % instructors.size()];

            // Earlier sessions are fuller; members book bikes in a stable pseudo-random order.
            const int booked = std::clamp(count * (9 - day) / 16 - k, 0, count - 1);
            QList<Booking> &list = _bookings[s.Id];
            const auto &all = members.Members();
            for (int i = 0; i < booked && i < all.size(); ++i) {
                // The 20 keeps the sum positive on day -1, where the remainder could otherwise be
                // a negative index.
                const Rider &m = all[(i * 7 + k * 3 + day + 20) % all.size()];
                // A step of 7 repeats members early when their number is a multiple of 7. Such
                // repeats are skipped, so a session can end up with fewer bookings than planned.
                if (std::any_of(list.begin(), list.end(), [&](const Booking &b) { return b.member == m.id; }))
                    continue;
                // With 15 bikes and a step of 7, the first session fills bikes 1, 8, 15, 7 and so
                // on.
                const int bike = (i * stride + k) % count + 1;
                if (std::any_of(list.begin(), list.end(), [&](const Booking &b) { return b.bike == bike; }))
                    continue;
                list << Booking{_nextBooking++,
                                bike,
                                m.id,
                                m.firstName,
                                m.lastName,
                                m.phone,
                                slot.start.addDays(-2).addSecs(3600 * (i % 9))};
            }
        }
    }

    const char *const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    const struct {
        int day, hour, minute;
        const char *route, *type, *video, *music;
    } planned[] = {
        {1, 7, 0, "Power Intervals 45", "Intensity profile", "Alpine Lakes", "Sunrise Beats"},
        {2, 17, 30, "HIIT Express 30", "Intensity profile", "Night City Ride", "Power Hour Mix"},
        {3, 19, 0, "Endurance Base 60", "Intensity profile", "Desert Highway", "Deep Focus"},
        {6, 10, 30, "Coastal Sprint 12K", "Route", "Coastal Sprint 12K Ride", "Retro Rides"},
    };
    int n = 1;
    for (const auto &p : planned) {
        Models::Schedule s;
        s.Id = QStringLiteral("SCH-%1").arg(n);
        s.Day = QLatin1String(days[p.day - 1]);
        s.Hours = p.hour;
        s.Minutes = p.minute;
        s.InstructorName = instructors.isEmpty() ? QString() : instructors[n % instructors.size()];
        s.Route = QLatin1String(p.route);
        s.RouteType = QLatin1String(p.type);
        s.Video = QLatin1String(p.video);
        s.Music = QLatin1String(p.music);
        QDate next = today;
        // Ends after six steps at the latest, because day uses Qt's numbering from 1 for Monday to
        // 7 for Sunday. If today is the planned weekday, today is taken, whatever the time.
        while (next.dayOfWeek() != p.day)
            next = next.addDays(1);
        s.Date = QDateTime(next, QTime(p.hour, p.minute)).toString(Qt::ISODate);
        _schedules << s;
        ++n;
    }
}

// Stores both the metric and the imperial text, so a later SetImperial needs no rebuild of the
// slots. The returned reference holds only until _slots changes again.
BookingBook::Slot &BookingBook::AddSlot(const QString &id, const QString &name, int type, const QDateTime &start,
                                        int minutes)
{
    Slot slot;
    slot.start = start;
    slot.end = start.addSecs(minutes * 60);
    Models::Session &s = slot.session;
    s.Id = id;
    s.Name = name;
    s.InstructorName = _instructors.isEmpty() ? QString() : _instructors.first();
    s.MetricIntervalString = Span(slot.start, slot.end, false);
    s.ImperialIntervalString = Span(slot.start, slot.end, true);
    s.Type = type;
    s.LocationName = _locationName;
    s.TotalBikes = int(_bikes.size());
    _slots << slot;
    return _slots.last();
}

// Returns a pointer for writing although the method is const: ConfirmBooking updates fitness data
// through it. An extra member hides a pool member with the same number. An empty number matches
// nobody, so a guest is never taken for a member who has no phone number on record.
Rider *BookingBook::FindMember(const QString &phone) const
{
    if (phone.isEmpty())
        return nullptr;
    for (Rider &r : _extraMembers) {
        if (r.phone == phone)
            return &r;
    }
    return _members.FindByPhone(phone);
}

// Puts back the four fields that ConfirmBooking may change, from the copy taken in the
// constructor. Bookings stay, members no longer in the pool are skipped, and extra members are not
// part of the copy.
void BookingBook::RestoreMembers()
{
    for (const Rider &was : std::as_const(_membersAtStart)) {
        if (Rider *m = _members.FindById(was.id)) {
            m->ftp = was.ftp;
            m->maxHeartRate = was.maxHeartRate;
            m->weightKg = was.weightKg;
            m->beltId = was.beltId;
        }
    }
}

QStringList BookingBook::Cases()
{
    return {QStringLiteral("full-session"), QStringLiteral("unknown-type"), QStringLiteral("no-sessions"),
            QStringLiteral("plan-gaps"), QStringLiteral("sparse-rider")};
}

std::optional<QString> BookingBook::AddCase(const QString &name, const QDateTime &now)
{
    // Rounds down to the hour and adds two, so 14:40 gives 16:00: the session is always more than
    // an hour ahead.
    const QDateTime soon = QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(2 * 3600);
    if (name == u"full-session") {
        Slot &slot = AddSlot(QStringLiteral("S-FULL"), QStringLiteral("Sold Out Ride"), 1, soon, 45);
        QList<Booking> &list = _bookings[slot.session.Id];
        list.clear();
        const auto &all = _members.Members();
        for (const Models::Bike &b : std::as_const(_bikes)) {
            Booking booking{_nextBooking++, b.Number, 0, QStringLiteral("Guest"), QString::number(b.Number), {}, now};
            // Bike numbers start at 1 and list positions at 0. Bikes beyond the number of members
            // keep the guest booking made above; the others reuse its id, so one id is spent per
            // bike.
            if (b.Number <= all.size()) {
                const Rider &m = all[b.Number - 1];
                booking = Booking{booking.id, b.Number, m.id, m.firstName, m.lastName, m.phone, now};
            }
            list << booking;
        }
        return QStringLiteral("Session S-FULL has every bike booked");
    }
    if (name == u"unknown-type") {
        AddSlot(QStringLiteral("S-OPEN"), QStringLiteral("Open Studio"), 7, soon.addSecs(3600), 60);
        return QStringLiteral("Session S-OPEN has type 7");
    }
    if (name == u"no-sessions") {
        // Both are cleared, as Bookings() and Bikes() read the hash without asking whether the
        // session exists.
        _slots.clear();
        _bookings.clear();
        return QStringLiteral("No sessions");
    }
    if (name == u"plan-gaps") {
        // Holes inside the grid; the corners stay, so the plan keeps its size.
        int maxRow = 0, maxColumn = 0;
        for (const auto &b : std::as_const(_bikes)) {
            maxRow = std::max(maxRow, b.RowNumber);
            maxColumn = std::max(maxColumn, b.ColumnNumber);
        }
        _bikes.removeIf([&](const Models::Bike &b) {
            const bool edge =
                b.RowNumber == 1 || b.RowNumber == maxRow || b.ColumnNumber == 1 || b.ColumnNumber == maxColumn;
            // With 15 bikes in 3 rows of 5, the inner bikes are columns 2 to 4 of row 2. Only
            // column 4 has a sum divisible by 3 (2 + 4 = 6), so bike 9 goes and 14 remain.
            return !edge && (b.RowNumber + b.ColumnNumber) % 3 == 0;
        });
        return QStringLiteral("The plan has %1 bikes").arg(_bikes.size());
    }
    if (name == u"sparse-rider") {
        Rider r;
        r.id = 90001;
        r.lastName = QStringLiteral("Nilsson");
        r.phone = QStringLiteral("46700000001");
        r.ftp = 0;
        r.maxHeartRate = 0;
        r.weightKg = 0;
        // Asking for the case again replaces the member instead of adding a second one with the
        // same number.
        _extraMembers.removeIf([&](const Rider &other) { return other.phone == r.phone; });
        _extraMembers << r;
        return QStringLiteral("Member %1 has no first name, weight, FTP or maximum heart rate").arg(r.phone);
    }
    return std::nullopt;
}

const BookingBook::Slot *BookingBook::FindSlot(const QString &id) const
{
    for (const Slot &s : _slots) {
        if (s.session.Id == id)
            return &s;
    }
    return nullptr;
}

bool BookingBook::HasSession(const QString &id) const
{
    return FindSlot(id) != nullptr;
}

Models::Session BookingBook::WithCounts(const Slot &slot) const
{
    Models::Session s = slot.session;
    // value() gives an empty list for a session without an entry, so the count is 0 and the hash
    // does not grow.
    s.ReservedBikes = int(_bookings.value(s.Id).size());
    return s;
}

QList<Models::Session> BookingBook::Sessions(const QDateTime &now) const
{
    QList<Models::Session> out;
    const QDate last = now.date().addDays(2);
    for (const Slot &s : _slots) {
        // A session under way is still listed, one that ends exactly now is not. The day limit
        // looks at the start, so a ride past midnight counts for its first day.
        if (s.end > now && s.start.date() <= last)
            out << WithCounts(s);
    }
    return out;
}

std::optional<QList<Models::Session>> BookingBook::SessionsOn(const QString &isoDate) const
{
    const QDate date = QDate::fromString(isoDate, QStringLiteral("yyyy-MM-dd"));
    // A malformed or impossible date gives nullopt, while a valid day without sessions gives an
    // empty list. Unlike Sessions(), this also returns sessions that have ended.
    if (!date.isValid())
        return std::nullopt;
    QList<Models::Session> out;
    for (const Slot &s : _slots) {
        if (s.start.date() == date)
            out << WithCounts(s);
    }
    return out;
}

QString BookingBook::Stamp(const QDateTime &t) const
{
    return QLocale::c().toString(t,
                                 _imperial ? QStringLiteral("MM/dd/yyyy h:mm AP") : QStringLiteral("dd.MM.yyyy HH:mm"));
}

QList<Models::SessionDetails> BookingBook::Bookings(const QString &sessionId) const
{
    QList<Models::SessionDetails> out;
    for (const Booking &b : _bookings.value(sessionId)) {
        Models::SessionDetails d;
        d.BikeNumber = b.bike;
        const bool watt = std::any_of(_bikes.begin(), _bikes.end(),
                                      [&](const Models::Bike &bike) { return bike.Number == b.bike && bike.WattBike; });
        d.BikeType = watt ? QStringLiteral("Watt bike") : QStringLiteral("Bike");
        d.Booked = Stamp(b.booked);
        d.FirstName = b.firstName;
        d.Id = b.id;
        d.LastName = b.lastName;
        d.NickName = b.firstName.isEmpty() ? QString() : b.firstName + u' ' + b.lastName.left(1) + u'.';
        d.PhoneNumber = b.phone;
        out << d;
    }
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.BikeNumber < b.BikeNumber; });
    return out;
}

QList<Models::Bike> BookingBook::Bikes(const QString &sessionId) const
{
    QList<Models::Bike> out = _bikes;
    const QList<Booking> bookings = _bookings.value(sessionId);
    for (Models::Bike &bike : out)
        bike.IsReserved =
            std::any_of(bookings.begin(), bookings.end(), [&](const Booking &b) { return b.bike == bike.Number; });
    return out;
}

// Ids come from one counter for all sessions, so the search can stop at the first hit. The record
// in _sent stays.
bool BookingBook::CancelBooking(int bookingId)
{
    for (auto &list : _bookings) {
        const auto removed = list.removeIf([&](const Booking &b) { return b.id == bookingId; });
        if (removed > 0)
            return true;
    }
    return false;
}

Models::UserResponse BookingBook::ConfirmPhone(const QString &phoneNumber, const QString &bikeId) const
{
    Models::UserResponse r;
    // Only digits pass, so a number with a leading plus sign or spaces is refused before any
    // lookup.
    const bool digits = !phoneNumber.isEmpty() &&
                        std::all_of(phoneNumber.begin(), phoneNumber.end(), [](QChar c) { return c.isDigit(); });
    if (!digits) {
        r.Message = QStringLiteral("Enter the rider's phone number");
        return r;
    }
    const Rider *m = FindMember(phoneNumber);
    if (!m) {
        r.Message = QStringLiteral("No rider with the phone number %1 is registered at this studio").arg(phoneNumber);
        return r;
    }
    r.IsSuccess = true;
    r.Message = QStringLiteral("Welcome back, %1!").arg(m->firstName);
    r.User.BeltId = m->beltId;
    r.User.BikeId = bikeId;
    r.User.FTP = m->ftp;
    r.User.FirstName = m->firstName;
    r.User.MaxPulse = m->maxHeartRate;
    r.User.PhoneNumber = m->phone;
    // Rounded to one decimal: 70 kg becomes 154.3 lb.
    r.User.Weight = _imperial ? std::round(m->weightKg * 2.20462 * 10.0) / 10.0 : m->weightKg;
    r.User.WeightUnits = _imperial ? QStringLiteral("lb") : QStringLiteral("kg");
    return r;
}

Reply BookingBook::ConfirmBooking(const Models::BookingModel &booking, const QDateTime &now)
{
    // All checks come before the first change, so a refused booking uses no id and alters no
    // member.
    const Slot *slot = FindSlot(booking.SessionId);
    if (!slot)
        return Reply::Error(404, QStringLiteral("Unknown session"));
    if (slot->end <= now)
        return Reply::Error(409, QStringLiteral("The session has ended"));
    bool ok = false;
    const int bikeId = booking.User.BikeId.toInt(&ok);
    const auto bike = std::find_if(_bikes.begin(), _bikes.end(), [&](const Models::Bike &b) { return b.Id == bikeId; });
    if (!ok || bike == _bikes.end())
        return Reply::Error(400, QStringLiteral("Unknown bike"));

    const Models::User &u = booking.User;
    Booking b;
    b.id = _nextBooking++;
    b.bike = bike->Number;
    b.booked = now;
    // For a known member the studio's own name and phone number win over what was sent. Fitness
    // values of zero, and a belt that is empty or "0", mean "not given" and leave the stored ones
    // alone.
    if (Rider *m = FindMember(u.PhoneNumber)) {
        b.member = m->id;
        b.firstName = m->firstName;
        b.lastName = m->lastName;
        b.phone = m->phone;
        // The studio keeps the fitness data the instructor has just checked.
        if (u.FTP > 0)
            m->ftp = u.FTP;
        if (u.MaxPulse > 0)
            m->maxHeartRate = u.MaxPulse;
        // Members are stored in kilograms. The 154.3 lb that ConfirmPhone shows for 70 kg comes
        // back as 69.99 kg, so a round trip can shift the weight slightly.
        if (u.Weight > 0.0)
            m->weightKg = u.WeightUnits == u"lb" ? u.Weight / 2.20462 : u.Weight;
        if (!u.BeltId.isEmpty() && u.BeltId != u"0")
            m->beltId = u.BeltId;
    } else {
        b.firstName = u.FirstName.isEmpty() ? QStringLiteral("Guest") : u.FirstName;
    }

    // The list is cleaned before the new booking is added, or the booking would remove itself.
    // Guests share member 0 and are left out of the member test; otherwise each new guest would
    // push out the others.
    QList<Booking> &list = _bookings[booking.SessionId];
    // A rebooked bike changes hands; a member who books again moves to the new bike.
    list.removeIf(
        [&](const Booking &other) { return other.bike == b.bike || (b.member != 0 && other.member == b.member); });
    list << b;
    // Keeps the user as sent, not the merged member data, and only for accepted bookings.
    _sent << SentBooking{booking.SessionId, b.id, b.bike, b.member != 0, u};
    return Reply::Text(QStringLiteral("Booking confirmed: bike %1, %2 %3")
                           .arg(b.bike)
                           .arg(slot->session.Name, slot->session.MetricIntervalString));
}

QList<Models::HR> BookingBook::Belts() const
{
    QList<Models::HR> belts;
    for (int i = 1; i <= 12; ++i)
        belts << Models::HR{QStringLiteral("HRM-%1").arg(9000 + i),
                            QStringLiteral("Studio belt %1").arg(i, 2, 10, QLatin1Char('0'))};
    return belts;
}

bool BookingBook::DeleteSchedule(const QString &id)
{
    return _schedules.removeIf([&](const Models::Schedule &s) { return s.Id == id; }) > 0;
}

}  // namespace Sim

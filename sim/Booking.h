// SPDX-License-Identifier: Apache-2.0
// Bookings at the studio: sessions over several days on the studio's bike plan, the bookings of each, members
// identified by phone number, the studio's lending belts and the machine's scheduled classes.
#pragma once

#include "sim/Reply.h"
#include "sim/Riders.h"
#include "web/models/BookingRecords.h"

#include <QDateTime>
#include <QList>

namespace Sim {

// One "confirmBooking" as it reached the machine: everything the app sent for the rider.
struct SentBooking {
    QString sessionId;
    int bookingId = 0;
    int bikeNumber = 0;
    bool member = false;  // the phone number belongs to a registered rider
    Models::User user;
};

class BookingBook {
  public:
    // Sessions run from the day before `today` to six days after it.
    BookingBook(RiderPool &members, const QDate &today, const QStringList &instructors, const QString &locationName,
                bool imperial);
    void SetImperial(bool imperial) { _imperial = imperial; }

    QList<Models::Session> Sessions(const QDateTime &now) const;  // bookable: not yet ended, today and two more days
    std::optional<QList<Models::Session>> SessionsOn(const QString &isoDate) const;
    bool HasSession(const QString &id) const;
    QList<Models::SessionDetails> Bookings(const QString &sessionId) const;
    QList<Models::Bike> Bikes(const QString &sessionId) const;  // unknown or empty id: no reservations
    bool CancelBooking(int bookingId);
    Models::UserResponse ConfirmPhone(const QString &phoneNumber, const QString &bikeId = {}) const;
    Reply ConfirmBooking(const Models::BookingModel &booking, const QDateTime &now);
    QList<Models::HR> Belts() const;
    QList<Models::Schedule> Schedules() const { return _schedules; }
    bool DeleteSchedule(const QString &id);
    void SetBookedUsersHidden(bool hidden) { _bookedHidden = hidden; }
    bool BookedUsersHidden() const { return _bookedHidden; }
    int BikeCount() const { return int(_bikes.size()); }
    QList<SentBooking> Sent() const { return _sent; }
    // Gives the members back the fitness data they had when the book was made.
    void RestoreMembers();

    // Richer data on request, for tests: see Cases(). Returns what was done, or nullopt for an unknown case.
    static QStringList Cases();
    std::optional<QString> AddCase(const QString &name, const QDateTime &now);

  private:
    struct Slot {
        Models::Session session;
        QDateTime start;
        QDateTime end;
    };
    struct Booking {
        int id = 0;
        int bike = 0;    // bike number
        int member = 0;  // member id; 0 for a guest
        QString firstName;
        QString lastName;
        QString phone;
        QDateTime booked;
    };

    const Slot *FindSlot(const QString &id) const;
    Rider *FindMember(const QString &phone) const;
    Slot &AddSlot(const QString &id, const QString &name, int type, const QDateTime &start, int minutes);
    Models::Session WithCounts(const Slot &slot) const;
    QString Stamp(const QDateTime &t) const;

    RiderPool &_members;
    bool _imperial;
    QList<Models::Bike> _bikes;
    QList<Slot> _slots;
    QHash<QString, QList<Booking>> _bookings;
    QList<Models::Schedule> _schedules;
    int _nextBooking = 5001;
    QStringList _instructors;
    QString _locationName;
    QList<SentBooking> _sent;
    QList<Rider> _membersAtStart;
    mutable QList<Rider> _extraMembers;  // members added by a test case; not on any bike
    bool _bookedHidden = false;
};

}  // namespace Sim

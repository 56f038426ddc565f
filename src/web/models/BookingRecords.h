// SPDX-License-Identifier: Apache-2.0
// Schedules, bookable sessions and their bookings, the bikes of the studio, riders and heart-rate belts.
#pragma once

#include "web/models/Envelope.h"

namespace Tobrin::Pelmora::RC::Web::Models {

// Plain data records that the generic reader in RecordJson.h fills from JSON and the generic
// writer turns back into it. Both walk the BOOST_DESCRIBE_STRUCT lines: the names listed there are
// the exact JSON keys, and their order is the order of writing. The aliases at the end put lists
// of these records, or a UserResponse, into an Envelope as its Data. A field added to a struct but
// not to its describe line still takes part in operator==, yet is neither read nor written.
struct Schedule {
    QString Day;
    // Any whole JSON number is accepted, so 7 and 7.0 both read as 7, while 7.5 or "7" in quotes
    // leaves the 0.
    int Hours = 0;
    QString Id;
    QString InstructorName;
    int Minutes = 0;
    QString Music;
    QString Route;
    QString RouteType;
    QString Video;
    QString YoutubeVideo;
    QString Date;

    friend bool operator==(const Schedule &, const Schedule &) = default;
};
BOOST_DESCRIBE_STRUCT(Schedule, (),
                      (Day, Hours, Id, InstructorName, Minutes, Music, Route, RouteType, Video, YoutubeVideo, Date))

struct Session {
    QString Id;
    QString ImperialIntervalString;
    QString InstructorName;
    QString MetricIntervalString;
    QString Name;
    // Read independently of TotalBikes; nothing here ensures that it is the smaller of the two or
    // not negative.
    int ReservedBikes = 0;
    int TotalBikes = 0;
    int Type = 0;
    QString LocationName;

    friend bool operator==(const Session &, const Session &) = default;
};
BOOST_DESCRIBE_STRUCT(Session, (),
                      (Id, ImperialIntervalString, InstructorName, MetricIntervalString, Name, ReservedBikes,
                       TotalBikes, Type, LocationName))

// One booking of a session.
struct SessionDetails {
    int BikeNumber = 0;
    QString BikeType;
    QString Booked;
    QString FirstName;
    // A number, whereas Session::Id is text.
    int Id = 0;
    QString LastName;
    QString NickName;
    QString PhoneNumber;

    friend bool operator==(const SessionDetails &, const SessionDetails &) = default;
};
BOOST_DESCRIBE_STRUCT(SessionDetails, (),
                      (BikeNumber, BikeType, Booked, FirstName, Id, LastName, NickName, PhoneNumber))

struct Bike {
    int ColumnNumber = 0;
    int Id = 0;
    bool IsReserved = false;
    int Number = 0;
    int RowNumber = 0;
    QString SensorId;
    bool WattBike = false;

    friend bool operator==(const Bike &, const Bike &) = default;
};
BOOST_DESCRIBE_STRUCT(Bike, (), (ColumnNumber, Id, IsReserved, Number, RowNumber, SensorId, WattBike))

struct User {
    QString BeltId;
    // Text, whereas Bike holds Id and Number as ints, so comparing them needs a conversion.
    QString BikeId;
    int FTP = 0;
    QString FirstName;
    int MaxPulse = 0;
    QString PhoneNumber;
    // Serialize writes it with a fraction, 72 as 72.0; operator== compares it exactly, without a
    // tolerance.
    double Weight = 0.0;
    QString WeightUnits;  // "kg" or "lb"

    friend bool operator==(const User &, const User &) = default;
};
BOOST_DESCRIBE_STRUCT(User, (), (BeltId, BikeId, FTP, FirstName, MaxPulse, PhoneNumber, Weight, WeightUnits))

// The "confirmBooking" body.
struct BookingModel {
    QString SessionId;
    Models::User User;

    friend bool operator==(const BookingModel &, const BookingModel &) = default;
};
BOOST_DESCRIBE_STRUCT(BookingModel, (), (SessionId, User))

struct UserResponse {
    // Stays false when the key is missing or not a JSON boolean, so an incomplete answer does not
    // read as a success.
    bool IsSuccess = false;
    QString Message;
    Models::User User;

    friend bool operator==(const UserResponse &, const UserResponse &) = default;
};
BOOST_DESCRIBE_STRUCT(UserResponse, (), (IsSuccess, Message, User))

// A heart-rate belt of the location.
struct HR {
    QString Id;
    QString Name;

    friend bool operator==(const HR &, const HR &) = default;
};
BOOST_DESCRIBE_STRUCT(HR, (), (Id, Name))

using ResponseSchedules = Envelope<QList<Schedule>, AnyValue>;   // "GetSchedules"
using ResponseSessions = Envelope<QList<Session>>;               // "GetSessions", "GetSessionsDetails"
using ResponseSessionDetails = Envelope<QList<SessionDetails>>;  // "GetSessionBookings"
using ResponseBookingBike = Envelope<QList<Bike>>;               // "GetSessionBikes"
using ResponseConfirmPhone = Envelope<UserResponse>;             // "ConfirmPhone"
using ResponseGetHR = Envelope<QList<HR>>;                       // "GetLocationBelts"

}  // namespace Tobrin::Pelmora::RC::Web::Models

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/Booking.h"
#include "sim/ClassModel.h"
#include "sim/Content.h"
#include "sim/ContentUpdates.h"
#include "sim/Reply.h"
#include "sim/Riders.h"
#include "web/models/ContentRecords.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>

namespace Sim {

class SimClock;

struct MachineOptions {
    int riders = 12;
    QString scenario = QStringLiteral("class");
    bool imperial = false;
    QString phoneCode = QStringLiteral("+46");
    QString locationName = QStringLiteral("Pelmora Studio Harbour");
    double updateSeconds = 5.0;
    quint32 seed = 1;
    QDateTime calendarStart;  // the date and time at clock 0; invalid: the real one
};

// The studio machine in "Remote" mode: its tokens, settings, class, riders, content and bookings, behind the
// request names of its HTTP interface.
class StudioMachine {
  public:
    StudioMachine(const MachineOptions &options, SimClock &clock);
    ~StudioMachine();

    static QStringList Scenarios();
    bool LoadScenario(const QString &name);

    // Answers one request by name; the name is the path below the machine's base address.
    Reply Handle(const HttpRequest &request, const QString &name);

    QString IssueToken();
    bool IsValidToken(const QString &token) const { return _tokens.contains(token); }
    int IssuedTokens() const { return _issued; }
    int ActiveTokens() const { return int(_tokens.size()); }

    ClassModel &Class() { return *_class; }
    RiderPool &Riders() { return *_riders; }
    ContentLibrary &Content() { return *_content; }
    ContentUpdates &Updates() { return *_updates; }
    BookingBook &Booking() { return *_booking; }
    // The studio's date and time: the calendar start moved on by the simulation clock.
    QDateTime CalendarNow() const;
    // Moves the calendar so that now is `now`; the bookings start afresh around that day.
    void SetCalendarNow(const QDateTime &now);
    // The bookings as they were when the simulator started (around today), members' fitness data included.
    void ResetBooking();
    Models::Setting Settings() const { return _settings; }

    // Switches every answer to imperial or metric units from now on.
    void SetImperial(bool imperial);
    bool Imperial() const { return _options.imperial; }

    // Answers every successful request of this name with body (and status) in place of its own answer, until
    // cleared; the request still has its effect. An empty name clears every override.
    void SetAnswerOverride(const QString &name, const QByteArray &body, int status = 200);
    void ClearAnswerOverride(const QString &name = {});
    QStringList AnswerOverrides() const { return _overrides.keys(); }

    Models::ScreenState CurrentState();
    Models::SecondScreenConfiguration ExternalState();

  private:
    struct Route {
        bool post = false;
        std::function<Reply(const HttpRequest &)> handler;
    };

    void BuildRoutes();
    Reply Select(const HttpRequest &request, const QString &kind);
    Reply Update(ContentLibrary::Update what);

    MachineOptions _options;
    SimClock &_clock;
    std::unique_ptr<RiderPool> _riders;
    std::unique_ptr<ClassModel> _class;
    std::unique_ptr<ContentLibrary> _content;
    std::unique_ptr<ContentUpdates> _updates;
    std::unique_ptr<BookingBook> _booking;
    QDateTime _calendarStart;
    Models::Setting _settings;
    QSet<QString> _tokens;
    QList<QString> _tokenOrder;
    int _issued = 0;
    QHash<QString, Route> _routes;
    struct Override {
        QByteArray body;
        int status = 200;
    };
    QHash<QString, Override> _overrides;
};

}  // namespace Sim

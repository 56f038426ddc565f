// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/Booking.h"
#include "sim/ClassModel.h"
#include "sim/Content.h"
#include "sim/ContentUpdates.h"
#include "sim/Reply.h"
#include "sim/Riders.h"
#include "web/models/ContentRecords.h"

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
    Models::Setting Settings() const { return _settings; }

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
    Models::Setting _settings;
    QSet<QString> _tokens;
    QList<QString> _tokenOrder;
    int _issued = 0;
    QHash<QString, Route> _routes;
};

}  // namespace Sim

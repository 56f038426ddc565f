// SPDX-License-Identifier: Apache-2.0
#include "sim/ControlEndpoint.h"

#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"

#include <cmath>

namespace Sim {

namespace {

// Lets a tester steer a running simulator through plain HTTP requests. HandleControl compares the
// path with the known controls one after another, reads and checks the query values through the
// small helpers, and passes them to the simulator or its studio machine; larger controls have
// functions of their own. Most answers are a short line of text that confirms the new state, while
// the status, the seen requests and the sent bookings come back as JSON. Bad values give 400, a
// move that cannot be done 409 and an unknown path 404. Nothing is stored here, and this help text
// must be updated by hand with the controls.
const char Help[] =
    "Pelmora studio simulator control\n"
    "  GET /status                              where it listens, the clock, faults, the class\n"
    "  GET /requests?count=N[&name=REQUEST]     the last requests seen (secrets masked), each with its gap in real\n"
    "                                           seconds to the one before of the same name (the poll cadence)\n"
    "  GET /clock/advance?seconds=S             move simulated time forward\n"
    "  GET /fault/hang[?name=REQUEST]           stop answering (all studio requests, or one request name)\n"
    "  GET /fault/refuse                        the machine is off: connections are refused\n"
    "  GET /fault/move?to=ADDRESS[&from=ADDRESS] move the machine to another address\n"
    "  GET /fault/delay?seconds=S[&max=S2][&name=REQUEST] answer late (by a random time from S to S2)\n"
    "  GET /fault/status?code=N[&name=REQUEST]  answer with this HTTP status\n"
    "  GET /fault/malformed[?name=REQUEST]      answer text that is not JSON\n"
    "  GET /fault/clear[?name=REQUEST]          end every fault, or the faults of one request\n"
    "      (status and malformed take &once=true: only the next matching request)\n"
    "  GET /fault/oversize?bytes=N[&name=REQUEST] answer N bytes of JSON with no length announced (0 ends it)\n"
    "  GET /fault/cut[?name=REQUEST]            send half of each answer, then close the connection\n"
    "  GET /access?policy=now|after|never[&seconds=S]  how the cloud answers access requests\n"
    "  GET /scenario?name=class|competition|ftp|empty|short  load a scenario (short: a 120 s profile of edge cases)\n"
    "  GET /external?values=plain|decimal|unreadable&types=layout|mixed&position=TEXT|setting&board=S\n"
    "                                           the external screen: primary values with decimals or every other one\n"
    "                                           unreadable, every metric word across the gauges, the layout text\n"
    "                                           sent as it is, the FTP board closing S s after the test (0: never)\n"
    "  GET /video-failed?on=true|false          the video fails to play, or plays again\n"
    "  GET /clock/date?at=YYYY-MM-DDTHH:MM[:SS] the studio's date and time now; bookings start afresh\n"
    "  GET /booking/reset                       bookings and members' fitness data as at the start\n"
    "  GET /booking/data?case=NAME              full-session|unknown-type|no-sessions|plan-gaps|sparse-rider\n"
    "  GET /booking/sent                        every booking the app confirmed, as it was sent\n"
    "  GET /units?system=imperial|metric        the location's unit system\n"
    "  POST /answer?name=REQUEST[&status=N]     answer REQUEST with the posted body (or GET with &body=TEXT)\n"
    "  GET /answer/clear[?name=REQUEST]         answer REQUEST (or every request) normally again\n"
    "  GET /content/library?set=standard|empty|edge|large[&count=N]  what the content library holds\n"
    "  GET /content/update-time?seconds=S       how long a content update takes (running ones too)\n";

// Keys are passed as plain literals and widened as Latin-1, so they must stay ASCII.
QString Q(const HttpRequest &r, const char *key)
{
    return r.Value(QString::fromLatin1(key));
}

// Gives nullopt for text that is not a number, so callers can treat that apart from zero.
std::optional<double> Number(const HttpRequest &r, const char *key)
{
    bool ok = false;
    const double v = Q(r, key).toDouble(&ok);
    // Qt also reads "nan" and "inf" as numbers. NaN would slip through range checks such as *s <
    // 0.0, since any comparison with it is false, so such values are refused here once for all
    // callers.
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Boost.JSON holds text as UTF-8. The length is passed along because it counts bytes, not
// characters, and so that a zero byte inside does not end the text.
boost::json::string J(const QString &s)
{
    const QByteArray u = s.toUtf8();
    return boost::json::string(u.constData(), std::size_t(u.size()));
}

// Changes only what the query names. It works on a copy of the gauge style and applies nothing
// until all checks have passed: values=decimal&board=-1 answers 400 and leaves the values as they
// were.
Reply ExternalControl(ClassModel &c, const HttpRequest &r)
{
    GaugeStyle style = c.GetGaugeStyle();
    if (r.Has(QStringLiteral("values"))) {
        const QString v = Q(r, "values");
        if (v == u"plain")
            style.values = GaugeStyle::Values::Plain;
        else if (v == u"decimal")
            style.values = GaugeStyle::Values::Decimal;
        else if (v == u"unreadable")
            style.values = GaugeStyle::Values::Unreadable;
        else
            return Reply::Error(400, QStringLiteral("values must be plain, decimal or unreadable"));
    }
    if (r.Has(QStringLiteral("types"))) {
        const QString t = Q(r, "types");
        if (t != u"layout" && t != u"mixed")
            return Reply::Error(400, QStringLiteral("types must be layout or mixed"));
        style.mixed = t == u"mixed";
    }
    // Kept as an optional so that an absent board changes nothing, while 0 is a real setting that
    // must reach the class.
    std::optional<double> board;
    if (r.Has(QStringLiteral("board"))) {
        board = Number(r, "board");
        if (!board || *board < 0)
            return Reply::Error(400, QStringLiteral("board must be a number of seconds, 0 or more"));
    }
    // From here on no check can fail, so the changes below are made together or not at all.
    c.SetGaugeStyle(style);
    if (r.Has(QStringLiteral("position"))) {
        const QString text = Q(r, "position");
        // The word "setting" clears the override. Other text is passed on unchecked, since odd
        // layout texts are what this control is for; the literal text "setting" can therefore not
        // be sent.
        c.SetPositionText(text == u"setting" ? std::nullopt : std::optional<QString>(text));
    }
    if (board)
        c.SetFtpBoardSeconds(*board);
    return Reply::Text(QStringLiteral("External screen set"));
}

// Gathers values from the simulator, its configuration and its machine into one object. Of the
// tokens only the counts are written, so the answer does not give them away.
Reply Status(StudioSimulator &sim)
{
    boost::json::object o;
    boost::json::array studios;
    for (const QHostAddress &a : sim.StudioAddresses())
        studios.push_back(J(a.toString()));
    o.emplace("studios", std::move(studios));
    o.emplace("studioPort", sim.Config().studioPort);
    o.emplace("cloud", J(sim.CloudBaseUrl().toString()));
    o.emplace("proxy", J(sim.ProxyBaseUrl().toString()));
    o.emplace("locationId", J(sim.LocationId()));
    o.emplace("locationNetworkId", J(sim.LocationNetworkId()));
    o.emplace("clock", sim.Now());
    o.emplace("manualClock", sim.Config().manualClock);
    o.emplace("faults", J(sim.FaultSummary()));
    o.emplace("issuedTokens", sim.IssuedTokenCount());
    o.emplace("activeTokens", sim.ActiveTokenCount());
    // Taken once, so that route, video, music and gauge describe the same moment.
    const auto state = sim.CurrentState();
    o.emplace("route", J(state.Route));
    o.emplace("video", J(state.Video));
    o.emplace("music", J(state.Music));
    o.emplace("gauge", J(state.GaugeType));
    o.emplace("ridersOnBikes", qsizetype(sim.Machine().Riders().OnBikes().size()));
    o.emplace("imperial", sim.Machine().Imperial());
    boost::json::array overrides;
    for (const QString &name : sim.Machine().AnswerOverrides())
        overrides.push_back(J(name));
    o.emplace("answerOverrides", std::move(overrides));
    return Reply::Json(Models::Serialize(o));
}

// Writes the bookings in the order the machine holds them. The user record goes through the
// models' own writer, so it is nested as JSON and not as quoted text.
Reply SentBookings(StudioSimulator &sim)
{
    boost::json::array list;
    for (const SentBooking &b : sim.Machine().Booking().Sent()) {
        boost::json::object o;
        o.emplace("sessionId", J(b.sessionId));
        o.emplace("bookingId", b.bookingId);
        o.emplace("bikeNumber", b.bikeNumber);
        o.emplace("member", b.member);
        o.emplace("user", Models::WriteValue(b.user));
        list.push_back(std::move(o));
    }
    return Reply::Json(Models::Serialize(list));
}

Reply Requests(StudioSimulator &sim, const HttpRequest &r)
{
    const auto count = Number(r, "count");
    boost::json::array list;
    // The name is handed on as given, and 50 requests are asked for when count is absent or not a
    // number. A fraction is cut off, so count=7.9 asks for 7.
    for (const SeenRequest &s : sim.LastRequestsNamed(Q(r, "name"), count ? int(*count) : 50)) {
        boost::json::object o;
        o.emplace("server", J(s.server));
        o.emplace("method", J(s.method));
        o.emplace("name", J(s.name));
        o.emplace("query", J(s.query));
        o.emplace("body", J(s.body));
        o.emplace("address", J(s.localAddress));
        o.emplace("status", s.status);
        o.emplace("at", s.at);
        // A negative gap means that there is none to report. Leaving the key out keeps a reader
        // from averaging it into the poll cadence.
        if (s.gap >= 0.0)
            o.emplace("gap", s.gap);
        list.push_back(std::move(o));
    }
    return Reply::Json(Models::Serialize(list));
}

// Handles the paths under /content/, which HandleControl passes on by prefix, and so needs its own
// answer for unknown ones.
Reply ContentControl(StudioMachine &machine, const HttpRequest &r)
{
    if (r.path == u"/content/library") {
        const auto shelf = ContentLibrary::ShelfNamed(Q(r, "set"));
        const auto count = Number(r, "count");
        // The count is checked for each shelf, though only the large one uses it:
        // set=edge&count=9000 fails. The upper limit is the one LargeLibrary clamps to, so a
        // larger number is refused here instead of being cut silently.
        if (!shelf || (count && (*count < 0 || *count > 5000)))
            return Reply::Error(400, QStringLiteral("set must be standard, empty, edge or large; count 0 to 5000"));
        // A count that is not a number counts as absent and gives 300, the same default as in
        // SetShelf.
        machine.Content().SetShelf(*shelf, count ? int(*count) : 300);
        return Reply::Text(QStringLiteral("Content library: ") + Q(r, "set"));
    }
    if (r.path == u"/content/update-time") {
        const auto s = Number(r, "seconds");
        // Zero is allowed, for updates that take no simulated time.
        if (!s || *s < 0.0)
            return Reply::Error(400, QStringLiteral("seconds must be 0 or more"));
        machine.Updates().SetDuration(*s);
        return Reply::Text(
            QStringLiteral("Content updates take %1 s; %2 running").arg(*s).arg(machine.Updates().Running()));
    }
    return Reply::Error(404, QStringLiteral("Unknown control; GET / lists them"));
}

}  // namespace

// Paths must match exactly, so "/status/" is unknown. The HTTP method matters only for /answer;
// elsewhere a GET changes state, which allows steering from a browser's address bar.
Reply HandleControl(StudioSimulator &sim, const HttpRequest &r)
{
    const QString path = r.path;
    if (path == u"/" || path == u"/help")
        return Reply::Text(QString::fromLatin1(Help));
    if (path == u"/status")
        return Status(sim);
    if (path == u"/requests")
        return Requests(sim, r);
    if (path == u"/clock/advance") {
        const auto s = Number(r, "seconds");
        // Zero is refused along with negative values, because simulated time only moves forward
        // here.
        if (!s || *s <= 0.0)
            return Reply::Error(400, QStringLiteral("seconds must be a positive number"));
        sim.Advance(*s);
        return Reply::Text(QStringLiteral("Clock at %1 s").arg(sim.Now(), 0, 'f', 1));
    }
    if (path == u"/fault/hang") {
        sim.Hang(Q(r, "name"));
        // The summary is read after the change and covers the faults in force, not just the new
        // one. The other fault controls answer in the same way.
        return Reply::Text(QStringLiteral("Faults: ") + sim.FaultSummary());
    }
    if (path == u"/fault/refuse") {
        sim.Refuse();
        return Reply::Text(QStringLiteral("Faults: ") + sim.FaultSummary());
    }
    if (path == u"/fault/move") {
        QHostAddress to;
        QHostAddress from;
        // An absent "from" leaves that address null, and MoveTo receives it as such. A "from" that
        // is present but unreadable is an error, so a typing mistake does not pass for an absent
        // one.
        if (!to.setAddress(Q(r, "to")) || (r.Has(QStringLiteral("from")) && !from.setAddress(Q(r, "from"))))
            return Reply::Error(400, QStringLiteral("to (and from) must be IP addresses"));
        QString error;
        // The addresses are well formed by now, so a refusal concerns the state of the simulator;
        // hence 409 with its own reason in place of 400.
        if (!sim.MoveTo(to, from, &error))
            return Reply::Error(409, error);
        return Reply::Text(QStringLiteral("The machine is now on %1").arg(to.toString()));
    }
    if (path == u"/fault/delay") {
        const auto s = Number(r, "seconds");
        if (!s || *s < 0.0)
            return Reply::Error(400, QStringLiteral("seconds must be 0 or more"));
        // Without max both ends are equal and the delay is fixed: seconds=2 gives 2 to 2, and
        // seconds=2&max=5 gives 2 to 5. A max that is unreadable, or below seconds, is refused and
        // does not fall back to the fixed delay.
        const auto max = r.Has(QStringLiteral("max")) ? Number(r, "max") : s;
        if (!max || *max < *s)
            return Reply::Error(400, QStringLiteral("max must be a number of at least seconds"));
        sim.DelayRange(*s, *max, Q(r, "name"));
        return Reply::Text(QStringLiteral("Faults: ") + sim.FaultSummary());
    }
    if (path == u"/fault/status") {
        const auto code = Number(r, "code");
        // The limits are tested before the cast, which cuts off fractions: 404.7 becomes 404,
        // while 599.5 is refused.
        if (!code || *code < 100 || *code > 599)
            return Reply::Error(400, QStringLiteral("code must be an HTTP status"));
        // Only the exact word "true" limits the fault to one request; once=1 sets a lasting one.
        if (Q(r, "once") == u"true")
            sim.ForceStatusOnce(int(*code), Q(r, "name"));
        else
            sim.ForceStatus(int(*code), Q(r, "name"));
        return Reply::Text(QStringLiteral("Faults: ") + sim.FaultSummary());
    }
    if (path == u"/fault/malformed") {
        if (Q(r, "once") == u"true")
            sim.MalformedJsonOnce(Q(r, "name"));
        else
            sim.MalformedJson(Q(r, "name"));
        return Reply::Text(QStringLiteral("Faults: ") + sim.FaultSummary());
    }
    if (path == u"/fault/oversize") {
        const auto bytes = Number(r, "bytes");
        // The upper limit also keeps the cast to a whole number in range. Zero must stay valid,
        // since it is the way to end this fault.
        if (!bytes || *bytes < 0 || *bytes > 1e9)
            return Reply::Error(400, QStringLiteral("bytes must be from 0 to 1000000000"));
        sim.Oversize(qint64(*bytes), Q(r, "name"));
        return Reply::Text(QStringLiteral("Faults: ") + sim.FaultSummary());
    }
    if (path == u"/fault/cut") {
        sim.CutMidAnswer(Q(r, "name"));
        return Reply::Text(QStringLiteral("Faults: ") + sim.FaultSummary());
    }
    if (path == u"/fault/clear") {
        // Whether a name is present decides, not what it says: with one, only that request's
        // faults end; without one, all do.
        if (r.Has(QStringLiteral("name")))
            sim.ClearFault(Q(r, "name"));
        else
            sim.ClearFaults();
        return Reply::Text(QStringLiteral("Faults: ") + sim.FaultSummary());
    }
    if (path == u"/access") {
        const QString policy = Q(r, "policy");
        // Falls back to 10, the same default as a cloud location's delay, also when the text is
        // not a number. Only the policy "after" uses it.
        const double seconds = Number(r, "seconds").value_or(10.0);
        if (policy == u"now")
            sim.SetAccessPolicy(AccessPolicy::GrantNow);
        else if (policy == u"after")
            sim.SetAccessPolicy(AccessPolicy::GrantAfterDelay, seconds);
        else if (policy == u"never")
            sim.SetAccessPolicy(AccessPolicy::Never);
        else
            return Reply::Error(400, QStringLiteral("policy must be now, after or never"));
        return Reply::Text(QStringLiteral("Access policy: ") + policy);
    }
    if (path == u"/scenario") {
        // The names in the error come from the machine's own list, so a new scenario shows up
        // there without a change here; the help text does not follow by itself.
        if (!sim.LoadScenario(Q(r, "name")))
            return Reply::Error(400, QStringLiteral("name must be one of ") + StudioMachine::Scenarios().join(u", "));
        return Reply::Text(QStringLiteral("Scenario ") + Q(r, "name"));
    }
    if (path == u"/external")
        return ExternalControl(sim.Machine().Class(), r);
    if (path == u"/video-failed") {
        const QString on = Q(r, "on");
        // Both words are checked, so a missing or misspelt value is an error and does not quietly
        // mean false.
        if (on != u"true" && on != u"false")
            return Reply::Error(400, QStringLiteral("on must be true or false"));
        sim.SetVideoFailed(on == u"true");
        return Reply::Text(on == u"true" ? QStringLiteral("The video fails") : QStringLiteral("The video plays"));
    }
    if (path == u"/clock/date") {
        // The seconds may be left out, as in 2026-12-31T18:00. Text without an offset is read as
        // local time.
        const QDateTime at = QDateTime::fromString(Q(r, "at"), Qt::ISODate);
        if (!at.isValid())
            return Reply::Error(400, QStringLiteral("at must be a date and time such as 2026-12-31T18:00"));
        sim.Machine().SetCalendarNow(at);
        return Reply::Text(QStringLiteral("Studio time ") + at.toString(Qt::ISODate));
    }
    if (path == u"/booking/reset") {
        sim.Machine().ResetBooking();
        return Reply::Text(QStringLiteral("Bookings reset"));
    }
    if (path == u"/booking/data") {
        // The case is given the studio's calendar time, not the computer's, so a date set through
        // /clock/date applies to it; set the date first. On success the machine's own wording is
        // returned as the answer.
        const auto done = sim.Machine().Booking().AddCase(Q(r, "case"), sim.Machine().CalendarNow());
        if (!done)
            return Reply::Error(400, QStringLiteral("case must be one of ") + BookingBook::Cases().join(u", "));
        return Reply::Text(*done);
    }
    if (path == u"/booking/sent")
        return SentBookings(sim);
    if (path == u"/units") {
        const QString system = Q(r, "system");
        if (system != u"imperial" && system != u"metric")
            return Reply::Error(400, QStringLiteral("system must be imperial or metric"));
        // Goes through the simulator, not straight to the content library, because the unit system
        // belongs to the whole location.
        sim.SetImperial(system == u"imperial");
        return Reply::Text(QStringLiteral("Units: ") + system);
    }
    if (path == u"/answer") {
        const QString name = Q(r, "name");
        // An override belongs to one request name, so here an empty name is an error.
        if (name.isEmpty())
            return Reply::Error(400, QStringLiteral("name must name a request of the studio machine"));
        // An absent status means 200, but one that is present and unreadable becomes empty and
        // fails the check below.
        const auto status = r.Has(QStringLiteral("status")) ? Number(r, "status") : std::optional<double>(200);
        if (!status || *status < 100 || *status > 599)
            return Reply::Error(400, QStringLiteral("status must be an HTTP status"));
        // A POST body is taken byte for byte, while the query text is encoded as UTF-8. Neither is
        // checked to be JSON, so broken answers can be tried as well.
        const QByteArray body = r.IsPost() ? r.body : Q(r, "body").toUtf8();
        sim.SetAnswerOverride(name, body, int(*status));
        // The size counts bytes, not characters: body=é sent with GET is reported as 2 bytes.
        return Reply::Text(QStringLiteral("%1 answers with %2 bytes").arg(name).arg(body.size()));
    }
    if (path == u"/answer/clear") {
        sim.ClearAnswerOverride(Q(r, "name"));
        return Reply::Text(QStringLiteral("Answer overrides cleared"));
    }
    // Tested by prefix, so any later control under /content/ belongs in ContentControl; a branch
    // for it placed below this one would never be reached.
    if (path.startsWith(u"/content/"))
        return ContentControl(sim.Machine(), r);
    return Reply::Error(404, QStringLiteral("Unknown control; GET / lists them"));
}

}  // namespace Sim

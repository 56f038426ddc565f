// SPDX-License-Identifier: Apache-2.0
#include "sim/StudioMachine.h"

#include "sim/SimClock.h"

#include <QRandomGenerator>

#include <optional>

namespace Sim {

namespace {

// Answers the studio machine's requests by name from a table that BuildRoutes fills once. Handle
// finds the entry, checks method and token, runs the handler and may swap a good answer for a set
// override. The handlers share one state: riders, class, content library, booking book and
// settings, with the class and the booking book built on the same rider pool. SimClock gives the
// class its seconds, and _calendarStart turns those seconds into the dates that bookings use.
constexpr int MaxTokens = 1000;

// toInt refuses words, fractions and numbers too big for an int, and each gives nullopt. The
// handlers then answer "Missing parameter volume" to volume=abc as well.
std::optional<int> IntParam(const HttpRequest &r, const QString &key)
{
    bool ok = false;
    const int v = r.Value(key).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

Reply Missing(const QString &key)
{
    return Reply::Error(400, QStringLiteral("Missing parameter %1").arg(key));
}

// An envelope whose "Exception" is JSON null and whose records carry the fields the machine sends but the app's
// records leave out (a rider's phone number).
Reply HideShowReply(const QList<const Rider *> &riders)
{
    boost::json::array list;
    for (const Rider *r : riders) {
        Models::HideShowUsers u;
        u.IsActive = r->visible;
        u.NickName = r->nickName;
        u.PowerDevice = r->powerDevice;
        u.HrmBeltId = r->beltId;
        u.TobrinId = r->id;
        boost::json::object o = Models::WriteRecord(u);
        const QByteArray phone = r->phone.toUtf8();
        // The phone number is added after WriteRecord because the record type has no field for it.
        // The JSON string copies the bytes, so phone may go out of scope afterwards.
        o.emplace("PhoneNumber", boost::json::string(phone.constData(), std::size_t(phone.size())));
        list.push_back(std::move(o));
    }
    return Reply::Json(Models::Serialize(EnvelopeOf(std::move(list))));
}

}  // namespace

// The order of construction matters: the class needs the rider pool, ContentUpdates needs the
// library, and ResetBooking needs the riders, the library's instructors and _calendarStart.
// LoadScenario comes last because it works on both the class and the riders.
StudioMachine::StudioMachine(const MachineOptions &options, SimClock &clock) : _options(options), _clock(clock)
{
    _riders = std::make_unique<RiderPool>(options.riders, options.imperial, options.phoneCode, options.seed);
    ClassOptions co;
    co.imperial = options.imperial;
    co.phoneCode = options.phoneCode;
    _class = std::make_unique<ClassModel>(*_riders, co);
    _content = std::make_unique<ContentLibrary>(options.imperial);
    _calendarStart = options.calendarStart.isValid() ? options.calendarStart : QDateTime::currentDateTime();
    // Moves the start back by what the clock already reads, so that CalendarNow gives the chosen
    // time at this moment. With the clock at 30 s and a start of 10:00:00, _calendarStart becomes
    // 09:59:30.
    _calendarStart = _calendarStart.addMSecs(-qint64(_clock.Now() * 1000.0));
    ResetBooking();
    _updates = std::make_unique<ContentUpdates>(*_content, clock, options.updateSeconds);
    // These starting values hold until setSettings replaces them; loading a scenario leaves them
    // alone.
    _settings.AutomaticLoginOfBikes = true;
    _settings.AutomaticLoginOfHRSensors = true;
    _settings.IsIntensityProfileOnBottom = true;
    _settings.MaximalCountOfEmulatedDevices = 5;
    _settings.RandomIntervalGauges = 30;
    _settings.RandomIntervalMap = 20;
    _settings.RandomIntervalZoom = 15;
    BuildRoutes();
    LoadScenario(options.scenario);
}

StudioMachine::~StudioMachine() = default;

// _calendarStart is the calendar time at clock zero, so advancing the clock by 3600 s moves the
// calendar on by one hour. Fractions of a millisecond are cut off.
QDateTime StudioMachine::CalendarNow() const
{
    return _calendarStart.addMSecs(qint64(_clock.Now() * 1000.0));
}

// Re-bases the calendar without moving the clock, so elapsed class time is not disturbed. The
// booking book is built for one date, which is why it has to be replaced here.
void StudioMachine::SetCalendarNow(const QDateTime &now)
{
    _calendarStart = now.addMSecs(-qint64(_clock.Now() * 1000.0));
    ResetBooking();
}

void StudioMachine::ResetBooking()
{
    // The old book restores the members while it still exists, before the new one is built on the
    // same pool. The assignment below destroys the old book only after the new one is complete. On
    // the first call, from the constructor, there is no old book.
    if (_booking)
        _booking->RestoreMembers();
    _booking = std::make_unique<BookingBook>(*_riders, CalendarNow().date(), _content->Instructors(),
                                             _options.locationName, _options.imperial);
}

// LoadScenario accepts exactly these names. "ftp" has no branch of its own there and is what the
// final else loads, so a name added here without a branch would load the FTP test too.
QStringList StudioMachine::Scenarios()
{
    return {QStringLiteral("class"), QStringLiteral("competition"), QStringLiteral("ftp"), QStringLiteral("empty"),
            QStringLiteral("short")};
}

// An unknown name returns false before anything is touched. Otherwise the profile, video, music
// and forced video failure are cleared first, so nothing of the previous scenario carries over.
// "short" therefore ends up without video or music, and "ftp" with music only.
bool StudioMachine::LoadScenario(const QString &name)
{
    if (!Scenarios().contains(name))
        return false;
    ClassModel &c = *_class;
    c.Unload();
    c.StopVideo();
    c.StopMusic();
    c.ForceVideoFailed(false);
    if (name == u"empty") {
        _riders->Release();
        return true;
    }
    _riders->Arrive();
    if (name == u"class") {
        // The text has to match the plan's name, so renaming a plan means changing it here as
        // well.
        c.LoadProfile(*FindProfile(QStringLiteral("Power Intervals 45")), QStringLiteral("Power Intervals 45"));
        c.SelectVideo(QStringLiteral("Alpine Lakes"), false);
        c.SelectMusic(QStringLiteral("Sunrise Beats"));
    } else if (name == u"competition") {
        c.LoadRace(*FindRoutePlan(QStringLiteral("Coastal Sprint 12K")), QStringLiteral("Coastal Sprint 12K"));
        c.SelectVideo(QStringLiteral("Coastal Sprint 12K Ride"), false);
        c.SelectMusic(QStringLiteral("Retro Rides"));
    } else if (name == u"short") {
        c.LoadProfile(EdgeProfile(), EdgeProfile().name);
    } else {
        c.LoadProfile(*FindProfile(QStringLiteral("FTP Test 20")), QStringLiteral("FTP Test 20"));
        c.SelectMusic(QStringLiteral("Deep Focus"));
    }
    return true;
}

// Four random 32-bit numbers, each padded to eight hex digits, make a token of 32 characters. The
// padding keeps the length fixed: 0x1f becomes "0000001f".
QString StudioMachine::IssueToken()
{
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    _tokens.insert(token);
    _tokenOrder << token;
    // Neither the eviction below nor a disconnect lowers this count.
    ++_issued;
    // _tokenOrder remembers the order of issue, which the set cannot. With 1000 tokens held, the
    // next one pushes the oldest out of both.
    while (_tokenOrder.size() > MaxTokens)
        _tokens.remove(_tokenOrder.takeFirst());
    return token;
}

Models::ScreenState StudioMachine::CurrentState()
{
    return _class->ScreenState(_clock.Now());
}

// The profile's position is read from the settings at each call, so a setSettings shows in the
// next answer.
Models::SecondScreenConfiguration StudioMachine::ExternalState()
{
    return _class->External(_clock.Now(), _settings.IsIntensityProfileOnBottom);
}

// The checks run in a fixed order: unknown name 404, wrong method 405, bad token 401, and only
// then the handler. A GET for setSettings without a token therefore gets 405, not 401. "connect"
// is exempt from the token check because it is the request that hands tokens out.
Reply StudioMachine::Handle(const HttpRequest &request, const QString &name)
{
    const auto route = _routes.constFind(name);
    if (route == _routes.constEnd())
        return Reply::Error(404, QStringLiteral("Unknown request"));
    if (route->post != request.IsPost())
        return Reply::Error(405, route->post ? QStringLiteral("Use POST") : QStringLiteral("Use GET"));
    if (name != u"connect" && !IsValidToken(request.Value(QStringLiteral("token"))))
        return Reply::Error(401, QStringLiteral("Invalid token"));
    Reply reply = route->handler(request);
    // The handler has already run at this point, so an override replaces the answer but not the
    // effect: an overridden ipclick still reaches the class. Answers of 400 and above are kept, so
    // a refused request still shows its own error.
    if (const auto o = _overrides.constFind(name); o != _overrides.constEnd() && reply.status < 400) {
        reply = Reply::Json(o->body, o->status);
        reply.contentType = "application/json; charset=utf-8";
    }
    return reply;
}

// _options is updated along with the parts because ResetBooking builds the next book from it, and
// a stale flag would bring the old units back.
void StudioMachine::SetImperial(bool imperial)
{
    _options.imperial = imperial;
    _riders->SetImperial(imperial);
    _class->SetImperial(imperial);
    _content->SetImperial(imperial);
    _booking->SetImperial(imperial);
}

// An empty name is ignored here, since ClearAnswerOverride takes it to mean all names. A second
// call for the same name replaces the first.
void StudioMachine::SetAnswerOverride(const QString &name, const QByteArray &body, int status)
{
    if (name.isEmpty())
        return;
    _overrides.insert(name, Override{body, status});
}

void StudioMachine::ClearAnswerOverride(const QString &name)
{
    if (name.isEmpty())
        _overrides.clear();
    else
        _overrides.remove(name);
}

// Serves three requests: kind is "route" or "video", and anything else is handled as music. The
// instructor is checked first, so an unknown one gives its own 404 whatever item is named.
Reply StudioMachine::Select(const HttpRequest &r, const QString &kind)
{
    const QString instructor = r.Value(QStringLiteral("instructor"));
    if (!_content->Find(instructor))
        return Reply::Error(404, QStringLiteral("Unknown instructor"));
    const double now = _clock.Now();
    if (kind == u"route") {
        const QString name = r.Value(QStringLiteral("routeName"));
        const LibraryRoute *item = _content->FindRoute(instructor, name);
        if (!item)
            return Reply::Error(404, QStringLiteral("Unknown profile or route"));
        // A library entry has two names: item->plan finds the plan, and item->name is the title
        // the class is loaded under. The entry's kind decides whether to look among the route
        // plans or the profiles. An entry without its plan gives 500 rather than 404, because the
        // request itself named a listed item.
        if (item->kind == RouteKind::Race) {
            const RoutePlan *plan = FindRoutePlan(item->plan);
            if (!plan)
                return Reply::Error(500, QStringLiteral("The route file is missing"));
            _class->LoadRace(*plan, item->name);
        } else {
            const ProfilePlan *plan = FindProfile(item->plan);
            if (!plan)
                return Reply::Error(500, QStringLiteral("The profile file is missing"));
            _class->LoadProfile(*plan, item->name);
        }
        _class->Sync(now);
        return Reply::Text(QStringLiteral("Loaded %1").arg(item->name.trimmed()));
    }
    if (kind == u"video") {
        const QString name = r.Value(QStringLiteral("videoName"));
        const LibraryVideo *item = _content->FindVideo(instructor, name);
        if (!item)
            return Reply::Error(404, QStringLiteral("Unknown video"));
        // A video marked broken can be selected like any other, with the same answer; the flag is
        // passed on to the class.
        _class->SelectVideo(item->name, item->broken);
        _class->Sync(now);
        return Reply::Text(QStringLiteral("Video %1 selected").arg(item->name));
    }
    const QString name = r.Value(QStringLiteral("musicName"));
    const LibraryMusic *item = _content->FindMusic(instructor, name);
    if (!item)
        return Reply::Error(404, QStringLiteral("Unknown music"));
    _class->SelectMusic(item->name);
    return Reply::Text(QStringLiteral("Music %1 selected").arg(item->name));
}

Reply StudioMachine::Update(ContentLibrary::Update what)
{
    return _updates->Start(what);
}

// Each entry stores its handler with the method it demands, which Handle compares before calling
// it. Names are matched with their exact case, and a second entry under the same name would
// replace the first. The handlers capture this and read the members when a request comes, so they
// see a booking book that was replaced later.
void StudioMachine::BuildRoutes()
{
    auto get = [this](const char *name, std::function<Reply(const HttpRequest &)> h) {
        _routes.insert(QString::fromLatin1(name), Route{false, std::move(h)});
    };
    auto post = [this](const char *name, std::function<Reply(const HttpRequest &)> h) {
        _routes.insert(QString::fromLatin1(name), Route{true, std::move(h)});
    };
    const QString kToken = QStringLiteral("token");

    // ---- Connection and session
    get("connect", [this](const HttpRequest &) {
        // The body is a bare JSON string, so the quotes are added by hand; a token holds only hex
        // digits and needs no escaping.
        Reply r = Reply::Json('"' + IssueToken().toUtf8() + '"');
        r.secret = true;
        return r;
    });
    get("disconnect", [this, kToken](const HttpRequest &r) {
        _tokens.remove(r.Value(kToken));
        // The token must leave the order list too, or it would still count towards MaxTokens and
        // push out tokens in use.
        _tokenOrder.removeAll(r.Value(kToken));
        return Reply::Text(QStringLiteral("Disconnected"));
    });
    get("ReleaseBikes", [this](const HttpRequest &) {
        _riders->Release();
        return Reply::Text(QStringLiteral("Bikes released"));
    });
    get("GetCurrentState", [this](const HttpRequest &) { return EnvelopeReply(CurrentState()); });
    get("getSettings", [this](const HttpRequest &) { return EnvelopeReply(_settings); });
    post("setSettings", [this](const HttpRequest &r) {
        const auto s = Models::ParseRecord<Models::Setting>(QByteArrayView(r.body));
        if (!s)
            return Reply::Error(400, QStringLiteral("The body is not a settings record"));
        // Zero is allowed. One negative number refuses the whole record, so the settings are not
        // changed in part.
        if (s->MaximalCountOfEmulatedDevices < 0 || s->RandomIntervalGauges < 0 || s->RandomIntervalMap < 0 ||
            s->RandomIntervalZoom < 0)
            return Reply::Error(400, QStringLiteral("Numbers must not be negative"));
        // The parsed record replaces the settings as a whole; single fields are not merged with
        // the old ones.
        _settings = *s;
        return Reply::Text(QStringLiteral("Settings saved"));
    });

    // ---- Class control
    get("ipclick", [this](const HttpRequest &r) {
        if (!r.Has(QStringLiteral("button")))
            return Missing(QStringLiteral("button"));
        return _class->IpClick(r.Value(QStringLiteral("button")), _clock.Now());
    });
    get("coclick", [this](const HttpRequest &r) {
        if (!r.Has(QStringLiteral("button")))
            return Missing(QStringLiteral("button"));
        return _class->CoClick(r.Value(QStringLiteral("button")), _clock.Now());
    });
    get("IpSetVolume", [this](const HttpRequest &r) {
        const auto v = IntParam(r, QStringLiteral("volume"));
        // The first argument tells the two volume requests apart: false here, true for
        // cosetvolume. Any int is passed on, so limits are up to SetVolume.
        return v ? _class->SetVolume(false, *v) : Missing(QStringLiteral("volume"));
    });
    get("cosetvolume", [this](const HttpRequest &r) {
        const auto v = IntParam(r, QStringLiteral("volume"));
        return v ? _class->SetVolume(true, *v) : Missing(QStringLiteral("volume"));
    });
    get("COSetHCPMode", [this](const HttpRequest &r) {
        const auto ftp = IntParam(r, QStringLiteral("ftp"));
        return ftp ? _class->SetHcp(*ftp, _clock.Now()) : Missing(QStringLiteral("ftp"));
    });
    get("COGetTeams", [this](const HttpRequest &) { return EnvelopeReply(_class->Teams()); });
    post("COSetTeams", [this](const HttpRequest &r) {
        const auto teams = Models::ParseRecord<Models::TeamBikeList>(QByteArrayView(r.body));
        if (!teams)
            return Reply::Error(400, QStringLiteral("The body is not a list of teams"));
        return _class->SetTeams(*teams, _clock.Now());
    });
    get("SetGauge", [this](const HttpRequest &r) { return _class->SetGaugeType(r.Value(QStringLiteral("gauge"))); });
    get("IPCloseScriptPopup", [this](const HttpRequest &) { return _class->CloseScript(_clock.Now()); });
    get("AutoEndPopupYesClicked", [this](const HttpRequest &) { return _class->ConfirmAutoEnd(_clock.Now()); });
    get("VideoFailPopupClicked", [this](const HttpRequest &) { return _class->AcknowledgeVideoFailure(_clock.Now()); });

    // ---- Rider visibility
    get("GetHideShowUsers", [this](const HttpRequest &) {
        // as_const picks the const overload of OnBikes, whose list of const Rider pointers is what
        // HideShowReply takes; a QList of Rider pointers would not convert to it.
        const auto onBikes = std::as_const(*_riders).OnBikes();
        return HideShowReply(onBikes);
    });
    post("SetHideShowUser", [this](const HttpRequest &r) {
        const auto user = Models::ParseRecord<Models::HideShowUsers>(QByteArrayView(r.body));
        if (!user)
            return Reply::Error(400, QStringLiteral("The body is not a rider record"));
        Rider *rider = _riders->FindById(user->TobrinId);
        // Bike number 0 means the member is not on a bike, so a known member who is off the bikes
        // gets the same 404 as an unknown id.
        if (!rider || rider->bike == 0)
            return Reply::Error(404, QStringLiteral("No such rider on a bike"));
        // Only IsActive is taken from the record; a changed nickname or belt in the body has no
        // effect.
        rider->visible = user->IsActive;
        return Reply::Text(
            QStringLiteral("%1 is %2")
                .arg(rider->nickName, rider->visible ? QStringLiteral("shown") : QStringLiteral("hidden")));
    });
    get("SetHideShowUsers", [this](const HttpRequest &r) {
        const QString v = r.Value(QStringLiteral("IsActive"));
        // The value must be spelled out: "true" and "TRUE" pass, while "1" or an empty value gives
        // 400. Without this check anything other than "True" would hide all the riders.
        if (v.compare(u"True", Qt::CaseInsensitive) != 0 && v.compare(u"False", Qt::CaseInsensitive) != 0)
            return Reply::Error(400, QStringLiteral("IsActive must be True or False"));
        const bool shown = v.compare(u"True", Qt::CaseInsensitive) == 0;
        for (Rider *rider : _riders->OnBikes())
            rider->visible = shown;
        return Reply::Text(shown ? QStringLiteral("All riders shown") : QStringLiteral("All riders hidden"));
    });
    get("HideBookedUsers", [this](const HttpRequest &) {
        _booking->SetBookedUsersHidden(true);
        return Reply::Text(QStringLiteral("Booked riders hidden"));
    });
    get("showBookedUsers", [this](const HttpRequest &) {
        _booking->SetBookedUsersHidden(false);
        return Reply::Text(QStringLiteral("Booked riders shown"));
    });

    // ---- Content library
    get("getinstructors", [this](const HttpRequest &) { return EnvelopeReply(_content->Instructors()); });
    // Builds the handlers of the three list requests from one pattern. list is a pointer to a
    // ContentLibrary member function that takes the instructor's library. The inner lambda copies
    // it, because listOf has long returned when a request arrives, and get() is needed because
    // unique_ptr has no ->* operator.
    auto listOf = [this](auto list) {
        return [this, list](const HttpRequest &r) {
            const InstructorLibrary *l = _content->Find(r.Value(QStringLiteral("instructor")));
            if (!l)
                return Reply::Error(404, QStringLiteral("Unknown instructor"));
            return EnvelopeReply((_content.get()->*list)(*l));
        };
    };
    get("getRoutes", listOf(&ContentLibrary::Routes));
    get("getvideos", listOf(&ContentLibrary::Videos));
    get("getmusic", listOf(&ContentLibrary::Music));
    get("SelectRoute", [this](const HttpRequest &r) { return Select(r, QStringLiteral("route")); });
    get("selectVideo", [this](const HttpRequest &r) { return Select(r, QStringLiteral("video")); });
    get("selectMusic", [this](const HttpRequest &r) { return Select(r, QStringLiteral("music")); });
    get("setFavorite", [this](const HttpRequest &r) {
        using F = ContentLibrary::Favorite;
        // The request carries no on or off value, so the result is what tells which way the mark
        // went.
        switch (_content->ToggleFavorite(r.Value(QStringLiteral("instructor")), r.Value(QStringLiteral("name")),
                                         r.Value(QStringLiteral("Type")))) {
        case F::Set:
            return Reply::Text(QStringLiteral("Added to favourites"));
        case F::Cleared:
            return Reply::Text(QStringLiteral("Removed from favourites"));
        case F::UnknownInstructor:
            return Reply::Error(404, QStringLiteral("Unknown instructor"));
        case F::UnknownItem:
            return Reply::Error(404, QStringLiteral("Unknown item"));
        case F::UnknownType:
            return Reply::Error(400, QStringLiteral("Type must be Route, Video or Music"));
        }
        // Each case above returns, so this is reached only for a result that has no case; a new
        // Favorite value needs its own case to avoid the 500.
        return Reply::Error(500, QString());
    });
    get("stopRoute", [this](const HttpRequest &) {
        _class->Unload();
        return Reply::Text(QStringLiteral("Profile unloaded"));
    });
    get("stopVideo", [this](const HttpRequest &) {
        _class->StopVideo();
        return Reply::Text(QStringLiteral("Video stopped"));
    });
    get("stopMusic", [this](const HttpRequest &) {
        _class->StopMusic();
        return Reply::Text(QStringLiteral("Music stopped"));
    });
    get("UpdateAll", [this](const HttpRequest &) { return Update(ContentLibrary::Update::All); });
    get("UpdateRoutes", [this](const HttpRequest &) { return Update(ContentLibrary::Update::Routes); });
    get("UpdateVideos", [this](const HttpRequest &) { return Update(ContentLibrary::Update::Videos); });
    get("UpdateMusic", [this](const HttpRequest &) { return Update(ContentLibrary::Update::Music); });
    get("picture", [this](const HttpRequest &r) {
        const auto png = _content->Picture(r.Value(QStringLiteral("name")));
        return png ? Reply::Png(*png) : Reply::Error(404, QStringLiteral("No such picture"));
    });

    // ---- Second screen
    get("GetCurrentExternalState", [this](const HttpRequest &r) {
        // The id is compared as text with the one screen that GetExternalScreens lists, so "01"
        // gets 404 as well.
        if (r.Value(QStringLiteral("id")) != u"1")
            return Reply::Error(404, QStringLiteral("No such external screen"));
        // The envelope is built here rather than by EnvelopeReply because Status has to stand
        // beside the record, not inside it.
        boost::json::object o = EnvelopeOf(Models::WriteValue(ExternalState()));
        o["Status"] = "OK";
        return Reply::Json(Models::Serialize(o));
    });
    get("GetExternalScreens", [](const HttpRequest &) { return EnvelopeReply(QList<int>{1}); });

    // ---- Booking and riders
    get("GetSchedules", [this](const HttpRequest &) { return EnvelopeReply(_booking->Schedules()); });
    get("DeleteSchedule", [this](const HttpRequest &r) {
        return _booking->DeleteSchedule(r.Value(QStringLiteral("id")))
                   ? Reply::Text(QStringLiteral("Schedule deleted"))
                   : Reply::Error(404, QStringLiteral("Unknown schedule"));
    });
    get("GetSessions", [this](const HttpRequest &) { return EnvelopeReply(_booking->Sessions(CalendarNow())); });
    get("GetSessionsDetails", [this](const HttpRequest &r) {
        // The optional keeps a bad date apart from an empty day: nullopt gives 400, while an empty
        // list goes out as a normal answer.
        const auto sessions = _booking->SessionsOn(r.Value(QStringLiteral("date")));
        return sessions ? EnvelopeReply(*sessions) : Reply::Error(400, QStringLiteral("date must be yyyy-MM-dd"));
    });
    get("GetSessionBookings", [this](const HttpRequest &r) {
        const QString id = r.Value(QStringLiteral("sessionid"));
        // The id is checked first so that an unknown session is answered with 404 and not with an
        // envelope.
        if (!_booking->HasSession(id))
            return Reply::Error(404, QStringLiteral("Unknown session"));
        return EnvelopeReply(_booking->Bookings(id));
    });
    get("GetSessionBikes",
        [this](const HttpRequest &r) { return EnvelopeReply(_booking->Bikes(r.Value(QStringLiteral("sessionid")))); });
    get("RemoveBookingById", [this](const HttpRequest &r) {
        // An id that is not a number gives 400 here, and a number that matches no booking gives
        // 404 below.
        const auto id = IntParam(r, QStringLiteral("bookingId"));
        if (!id)
            return Missing(QStringLiteral("bookingId"));
        return _booking->CancelBooking(*id) ? Reply::Text(QStringLiteral("Booking cancelled"))
                                            : Reply::Error(404, QStringLiteral("Unknown booking"));
    });
    get("ConfirmPhone", [this](const HttpRequest &r) {
        // The outcome travels inside the envelope: this handler picks no error status of its own,
        // so a client has to read the record to learn how the check went.
        return EnvelopeReply(
            _booking->ConfirmPhone(r.Value(QStringLiteral("phoneNumber")), r.Value(QStringLiteral("bikeid"))));
    });
    post("confirmBooking", [this](const HttpRequest &r) {
        const auto booking = Models::ParseRecord<Models::BookingModel>(QByteArrayView(r.body));
        if (!booking)
            return Reply::Error(400, QStringLiteral("The body is not a booking"));
        // Passes the calendar time rather than the clock's seconds, so the booking is judged by
        // the date that SetCalendarNow may have moved. ConfirmBooking chooses the answer and its
        // status.
        return _booking->ConfirmBooking(*booking, CalendarNow());
    });
    get("GetLocationBelts", [this](const HttpRequest &) { return EnvelopeReply(_booking->Belts()); });
}

}  // namespace Sim

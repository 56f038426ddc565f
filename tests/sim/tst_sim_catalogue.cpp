// SPDX-License-Identifier: Apache-2.0
// Every request of the studio machine, the proxy and the cloud, sent by the app's request engine over loopback and
// read with the app's own readers.
#include "WireFixture.h"

#include <QLoggingCategory>
#include <QMutex>

using namespace SimTest;

using Probe = std::function<void(Wire &)>;
// Lets Qt Test keep a std::function in a data column and QFETCH it. The macro has to stand at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Probe)

namespace {

// The loopback address each simulator here is started with. The cloud login row also expects it
// back as the only entry in the location's IPs.
const QString Studio = QStringLiteral("127.0.3.1");
const QString Mara = QStringLiteral("Mara Lindqvist");
const QString Device = QStringLiteral("tablet-7");

// Gives the id of the first listed session, or an empty string when there is none. The parameter
// has to be called w, because the GET macro expands to that name.
QString FirstSession(Wire &w)
{
    const auto s = Data<Models::ResponseSessions>(GET(GetSessions(w.token, nullptr, cb)));
    return s.Data.isEmpty() ? QString() : s.Data.first().Id;
}

// Log and the two saved pointers are globals because Qt takes the message handler and the category
// filter as plain function pointers, which cannot carry captured state.
QStringList Log;
QtMessageHandler PreviousHandler = nullptr;
QLoggingCategory::CategoryFilter PreviousFilter = nullptr;

// The simulator's debug lines, whatever the logging rules of the environment say.
void EnableSimulatorLog(QLoggingCategory *category)
{
    // The former filter goes first, so its rules hold for other categories and only the
    // simulator's is overridden. The null check matters: installFilter already runs this function
    // for existing categories before its return value is stored in PreviousFilter.
    if (PreviousFilter)
        PreviousFilter(category);
    if (qstrcmp(category->categoryName(), "pelmora.sim") == 0)
        category->setEnabled(QtDebugMsg, true);
}
void Capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category is put in front of the text, which is why the expected lines in the log test
    // begin with "pelmora.sim".
    Log << QString::fromLatin1(context.category) + u' ' + message;
    // Debug lines are only collected. Warnings and worse are collected and also passed on, so Qt
    // Test still reports them.
    if (type != QtDebugMsg && PreviousHandler)
        PreviousHandler(type, context, message);
}

}  // namespace

// Most requests are covered by one data-driven slot that runs a probe per row. Two more slots
// cover what does not fit that pattern: an answer that stays pending until the clock moves, and
// the text of the log. Each run builds its own Wire, so changes made by one row, such as a deleted
// schedule, do not reach the next.
class TestSimCatalogue : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test finds this function by its "_data" suffix and calls it to build the table before
    // running the slot of the same name.
    void everyRequestIsAnsweredWithARecordTheAppReads_data();
    void everyRequestIsAnsweredWithARecordTheAppReads()
    {
        QFETCH(Probe, probe);
        Wire w(Studio);
        QVERIFY(w.started);
        w.token = w.Connect();
        QVERIFY(!w.token.isEmpty());
        // A failing QVERIFY or QCOMPARE inside a probe returns from the lambda only, but Qt Test
        // records the failure against the current row. The probe must therefore stay the last step
        // here.
        probe(w);
    }

    void contentUpdatesTakeTheirTime()
    {
        Wire w(Studio);
        QVERIFY(w.started);
        w.token = w.Connect();
        auto a = std::make_shared<Answer>();
        // Sent directly rather than through w.Get, which would block until its timeout because the
        // answer is held back. The callback owns the Answer through a shared pointer, so a late
        // call still writes to live memory.
        w.web->UpdateRoutes(w.token, nullptr, [a](const QString &t, bool ok) {
            a->text = t;
            a->ok = ok;
            a->done = true;
        });
        // These 200 ms are real time, while the simulated clock stands still. They show that no
        // answer comes early, and they run the event loop so that the request gets to the
        // simulator before the clock is advanced.
        QVERIFY(!WaitFor([&] { return a->done; }, 200));
        w.sim.Advance(w.sim.Config().updateSeconds);
        QVERIFY(WaitFor([&] { return a->done; }));
        QVERIFY(a->ok);
        QVERIFY2(Data<Models::UpdateResponse>(*a).Data.contains(u"Threshold Builder 40"), qPrintable(a->text));
        // The new route has to be in the library as well as in the text of the update answer, so
        // the list is fetched again.
        const auto routes = Data<Models::ResponseRoutes>(GET(GetRoutes(Mara, w.token, nullptr, cb))).Data;
        QVERIFY(
            std::any_of(routes.begin(), routes.end(), [](const auto &r) { return r.Name == u"Threshold Builder 40"; }));
    }

    void theLogShowsTheWireWithoutSecrets()
    {
        Log.clear();
        // Filter and handler go in before the simulator is built, so the log is captured from its
        // first request on.
        PreviousFilter = QLoggingCategory::installFilter(EnableSimulatorLog);
        PreviousHandler = qInstallMessageHandler(Capture);
        {
            Wire w(Studio);
            QVERIFY(w.started);
            w.token = w.Connect();
            GET(GetCurrentState(w.token, nullptr, cb));
            GET(GetLocationNetwork(w.sim.DemoEmail(), w.sim.DemoPassword(), nullptr, cb));
            // The second connect gets a damaged answer, which must be masked in the log just like
            // a good one. Its result is dropped, so w.token keeps the token of the first connect
            // for the search below.
            w.sim.MalformedJson(QStringLiteral("connect"));
            w.Connect();
            QVERIFY(!w.token.isEmpty());
            // Put back before the log is examined, so that failures of the checks below are
            // reported through the former handler and the list no longer grows while it is being
            // read.
            qInstallMessageHandler(PreviousHandler);
            QLoggingCategory::installFilter(PreviousFilter);
            const QString all = Log.join(u'\n');
            QVERIFY(all.contains(u"pelmora.sim request studio GET /GetCurrentState?token=***"));
            QVERIFY(all.contains(u"pelmora.sim answer studio GET /connect -> 200 ***"));
            // The address stays readable in its encoded form, with "@" as "%40"; only the password
            // value is replaced.
            QVERIFY(all.contains(u"GetLocationNetworks?instructorEmail=demo%40pelmora.example&password=***"));
            QVERIFY(!all.contains(w.token));
            for (const QString &line : std::as_const(Log)) {
                // Covers both connects, so the damaged answer too has to end in the mask, with
                // nothing of its body after it.
                if (line.contains(u"answer studio GET /connect"))
                    QVERIFY2(line.endsWith(u"-> 200 ***"), qPrintable(line));
            }
            // The password contains a plus sign, so it is searched for in both forms it could
            // take: as typed, and with the plus encoded as "%2B".
            QVERIFY(!all.contains(u"p+ss"));
            QVERIFY(!all.contains(u"p%2Bss"));
        }
    }
};

void TestSimCatalogue::everyRequestIsAnsweredWithARecordTheAppReads_data()
{
    // The column name must match the variable name in QFETCH, which looks the value up by it.
    QTest::addColumn<Probe>("probe");
    // Takes a Probe by value so that each lambda is converted to the column's exact type; passing
    // the bare lambda to the row would not match the column.
    auto row = [](const char *name, Probe p) { QTest::newRow(name) << p; };

    // ---- Connection and session
    row("connect on the LAN", [](Wire &w) {
        // Connect strips the surrounding quotes, so 32 is the length of the token alone. The count
        // of 1 is the connect made by the slot before the probe ran.
        QCOMPARE(w.token.size(), 32);
        QCOMPARE(w.sim.IssuedTokenCount(), 1);
    });
    row("connect through the proxy", [](Wire &w) {
        // From here on the engine goes through the proxy, which needs the location id to find the
        // studio. The slot's own connect was still made directly.
        w.web->SetIsPublicIP(true);
        w.web->SetLocationID(w.sim.LocationId());
        const QString token = w.Connect();
        QCOMPARE(token.size(), 32);
        const Answer a = GET(GetCurrentState(token, nullptr, cb));
        QVERIFY(a.ok);
        QVERIFY(!Data<Models::ResponseGetScreenState>(a).Data.IntensityProfileState.IsEmpty());
        // The slot sends no GetCurrentState of its own, so the first one recorded is the request
        // above.
        QCOMPARE(w.sim.RequestsNamed(QStringLiteral("GetCurrentState")).first().server, u"proxy");
        w.web->SetLocationID(QStringLiteral("loc-unknown"));
        // Connect turns a failed answer into an empty string, which is how the unknown location
        // shows.
        QVERIFY(w.Connect().isEmpty());
    });
    row("disconnect", [](Wire &w) {
        QVERIFY(GET(Disconnect(w.token, nullptr, cb)).ok);
        // The refusal is plain text rather than a record, so the answer is inspected directly
        // instead of through Data.
        const Answer a = GET(GetCurrentState(w.token, nullptr, cb));
        QVERIFY(!a.ok);
        QCOMPARE(a.text, u"Invalid token");
    });
    row("release", [](Wire &w) {
        QVERIFY(GET(Release(w.token, nullptr, cb)).ok);
        QVERIFY(Data<Models::HideShowResponse>(GET(GetHideShowUsers(w.token, nullptr, cb))).Data.isEmpty());
    });
    row("GetCurrentState", [](Wire &w) {
        const auto s = Data<Models::ResponseGetScreenState>(GET(GetCurrentState(w.token, nullptr, cb))).Data;
        // With a class route loaded only the intensity profile state is filled and the competition
        // state is empty. The SelectRoute row shows the reverse.
        QVERIFY(!s.IntensityProfileState.IsEmpty());
        QVERIFY(s.CompetitionState.IsEmpty());
        QCOMPARE(s.Route, u"Power Intervals 45");
        QCOMPARE(s.PhoneCode, u"+46");
        QCOMPARE(s.GaugeType, u"Power");
    });
    row("getSettings and setSettings", [](Wire &w) {
        auto s = Data<Models::ResponseSettings>(GET(GetSettings(w.token, nullptr, cb))).Data;
        QVERIFY(s.IsIntensityProfileOnBottom);
        s.IsIntensityProfileOnBottom = false;
        s.RandomIntervalMap = 42;
        // POST yields an optional: true or false from the callback, and nullopt when none came in
        // time. Comparing with true therefore also fails on a timeout.
        QCOMPARE(POST(SetSettings(s, w.token, nullptr, cb)), true);
        // Compares the whole record, so a field that is lost or altered on the round trip fails
        // the row, not just the two changed above.
        QCOMPARE(Data<Models::ResponseSettings>(GET(GetSettings(w.token, nullptr, cb))).Data, s);
        // The second screen carries the same setting as text, hence the string "false".
        QCOMPARE(w.sim.CurrentExternalState().Config.IsIntensityProfileOnBottom, u"false");
    });

    // ---- Class control
    row("ipclick", [](Wire &w) {
        QVERIFY(GET(IpClick(QStringLiteral("start"), w.token, nullptr, cb)).ok);
        // The button shows what the next press will do, so a started class reads "Pause".
        QCOMPARE(w.State().IntensityProfileState.StartButtonMode, u"Pause");
        const Answer bad = GET(IpClick(QStringLiteral("Race"), w.token, nullptr, cb));
        QVERIFY(!bad.ok);
        QVERIFY(bad.text.contains(u"not a control"));
    });
    row("coclick", [](Wire &w) {
        // The default scenario is a class, so the competition has to be loaded before its controls
        // can be used. The other competition rows do the same.
        w.sim.LoadScenario(QStringLiteral("competition"));
        QVERIFY(GET(CoClick(QStringLiteral("start"), w.token, nullptr, cb)).ok);
        QCOMPARE(w.State().CompetitionState.StartButtonMode, u"Pause");
    });
    row("IpSetVolume", [](Wire &w) {
        QVERIFY(GET(IpSetVolume(35, w.token, nullptr, cb)).ok);
        QCOMPARE(w.State().IntensityProfileState.Volume, 35);
    });
    row("cosetvolume", [](Wire &w) {
        w.sim.LoadScenario(QStringLiteral("competition"));
        QVERIFY(GET(CoSetVolume(90, w.token, nullptr, cb)).ok);
        QCOMPARE(w.State().CompetitionState.Volume, 90);
    });
    row("COSetHCPMode", [](Wire &w) {
        w.sim.LoadScenario(QStringLiteral("competition"));
        QVERIFY(GET(CoSetHCPMode(400, w.token, nullptr, cb)).ok);
        QCOMPARE(w.State().CompetitionState.BtnHCP, u"Active");
    });
    row("COGetTeams and COSetTeams", [](Wire &w) {
        w.sim.LoadScenario(QStringLiteral("competition"));
        auto teams = Data<Models::ResponseTeamBikeList>(GET(CoGetTeams(w.token, nullptr, cb))).Data;
        QVERIFY(!teams.IsEmpty());
        QCOMPARE(teams.Bikes.size(), 12);
        teams.TeamsCount = 3;
        // Only the bike at index 2 is given a team. Reading index 2 as 2 and index 0 as -1
        // afterwards shows that the change hit that bike and left the first one without a team.
        teams.Bikes[2].SetTeamIntNumber(2);
        QCOMPARE(POST(SetTeamBikes(teams, w.token, nullptr, cb)), true);
        const auto back = Data<Models::ResponseTeamBikeList>(GET(CoGetTeams(w.token, nullptr, cb))).Data;
        QCOMPARE(back.TeamsCount, 3);
        QCOMPARE(back.Bikes[2].TeamIntNumber(), 2);
        QCOMPARE(back.Bikes[0].TeamIntNumber(), -1);
    });
    row("SetGauge", [](Wire &w) {
        QVERIFY(GET(SetGauge(QStringLiteral("PowerHr"), w.token, nullptr, cb)).ok);
        QCOMPARE(w.State().GaugeType, u"PowerHr");
        // Gauge names are case sensitive: "PowerHr" is accepted and "powerhr" is refused.
        QVERIFY(!GET(SetGauge(QStringLiteral("powerhr"), w.token, nullptr, cb)).ok);
    });
    row("IPCloseScriptPopup", [](Wire &w) {
        GET(IpClick(QStringLiteral("Script"), w.token, nullptr, cb));
        // CurrentNumber is 1 while the popup is open and goes back to 0 once it is closed.
        QCOMPARE(w.State().IntensityProfileState.PopupScript.CurrentNumber, 1);
        QVERIFY(GET(GetPopupScriptClosed(w.token, nullptr, cb)).ok);
        QCOMPARE(w.State().IntensityProfileState.PopupScript.CurrentNumber, 0);
    });
    row("AutoEndPopupYesClicked", [](Wire &w) {
        GET(IpClick(QStringLiteral("start"), w.token, nullptr, cb));
        // Adds up to 2700 seconds, the same figure that the GetCurrentExternalState row reads as
        // TotalDuration. The popup is up at that point, and no real time has to pass.
        w.sim.Advance(10 + 2690);
        QVERIFY(w.State().AutoEndPopup.Active);
        QVERIFY(GET(AutoEndPopup(w.token, nullptr, cb)).ok);
        const auto s = w.State();
        QVERIFY(!s.AutoEndPopup.Active);
        QCOMPARE(s.IntensityProfileState.BtnStart, u"Disabled");
    });
    row("VideoFailPopupClicked", [](Wire &w) {
        w.sim.SetVideoFailed(true);
        QVERIFY(w.State().VideoFailed);
        QVERIFY(GET(VideoFailedClose(w.token, nullptr, cb)).ok);
        QVERIFY(!w.State().VideoFailed);
    });

    // ---- Rider visibility
    row("GetHideShowUsers and SetHideShowUser", [](Wire &w) {
        auto riders = Data<Models::HideShowResponse>(GET(GetHideShowUsers(w.token, nullptr, cb))).Data;
        QCOMPARE(riders.size(), 12);
        QVERIFY(riders.first().IsActive);
        riders.first().IsActive = false;
        QCOMPARE(POST(SetHideShowUser(riders.first(), w.token, nullptr, cb)), true);
        riders = Data<Models::HideShowResponse>(GET(GetHideShowUsers(w.token, nullptr, cb))).Data;
        QVERIFY(!riders.first().IsActive);
        // Hiding a rider also takes the gauge off the second screen: 12 riders less the hidden one
        // leaves 11.
        QCOMPARE(w.sim.CurrentExternalState().State.GaugesState.GaugeStates.size(), 11);
    });
    row("SetHideShowUsers", [](Wire &w) {
        QVERIFY(GET(SetHideShowUsers(false, w.token, nullptr, cb)).ok);
        const auto riders = Data<Models::HideShowResponse>(GET(GetHideShowUsers(w.token, nullptr, cb))).Data;
        QVERIFY(std::none_of(riders.begin(), riders.end(), [](const auto &r) { return r.IsActive; }));
    });
    row("HideBookedUsers", [](Wire &w) { QVERIFY(GET(HideBookedUsers(w.token, nullptr, cb)).ok); });

    // ---- Content library
    row("getinstructors", [](Wire &w) {
        const auto names = Data<Models::GetInstructorResponse>(GET(GetInstructors(w.token, nullptr, cb))).Data;
        // Comparing lists checks the order of the names as well as their presence.
        QCOMPARE(names, (QList<QString>{Mara, QStringLiteral("Jonas Okafor"), QStringLiteral("Elena Ruiz")}));
    });
    row("getRoutes", [](Wire &w) {
        const auto routes = Data<Models::ResponseRoutes>(GET(GetRoutes(Mara, w.token, nullptr, cb))).Data;
        QVERIFY(routes.size() >= 5);
        for (const auto &r : routes) {
            // AddedAt is empty when the date text cannot be read, so the raw text is shown on
            // failure.
            QVERIFY2(r.AddedAt().has_value(), qPrintable(r.TimeAndDate));
            QVERIFY(r.ImageURL.startsWith(u"/picture?name="));
            QVERIFY(!r.ProfileRouteType.isEmpty() && !r.TimeOrDistance.isEmpty());
        }
        QVERIFY(!GET(GetRoutes(QStringLiteral("Nobody"), w.token, nullptr, cb)).ok);
    });
    row("getvideos", [](Wire &w) {
        const auto videos = Data<Models::GetVideoResponse>(GET(GetVideos(Mara, w.token, nullptr, cb))).Data;
        QVERIFY(videos.size() >= 5);
        // The library must include at least one video without a picture, so the app's handling of
        // an empty ImageURL has something to work on.
        QVERIFY(std::any_of(videos.begin(), videos.end(), [](const auto &v) { return v.ImageURL.isEmpty(); }));
        QVERIFY(std::all_of(videos.begin(), videos.end(), [](const auto &v) { return v.AddedAt().has_value(); }));
    });
    row("getmusic", [](Wire &w) {
        const auto music = Data<Models::GetMusicResponse>(GET(GetMusic(Mara, w.token, nullptr, cb))).Data;
        QVERIFY(music.size() >= 3);
        QVERIFY(music.first().AddedAt().has_value());
    });
    row("SelectRoute", [](Wire &w) {
        QVERIFY(GET(SelectRoute(w.token, Mara, QStringLiteral("Coastal Sprint 12K"), nullptr, cb)).ok);
        const auto s = w.State();
        QCOMPARE(s.Route, u"Coastal Sprint 12K");
        // Choosing a competition route swaps the mode: the competition state fills and the
        // intensity profile state empties.
        QVERIFY(!s.CompetitionState.IsEmpty());
        QVERIFY(s.IntensityProfileState.IsEmpty());
        QVERIFY(!GET(SelectRoute(w.token, Mara, QStringLiteral("Hill Climb Classic"), nullptr, cb)).ok);
    });
    row("selectVideo and selectMusic", [](Wire &w) {
        QVERIFY(GET(SelectVideo(w.token, Mara, QStringLiteral("Desert Highway"), nullptr, cb)).ok);
        QVERIFY(GET(SelectMusic(w.token, Mara, QStringLiteral("Deep Focus"), nullptr, cb)).ok);
        const auto s = w.State();
        QCOMPARE(s.Video, u"Desert Highway");
        QCOMPARE(s.Music, u"Deep Focus");
    });
    row("setFavorite", [](Wire &w) {
        QVERIFY(GET(SetFavorite(Mara, QStringLiteral("Deep Focus"), QStringLiteral("Music"), w.token, nullptr, cb)).ok);
        const auto music = Data<Models::GetMusicResponse>(GET(GetMusic(Mara, w.token, nullptr, cb))).Data;
        QVERIFY(std::find_if(music.begin(), music.end(), [](const auto &m) {
                    return m.Name == u"Deep Focus";
                })->IsFavorite);
        // The third argument names the kind of content, and a kind the machine does not know is
        // refused even though the title exists.
        QVERIFY(!GET(SetFavorite(Mara, QStringLiteral("Deep Focus"), QStringLiteral("Song"), w.token, nullptr, cb)).ok);
    });
    row("stopRoute, stopVideo and stopMusic", [](Wire &w) {
        QVERIFY(GET(StopRoute(w.token, nullptr, cb)).ok);
        QVERIFY(GET(StopVideo(w.token, nullptr, cb)).ok);
        QVERIFY(GET(StopMusic(w.token, nullptr, cb)).ok);
        const auto s = w.State();
        // With no route loaded both states are empty, a third case next to class and competition.
        QVERIFY(s.IntensityProfileState.IsEmpty() && s.CompetitionState.IsEmpty());
        QVERIFY(s.Route.isEmpty() && s.Video.isEmpty() && s.Music.isEmpty());
    });
    row("UpdateAll, UpdateRoutes, UpdateVideos and UpdateMusic", [](Wire &w) {
        QList<std::shared_ptr<Answer>> answers;
        using Send = void (WebExecutor::*)(const QString &, QObject *, WebExecutor::GetCallback);
        // Pointers to members let one loop send all four requests, none of which is waited for
        // here. Waiting for each in turn would block, since they are answered only after the clock
        // moves.
        for (Send send : std::initializer_list<Send>{&WebExecutor::UpdateAll, &WebExecutor::UpdateRoutes,
                                                     &WebExecutor::UpdateVideos, &WebExecutor::UpdateMusic}) {
            auto a = std::make_shared<Answer>();
            (w.web.get()->*send)(w.token, nullptr, [a](const QString &t, bool ok) {
                a->text = t;
                a->ok = ok;
                a->done = true;
            });
            answers << a;
        }
        // Runs the event loop so that all four requests reach the simulator before the clock
        // moves. One arriving after the advance would start its delay from the new time and stay
        // unanswered.
        QTest::qWait(50);
        // A single advance by updateSeconds is enough for all four, because their delays run side
        // by side.
        w.sim.Advance(w.sim.Config().updateSeconds);
        for (const auto &a : answers) {
            QVERIFY(WaitFor([&] { return a->done; }));
            QVERIFY(Data<Models::UpdateResponse>(*a).Data.startsWith(u"Update finished."));
        }
    });
    row("pictures", [](Wire &w) {
        const auto routes = Data<Models::ResponseRoutes>(GET(GetRoutes(Mara, w.token, nullptr, cb))).Data;
        const auto videos = Data<Models::GetVideoResponse>(GET(GetVideos(Mara, w.token, nullptr, cb))).Data;
        // Image addresses are relative, and the same call loads them for routes and videos. Each
        // picture has to decode to 320 by 180 pixels.
        for (const QString &address : {routes.first().ImageURL, routes.last().ImageURL, videos.first().ImageURL}) {
            const auto image = w.Image(address, w.token);
            QVERIFY2(image && image->size() == QSize(320, 180), qPrintable(address));
        }
        // Image gives nullopt when no picture is delivered, here once for a wrong token and once
        // for an unknown name.
        QVERIFY(!w.Image(routes.first().ImageURL, QStringLiteral("wrong")));
        QVERIFY(!w.Image(QStringLiteral("/picture?name=nothing.png"), w.token));
    });

    // ---- Second screen
    row("GetCurrentExternalState", [](Wire &w) {
        const auto e = Data<Models::SecondScreenResponse>(GET(GetCurrentExternalState(w.token, 1, nullptr, cb))).Data;
        QCOMPARE(e.Config.IntensityProfileConfiguration.TotalDuration, 2700);
        QCOMPARE(e.Config.IntensityProfileConfiguration.Intervals.size(), 11);
        QCOMPARE(e.Config.IntensityZones.size(), 6);
        QCOMPARE(e.Config.GaugeConfiguration.GaugeSettings.size(), 12);
        QCOMPARE(e.State.GaugesState.GaugeStates.size(), 12);
        // The first argument after the token is the screen id: 1 is answered and 2 is refused.
        QVERIFY(!GET(GetCurrentExternalState(w.token, 2, nullptr, cb)).ok);
    });
    row("GetExternalScreens", [](Wire &w) { QVERIFY(GET(GetExternalScreens(w.token, nullptr, cb)).ok); });

    // ---- Booking and riders
    row("GetSchedules and DeleteSchedule", [](Wire &w) {
        auto schedules = Data<Models::ResponseSchedules>(GET(GetSchedules(w.token, nullptr, cb))).Data;
        QCOMPARE(schedules.size(), 4);
        QVERIFY(QDateTime::fromString(schedules.first().Date, Qt::ISODate).isValid());
        // Deletes by the id just read, then fetches the list again, so the drop from 4 to 3 is
        // seen on the machine and not in a local copy.
        QVERIFY(GET(DeleteSchedule(schedules.first().Id, w.token, nullptr, cb)).ok);
        schedules = Data<Models::ResponseSchedules>(GET(GetSchedules(w.token, nullptr, cb))).Data;
        QCOMPARE(schedules.size(), 3);
    });
    row("GetSessions and GetSessionsDetails", [](Wire &w) {
        QVERIFY(!FirstSession(w).isEmpty());
        // The day comes from the system's date, not from the manual clock. The request takes only
        // this date form, as the refusal of "May 1" at the end shows.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const auto day = Data<Models::ResponseSessions>(GET(GetSessionsDetails(today, w.token, nullptr, cb))).Data;
        QVERIFY(!day.isEmpty());
        QCOMPARE(day.first().LocationName, u"Pelmora Studio Harbour");
        QVERIFY(day.first().TotalBikes >= 12);
        QVERIFY(!GET(GetSessionsDetails(QStringLiteral("May 1"), w.token, nullptr, cb)).ok);
    });
    row("GetSessionBookings and RemoveBookingById", [](Wire &w) {
        // Yesterday's session is used because this row needs one that already has bookings to
        // cancel.
        const QString day = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        const QString session =
            Data<Models::ResponseSessions>(GET(GetSessionsDetails(day, w.token, nullptr, cb))).Data.first().Id;
        auto bookings =
            Data<Models::ResponseSessionDetails>(GET(GetSessionBookings(session, w.token, nullptr, cb))).Data;
        QVERIFY(!bookings.isEmpty());
        QVERIFY(!bookings.first().FirstName.isEmpty());
        QVERIFY(GET(CancelBooking(w.token, bookings.first().Id, nullptr, cb)).ok);
        const auto after =
            Data<Models::ResponseSessionDetails>(GET(GetSessionBookings(session, w.token, nullptr, cb))).Data;
        QCOMPARE(after.size(), bookings.size() - 1);
    });
    row("GetSessionBikes", [](Wire &w) {
        // Without a session id the answer lists the studio's bikes, none of them reserved. With an
        // id, as further down, reservations are filled in for that session.
        const auto all = Data<Models::ResponseBookingBike>(GET(GetSessionBikes(w.token, nullptr, cb))).Data;
        QVERIFY(all.size() >= 12);
        QVERIFY(std::none_of(all.begin(), all.end(), [](const auto &b) { return b.IsReserved; }));
        QVERIFY(std::any_of(all.begin(), all.end(), [](const auto &b) { return b.WattBike; }));
        const QString day = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        const QString session =
            Data<Models::ResponseSessions>(GET(GetSessionsDetails(day, w.token, nullptr, cb))).Data.first().Id;
        const auto bikes = Data<Models::ResponseBookingBike>(GET(GetSessionBikes(session, w.token, nullptr, cb))).Data;
        QVERIFY(std::any_of(bikes.begin(), bikes.end(), [](const auto &b) { return b.IsReserved; }));
    });
    row("ConfirmPhone", [](Wire &w) {
        const quint64 phone = w.sim.MemberPhoneNumbers(1).first().toULongLong();
        auto r = Data<Models::ResponseConfirmPhone>(GET(ConfirmPhone(phone, w.token, nullptr, cb))).Data;
        QVERIFY(r.IsSuccess);
        QVERIFY(r.User.FTP > 0 && r.User.MaxPulse > 0 && r.User.Weight > 0);
        // This overload also passes a session and a bike, and the bike comes back as part of the
        // user.
        r = Data<Models::ResponseConfirmPhone>(
                GET(ConfirmPhone(phone, QStringLiteral("s"), QStringLiteral("105"), w.token, nullptr, cb)))
                .Data;
        QVERIFY(r.IsSuccess);
        QCOMPARE(r.User.BikeId, u"105");
        // An unknown number still gives a readable record; the refusal is in IsSuccess and
        // Message.
        r = Data<Models::ResponseConfirmPhone>(GET(ConfirmPhone(46000000000ULL, w.token, nullptr, cb))).Data;
        QVERIFY(!r.IsSuccess);
        QVERIFY(!r.Message.isEmpty());
    });
    row("confirmBooking", [](Wire &w) {
        const QString session = FirstSession(w);
        auto bikes = Data<Models::ResponseBookingBike>(GET(GetSessionBikes(session, w.token, nullptr, cb))).Data;
        // A free bike is picked from the answer rather than fixed by number, so the row does not
        // depend on which bikes are already booked. Its id is a number in this list but text in
        // the booking.
        const auto free = *std::find_if(bikes.begin(), bikes.end(), [](const auto &b) { return !b.IsReserved; });
        Models::BookingModel booking;
        booking.SessionId = session;
        booking.User.BikeId = QString::number(free.Id);
        booking.User.FirstName = QStringLiteral("Walk-in");
        booking.User.BeltId = QStringLiteral("HRM-9003");
        QCOMPARE(POST(ConfirmBooking(booking, w.token, nullptr, cb)), true);
        bikes = Data<Models::ResponseBookingBike>(GET(GetSessionBikes(session, w.token, nullptr, cb))).Data;
        // The list was fetched anew, so the bike is looked up again by its id.
        QVERIFY(std::find_if(bikes.begin(), bikes.end(), [&](const auto &b) { return b.Id == free.Id; })->IsReserved);
        booking.User.BikeId = QStringLiteral("9999");
        // Expecting false, not just "not true", tells a refusal apart from a request that got no
        // answer.
        QCOMPARE(POST(ConfirmBooking(booking, w.token, nullptr, cb)), false);
    });
    row("GetLocationBelts", [](Wire &w) {
        const auto belts = Data<Models::ResponseGetHR>(GET(GetLocationBelts(w.token, nullptr, cb))).Data;
        QCOMPARE(belts.size(), 12);
        QVERIFY(!belts.first().Id.isEmpty() && !belts.first().Name.isEmpty());
    });

    // ---- Cloud
    row("GetLocationNetworks with a login", [](Wire &w) {
        const Answer a = GET(GetLocationNetwork(w.sim.DemoEmail(), w.sim.DemoPassword(), nullptr, cb));
        QVERIFY(a.ok);
        // Parsed directly because the number of locations matters here, and Data would hand back
        // only the first.
        const auto locations = JsonHelper::FromJson<Models::LocationItem>(a.text);
        QVERIFY(locations && locations->size() == 1);
        QCOMPARE(locations->first().IPs, QList<QString>{Studio});
        QCOMPARE(locations->first().LocationId, w.sim.LocationId());
        // Differs from the real password only in having a space for the plus, which is how an
        // unencoded plus is often decoded. Its rejection shows that the two are kept apart.
        const Answer wrong = GET(GetLocationNetwork(w.sim.DemoEmail(), QStringLiteral("p ss word"), nullptr, cb));
        // A wrong login is a successful request whose body is "null", so callers cannot rely on ok
        // alone.
        QVERIFY(wrong.ok);
        QCOMPARE(wrong.text, u"null");
    });
    row("RequestRemoteControlAccess and GetLocationNetworks for a device", [](Wire &w) {
        const QString id = w.sim.LocationNetworkId();
        // Status 1 means no access yet and 2 means granted. Under the default policy the request
        // below is granted at once, so no advance is needed.
        QCOMPARE(Data<Models::LocationItem>(GET(GetUpdateLocation(id, Device, nullptr, cb))).AccessStatus, 1);
        QVERIFY(GET(RequestRemoteControlAccess(w.sim.DemoEmail(), Device, id, nullptr, cb)).ok);
        const auto item = Data<Models::LocationItem>(GET(GetUpdateLocation(id, Device, nullptr, cb)));
        QCOMPARE(item.AccessStatus, 2);
        QCOMPARE(item.Id, id);
        QVERIFY(!GET(RequestRemoteControlAccess(QStringLiteral("someone@else.example"), Device, id, nullptr, cb)).ok);
    });
    row("access granted after a delay, or never", [](Wire &w) {
        const QString id = w.sim.LocationNetworkId();
        w.sim.SetAccessPolicy(Sim::AccessPolicy::GrantAfterDelay, 30);
        QVERIFY(GET(RequestRemoteControlAccess(w.sim.DemoEmail(), Device, id, nullptr, cb)).ok);
        QCOMPARE(Data<Models::LocationItem>(GET(GetUpdateLocation(id, Device, nullptr, cb))).AccessStatus, 1);
        // Brings the clock exactly to the 30 seconds of the policy, which is already enough for
        // the grant.
        w.sim.Advance(30);
        QCOMPARE(Data<Models::LocationItem>(GET(GetUpdateLocation(id, Device, nullptr, cb))).AccessStatus, 2);
        w.sim.SetAccessPolicy(Sim::AccessPolicy::Never);
        // Uses a second device because the first was granted access above. Its status stays 1 even
        // after an hour of simulated time.
        QVERIFY(GET(RequestRemoteControlAccess(w.sim.DemoEmail(), QStringLiteral("phone-2"), id, nullptr, cb)).ok);
        w.sim.Advance(3600);
        QCOMPARE(w.sim.AccessStatus(QStringLiteral("phone-2")), 1);
    });
    row("ResetRemoteControlAccess", [](Wire &w) {
        const QString id = w.sim.LocationNetworkId();
        // Access is granted first so that the reset has something to undo: the status goes from 2
        // back to 1.
        GET(RequestRemoteControlAccess(w.sim.DemoEmail(), Device, id, nullptr, cb));
        QCOMPARE(w.sim.AccessStatus(Device), 2);
        QVERIFY(GET(ResetRemoteControlAccess(Device, nullptr, cb)).ok);
        QCOMPARE(Data<Models::LocationItem>(GET(GetUpdateLocation(id, Device, nullptr, cb))).AccessStatus, 1);
    });
}

// Runs under a QCoreApplication, so no display is needed; QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestSimCatalogue)
#include "tst_sim_catalogue.moc"

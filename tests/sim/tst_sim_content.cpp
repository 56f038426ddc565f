// SPDX-License-Identifier: Apache-2.0
// The simulator's content library over loopback: its shelves (no instructor, awkward items, long lists), pictures,
// favourites by the names the app sends, and content updates that take their (changeable) time.
#include "WireFixture.h"

#include "sim/ControlEndpoint.h"
#include "sim/StudioMachine.h"

using namespace SimTest;

namespace {

// Each test here starts a Wire on this one loopback address, so a test's Wire has to be gone
// before the next one can bind it. That is why it is a local of the test and not a member of the
// class.
const QString Studio = QStringLiteral("127.0.3.40");
const QString Mara = QStringLiteral("Mara Lindqvist");
const QString Quinn = QStringLiteral("Quinn Edge");

// Calls the control handler directly with a hand-built GET instead of going over HTTP. The change
// is therefore in force when the call returns, and the status can be compared at once. No token is
// involved.
Sim::Reply Control(Wire &w, const QString &path, const QString &query)
{
    Sim::HttpRequest r;
    r.method = "GET";
    r.path = path;
    r.query = QUrlQuery(query);
    return Sim::HandleControl(w.sim, r);
}

// Fetches Mara's list anew on every call, so it shows what the simulator serves at that moment.
// Names are compared exactly, blanks included, and w.token must hold a token from Connect() first.
bool HasVideo(Wire &w, const QString &name)
{
    const auto videos = Data<Models::GetVideoResponse>(GET(GetVideos(Mara, w.token, nullptr, cb))).Data;
    return std::any_of(videos.begin(), videos.end(), [&](const auto &v) { return v.Name == name; });
}

}  // namespace

// Content is changed through Control() and read back with the requests the engine sends, so both
// ends are checked against each other. Qt Test finds the private slots by itself and runs a slot
// once for each row of the slot with the same name plus "_data".
class TestSimContent : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void anUpdateChangesTheListsAsItsAnswerLeaves_data()
    {
        QTest::addColumn<double>("before");   // simulated seconds before the update time changes
        QTest::addColumn<double>("newTime");  // negative: unchanged
        QTest::addColumn<double>("notYet");   // total seconds at which it still runs
        QTest::addColumn<double>("done");     // total seconds at which it has answered
        // A newTime of -1 skips the control call, so this row pins the configured time: still
        // running at 4.9 s, answered at 5.0 s.
        QTest::newRow("as configured") << 1.0 << -1.0 << 4.9 << 5.0;
        // After 3 s of running, a new time of 2 s is already past, so the update ends at 3 s
        // without a further step of the clock.
        QTest::newRow("shortened to less than it has run") << 3.0 << 2.0 << 3.0 << 3.0;
        // The new time counts from the start of the update, not from the change: changed at 3 s to
        // 20 s, it ends at 20 s and not at 23 s.
        QTest::newRow("lengthened while it runs") << 3.0 << 20.0 << 19.5 << 20.0;
        QTest::newRow("200 s") << 1.0 << 200.0 << 199.0 << 200.0;
    }
    void anUpdateChangesTheListsAsItsAnswerLeaves()
    {
        QFETCH(double, before);
        QFETCH(double, newTime);
        QFETCH(double, notYet);
        QFETCH(double, done);
        Wire w(Studio);
        QVERIFY(w.started);
        w.token = w.Connect();
        // Shared with the callback, so an answer that comes after a failed check has left the
        // function still has a valid place to write to.
        auto a = std::make_shared<Answer>();
        w.web->UpdateVideos(w.token, nullptr, [a](const QString &t, bool ok) {
            a->text = t;
            a->ok = ok;
            a->done = true;
        });
        // The request must have reached the machine before the clock is moved. Otherwise the
        // simulated seconds would pass before the update starts and would not count towards it.
        QVERIFY(WaitFor([&] { return w.sim.Machine().Updates().Running() == 1; }));
        const double start = w.sim.Now();
        w.sim.Advance(before);
        if (newTime >= 0)
            QCOMPARE(
                Control(w, QStringLiteral("/content/update-time"), QStringLiteral("seconds=%1").arg(newTime)).status,
                200);
        // Advance() takes a step, not a target, so the step is worked out from Now(). In the
        // "lengthened" row the clock stands at 3 s and moves 16.5 s to reach 19.5 s.
        if (notYet > before)
            w.sim.Advance(start + notYet - w.sim.Now());
        // Skipped where notYet equals done, as there is no moment left at which the update still
        // runs. The 100 ms are real time, in which an answer sent too early could arrive.
        if (notYet < done) {
            QVERIFY(!WaitFor([&] { return a->done; }, 100));
            QVERIFY(!HasVideo(w, QStringLiteral("Forest Trails")));
        }
        // No step is taken when the clock has already reached done, as in the "shortened" row.
        if (done > w.sim.Now() - start)
            w.sim.Advance(start + done - w.sim.Now());
        QVERIFY(WaitFor([&] { return a->done; }));
        QVERIFY(a->ok);
        QVERIFY2(Data<Models::UpdateResponse>(*a).Data.contains(u"Forest Trails"), qPrintable(a->text));
        QVERIFY(HasVideo(w, QStringLiteral("Forest Trails")));
        QCOMPARE(w.sim.Machine().Updates().Running(), 0);
    }

    void routeFavouritesAreFoundByTheTrimmedName()
    {
        Wire w(Studio);
        QVERIFY(w.started);
        w.token = w.Connect();
        // A route that is not in the list also gives false. Only the later check for true proves
        // that the route is listed under its name with blanks.
        auto favourite = [&] {
            const auto routes = Data<Models::ResponseRoutes>(GET(GetRoutes(Mara, w.token, nullptr, cb))).Data;
            const auto it = std::find_if(routes.begin(), routes.end(),
                                         [](const auto &r) { return r.Name == u" Hill Climb Classic "; });
            return it != routes.end() && it->IsFavorite;
        };
        QVERIFY(!favourite());
        QVERIFY(
            GET(SetFavorite(Mara, QStringLiteral("Hill Climb Classic"), QStringLiteral("Route"), w.token, nullptr, cb))
                .ok);
        QVERIFY(favourite());
        // Videos and music are named exactly as listed.
        QVERIFY(
            !GET(SetFavorite(Mara, QStringLiteral(" Deep Focus"), QStringLiteral("Music"), w.token, nullptr, cb)).ok);
    }

    // lastRoutes is the number of routes of the last instructor in the row, the one that tells the
    // shelves apart: Quinn has 5 on "edge", and the count of 250 goes to Rowan Archive on "large".
    void shelves_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("instructors");
        QTest::addColumn<int>("lastRoutes");
        const QStringList standard{Mara, QStringLiteral("Jonas Okafor"), QStringLiteral("Elena Ruiz")};
        QTest::newRow("standard") << "set=standard" << standard << 4;
        QTest::newRow("empty") << "set=empty" << QStringList() << 0;
        QTest::newRow("edge") << "set=edge" << (standard + QStringList{Quinn}) << 5;
        QTest::newRow("large") << "set=large&count=250" << (standard + QStringList{QStringLiteral("Rowan Archive")})
                               << 250;
    }
    void shelves()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, instructors);
        QFETCH(int, lastRoutes);
        Wire w(Studio);
        QVERIFY(w.started);
        w.token = w.Connect();
        QCOMPARE(Control(w, QStringLiteral("/content/library"), query).status, 200);
        const auto list = Data<Models::GetInstructorResponse>(GET(GetInstructors(w.token, nullptr, cb))).Data;
        // The comparison covers the order too, and the check below depends on it because it takes
        // the last name.
        QCOMPARE(QStringList(list), instructors);
        // last() must not be called on an empty list, which the "empty" row gives.
        if (!instructors.isEmpty()) {
            const auto routes =
                Data<Models::ResponseRoutes>(GET(GetRoutes(instructors.last(), w.token, nullptr, cb))).Data;
            QCOMPARE(routes.size(), lastRoutes);
        }
    }

    void controlRejectsBadValues_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("unknown shelf") << "/content/library"
                                       << "set=huge";
        QTest::newRow("count too large") << "/content/library"
                                         << "set=large&count=90000";
        QTest::newRow("negative time") << "/content/update-time"
                                       << "seconds=-1";
        QTest::newRow("no time") << "/content/update-time"
                                 << "";
        QTest::newRow("unknown") << "/content/other"
                                 << "";
    }
    void controlRejectsBadValues()
    {
        QFETCH(QString, path);
        QFETCH(QString, query);
        Wire w(Studio);
        QVERIFY(w.started);
        // Accepts any error status, so the rows for a bad value and for an unknown path can share
        // one check.
        QVERIFY(Control(w, path, query).status >= 400);
    }

    void awkwardItems()
    {
        Wire w(Studio);
        QVERIFY(w.started);
        w.token = w.Connect();
        QCOMPARE(Control(w, QStringLiteral("/content/library"), QStringLiteral("set=edge")).status, 200);
        const auto routes = Data<Models::ResponseRoutes>(GET(GetRoutes(Quinn, w.token, nullptr, cb))).Data;
        QCOMPARE(routes.size(), 5);
        // Routes 0 and 1 differ only in the blanks around the name, so both must be kept as
        // separate items. The checks go by position and rely on the fixed order of this shelf.
        QCOMPARE(routes.at(0).Name, QStringLiteral(" Sprint Ladder "));
        QVERIFY(routes.at(0).ImageURL.isEmpty());
        QCOMPARE(routes.at(1).Name, QStringLiteral("Sprint Ladder"));
        QVERIFY(!routes.at(3).AddedAt());
        QVERIFY(!routes.at(4).AddedAt());
        QCOMPARE(w.Image(routes.at(1).ImageURL, w.token)->size(), QSize(180, 180));
        // Route 2 is the one whose picture cannot be had; its neighbours have pictures of unusual
        // shapes.
        QVERIFY(!w.Image(routes.at(2).ImageURL, w.token));
        QCOMPARE(w.Image(routes.at(3).ImageURL, w.token)->size(), QSize(120, 200));
        QCOMPARE(w.Image(routes.at(4).ImageURL, w.token)->size(), QSize(480, 120));

        const auto videos = Data<Models::GetVideoResponse>(GET(GetVideos(Quinn, w.token, nullptr, cb))).Data;
        QCOMPARE(videos.at(0).Name, QStringLiteral("  Harbour Lights  "));
        QVERIFY(videos.at(2).ImageURL.isEmpty());
        QVERIFY(!videos.at(3).AddedAt());
        QCOMPARE(w.Image(videos.at(3).ImageURL, w.token)->size(), QSize(320, 180));
        // A name with blanks plays as listed.
        QVERIFY(GET(SelectVideo(w.token, Quinn, videos.at(0).Name, nullptr, cb)).ok);
        // Compared with the listed name, blanks included, so trimming it on the way to the machine
        // would show here.
        QCOMPARE(w.State().Video, videos.at(0).Name);

        const auto music = Data<Models::GetMusicResponse>(GET(GetMusic(Quinn, w.token, nullptr, cb))).Data;
        QCOMPARE(music.at(0).Name, QStringLiteral(" Night Drive "));
        QVERIFY(!music.at(2).AddedAt());
    }
};

// The guiless main creates a QCoreApplication, which gives the event loop that network calls need
// without a display. The .moc include below is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(TestSimContent)
#include "tst_sim_content.moc"

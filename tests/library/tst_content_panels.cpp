// SPDX-License-Identifier: Apache-2.0
// The profile and route, video and music panels: sorting, search, names, choosing, favourites, pictures, and one list
// at a time.
#include "LibraryFixture.h"
#include "library/ButtonListModel.h"

#include <QSignalSpy>
#include <QtTest>

using namespace LibraryTest;
using Tobrin::Pelmora::RC::ButtonListModel;
using UIElements::IntensityProfileSelectButton;
using UIElements::VideoButton;

namespace {

// The values are used as numbers too: they go to OpenContent() and index the request names in
// OpenPanel() and ListRequest(). Renumbering them means changing those tables as well.
enum Kind { RouteKind = 0, VideoKind = 1, MusicKind = 2 };

// Names, types and stamps chosen so that every order differs: favourites Delta and Alpha.
QByteArray Routes()
{
    // Bravo has the latest date but the earliest clock time, so comparing stamps as text, where
    // "Time: 09" comes before "Time: 10", would misplace it. Delta's spaces let tests tell the
    // name shown from the name sent, and Echo's stamp cannot be read as a date.
    return EnvelopeJson(QList<Models::RouteResponseData>{
        Route(QStringLiteral("Charlie"), "Route", Stamp("10:00:00", "05.01.24")),
        Route(QStringLiteral(" Delta  "), "Intensity profile", Stamp("10:00:00", "01.01.24"), true),
        Route(QStringLiteral("Alpha"), "FTP test", Stamp("10:00:00", "03.01.24"), true),
        Route(QStringLiteral("Bravo"), "Route", Stamp("09:00:00", "07.01.24")),
        Route(QStringLiteral("Echo"), "Intensity profile", QStringLiteral("Added: a while ago")),
    });
}
QByteArray Videos()
{
    // Names, favourites and stamps match Routes() apart from Delta's spaces, so one expected order
    // serves each kind in the shared sorting rows. Only the types differ.
    return EnvelopeJson(QList<Models::Video>{
        Video(QStringLiteral("Charlie"), "Urban", Stamp("10:00:00", "05.01.24")),
        Video(QStringLiteral("Delta"), "Scenic", Stamp("10:00:00", "01.01.24"), true),
        Video(QStringLiteral("Alpha"), "Music video", Stamp("10:00:00", "03.01.24"), true),
        Video(QStringLiteral("Bravo"), "Urban", Stamp("09:00:00", "07.01.24")),
        Video(QStringLiteral("Echo"), "Scenic", QStringLiteral("no date")),
    });
}
QByteArray MusicList()
{
    // Music has no type, which is why its date is sort option 1 and not 2.
    return EnvelopeJson(QList<Models::Music>{
        Music(QStringLiteral("Charlie"), Stamp("10:00:00", "05.01.24")),
        Music(QStringLiteral("Delta"), Stamp("10:00:00", "01.01.24"), true),
        Music(QStringLiteral("Alpha"), Stamp("10:00:00", "03.01.24"), true),
        Music(QStringLiteral("Bravo"), Stamp("09:00:00", "07.01.24")),
        Music(QStringLiteral("Echo"), QStringLiteral("no date")),
    });
}
QByteArray ListOf(int kind)
{
    return kind == RouteKind ? Routes() : kind == VideoKind ? Videos() : MusicList();
}
// The casts give the branches one common type, which the conditional operator needs. Whatever is
// neither route nor video counts as music.
ContentPanel *PanelOf(Library &f, int kind)
{
    return kind == RouteKind   ? static_cast<ContentPanel *>(f.lib.routePanel)
           : kind == VideoKind ? static_cast<ContentPanel *>(f.lib.videoPanel)
                               : static_cast<ContentPanel *>(f.lib.musicPanel);
}
// Same order as the table in OpenPanel(), indexed by Kind.
const char *ListRequest(int kind)
{
    static const char *const names[] = {"getRoutes", "getvideos", "getmusic"};
    return names[kind];
}

}  // namespace

// A test that needs panels builds its own Library, so no sort choice, request or notice carries
// over from one data row to the next. A slot ending in _data supplies the rows for the slot of the
// same name.
class TestContentPanels : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void sorting_data()
    {
        QTest::addColumn<int>("kind");
        // The options are chosen one after another on the open panel; an empty list checks the
        // order on arrival.
        QTest::addColumn<QList<int>>("options");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<bool>("logged");
        // Favourites come first, newest first: Alpha (3 January), Delta (1 January). The others
        // follow by date: Bravo (7 January), Charlie (5 January), then Echo, which has no readable
        // date.
        const QStringList arrival{"Alpha", "Delta", "Bravo", "Charlie", "Echo"};
        for (int kind : {RouteKind, VideoKind, MusicKind}) {
            const QByteArray k = kind == RouteKind ? "route: " : kind == VideoKind ? "video: " : "music: ";
            QTest::newRow(k + "favourites first, newest first, on arrival") << kind << QList<int>{} << arrival << false;
            QTest::newRow(k + "name") << kind << QList<int>{0}
                                      << QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo"} << false;
            // Choosing the option already in force turns the direction round, and a third choice
            // turns it back.
            QTest::newRow(k + "name twice: Z to A")
                << kind << QList<int>{0, 0} << QStringList{"Echo", "Delta", "Charlie", "Bravo", "Alpha"} << false;
            QTest::newRow(k + "name three times: A to Z")
                << kind << QList<int>{0, 0, 0} << QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo"} << false;
            QTest::newRow(k + "unknown option: by name, logged")
                << kind << QList<int>{7} << QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo"} << true;
        }
        // Types: Route > Intensity profile > FTP test, descending; Urban > Scenic > Music video.
        QTest::newRow("route: name twice, then type descending")
            << int(RouteKind) << QList<int>{0, 0, 1} << QStringList{"Charlie", "Bravo", "Echo", "Delta", "Alpha"}
            << false;
        // Bravo 7, Charlie 5, Alpha 3, Delta 1 January, then Echo without a date.
        QTest::newRow("route: date, newest first, unreadable last")
            << int(RouteKind) << QList<int>{2} << QStringList{"Bravo", "Charlie", "Alpha", "Delta", "Echo"} << false;
        // The second choice turns the whole order round, so the row without a readable date moves
        // from the end to the front.
        QTest::newRow("route: date twice")
            << int(RouteKind) << QList<int>{2, 2} << QStringList{"Echo", "Delta", "Alpha", "Charlie", "Bravo"} << false;
        // The type sort keeps the earlier order within one type. After the name sort A to Z, the
        // Urban pair stays Bravo, Charlie and the Scenic pair Delta, Echo. The route row above
        // starts from Z to A, so there Charlie stands before Bravo.
        QTest::newRow("video: type") << int(VideoKind) << QList<int>{0, 1}
                                     << QStringList{"Bravo", "Charlie", "Delta", "Echo", "Alpha"} << false;
        QTest::newRow("video: option 2 is the date")
            << int(VideoKind) << QList<int>{2} << QStringList{"Bravo", "Charlie", "Alpha", "Delta", "Echo"} << false;
        // The same dates as for routes and videos, reached by option 1 because music has no type
        // to sort by.
        QTest::newRow("music: option 1 is the date")
            << int(MusicKind) << QList<int>{1} << QStringList{"Bravo", "Charlie", "Alpha", "Delta", "Echo"} << false;
        QTest::newRow("music: date twice, oldest first")
            << int(MusicKind) << QList<int>{1, 1} << QStringList{"Echo", "Delta", "Alpha", "Charlie", "Bravo"} << false;
        // For music, 2 is as unknown as 7. Choosing the date first shows that the fallback really
        // sorts by name and does not just leave the rows as they were.
        QTest::newRow("music: option 2 sorts by name and logs")
            << int(MusicKind) << QList<int>{1, 2} << QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo"} << true;
    }
    void sorting()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, options);
        QFETCH(QStringList, order);
        QFETCH(bool, logged);
        Library f;
        // The capture starts before the panel opens, so a fallback message written while the list
        // is first drawn would be caught as well.
        Platform::LogCapture log;
        f.OpenPanel(kind, ListOf(kind));
        ContentPanel *panel = PanelOf(f, kind);
        for (int option : options)
            panel->ChooseSortOption(option);
        QCOMPARE(Library::Shown(panel), order);
        // Checked both ways: an unknown option must log, and a known one must not.
        QCOMPARE(log.Contains(QStringLiteral("Sorting by default")), logged);
    }

    // The sort label tells the order shown: after a choice, that choice; on a list opened again, its first order.
    void sortLabelFollowsTheOrderShown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addRow("route") << int(RouteKind);
        QTest::addRow("video") << int(VideoKind);
        QTest::addRow("music") << int(MusicKind);
    }
    void sortLabelFollowsTheOrderShown()
    {
        QFETCH(int, kind);
        // The date is the third option for routes and videos, but the second for music.
        const int dateOption = kind == MusicKind ? 1 : 2;
        Library f;
        f.OpenPanel(kind, ListOf(kind));
        ContentPanel *panel = PanelOf(f, kind);
        const QStringList first = Library::Shown(panel);
        QVERIFY(panel->favouritesFirst());
        // On arrival the label already names the date, with favouritesFirst() telling this order
        // from a plain date sort.
        QCOMPARE(panel->sortChoice(), dateOption);
        QSignalSpy label(panel, &ContentPanel::sortChoiceChanged);
        panel->ChooseSortOption(0);
        QVERIFY(!panel->favouritesFirst());
        QCOMPARE(panel->sortChoice(), 0);
        QVERIFY(!label.isEmpty());
        panel->RequestClose();
        f.Settle();
        // Drops the signals of the first choice and of the closing, so the last check on the spy
        // counts only what the second opening sends.
        label.clear();
        f.OpenPanel(kind, ListOf(kind));
        QCOMPARE(Library::Shown(panel), first);
        QVERIFY(panel->favouritesFirst());
        QCOMPARE(panel->sortChoice(), dateOption);
        QVERIFY(!label.isEmpty());
        // The first choice after it sorts, as on the first opening.
        panel->ChooseSortOption(0);
        // Option 0 was also the last choice before the panel closed. Had it been remembered, this
        // choice would count as the second and give Z to A.
        QCOMPARE(Library::Shown(panel), (QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
    }

    void onlyTheShownPanelHearsTheSortChoice()
    {
        Library f;
        f.OpenPanel(VideoKind, Videos());
        // The choice is made on the hidden route panel, yet it is the open video panel that sorts:
        // the choice reaches the panel on show, not the object it was called on.
        f.lib.routePanel->ChooseSortOption(0);
        QCOMPARE(Library::Shown(f.lib.videoPanel), (QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
    }

    void routesAreDrawnOnePerFrameInTheirSortedPlace()
    {
        Library f;
        // The steps of OpenPanel() are taken singly here, because its final Settle() would draw
        // the whole list before the test could look.
        f.OpenFor(RouteKind);
        f.TapInstructor(QStringLiteral("Mara"));
        const qsizetype i = f.LastNamed(QStringLiteral("getRoutes"));
        f.Answer(i, 200, Routes());
        // Before any Settle() the answer has drawn just the first of five routes.
        QCOMPARE(f.lib.routePanel->SortableButtons().size(), 1);
        // A sort choice while the list is drawn: the rest land in the new order.
        f.lib.routePanel->ChooseSortOption(0);
        // The second choice of option 0 turns the order to Z to A while four rows are still to
        // come. Each must be placed by the new order, not added at the end.
        f.lib.routePanel->ChooseSortOption(0);
        f.Settle();
        QCOMPARE(Library::Shown(f.lib.routePanel), (QStringList{"Echo", "Delta", "Charlie", "Bravo", "Alpha"}));
    }

    void search_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addRow("route") << int(RouteKind);
        QTest::addRow("video") << int(VideoKind);
        QTest::addRow("music") << int(MusicKind);
    }
    void search()
    {
        QFETCH(int, kind);
        Library f;
        f.OpenPanel(kind, ListOf(kind));
        ContentPanel *panel = PanelOf(f, kind);
        // Capitals match small letters, and the text may stand anywhere in the name: "LT" is found
        // in "Delta".
        panel->OnSearchValueChange(QStringLiteral("LT"));
        QCOMPARE(Library::Shown(panel), QStringList{"Delta"});
        panel->OnSearchValueChange(QStringLiteral("A"));
        // Each name but Echo has an "a". The rows left keep the order from before the search,
        // favourites first.
        QCOMPARE(Library::Shown(panel), (QStringList{"Alpha", "Delta", "Bravo", "Charlie"}));
        // A sort during a search orders the rows shown and leaves Echo hidden.
        panel->ChooseSortOption(0);
        QCOMPARE(Library::Shown(panel), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
        panel->OnSearchValueChange(QString());
        // The hidden row took part in the sort as well, so when the search is cleared Echo comes
        // back in its place by name.
        QCOMPARE(Library::Shown(panel), (QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
        QCOMPARE(panel->SortableButtons().size(), 5);
    }

    void aSearchAppliesToRowsDrawnLater_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("the last drawn only") << QStringLiteral("ECHO") << QStringList{"Echo"};
        // Drawn Charlie, Delta, Alpha, Bravo: Bravo goes before Charlie, behind the two hidden favourites.
        QTest::newRow("placed among the rows shown") << QStringLiteral("r") << QStringList{"Bravo", "Charlie"};
    }
    void aSearchAppliesToRowsDrawnLater()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        Library f;
        f.OpenFor(RouteKind);
        f.TapInstructor(QStringLiteral("Mara"));
        // The search is set while the list is still loading and no row exists, so each row has to
        // be tested against it as it is drawn.
        f.lib.routePanel->OnSearchValueChange(search);
        f.Answer(f.LastNamed(QStringLiteral("getRoutes")), 200, Routes());
        f.Settle();
        QCOMPARE(Library::Shown(f.lib.routePanel), shown);
    }

    void aDestroyedRowLeavesTheModelWithNotice()
    {
        ButtonListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QObject a, c;
        // On the heap, so that the test can delete it while the model still lists it. The other
        // two are declared after the model and so are destroyed before it at the end of the test.
        auto *b = new QObject;
        model.Reset({&a, b, &c});
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy counted(&model, &ButtonListModel::countChanged);
        delete b;
        QCOMPARE(removed.size(), 1);
        // The arguments of rowsRemoved are parent, first and last row. First and last are both 1:
        // just the middle row went.
        QCOMPARE(removed.first().at(1).toInt(), 1);
        QCOMPARE(removed.first().at(2).toInt(), 1);
        QCOMPARE(counted.size(), 1);
        QCOMPARE(model.count(), 2);
        // The row behind the deleted one has moved up from 2 to 1.
        QCOMPARE(model.At(1), &c);
    }

    void aRouteIsShownTrimmedAndChosenByItsOwnName_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("loaded") << 200;
        QTest::newRow("failed") << 500;
    }
    void aRouteIsShownTrimmedAndChosenByItsOwnName()
    {
        QFETCH(int, status);
        Library f;
        Platform::LogCapture log;
        f.OpenPanel(RouteKind, Routes());
        // The row is found by its trimmed name, although the answer had " Delta  ".
        auto *delta = Library::Row<IntensityProfileSelectButton>(f.lib.routePanel, QStringLiteral("Delta"));
        QVERIFY(delta);
        QCOMPARE(delta->property("routeNameText").toString(), QStringLiteral("Delta"));
        QCOMPARE(delta->timerText(), QStringLiteral("45:00"));
        QCOMPARE(delta->Type(), QStringLiteral("Intensity profile"));
        delta->OnClick();
        QVERIFY(f.lib.routePanel->loadingBlockerVisible());
        const qsizetype i = f.LastNamed(QStringLiteral("SelectRoute"));
        // The request carries the name just as the machine sent it. A trimmed name would not match
        // the machine's own entry.
        QCOMPARE(f.Query(i, "routeName"), QStringLiteral(" Delta  "));
        QCOMPARE(f.Query(i, "instructor"), QStringLiteral("Mara"));
        QCOMPARE(f.Query(i, "token"), QStringLiteral("tok"));
        // The profile title is set at the tap, before the answer, and with the spaces. Video and
        // music titles wait for the answer.
        QCOMPARE(f.profileTitles, QStringList{QStringLiteral(" Delta  ")});
        // The panel stays open behind its loading blocker until the machine answers. Closing it at
        // the tap, as the video and music panels do, would break this.
        QVERIFY(f.lib.routePanel->activeSelf());
        f.Answer(i, status, "Loaded Delta");
        f.Settle();
        // Success and failure both close the panel and lift the blocker, so a failed load cannot
        // leave the user stuck.
        QVERIFY(!f.lib.routePanel->activeSelf());
        QVERIFY(!f.lib.routePanel->loadingBlockerVisible());
        QVERIFY(log.Contains(QStringLiteral("Instructor data = ")));
        // Closing empties the list; the next opening draws it anew.
        QCOMPARE(f.lib.routePanel->buttons()->count(), 0);
        // A failure says which profile did not load, why, and what to do.
        if (status == 200)
            QVERIFY(f.notices.isEmpty());
        else
            QCOMPARE(f.notices, QStringList{QStringLiteral("\u201cDelta\u201d did not load on the studio machine "
                                                           "(HTTP error 500 from 10.0.0.1:8973). "
                                                           "Choose it again.")});
    }

    void choosingVideoOrMusicClosesAtOnceAndTitlesOnTheAnswer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        for (int status : {200, 500}) {
            QTest::addRow("video %d", status) << int(VideoKind) << status;
            QTest::addRow("music %d", status) << int(MusicKind) << status;
        }
    }
    void choosingVideoOrMusicClosesAtOnceAndTitlesOnTheAnswer()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        Library f;
        f.OpenPanel(kind, ListOf(kind));
        ContentPanel *panel = PanelOf(f, kind);
        Library::Row(panel, QStringLiteral("Bravo"))->OnClick();
        f.Settle();
        // Closed although the request has no answer yet.
        QVERIFY(!panel->activeSelf());
        const QString request = kind == VideoKind ? QStringLiteral("selectVideo") : QStringLiteral("selectMusic");
        const qsizetype i = f.LastNamed(request);
        QCOMPARE(f.Query(i, kind == VideoKind ? "videoName" : "musicName"), QStringLiteral("Bravo"));
        // A reference, so the later check sees titles that the answer adds after this line.
        QStringList &titles = kind == VideoKind ? f.videoTitles : f.musicTitles;
        QVERIFY(titles.isEmpty());
        // The main screen shows the wait until the machine answers.
        QCOMPARE(panel->pendingChoice(), QStringLiteral("Bravo"));
        // Opened again meanwhile, a tap on the same item sends nothing and keeps the panel; another item would go.
        f.OpenPanel(kind, ListOf(kind));
        QVERIFY(panel->activeSelf());
        Library::Row(panel, QStringLiteral("Bravo"))->OnClick();
        f.Settle();
        // Still the one request from the first tap. It is the pending name that blocks a repeat,
        // as the checks on Bravo and Alpha below show.
        QCOMPARE(f.CountNamed(request), 1);
        QVERIFY(panel->activeSelf());
        QVERIFY(panel->IsChoicePending(QStringLiteral("Bravo")));
        QVERIFY(!panel->IsChoicePending(QStringLiteral("Alpha")));
        f.Answer(i, status, "ok");
        QCOMPARE(panel->pendingChoice(), QString());
        // The title is set after HTTP 500 as well; what differs is the notice, one on failure and
        // none on success.
        QCOMPARE(titles, QStringList{QStringLiteral("Bravo")});
        QCOMPARE(f.notices.size(), status == 200 ? 0 : 1);
        if (status != 200)
            QVERIFY2(f.notices.first().contains(u"\u201cBravo\u201d did not load") &&
                         f.notices.first().endsWith(u"Choose it again."),
                     qPrintable(f.notices.first()));
    }

    void favouriteSwitch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sentName");
        QTest::addColumn<QString>("type");
        // Whether IsFavorite() changes with the tap. The type column holds the kind of list, not
        // the item's own type: Delta is an "Intensity profile" among the routes and "Scenic" among
        // the videos, but "Route" and "Video" are sent.
        QTest::addColumn<bool>("markFlips");
        QTest::newRow("profile: the mark flips") << int(RouteKind) << "Delta"
                                                 << "Delta"
                                                 << "Route" << true;
        QTest::newRow("video: the mark stays") << int(VideoKind) << "Delta"
                                               << "Delta"
                                               << "Video" << false;
        QTest::newRow("music: the mark stays") << int(MusicKind) << "Delta"
                                               << "Delta"
                                               << "Music" << false;
    }
    void favouriteSwitch()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, sentName);
        QFETCH(QString, type);
        QFETCH(bool, markFlips);
        Library f;
        f.OpenPanel(kind, ListOf(kind));
        ContentPanel *panel = PanelOf(f, kind);
        SortableButton *row = Library::Row(panel, name);
        // Delta is a favourite in each of the three lists, so both the mark and the switch start
        // on.
        QVERIFY(row->IsFavorite() && row->favoriteSwitch());
        const QStringList before = Library::Shown(panel);
        row->SetFavorite();
        QVERIFY(!row->favoriteSwitch());
        // The switch turns at the tap for each kind, the mark only for routes: there IsFavorite()
        // is now false, while for video and music it is still true.
        QCOMPARE(row->IsFavorite(), !markFlips);
        // A changed mark does not move the row under the user's finger; the order waits for the
        // next sort.
        QCOMPARE(Library::Shown(panel), before);
        const qsizetype i = f.LastNamed(QStringLiteral("setFavorite"));
        // Here the trimmed name is sent for a route, unlike in SelectRoute, which sends the spaces
        // too.
        QCOMPARE(f.Query(i, "name"), sentName);
        QCOMPARE(f.Query(i, "Type"), type);
        QCOMPARE(f.Query(i, "instructor"), QStringLiteral("Mara"));
        f.Answer(i, 500, "no");
        // A failed save does not turn the switch back; the notice asks the user to tap again.
        QVERIFY(!row->favoriteSwitch());
        QCOMPARE(f.notices.size(), 1);
        QVERIFY2(f.notices.first().contains(u"\u201cDelta\u201d was not saved") &&
                     f.notices.first().endsWith(u"Tap the star again."),
                 qPrintable(f.notices.first()));
        // A new sort uses the mark the row has now.
        panel->ChooseSortOption(0);
        panel->ChooseSortOption(kind == MusicKind ? 1 : 2);
        QCOMPARE(row->IsFavorite(), !markFlips);
    }

    void pictures_data()
    {
        // Music records carry no picture, so there is no row for them.
        QTest::addColumn<int>("kind");
        QTest::addRow("route") << int(RouteKind);
        QTest::addRow("video") << int(VideoKind);
    }
    void pictures()
    {
        QFETCH(int, kind);
        Library f;
        Platform::LogCapture log;
        // The dates fall from 5 to 1 January, so the rows are drawn in the order written and the
        // picture requests come as w, s, s, x. The answers below rely on that order.
        QByteArray json =
            kind == RouteKind
                ? EnvelopeJson(QList<Models::RouteResponseData>{
                      Route("Wide", "Route", Stamp("10:00:00", "05.01.24"), false, "/picture?name=w.png"),
                      Route("Square", "Route", Stamp("10:00:00", "04.01.24"), false, "/picture?name=s.png"),
                      Route("Twin", "Route", Stamp("10:00:00", "03.01.24"), false, "/picture?name=s.png"),
                      Route("Broken", "Route", Stamp("10:00:00", "02.01.24"), false, "/picture?name=x.png"),
                      Route("None", "Route", Stamp("10:00:00", "01.01.24"))})
                : EnvelopeJson(QList<Models::Video>{
                      Video("Wide", "Urban", Stamp("10:00:00", "05.01.24"), false, "/picture?name=w.png"),
                      Video("Square", "Urban", Stamp("10:00:00", "04.01.24"), false, "/picture?name=s.png"),
                      Video("Twin", "Urban", Stamp("10:00:00", "03.01.24"), false, "/picture?name=s.png"),
                      Video("Broken", "Urban", Stamp("10:00:00", "02.01.24"), false, "/picture?name=x.png"),
                      Video("None", "Urban", Stamp("10:00:00", "01.01.24"))});
        f.OpenPanel(kind, json);
        f.Settle();
        ContentPanel *panel = PanelOf(f, kind);
        QList<qsizetype> images;
        // The transport also holds the instructor and list requests, so the picture requests are
        // picked out by method.
        for (qsizetype i = 0; i < f.http.Count(); ++i)
            if (f.http.At(i).method == Platform::FakeHttpTransport::Method::Image)
                images << i;
        // The second row with a picture already asked for asks again; one answer per address is enough for the store.
        QCOMPARE(images.size(), 4);
        QCOMPARE(f.Query(images.at(0), "token"), QStringLiteral("tok"));
        // 320 by 180 gives the aspect 1.78 checked below; the square pictures give 1.0.
        f.http.AnswerImage(images.at(0), QImage(320, 180, QImage::Format_RGB32));
        f.http.AnswerImage(images.at(1), QImage(100, 100, QImage::Format_RGB32));
        f.http.AnswerImage(images.at(2), QImage(100, 100, QImage::Format_RGB32));
        f.http.Answer(images.at(3), 404);
        QCoreApplication::processEvents();
        auto *wide = Library::Row(panel, QStringLiteral("Wide"));
        auto *square = Library::Row(panel, QStringLiteral("Square"));
        QVERIFY(wide->pictureVisible());
        QCOMPARE(wide->pictureAspect(), 320.0 / 180.0);
        QVERIFY(square->pictureVisible());
        QCOMPARE(square->pictureAspect(), 1.0);
        // Two rows whose downloads of one picture overlap share it, each address still served by the store.
        auto *twin = Library::Row(panel, QStringLiteral("Twin"));
        // Both downloads of s.png succeeded, yet the two rows end up with one address and one
        // picture.
        QCOMPARE(twin->pictureUrl(), square->pictureUrl());
        QCOMPARE(twin->Picture(), square->Picture());
        QVERIFY(wide->pictureUrl().toString().startsWith(u"image://pelmora/"));
        // The picture request carried the token, but the address handed to the view must not.
        QVERIFY(!wide->pictureUrl().toString().contains(u"tok"));
        QVERIFY(!Library::Row(panel, QStringLiteral("Broken"))->pictureVisible());
        QVERIFY(!Library::Row(panel, QStringLiteral("None"))->pictureVisible());
        // With this data the video panel writes the message and the route panel must not.
        QCOMPARE(log.Contains(QStringLiteral("Image thumbnail = null")), kind == VideoKind);
        // Three downloads succeeded, but w.png and s.png are just two pictures. The failed one
        // takes no place in the store.
        QCOMPARE(f.images.Count(), 2);
        // Released with their rows.
        panel->RequestClose();
        f.Settle();
        QCOMPARE(f.images.Count(), 0);
    }

    void aPictureArrivingAfterItsRowIsGoneIsDropped()
    {
        Library f;
        f.OpenPanel(VideoKind, EnvelopeJson(QList<Models::Video>{Video("Wide", "Urban", Stamp("10:00:00", "05.01.24"),
                                                                       false, "/picture?name=w.png")}));
        // The picture request is the newest one, as the list has been drawn and nothing was sent
        // after it. The next line makes sure of that.
        const qsizetype image = f.http.Count() - 1;
        QCOMPARE(f.http.At(image).method, Platform::FakeHttpTransport::Method::Image);
        f.lib.videoPanel->RequestClose();
        f.Settle();
        // The answer comes after the row was destroyed. It must neither reach for the row nor
        // leave a picture in the store that no row would release.
        f.http.AnswerImage(image, QImage(16, 9, QImage::Format_RGB32));
        QCoreApplication::processEvents();
        QCOMPARE(f.images.Count(), 0);
    }

    void equalNamesAreEachListedOnce()
    {
        Library f;
        // Trimmed, the three names are equal, and so are types and dates, so each comparison ends
        // in a tie.
        f.OpenPanel(RouteKind, EnvelopeJson(QList<Models::RouteResponseData>{
                                   Route(" Same", "Route", Stamp("10:00:00", "05.01.24")),
                                   Route("Same", "Route", Stamp("10:00:00", "05.01.24")),
                                   Route("Same ", "Route", Stamp("10:00:00", "05.01.24"))}));
        f.Settle();
        // Option 0 comes twice to cover Z to A as well. The set counts distinct rows: a sort that
        // listed one row twice and lost another would still show three equal names, but give fewer
        // than 3 here.
        for (int option : {0, 0, 1, 2}) {
            f.lib.routePanel->ChooseSortOption(option);
            QCOMPARE(Library::Shown(f.lib.routePanel), (QStringList{"Same", "Same", "Same"}));
            QCOMPARE(QSet<QObject *>(f.lib.routePanel->SortableButtons().cbegin(),
                                     f.lib.routePanel->SortableButtons().cend())
                         .size(),
                     3);
        }
    }

    void oneListRequestAtATime_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addRow("route") << int(RouteKind);
        QTest::addRow("video") << int(VideoKind);
        QTest::addRow("music") << int(MusicKind);
    }
    void oneListRequestAtATime()
    {
        QFETCH(int, kind);
        Library f;
        const QString request = QString::fromLatin1(ListRequest(kind));
        // OpenPanel() would answer the list at once; this test needs the request to stay open.
        f.OpenFor(kind);
        f.TapInstructor(QStringLiteral("Mara"));
        ContentPanel *panel = PanelOf(f, kind);
        QVERIFY(panel->loadingVisible() && !panel->refreshInteractable());
        // Hidden and shown again while the list loads: nothing more is sent, the list is drawn once.
        panel->RequestClose();
        f.Settle();
        f.OpenFor(kind);
        // The same instructor again: the request still under way serves this opening, and the
        // refresh after it sends nothing either.
        f.TapInstructor(QStringLiteral("Mara"));
        panel->RefreshList();
        QCOMPARE(f.CountNamed(request), 1);
        panel->ChooseSortOption(0);
        f.Answer(f.LastNamed(request), 200, ListOf(kind));
        f.Settle();
        // The sort was chosen while there were no rows, and the list still arrives with favourites
        // first instead of by name.
        QCOMPARE(Library::Shown(panel), (QStringList{"Alpha", "Delta", "Bravo", "Charlie", "Echo"}));
        QVERIFY(!panel->loadingVisible() && panel->refreshInteractable());
        // A refresh replaces the list.
        panel->RefreshList();
        f.Answer(f.LastNamed(request), 200, ListOf(kind));
        f.Settle();
        // Five and not ten: the refreshed rows take the place of the old ones, both in the panel's
        // own list and in the model.
        QCOMPARE(panel->SortableButtons().size(), 5);
        QCOMPARE(panel->buttons()->count(), 5);
    }

    void anAnswerAfterTheHideDrawsNothing()
    {
        Library f;
        f.OpenFor(VideoKind);
        f.TapInstructor(QStringLiteral("Mara"));
        f.lib.videoPanel->RequestClose();
        f.Settle();
        f.Answer(f.LastNamed(QStringLiteral("getvideos")), 200, Videos());
        f.Settle();
        QCOMPARE(f.lib.videoPanel->SortableButtons().size(), 0);
        // The one other request is the instructor list from OpenFor().
        QVERIFY(f.http.Count() == f.CountNamed(QStringLiteral("getvideos")) + 1);  // no picture asked for
    }

    void anotherInstructorWhileALoadsSendsAgainAndDropsTheOld()
    {
        Library f;
        f.OpenFor(MusicKind);
        f.TapInstructor(QStringLiteral("Mara"));
        f.lib.musicPanel->RequestClose();
        f.Settle();
        f.OpenFor(MusicKind);
        f.TapInstructor(QStringLiteral("Jonas"));
        // Another instructor needs a list of his own, so the request under way is not reused as it
        // is for the same instructor.
        QCOMPARE(f.CountNamed(QStringLiteral("getmusic")), 2);
        const qsizetype jonas = f.LastNamed(QStringLiteral("getmusic"));
        QCOMPARE(f.Query(jonas, "instructor"), QStringLiteral("Jonas"));
        // The first pending request is the older one, Mara's. Its late answer must not fill the
        // panel that now stands for Jonas.
        f.Answer(f.Pending(QStringLiteral("getmusic")).first(), 200,
                 EnvelopeJson(QList<Models::Music>{Music("Old", Stamp("10:00:00", "05.01.24"))}));
        QCOMPARE(f.lib.musicPanel->SortableButtons().size(), 0);
        f.Answer(jonas, 200, MusicList());
        // No Settle() is needed before this check: the music rows are there as soon as the answer
        // is in, while routes come one per frame.
        QCOMPARE(f.lib.musicPanel->SortableButtons().size(), 5);
    }

    void failedListSaysSoAndFreesTheRefresh()
    {
        Library f;
        f.OpenFor(RouteKind);
        f.TapInstructor(QStringLiteral("Mara"));
        // A timeout brings no HTTP status at all, a different case from the 500 answers in the
        // other tests.
        f.http.TimeOut(f.LastNamed(QStringLiteral("getRoutes")));
        QCoreApplication::processEvents();
        QVERIFY(f.lib.routePanel->refreshInteractable());
        QVERIFY(!f.lib.routePanel->loadingVisible());
        QVERIFY2(f.lib.routePanel->message().contains(u"did not load"), qPrintable(f.lib.routePanel->message()));
        // The list request carries the token, so a message that quoted the whole request address
        // would show it on screen.
        QVERIFY(!f.lib.routePanel->message().contains(u"tok"));
        // The machine by its host, as every other failure names it: no scheme, no request path.
        QVERIFY2(!f.lib.routePanel->message().contains(u"http://") &&
                     !f.lib.routePanel->message().contains(u"getRoutes"),
                 qPrintable(f.lib.routePanel->message()));
        QVERIFY(f.lib.routePanel->failed());
        QCOMPARE(f.lib.routePanel->SortableButtons().size(), 0);
        // Tried again, the list loads and the message goes.
        f.lib.routePanel->TryAgain();
        // TryAgain() sends the request itself; the answer below goes to this new request, not to
        // the one that timed out.
        QVERIFY(f.lib.routePanel->loadingVisible());
        f.Answer(f.LastNamed(QStringLiteral("getRoutes")), 200, Routes());
        f.Settle();
        QCOMPARE(f.lib.routePanel->SortableButtons().size(), 5);
        QVERIFY(!f.lib.routePanel->failed() && f.lib.routePanel->message().isEmpty());
    }

    void backReturnsToTheInstructorList()
    {
        Library f;
        f.OpenPanel(RouteKind, Routes());
        f.lib.routePanel->ChooseSortOption(0);
        QCOMPARE(f.lib.routePanel->sortChoice(), 0);
        f.lib.routePanel->MoveToPreviousScreen();
        f.Settle();
        QVERIFY(!f.lib.routePanel->activeSelf());
        QVERIFY(f.lib.instructorPanel->activeSelf());
        // The instructor list still knows which panel it leads to, so the next tap on a name opens
        // the routes again.
        QCOMPARE(f.lib.instructorPanel->PopupToShow(), f.lib.routePanel);
        // Leaving by the back button also resets the choice from name (0) to the date (2) of the
        // first order.
        QCOMPARE(f.lib.routePanel->sortChoice(), 2);
        // The instructors loaded earlier are shown again without a second request.
        QCOMPARE(f.CountNamed(QStringLiteral("getinstructors")), 1);
    }
};

// Runs with a QCoreApplication and no GUI application, since the tests work on the panels through
// their methods and models and open no window.
QTEST_GUILESS_MAIN(TestContentPanels)
#include "tst_content_panels.moc"

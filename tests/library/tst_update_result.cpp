// SPDX-License-Identifier: Apache-2.0
// The content update: the popup, the panels emptied before it, the report, and the reload of exactly the panels on
// screen.
#include "LibraryFixture.h"

#include <QtTest>

using namespace LibraryTest;
using UIScreens::Panels::UpdateResultPanel;

namespace {

// Goes through EnvelopeJson, the helper that also makes the list answers below, so a report
// arrives in the same wrapping. The last test answers with the bare word done instead and expects
// "could not be read".
QByteArray Report(const char *text)
{
    return EnvelopeJson(QString::fromLatin1(text));
}

}  // namespace

// Each test starts an update, either with a panel's RefreshPressed or on the popup itself, answers
// the recorded request by hand and then checks what the popup says and how often the lists were
// requested. Those counts tell a reload from a panel that was merely emptied.
class TestUpdateResult : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void anUpdateReloadsExactlyThePanelsOnScreen_data()
    {
        QTest::addColumn<int>("kind");  // the panel shown: 0 route, 1 video, 2 music, 3 the instructor list
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("reload");
        QTest::newRow("routes") << 0 << "UpdateRoutes"
                                << "getRoutes";
        QTest::newRow("videos") << 1 << "UpdateVideos"
                                << "getvideos";
        QTest::newRow("music") << 2 << "UpdateMusic"
                               << "getmusic";
        QTest::newRow("all") << 3 << "UpdateAll"
                             << "getinstructors";
    }
    void anUpdateReloadsExactlyThePanelsOnScreen()
    {
        QFETCH(int, kind);
        QFETCH(QString, update);
        QFETCH(QString, reload);
        Library f;
        const QByteArray list =
            kind == 0
                ? EnvelopeJson(QList<Models::RouteResponseData>{Route("A", "Route", Stamp("10:00:00", "01.01.24"))})
            : kind == 1 ? EnvelopeJson(QList<Models::Video>{Video("A", "Urban", Stamp("10:00:00", "01.01.24"))})
                        : EnvelopeJson(QList<Models::Music>{Music("A", Stamp("10:00:00", "01.01.24"))});
        if (kind == 3)
            f.OpenFor(0);
        else
            f.OpenPanel(kind, list);
        // Indexed by kind, so the order has to follow the numbers of the kind column. Kind 3 has
        // no entry here and would read past the end, hence its own branch at each use.
        ContentPanel *panels[] = {f.lib.routePanel, f.lib.videoPanel, f.lib.musicPanel};
        const QStringList lists{QStringLiteral("getRoutes"), QStringLiteral("getvideos"), QStringLiteral("getmusic"),
                                QStringLiteral("getinstructors")};
        // Taken after the panel has opened, because opening already loads its list. In the routes
        // row getRoutes stands at 1 here and must be 2 at the end, while the other three counts
        // stay as they are.
        QList<int> before;
        for (const QString &name : lists)
            before << f.CountNamed(name);

        if (kind == 3)
            f.lib.instructorPanel->RefreshPressed();
        else
            panels[kind]->RefreshPressed();
        UpdateResultPanel *u = f.lib.updatePanel;
        QVERIFY(u->activeSelf());
        QCOMPARE(u->resultText(), QStringLiteral("Downloading..."));
        QVERIFY(!u->closeVisible());
        QVERIFY(u->blockerVisible());
        // The panel is emptied first and stays on screen under the popup.
        if (kind == 3) {
            QVERIFY(f.lib.instructorPanel->activeSelf());
            QCOMPARE(f.lib.instructorPanel->buttons()->count(), 0);
            QVERIFY(f.lib.instructorPanel->loadingVisible());
        } else {
            QVERIFY(panels[kind]->activeSelf());
            QCOMPARE(panels[kind]->buttons()->count(), 0);
            QVERIFY(panels[kind]->loadingVisible());
        }
        const qsizetype i = f.LastNamed(update);
        QVERIFY(i >= 0);
        QCOMPARE(f.http.At(i).timeoutSeconds, 300.0);
        QCOMPARE(f.Query(i, "token"), QStringLiteral("tok"));
        // Waits 200, still short of the 300 second time-out checked above, so the request has to
        // be open. A shorter time-out would already have ended it.
        f.Settle(200);
        QVERIFY(!f.http.At(i).answered);
        f.Answer(i, 200, Report("Videos: 1 new"));
        f.Settle();
        QCOMPARE(u->resultText(), QStringLiteral("Videos: 1 new"));
        QVERIFY(u->closeVisible());
        QVERIFY(!u->failed());
        // Only the panel on screen loads again.
        for (int n = 0; n < lists.size(); ++n)
            QCOMPARE(f.CountNamed(lists.at(n)), before.at(n) + (lists.at(n) == reload ? 1 : 0));
        u->Close();
        f.Settle();
        QVERIFY(!u->activeSelf());
        QVERIFY(!u->blockerVisible());
    }

    void withNoPanelOnScreenTheReportShowsAndTheLogSaysSo()
    {
        Library f;
        Platform::LogCapture log;
        f.lib.updatePanel->SendUpdateMusicRequest();
        f.Answer(f.LastNamed(QStringLiteral("UpdateMusic")), 200, Report("Music: up to date"));
        QCOMPARE(f.lib.updatePanel->resultText(), QStringLiteral("Music: up to date"));
        // This log line means that no panel was there to reload, although the update itself went
        // well. The next test requires its absence after a real failure, so the two cases stay
        // apart in the log.
        QVERIFY(log.Contains(QStringLiteral("Update Failed")));
        QCOMPARE(f.CountNamed(QStringLiteral("getmusic")), 0);
    }

    void aFailedUpdateSaysWhatHappenedAndReloadsNothing_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("shown");
        // The quoted address ends at the request name: the query, which carries the token, must be
        // cut off before the text is shown.
        QTest::newRow("HTTP error") << "500"
                                    << "Update failed: HTTP error 500: http://10.0.0.1:8973/UpdateRoutes";
        QTest::newRow("time-out after 300 s") << "timeout"
                                              << "Update failed: Request timeout";
        // Only the start of the text is compared, so this row leaves open what follows the colon
        // when the connection is refused.
        QTest::newRow("refused") << "refused"
                                 << "Update failed: ";
    }
    void aFailedUpdateSaysWhatHappenedAndReloadsNothing()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, shown);
        Library f;
        Platform::LogCapture log;
        f.OpenPanel(0,
                    EnvelopeJson(QList<Models::RouteResponseData>{Route("A", "Route", Stamp("10:00:00", "01.01.24"))}));
        f.lib.routePanel->RefreshPressed();
        const qsizetype i = f.LastNamed(QStringLiteral("UpdateRoutes"));
        if (outcome == u"500")
            f.Answer(i, 500, "{\"Data\":\"not a report\"}");
        else if (outcome == u"timeout")
            f.http.TimeOut(i);
        else
            f.http.Refuse(i);
        // TimeOut and Refuse are called on the transport directly, so the queued callbacks are run
        // here before the popup is read.
        QCoreApplication::processEvents();
        f.Settle();
        UpdateResultPanel *u = f.lib.updatePanel;
        QVERIFY2(u->resultText().startsWith(shown), qPrintable(u->resultText()));
        QVERIFY(u->resultText().contains(u"try the update again"));
        // Searches for the bare letters tok, which are also part of the word token, so neither the
        // value nor that word may appear in the text. The server's body is kept out as well.
        QVERIFY(!u->resultText().contains(u"tok"));
        QVERIFY(!u->resultText().contains(u"not a report"));
        QVERIFY(u->failed());
        QVERIFY(u->closeVisible());
        // The one request is the load from opening the panel. A failed update leaves the count at
        // 1; showing the emptied panel again brings it to 2 below.
        QCOMPARE(f.CountNamed(QStringLiteral("getRoutes")), 1);
        QVERIFY(!log.Contains(QStringLiteral("Update Failed")));
        for (const QString &line : log.Texts())
            QVERIFY2(!line.contains(u"token=tok"), qPrintable(line));
        // The emptied panel asks again when it is shown again.
        f.lib.updatePanel->Close();
        f.lib.routePanel->RequestClose();
        f.Settle();
        f.OpenFor(0);
        f.TapInstructor(QStringLiteral("Mara"));
        QCOMPARE(f.CountNamed(QStringLiteral("getRoutes")), 2);
    }

    // Status 200 counts as a finished update even if its report cannot be parsed, so the list is
    // still fetched again: one getvideos from opening and one from the reload make 2.
    void anUnreadableReportAfterASuccessStillReloads()
    {
        Library f;
        f.OpenPanel(1, EnvelopeJson(QList<Models::Video>{Video("A", "Urban", Stamp("10:00:00", "01.01.24"))}));
        f.lib.videoPanel->RefreshPressed();
        f.Answer(f.LastNamed(QStringLiteral("UpdateVideos")), 200, "done");
        QVERIFY(f.lib.updatePanel->resultText().contains(u"could not be read"));
        QCOMPARE(f.CountNamed(QStringLiteral("getvideos")), 2);
    }
};

QTEST_GUILESS_MAIN(TestUpdateResult)
#include "tst_update_result.moc"

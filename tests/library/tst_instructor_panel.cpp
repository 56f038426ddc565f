// SPDX-License-Identifier: Apache-2.0
// The instructor list: loaded once and kept, drawn one name per frame, its stop controls and its failures.
#include "LibraryFixture.h"

#include <QtTest>

using namespace LibraryTest;
using UIScreens::Panels::SelectInstructorPanel;

namespace {

// Reads the panel's buttons back as a list of names, in button order, so one comparison checks
// count, order and content together. A button without a "name" property would show up as an empty
// string rather than be skipped.
QStringList Names(const SelectInstructorPanel *panel)
{
    QStringList names;
    for (int i = 0; i < panel->buttons()->count(); ++i)
        names << panel->buttons()->At(i)->property("name").toString();
    return names;
}

}  // namespace

// Each slot builds its own Library fixture, so no list, request or notice carries over between
// tests. The usual path is OpenContent, then Settle so the request is recorded, then Answer with
// that request's index, which stays pending until then. What follows is read from the panel itself
// or from the fixture's records of requests, notices and titles. Slots ending in _data feed the
// rows of the slot with the same name.
class TestInstructorPanel : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void loadedOnceAndKept()
    {
        Library f;
        SelectInstructorPanel *p = f.lib.instructorPanel;
        f.lib.OpenContent(SelectInstructorPanel::Route);
        f.Settle();
        QVERIFY(p->activeSelf());
        QVERIFY(p->stopProfileVisible() && !p->stopVideoVisible() && !p->stopMusicVisible());
        // This Names is the fixture's member, which lists the requests made; the file's own
        // Names(p) lists the drawn buttons.
        QCOMPARE(f.Names(), QStringList{QStringLiteral("getinstructors")});
        QCOMPARE(f.Query(0, "token"), QStringLiteral("tok"));
        QVERIFY(p->loadingVisible());
        QVERIFY(!p->refreshInteractable());
        f.Answer(0, 200, EnvelopeJson(QList<QString>{"Mara", "Jonas", "Elena"}));
        QVERIFY(!p->loadingVisible());
        QVERIFY(p->refreshInteractable());
        // One name per frame.
        QCOMPARE(Names(p), QStringList{"Mara"});
        // The first name was drawn within Answer itself, before any frame ran. One frame therefore
        // gives two names, and the third needs one more.
        f.scheduler.RunFrames(1);
        QCOMPARE(Names(p), (QStringList{"Mara", "Jonas"}));
        f.Settle();
        QCOMPARE(Names(p), (QStringList{"Mara", "Jonas", "Elena"}));

        f.main->TogglePopup(p);
        f.Settle();
        QVERIFY(!p->activeSelf());
        // Reopening for another kind changes the stop control and the popup that follows, while
        // the list is reused: the request count stays at 1 and the three names are already there.
        f.lib.OpenContent(SelectInstructorPanel::Music);
        f.Settle();
        QVERIFY(p->activeSelf());
        QVERIFY(p->stopMusicVisible() && !p->stopProfileVisible());
        QCOMPARE(f.CountNamed(QStringLiteral("getinstructors")), 1);
        QCOMPARE(Names(p), (QStringList{"Mara", "Jonas", "Elena"}));
        QCOMPARE(p->PopupToShow(), f.lib.musicPanel);
    }

    void oneRequestWhileTheListLoads()
    {
        Library f;
        f.lib.OpenContent(SelectInstructorPanel::Route);
        f.Settle();
        f.main->TogglePopup(f.lib.instructorPanel);
        f.Settle();
        // Request 0 is still unanswered here. Neither showing the panel again nor an explicit
        // RefreshList may send a second one, so the single answer below fills the list.
        f.lib.OpenContent(SelectInstructorPanel::Video);
        f.lib.instructorPanel->RefreshList();
        f.Settle();
        QCOMPARE(f.CountNamed(QStringLiteral("getinstructors")), 1);
        f.Answer(0, 200, EnvelopeJson(QList<QString>{"Mara", "Jonas"}));
        f.Settle();
        QCOMPARE(Names(f.lib.instructorPanel), (QStringList{"Mara", "Jonas"}));
    }

    void aListThatArrivesWhileHiddenIsDrawnOnShowing()
    {
        Library f;
        f.lib.OpenContent(SelectInstructorPanel::Route);
        f.Settle();
        f.main->TogglePopup(f.lib.instructorPanel);
        f.Settle();
        f.Answer(0, 200, EnvelopeJson(QList<QString>{"Mara", "Jonas"}));
        f.Settle();
        // The answer came while the panel was hidden, so nothing is drawn yet. The names are kept,
        // and the next showing draws them without a new request.
        QCOMPARE(f.lib.instructorPanel->buttons()->count(), 0);
        f.lib.OpenContent(SelectInstructorPanel::Route);
        f.Settle();
        QCOMPARE(f.CountNamed(QStringLiteral("getinstructors")), 1);
        QCOMPARE(Names(f.lib.instructorPanel), (QStringList{"Mara", "Jonas"}));
    }

    void aHideDuringTheDrawingIsDrawnOnToTheEndOnShowing()
    {
        Library f;
        f.lib.OpenContent(SelectInstructorPanel::Route);
        f.Settle();
        QList<QString> names;
        // The list must be long enough that the hide lands in the middle of the drawing; with a
        // handful of names, Settle could finish it first.
        for (int i = 0; i < 200; ++i)
            names << QStringLiteral("Instructor %1").arg(i);
        f.Answer(0, 200, EnvelopeJson(names));
        f.main->TogglePopup(f.lib.instructorPanel);
        f.Settle();
        const int drawn = f.lib.instructorPanel->buttons()->count();
        // Both bounds matter: with 0 or 200 buttons the checks below would pass without testing an
        // interrupted drawing.
        QVERIFY(drawn > 0 && drawn < 200);
        f.Settle(5);
        QCOMPARE(f.lib.instructorPanel->buttons()->count(), drawn);
        f.lib.OpenContent(SelectInstructorPanel::Route);
        f.Settle(5);
        // Comparing the whole list catches a drawing that resumes at the wrong place, since
        // repeated or skipped names would both differ from the 200 expected.
        QCOMPARE(Names(f.lib.instructorPanel), QStringList(names));
        QCOMPARE(f.CountNamed(QStringLiteral("getinstructors")), 1);
    }

    void failureAndEmptyList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Expected value of failed(), and also whether showing the panel again sends a new
        // request. An empty list is a valid answer, so it is kept and not asked for again.
        QTest::addColumn<bool>("retried");
        QTest::newRow("server error") << 500 << QByteArray("boom") << "did not load" << true;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "could not be read" << true;
        QTest::newRow("no instructors") << 200 << EnvelopeJson(QList<QString>{}) << "has no instructors" << false;
    }
    void failureAndEmptyList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, retried);
        Library f;
        Platform::LogCapture log;
        f.lib.OpenContent(SelectInstructorPanel::Route);
        f.Settle();
        f.Answer(0, status, body);
        f.Settle();
        SelectInstructorPanel *p = f.lib.instructorPanel;
        QCOMPARE(p->buttons()->count(), 0);
        QVERIFY(p->refreshInteractable());
        QVERIFY(!p->loadingVisible());
        QVERIFY2(p->message().contains(message), qPrintable(p->message()));
        QCOMPARE(p->failed(), retried);
        // Only a bad status writes this log line. The "not JSON" row has status 200, so it counts
        // as failed and shows a message but leaves this line out.
        QCOMPARE(log.Contains(QStringLiteral("FAILED to get Instructors!")), status != 200);
        // "tok" is the token sent with the request; it must not reach the text shown to the user.
        QVERIFY(!p->message().contains(u"tok"));
        f.main->TogglePopup(p);
        f.Settle();
        f.lib.OpenContent(SelectInstructorPanel::Route);
        f.Settle();
        // Example: the 500 row failed, so the second showing asks again and the count is 2; the
        // empty list leaves it at 1.
        QCOMPARE(f.CountNamed(QStringLiteral("getinstructors")), retried ? 2 : 1);
    }

    void tappingWhileTheListIsDrawnOpensThePanel()
    {
        Library f;
        f.lib.OpenContent(SelectInstructorPanel::Video);
        f.Settle();
        f.Answer(0, 200, EnvelopeJson(QList<QString>{"Mara", "Jonas", "Elena"}));
        // No frame has run since the answer, so only "Mara" is there and the tap happens with two
        // names still to be drawn.
        QCOMPARE(f.lib.instructorPanel->buttons()->count(), 1);
        qobject_cast<UIElements::InstructorButton *>(f.lib.instructorPanel->buttons()->At(0))->OnClick();
        f.Settle();
        QCOMPARE(f.lib.instructorPanel->SelectedInstructor(), QStringLiteral("Mara"));
        QVERIFY(f.lib.videoPanel->activeSelf());
        QVERIFY(!f.lib.instructorPanel->activeSelf());
        const qsizetype i = f.LastNamed(QStringLiteral("getvideos"));
        // Checked before use, because i serves as the request index in the query below.
        QVERIFY(i >= 0);
        QCOMPARE(f.Query(i, "instructor"), QStringLiteral("Mara"));
    }

    void stop_data()
    {
        // 0 is profile, 1 is video and 2 is music. The same number goes to OpenFor, picks the stop
        // call and indexes the titles array in stop(), so all of them must keep this order.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("status");
        // Three kinds times two statuses give six rows, named for example "video 500".
        for (int status : {200, 500}) {
            const QByteArray s = QByteArray::number(status);
            QTest::newRow("profile " + s) << 0 << "stopRoute" << status;
            QTest::newRow("video " + s) << 1 << "stopVideo" << status;
            QTest::newRow("music " + s) << 2 << "stopMusic" << status;
        }
    }
    void stop()
    {
        QFETCH(int, kind);
        QFETCH(QString, request);
        QFETCH(int, status);
        Library f;
        Platform::LogCapture log;
        f.OpenFor(kind);
        SelectInstructorPanel *p = f.lib.instructorPanel;
        if (kind == 0)
            p->StopProfile();
        else if (kind == 1)
            p->StopVideo();
        else
            p->StopMusic();
        const qsizetype i = f.LastNamed(request);
        QVERIFY(i >= 0);
        QCOMPARE(f.Query(i, "token"), QStringLiteral("tok"));
        f.Answer(i, status, "Stopped");
        // Pointers to the fixture's lists, in kind order, so that the row's kind selects the one
        // to check.
        QStringList *titles[] = {&f.profileTitles, &f.videoTitles, &f.musicTitles};
        // One empty title is expected for status 500 as well as 200, so a failed stop clears the
        // title too.
        QCOMPARE(*titles[kind], QStringList{QString()});
        QVERIFY(log.Contains(QStringLiteral("_response = ")));
        // A stop says what came of it; a failed one what to do.
        QCOMPARE(f.notices.size(), 1);
        if (status == 200)
            QVERIFY2(f.notices.first().endsWith(u" was stopped."), qPrintable(f.notices.first()));
        else
            QVERIFY2(f.notices.first().contains(u"did not stop") && f.notices.first().contains(u"Try the stop again"),
                     qPrintable(f.notices.first()));
    }

    void searchFieldsAreEmptiedOnShowing()
    {
        Library f;
        // The text is set before the panel is opened, so an empty field afterwards shows that
        // opening did the clearing.
        f.lib.routePanel->OnSearchValueChange(QStringLiteral("hill"));
        f.OpenFor(0);
        QCOMPARE(f.lib.routePanel->searchText(), QString());
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestInstructorPanel)
#include "tst_instructor_panel.moc"

// SPDX-License-Identifier: Apache-2.0
// The FTP results board: filling in two columns, page turns and the autoscroll with its pause after a drag.
#include "mirror/FTPResultsScreen.h"
#include "platform/VirtualScheduler.h"

#include <QtTest>

using namespace Tobrin::Pelmora::RC;
using Web::Models::FTPResultModel;
using Web::Models::FTPResultPopupModel;

namespace {

// Riders count from 1 and each has distinct figures (rider 1: 201 and 191), so a mixed-up entry or
// field shows. The second rider alone is locked.
FTPResultPopupModel Board(int count, bool active = true)
{
    FTPResultPopupModel m;
    m.Active = active;
    for (int i = 1; i <= count; ++i)
        m.FtpResults.append({QStringLiteral("Rider %1").arg(i), 200 + i, QString::number(190 + i), i == 2});
    return m;
}

QStringList Names(const QList<UIElements::FTPResult *> &column)
{
    QStringList out;
    for (const auto *entry : column)
        out << entry->bikeName();
    return out;
}

// Member order matters. The scheduler must exist before the scope that points to it, and root
// before the board built on it. Destruction runs in reverse, so root goes while scope and
// scheduler are still alive.
struct Fixture {
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope{&scheduler};
    std::unique_ptr<Platform::SceneNode> root = std::make_unique<Platform::SceneNode>();
    FTPResultsScreen *board = new FTPResultsScreen(root.get());
    FTPResultsAutoscroll *autoscroll = new FTPResultsAutoscroll(board);
    int turns = 0;
    Fixture()
    {
        // The board starts hidden, so a test that finds it active knows that filling it did that.
        board->SetActive(false);
        // Turns are counted apart from the position, since a page turn that wraps to the top could
        // look like no turn at all. The action is set before the scene starts.
        autoscroll->ScrollAction = [this] {
            ++turns;
            board->ScrolDown();
        };
        Platform::SceneNode::StartScene(root.get());
    }
};

}  // namespace

class TestMirrorFtp : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void alternatingColumns();
    void inactiveBoardStaysEmpty();
    void filledOnceUntilCleared();
    void pageTurns_data();
    void pageTurns();
    void autoscrollAndDragPause();
};

// Entries alternate left and right in list order, so an odd count leaves the left column one
// longer.
void TestMirrorFtp::alternatingColumns()
{
    Fixture f;
    f.board->InitializeFTPResults(Board(5), f.root.get());
    QVERIFY(f.board->activeSelf());
    QCOMPARE(Names(f.board->Column(0)), (QStringList{"Rider 1", "Rider 3", "Rider 5"}));
    QCOMPARE(Names(f.board->Column(1)), (QStringList{"Rider 2", "Rider 4"}));
    const auto *first = f.board->Results().constFirst();
    QCOMPARE(first->avgWatt(), QStringLiteral("201 w"));
    QCOMPARE(first->ftp(), QStringLiteral("191"));
    QVERIFY(!first->locked());
    QVERIFY(f.board->Results()[1]->locked());
}

// An inactive model must not mark the board as initialized, or the later active one would be
// ignored as a second fill.
void TestMirrorFtp::inactiveBoardStaysEmpty()
{
    Fixture f;
    f.board->InitializeFTPResults(Board(4, false), f.root.get());
    QVERIFY(!f.board->activeSelf());
    QCOMPARE(f.board->count(), 0);
    QVERIFY(!f.board->IsInitialized());
    // Becoming active fills it once.
    f.board->InitializeFTPResults(Board(4), f.root.get());
    QCOMPARE(f.board->count(), 4);
}

// A second fill is ignored, so the count stays 3 rather than 6 or 9. Hiding the board clears it
// and permits a new fill.
void TestMirrorFtp::filledOnceUntilCleared()
{
    Fixture f;
    f.board->InitializeFTPResults(Board(3), f.root.get());
    f.board->InitializeFTPResults(Board(6), f.root.get());
    QCOMPARE(f.board->count(), 3);
    f.board->SetFTPResultsActive(false);
    QCOMPARE(f.board->count(), 0);
    QVERIFY(!f.board->IsInitialized());
    f.board->InitializeFTPResults(Board(6), f.root.get());
    QCOMPARE(f.board->count(), 6);
    // Time is moved on before the child objects are counted, so removed entries can go. Any left
    // over from the first fill would make the number 9.
    f.scheduler.Advance(0.1);
    // Destroyed entries are gone.
    QCOMPARE(f.board->findChildren<UIElements::FTPResult *>().size(), 6);
}

// Half an entry is 32. With 620, the second page would show a remaining 20, so the next turn goes
// back to 0. With 700, the remaining 100 is enough for another page, and the position becomes 600,
// a whole multiple of the page, not 400 where the content would end flush.
void TestMirrorFtp::pageTurns_data()
{
    QTest::addColumn<double>("content");
    QTest::addColumn<QList<double>>("positions");
    // Pages of 300, entries of 64.
    QTest::newRow("shorter than a page never scrolls") << 250.0 << QList<double>{0, 0, 0};
    QTest::newRow("three pages, back to the top") << 900.0 << QList<double>{300, 600, 0};
    QTest::newRow("exactly two pages") << 600.0 << QList<double>{300, 0, 300};
    QTest::newRow("within half an entry of the end counts as the last page") << 620.0 << QList<double>{300, 0, 300};
    QTest::newRow("a bit more than two pages") << 700.0 << QList<double>{300, 600, 0};
}

void TestMirrorFtp::pageTurns()
{
    QFETCH(double, content);
    QFETCH(QList<double>, positions);
    Fixture f;
    // The sizes are set by hand because no view lays the board out here.
    f.board->viewportHeight = 300;
    f.board->contentHeight = content;
    f.board->entryHeight = 64;
    f.board->InitializeFTPResults(Board(20), f.root.get());
    f.scheduler.Advance(0.02);
    QCOMPARE(f.board->PageSize(), 300.0);
    QList<double> seen;
    for (int i = 0; i < positions.size(); ++i) {
        f.board->ScrolDown();
        seen << f.board->contentY();
    }
    QCOMPARE(seen, positions);
}

// A page is shown for 5 s. The steps stop 0.1 s before and after each limit, so the test doesn't
// depend on which side an exact hit falls.
void TestMirrorFtp::autoscrollAndDragPause()
{
    Fixture f;
    f.board->viewportHeight = 300;
    f.board->contentHeight = 900;
    f.board->InitializeFTPResults(Board(20), f.root.get());
    f.scheduler.Advance(4.9);
    QCOMPARE(f.turns, 0);
    f.scheduler.Advance(0.2);
    QCOMPARE(f.turns, 1);
    QCOMPARE(f.board->contentY(), 300.0);
    // 2.1 s on the new page, then a drag of 3 s: no turn during the drag nor for 5 s after it.
    f.scheduler.Advance(2.0);
    f.autoscroll->OnBeginDrag();
    QVERIFY(f.autoscroll->IsPaused());
    f.scheduler.Advance(3.0);
    f.autoscroll->OnEndDrag();
    f.scheduler.Advance(4.9);
    QCOMPARE(f.turns, 1);
    QVERIFY(f.autoscroll->IsPaused());
    f.scheduler.Advance(0.2);
    QVERIFY(!f.autoscroll->IsPaused());
    // The time already spent counts: the page turns 2.9 s after the pause ends.
    f.scheduler.Advance(2.6);
    // The page has had 2.1 s before the drag and 2.7 s since the pause ended, 4.8 s together. The
    // next 0.4 s crosses the limit of 5.
    QCOMPARE(f.turns, 1);
    f.scheduler.Advance(0.4);
    QCOMPARE(f.turns, 2);
    QCOMPARE(f.board->contentY(), 600.0);
    // Hidden, it does not turn.
    f.board->SetFTPResultsActive(false);
    // In 20 s a visible board would have turned about four times.
    f.scheduler.Advance(20);
    QCOMPARE(f.turns, 2);
}

QTEST_GUILESS_MAIN(TestMirrorFtp)
#include "tst_mirror_ftp.moc"

// SPDX-License-Identifier: Apache-2.0
// The mirror offscreen over the scene, against the studio simulator on loopback (127.0.10.x): it follows a running
// class with 12, 60 and 200 riders through the countdown, the intervals and the zoom, an FTP test with 12 and 60
// riders to its board and past it, and a short profile of edge cases with odd gauges and answers; its gauges are
// readable by screen readers, and screenshots of every state at tablet and phone sizes.
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "mirror/ShowSecondScreenPanel.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/QtHttpTransport.h"
#include "scene/SceneMirror.h"
#include "sim/Reply.h"
#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"
#include "ui/StudioViews.h"
#include "ui/UiHarness.h"
#include "web/WebExecutor.h"

#include <QAccessible>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace Tobrin::Pelmora::RC;
using UIScreens::Panels::ShowSecondScreenPanel;

namespace {

struct MirrorStudio : StudioViews {
    MirrorStudio(int address, int riders, const QString &scenario = QStringLiteral("class"))
    {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.10.%1").arg(address))};
        config.riders = riders;
        config.scenario = scenario;
        waitMs = 10000;
        Start(config);
    }
    MirrorScene &Mirror() { return *ui->Scene().mirror(); }
    ShowSecondScreenPanel &Panel() { return *Mirror().panel; }
    bool Shot(const QString &name) { return !ui->Screenshot(name).isEmpty(); }
    // Connects with a token of the machine and shows the main screen.
    bool Connect()
    {
        if (!ui || !ui->Load())
            return false;
        bool done = false;
        ui->Scene().WebExecutor()->Connect(sim->StudioAddresses().first().toString(), nullptr,
                                           [&](const QString &answer, bool ok) {
                                               if (ok)
                                                   ui->Scene().appManager()->SetToken(TokenFromAnswer(answer));
                                               done = true;
                                           });
        if (!WaitFor([&] { return done; }) || !ui->Scene().appManager()->HasToken())
            return false;
        ui->Scene().appManager()->SetLastSavedLocation(QStringLiteral("Pelmora Studio Harbour"));
        ui->Scene().navigation()->SetNextScreen(ui->Scene().mainScreen(), 0);
        return WaitFor([&] { return ui->Find(QStringLiteral("openMirror")) != nullptr; });
    }
    bool OpenMirror(int riders)
    {
        if (!ui->Tap(QStringLiteral("openMirror")))
            return false;
        return WaitFor([&] {
            return Panel().activeSelf() && !Panel().IsInTransition() && Mirror().gauges->count() == riders &&
                   !Panel().waiting();
        });
    }
    bool Click(const QString &button)
    {
        bool done = false;
        bool okay = false;
        ui->Scene().WebExecutor()->IpClick(button, ui->Scene().appManager()->Token(), nullptr,
                                           [&](const QString &, bool ok) {
                                               okay = ok;
                                               done = true;
                                           });
        return WaitFor([&] { return done; }) && okay;
    }
    // Every gauge tells screen readers its rider (or, without a name, its main value) and its primary value; the grid
    // is scrolled to each gauge in turn, so that cells made for others and reused show their new rider.
    QString GaugeAccessibilityFault()
    {
        const auto &gauges = Mirror().gauges->Gauges();
        QQuickItem *grid = ui->Find(QStringLiteral("gaugeGrid"));
        if (!grid)
            return QStringLiteral("no gauge grid");
        for (qsizetype i = 0; i < gauges.size(); ++i) {
            QQuickItem *item = ShownCell(grid, int(i));
            if (!item) {
                QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, int(i)), Q_ARG(int, 2 /* Contain */));
                WaitFor([] { return false; }, 30);
                item = ShownCell(grid, int(i));
            }
            QAccessibleInterface *a = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
            if (!a)
                return QStringLiteral("gauge %1 has no accessible item").arg(i);
            const SecondScreenGauge *g = gauges.at(i);
            const QString name = g->nameText().isEmpty() ? g->mainMetricText() : g->nameText();
            if (name.isEmpty() || a->text(QAccessible::Name) != name)
                return QStringLiteral("gauge %1 is named \"%2\"").arg(i).arg(a->text(QAccessible::Name));
            if (!a->text(QAccessible::Description).contains(g->primaryMetricText()))
                return QStringLiteral("gauge %1 says \"%2\"").arg(i).arg(a->text(QAccessible::Description));
        }
        // Back to the top, the grid's top padding above the first row as at the start.
        grid->setProperty("contentY", -grid->property("topMargin").toReal());
        return {};
    }
    // The cell of gauge i when it is in the grid's view (a cell waiting for reuse keeps its last name).
    static QQuickItem *ShownCell(QQuickItem *grid, int i)
    {
        const QString name = QStringLiteral("gauge%1").arg(i);
        for (QQuickItem *cell : Cells(grid))
            if (cell->objectName() == name) {
                const QRectF r = cell->mapRectToItem(grid, QRectF(0, 0, cell->width(), cell->height()));
                if (r.bottom() > 0 && r.top() < grid->height())
                    return cell;
            }
        return nullptr;
    }
    // Every gauge cell the grid has made.
    static QList<QQuickItem *> Cells(QQuickItem *item)
    {
        QList<QQuickItem *> cells;
        static const QRegularExpression cellName(QStringLiteral("^gauge\\d+$"));
        for (QQuickItem *child : item->childItems()) {
            if (cellName.match(child->objectName()).hasMatch())
                cells << child;
            cells << Cells(child);
        }
        return cells;
    }
    // Moves the class on in steps, so that the mirror's poll sees each part.
    void RunFor(double seconds, double step)
    {
        for (double done = 0; done < seconds; done += step) {
            sim->Advance(std::min(step, seconds - done));
            WaitFor([] { return false; }, 150);
        }
    }
    static QString TokenFromAnswer(QString answer)
    {
        answer.remove(u'"');
        return answer;
    }
    void Sizes(const QString &name)
    {
        for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
            ui->Resize(size.width(), size.height());
            WaitFor([] { return false; }, 400);
            Shot(QStringLiteral("%1-%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
        ui->Resize(1280, 800);
    }
};

}  // namespace

class TestUiMirror : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void followsAClass_data();
    void followsAClass();
    void ftpBoard_data();
    void ftpBoard();
    void edgeCases();
};

void TestUiMirror::followsAClass_data()
{
    QTest::addColumn<int>("riders");
    QTest::newRow("12 riders") << 12;
    QTest::newRow("60 riders") << 60;
    QTest::newRow("200 riders") << 200;
}

void TestUiMirror::followsAClass()
{
    QFETCH(int, riders);
    MirrorStudio s(riders % 250, riders);
    QVERIFY2(s.ui, qPrintable(s.error));
    QVERIFY(s.Connect());
    QVERIFY(s.OpenMirror(riders));
    const QString prefix = QStringLiteral("mirror-%1").arg(riders);
    QVERIFY(s.Mirror().chart->pieceCount() > 0);
    s.Sizes(prefix + QStringLiteral("-waiting"));

    // The countdown before the profile.
    QVERIFY(s.Click(QStringLiteral("start")));
    QVERIFY(s.WaitFor([&] { return s.Panel().countdownVisible(); }));
    QVERIFY(s.Mirror().countdown->countdownText().startsWith(u"00:00:"));
    QCOMPARE(s.Mirror().chart->progress(), 0.0);
    s.Sizes(prefix + QStringLiteral("-countdown"));

    // Running: the progress moves, the target shows, every gauge reads out.
    s.sim->Advance(11 + 200);
    QVERIFY(s.WaitFor([&] { return !s.Panel().countdownVisible() && s.Mirror().chart->progress() > 0; }));
    QVERIFY(s.Panel().targetVisible());
    QVERIFY(s.Mirror().target->targetText().endsWith(u'%'));
    QVERIFY(s.WaitFor([&] { return !s.Panel().thisIntervalText().isEmpty(); }));
    const QString fault = s.GaugeAccessibilityFault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Scrolled through every gauge, the grid holds cells for what it shows, not one for each rider.
    QQuickItem *grid = s.ui->Find(QStringLiteral("gaugeGrid"));
    const int inView = grid->property("columns").toInt() *
                       (int(std::ceil(grid->height() / grid->property("cellHeight").toReal())) + 1);
    const qsizetype made = MirrorStudio::Cells(grid).size();
    QVERIFY2(made <= std::min(riders, 2 * inView),
             qPrintable(QStringLiteral("%1 cells, %2 in view").arg(made).arg(inView)));
    s.Sizes(prefix + QStringLiteral("-whole"));

    // The next interval: the texts, the target and the progress follow.
    const QString interval = s.Panel().thisIntervalText();
    const double progress = s.Mirror().chart->progress();
    QVERIFY(s.Click(QStringLiteral("next")));
    QVERIFY(s.WaitFor([&] { return s.Panel().thisIntervalText() != interval; }));
    QVERIFY(s.WaitFor([&] { return s.Mirror().chart->progress() > progress; }));

    // Zoomed to the running interval, through the main screen's poll; the current moment is in view.
    QVERIFY(s.Click(QStringLiteral("IntervalZoom")));
    QVERIFY(s.WaitFor([&] { return s.Panel().zoomedChartVisible(); }));
    QVERIFY(s.WaitFor([&] { return s.Mirror().zoomedChart->chartX() < 0; }));
    const auto &zoomed = *s.Mirror().zoomedChart;
    const double now = zoomed.chartX() + zoomed.progress() * zoomed.chartWidth();
    QVERIFY2(now > 0 && now < zoomed.width(), qPrintable(QString::number(now)));
    QVERIFY(s.Panel().cyclistVisible());
    QVERIFY(s.Panel().subintervalProgressVisible());
    QVERIFY(!s.Panel().chartVisible());
    s.Sizes(prefix + QStringLiteral("-zoomed"));

    // Back to the whole profile.
    QVERIFY(s.Click(QStringLiteral("ProfileOverview")));
    QVERIFY(s.WaitFor([&] { return s.Panel().chartVisible() && !s.Panel().zoomedChartVisible(); }));

    // Closing stops the poll.
    QVERIFY(s.ui->Tap(QStringLiteral("mirrorClose")));
    QVERIFY(s.WaitFor([&] { return !s.Panel().activeSelf(); }));
    const int polls = int(s.sim->RequestsNamed(QStringLiteral("GetCurrentExternalState")).size());
    s.WaitFor([] { return false; }, 600);
    QVERIFY(s.sim->RequestsNamed(QStringLiteral("GetCurrentExternalState")).size() <= polls + 1);
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join(u'\n')));
}

void TestUiMirror::ftpBoard_data()
{
    QTest::addColumn<int>("riders");
    QTest::addColumn<int>("address");
    QTest::newRow("12 riders") << 12 << 112;
    QTest::newRow("60 riders") << 60 << 160;
}

void TestUiMirror::ftpBoard()
{
    QFETCH(int, riders);
    QFETCH(int, address);
    MirrorStudio s(address, riders, QStringLiteral("ftp"));
    QVERIFY2(s.ui, qPrintable(s.error));
    s.sim->Machine().Class().SetFtpBoardSeconds(30);
    QVERIFY(s.Connect());
    QVERIFY(s.OpenMirror(riders));
    QVERIFY(s.Click(QStringLiteral("start")));
    QVERIFY(s.WaitFor([&] { return s.Panel().countdownVisible(); }));

    // The whole test, seen by the mirror as it runs.
    s.sim->Advance(11);
    QVERIFY(s.WaitFor([&] { return !s.Panel().countdownVisible(); }));
    s.RunFor(2600, 600);
    QVERIFY(!s.Panel().ftpVisible());
    s.sim->Advance(110);
    QVERIFY2(s.WaitFor([&] { return s.Panel().ftpVisible(); }),
             qPrintable(s.sim->CurrentExternalState().State.IntensityProfileState.ActivityStatus));
    QVERIFY(!s.Panel().gaugesVisible());
    auto &board = *s.Mirror().ftpResults;
    QCOMPARE(board.count(), riders);
    QCOMPARE(board.Column(0).size(), (riders + 1) / 2);
    QVERIFY(board.Results()[0]->avgWatt().endsWith(QStringLiteral(" w")));
    QVERIFY(!s.Panel().countdownVisible());
    s.Sizes(QStringLiteral("mirror-ftp-%1").arg(riders));

    // The page turns by itself when the board is longer than a page.
    s.ui->Resize(1280, 800);
    if (board.contentHeight > board.viewportHeight) {
        QVERIFY(s.WaitFor([&] {
            s.ui->Advance(0.5);
            return board.contentY() > 0;
        }));
    }

    // The machine closes the board: the gauges are back, the board is empty.
    s.sim->Advance(31);
    QVERIFY(s.WaitFor([&] { return !s.Panel().ftpVisible(); }));
    QVERIFY(s.Panel().gaugesVisible());
    QCOMPARE(board.count(), 0);
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join(u'\n')));
}

void TestUiMirror::edgeCases()
{
    MirrorStudio s(13, 12, QStringLiteral("short"));
    QVERIFY2(s.ui, qPrintable(s.error));
    auto &machineClass = s.sim->Machine().Class();
    Sim::GaugeStyle style;
    style.values = Sim::GaugeStyle::Values::Unreadable;
    style.mixed = true;
    machineClass.SetGaugeStyle(style);
    machineClass.SetPositionText(QStringLiteral(" False "));
    QVERIFY(s.Connect());
    QVERIFY(s.OpenMirror(12));
    // The settings put the gauges first; the poll's " False " puts them last.
    QVERIFY(s.Click(QStringLiteral("start")));
    QVERIFY(s.WaitFor([&] { return !s.Panel().gaugesFirst(); }));
    machineClass.SetPositionText(QStringLiteral("NULL"));
    s.WaitFor([] { return false; }, 300);
    QVERIFY(!s.Panel().gaugesFirst());

    // Unreadable values move the dial to 0; every gauge still reads out.
    const auto &gauges = s.Mirror().gauges->Gauges();
    QCOMPARE(gauges[1]->primaryMetricText(), QStringLiteral("--"));
    QCOMPARE(qobject_cast<GaugeArrow *>(gauges[1]->gaugeGraphic())->needleRotation() + 0.0, 0.0);
    QCOMPARE(qobject_cast<GaugeArrow *>(gauges[1]->gaugeGraphic())->selectedSector(), 0);
    const QString fault = s.GaugeAccessibilityFault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // A 120 s profile is stretched over the zoomed view and never scrolls; the target above the top zone is magenta.
    QVERIFY(s.Click(QStringLiteral("IntervalZoom")));
    s.sim->Advance(11 + 65);
    QVERIFY(s.WaitFor([&] { return s.Panel().zoomedChartVisible() && s.Mirror().target->targetText() == u"160%"; }));
    const auto &zoomed = *s.Mirror().zoomedChart;
    QVERIFY(qAbs(zoomed.UsableZoomFactor() * 120 - zoomed.width()) < 1e-3);
    QCOMPARE(zoomed.chartX(), 0.0);
    QCOMPARE(s.Mirror().target->colorBackground(), QColor(Qt::magenta));
    s.Sizes(QStringLiteral("mirror-edges"));

    // Answers the machine should not give: a configuration of 3 gauges for 4 states rebuilds 3 and writes nothing;
    // a gauge without zones draws no sectors; a last boundary of 0 ignores values.
    auto answer = s.sim->CurrentExternalState();
    auto &config = answer.Config.GaugeConfiguration;
    config.GaugeSettings = config.GaugeSettings.mid(0, 3);
    answer.State.GaugesState.GaugeStates = answer.State.GaugesState.GaugeStates.mid(0, 4);
    config.GaugeSettings[0].Zones.clear();
    config.GaugeSettings[1].Zones = {0, 0};
    namespace Models = Tobrin::Pelmora::RC::Web::Models;
    s.sim->SetAnswerOverride(QStringLiteral("GetCurrentExternalState"),
                             Models::Serialize(Sim::EnvelopeOf(Models::WriteValue(answer))));
    QVERIFY(s.WaitFor([&] { return s.Mirror().gauges->count() == 3; }));
    s.WaitFor([] { return false; }, 300);
    QCOMPARE(s.Mirror().gauges->count(), 3);
    QVERIFY(gauges[2]->nameText().isEmpty());
    QVERIFY(qobject_cast<GaugeArrow *>(gauges[0]->gaugeGraphic())->Sectors().isEmpty());
    QVERIFY(qobject_cast<GaugeArrow *>(gauges[1]->gaugeGraphic())->Sectors().isEmpty());

    // No zones at all: no chart pieces, no target; the panel clears and builds again once the profile is gone.
    answer.Config.IntensityZones.clear();
    answer.State.GaugesState.GaugeStates = answer.State.GaugesState.GaugeStates.mid(0, 3);
    s.sim->SetAnswerOverride(QStringLiteral("GetCurrentExternalState"),
                             Models::Serialize(Sim::EnvelopeOf(Models::WriteValue(answer))));
    QVERIFY(s.ui->Tap(QStringLiteral("mirrorClose")));
    QVERIFY(s.WaitFor([&] { return !s.Panel().activeSelf(); }));
    QVERIFY(s.ui->Tap(QStringLiteral("openMirror")));
    QVERIFY(
        s.WaitFor([&] { return s.Panel().activeSelf() && !s.Panel().waiting() && s.Mirror().gauges->count() == 3; }));
    QCOMPARE(s.Mirror().chart->pieceCount(), 0);
    QVERIFY(!s.Panel().targetVisible());
    s.Sizes(QStringLiteral("mirror-nozones"));
    s.sim->ClearAnswerOverride();
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join(u'\n')));
}

QTEST_MAIN(TestUiMirror)
#include "tst_ui_mirror.moc"

// SPDX-License-Identifier: Apache-2.0
// The rider gauges: dial and bar graphics, type icons and texts, the primary value, the grid rules and the rebuild
// when the configuration and the state disagree.
#include "mirror/GaugesController.h"
#include "platform/VirtualScheduler.h"
#include "widgets/IntensityZoneColors.h"

#include <QtTest>

using namespace Tobrin::Pelmora::RC;
using Web::Models::GaugeConfiguration;
using Web::Models::GaugeSetting;
using Web::Models::GaugeState;

// Each test builds a graphic, a gauge or a whole GaugesController, drives it through its public
// calls and reads back the resulting state or the signals it sent. The data functions feed rows to
// the test of the same name, so a new case is usually just a new row. The graphic and gauge tests
// need no scene, while the controller tests go through Grid, which supplies a virtual scheduler
// and a started scene. Zone boundaries are mostly 0, 50 and 100, so expected angles and fills can
// be worked out by hand.
class TestMirrorGauges : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void dial_data();
    void dial();
    void dialUnusableZones_data();
    void dialUnusableZones();
    void bar_data();
    void bar();
    void types_data();
    void types();
    void primaryValue_data();
    void primaryValue();
    void mismatchRebuildsWithoutValues();
    void valuesWrittenInPlace();
    void wideLowGrid();
};

// The needle turns by -360 * value / 100 after the value is clamped to the scale: 25 gives -90,
// 120 is read as 100 and gives -360, and -10 is read as 0. Values streamed into a row must have
// exactly the type of their column, hence the f suffix on the floats and the plain doubles for the
// needle.
void TestMirrorGauges::dial_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("selected");
    QTest::addColumn<double>("needle");
    QTest::newRow("50 on the boundary: lower zone") << 50.0f << 0 << -180.0;
    QTest::newRow("120 clamped to 100") << 120.0f << 1 << -360.0;
    QTest::newRow("25") << 25.0f << 0 << -90.0;
    QTest::newRow("75") << 75.0f << 1 << -270.0;
    QTest::newRow("below the scale clamped to 0") << -10.0f << 0 << 0.0;
}

// Three boundaries make two sectors. Each sector's fill is its share of the scale, and its
// rotation is where the previous one ended: 50 of 100 gives 0.5, so the second sector starts at
// -180.
void TestMirrorGauges::dial()
{
    QFETCH(float, value);
    QFETCH(int, selected);
    QFETCH(double, needle);
    GaugeArrow dial;
    dial.InitializeGaugeGraphics({0, 50, 100});
    QCOMPARE(dial.Sectors().size(), 2);
    QCOMPARE(dial.Sectors()[0].fill, 0.5);
    QCOMPARE(dial.Sectors()[0].rotation, 0.0);
    QCOMPARE(dial.Sectors()[1].fill, 0.5);
    QCOMPARE(dial.Sectors()[1].rotation, -180.0);
    QCOMPARE(dial.Sectors()[1].color, IntensityZoneColors::GetColor(1));
    dial.UpdateGaugeGraphics(value);
    QCOMPARE(dial.selectedSector(), selected);
    QCOMPARE(dial.needleRotation(), needle);
    // The centre takes the colour of the selected sector, so it has to agree with the lower-zone
    // rule on a boundary: 50 still shows colour 0.
    QCOMPARE(dial.centerColor(), IntensityZoneColors::GetColor(selected));
}

// A scale needs at least two boundaries and a last one above 0, because values are measured
// against that last boundary. Each row breaks one of these conditions.
void TestMirrorGauges::dialUnusableZones_data()
{
    QTest::addColumn<QList<int>>("zones");
    QTest::newRow("empty") << QList<int>{};
    QTest::newRow("one boundary") << QList<int>{0};
    QTest::newRow("last boundary 0") << QList<int>{0, 0};
    QTest::newRow("last boundary negative") << QList<int>{-20, -10};
}

void TestMirrorGauges::dialUnusableZones()
{
    QFETCH(QList<int>, zones);
    GaugeArrow dial;
    dial.InitializeGaugeGraphics(zones);
    QVERIFY(dial.Sectors().isEmpty());
    // The spy is attached after the initialisation, so it counts only what the update sends. With
    // no sectors the update must return before it changes or announces anything.
    QSignalSpy changes(&dial, &GaugeGraphic::changed);
    dial.UpdateGaugeGraphics(40);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(dial.selectedSector(), -1);
    QCOMPARE(dial.needleRotation(), 0.0);
    // The bar gets the same unusable boundaries, and its fill must stay at 0 rather than come from
    // a division by a zero or negative last boundary.
    SimpleGaugeGraphic bar;
    bar.InitializeGaugeGraphics(zones);
    bar.UpdateGaugeGraphics(40);
    QCOMPARE(bar.fill(), 0.0);
}

// A full bar has a fill of 0.945, not 1, so 50 of 100 gives 0.5 * 0.945 = 0.4725. Unlike the dial,
// which clamps, the bar ignores a value outside the scale and keeps the fill and colour of the
// previous one.
void TestMirrorGauges::bar_data()
{
    QTest::addColumn<float>("first");
    QTest::addColumn<float>("second");
    QTest::addColumn<double>("fill");
    QTest::addColumn<int>("zone");
    QTest::newRow("100 fills 0.945 in zone 1") << 0.0f << 100.0f << 0.945 << 1;
    QTest::newRow("120 leaves the bar") << 100.0f << 120.0f << 0.945 << 1;
    QTest::newRow("below 0 leaves the bar") << 50.0f << -1.0f << 0.4725 << 0;
    QTest::newRow("50 in zone 0") << 100.0f << 50.0f << 0.4725 << 0;
}

// Two updates are needed because the out-of-range rows are about what remains from the first. With
// 100 and then 120, the fill is still 0.945 and the colour that of zone 1.
void TestMirrorGauges::bar()
{
    QFETCH(float, first);
    QFETCH(float, second);
    QFETCH(double, fill);
    QFETCH(int, zone);
    SimpleGaugeGraphic bar;
    bar.InitializeGaugeGraphics({0, 50, 100});
    bar.UpdateGaugeGraphics(first);
    bar.UpdateGaugeGraphics(second);
    // The fill is derived from a float value and a scaling factor, so it is compared with a
    // tolerance instead of exactly.
    QVERIFY(qAbs(bar.fill() - fill) < 1e-6);
    QCOMPARE(bar.color(), IntensityZoneColors::GetColor(zone));
}

// An icon index of -1 means that no icon is shown. Visibility is separate from the icon: an
// unknown word such as SPEED has no icon but still shows its value, while an empty word hides the
// value too. Words are matched with their case, so watt counts as unknown.
void TestMirrorGauges::types_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("mid");
    QTest::addColumn<int>("topIcon");
    QTest::addColumn<bool>("topVisible");
    QTest::addColumn<int>("midIcon");
    QTest::addColumn<bool>("mainVisible");
    QTest::addColumn<bool>("nameVisible");
    // The middle word decides two things at once: 0 hides the main value but keeps the name, and
    // NUMBER does the reverse.
    QTest::newRow("main 0 hides the value") << "RPM"
                                            << "0" << 1 << true << -1 << false << true;
    QTest::newRow("NUMBER hides the name") << "WATT"
                                           << "NUMBER" << 2 << true << -1 << true << false;
    QTest::newRow("NAME shows both") << "KCAL"
                                     << "NAME" << 5 << true << -1 << true << true;
    QTest::newRow("RATE icon") << "MAX_SPEED"
                               << "RATE" << 7 << true << 0 << true << true;
    QTest::newRow("RPM icon") << "AVERAGE_SPEED"
                              << "RPM" << 6 << true << 1 << true << true;
    QTest::newRow("empty top hides value and icons") << ""
                                                     << "NAME" << -1 << false << -1 << true << true;
    QTest::newRow("unknown top word: value, no icon") << "SPEED"
                                                      << "NAME" << -1 << true << -1 << true << true;
    QTest::newRow("lower-case word is not a type") << "watt"
                                                   << "NAME" << -1 << true << -1 << true << true;
}

// Top and bottom receive the same word and are checked against the same columns, so both must
// follow one rule. The middle has its own icon rule.
void TestMirrorGauges::types()
{
    QFETCH(QString, top);
    QFETCH(QString, mid);
    SecondScreenGauge gauge(new GaugeArrow);
    gauge.SetTopType(top);
    gauge.SetMiddleType(mid);
    gauge.SetBottomType(top);
    // The middle word is passed along with the name because it decides whether the name is
    // visible. The text is stored either way, which is why it is checked even in the NUMBER row.
    gauge.SetName(QStringLiteral("Ana"), mid);
    QTEST(gauge.topType(), "topIcon");
    QTEST(gauge.bottomType(), "topIcon");
    QTEST(gauge.topMetricVisible(), "topVisible");
    QTEST(gauge.bottomMetricVisible(), "topVisible");
    QTEST(gauge.midType(), "midIcon");
    QTEST(gauge.mainMetricVisible(), "mainVisible");
    QTEST(gauge.nameVisible(), "nameVisible");
    QCOMPARE(gauge.nameText(), QStringLiteral("Ana"));
}

// A decimal point is read in either locale, so 72.5 under de_DE is not taken as 725. A comma
// counts only where the locale uses it as the decimal sign: 72,5 is 72.5 under de_DE, but 1,5
// under en_US is unreadable. Unreadable, empty, NaN and infinite texts all give 0, so a graphic
// gets a finite number.
void TestMirrorGauges::primaryValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("value");
    QTest::newRow("integer") << "85"
                             << "en_US" << 85.0f;
    QTest::newRow("decimal point") << "72.5"
                                   << "de_DE" << 72.5f;
    QTest::newRow("device comma") << "72,5"
                                  << "de_DE" << 72.5f;
    QTest::newRow("comma is not a group separator") << "1,5"
                                                    << "en_US" << 0.0f;
    QTest::newRow("blanks around") << " 40 "
                                   << "en_US" << 40.0f;
    QTest::newRow("unreadable") << "--"
                                << "en_US" << 0.0f;
    QTest::newRow("empty") << ""
                           << "en_US" << 0.0f;
    QTest::newRow("not a number word") << "nan"
                                       << "en_US" << 0.0f;
    QTest::newRow("infinite") << "inf"
                              << "en_US" << 0.0f;
}

void TestMirrorGauges::primaryValue()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QTEST(SecondScreenGauge::ParsePrimary(text, QLocale(locale)), "value");
}

namespace {

// The name fills the first two fields of the setting. The default boundaries match those of the
// graphic tests, so the fills can be compared.
GaugeSetting Setting(const QString &name, QList<int> zones = {0, 50, 100})
{
    return {name, name, std::move(zones)};
}

// The top, bottom and main texts are fixed and differ from one another, so a value written to the
// wrong place is noticed. Only the name and the primary value vary.
GaugeState State(const QString &name, const QString &primary)
{
    GaugeState s;
    s.Name = name;
    s.MainMetricType = QStringLiteral("NAME");
    s.MainMetricValue = QStringLiteral("212");
    s.TopMetricType = QStringLiteral("RPM");
    s.TopMetricValue = QStringLiteral("88");
    s.BottomMetricType = QStringLiteral("KCAL");
    s.BottomMetricValue = QStringLiteral("140");
    s.PrimaryMetricType = QStringLiteral("WATT");
    s.PrimaryMetricValue = primary;
    return s;
}

// Member order matters: the scheduler is made current before the controller exists, and
// destruction in reverse removes the controller while that scheduler is still current.
struct Grid {
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope{&scheduler};
    std::unique_ptr<GaugesController> controller = std::make_unique<GaugesController>();
    Grid(QSizeF size, int padding = 0, double spacing = 0)
    {
        auto &c = *controller;
        c.paddingLeft = c.paddingRight = c.paddingTop = c.paddingBottom = padding;
        c.spacingX = c.spacingY = spacing;
        c.SetSize(size);
        // The scene starts last, after the margins, spacing and size are in place, so the
        // controller does not start with an unset layout.
        Platform::SceneNode::StartScene(controller.get());
    }
};

}  // namespace

// Three settings against four states is a mismatch. The controller then builds gauges from the
// settings alone and writes none of the states, so the names stay empty on every poll until the
// counts agree.
void TestMirrorGauges::mismatchRebuildsWithoutValues()
{
    Grid grid(QSizeF(800, 400));
    GaugeConfiguration config;
    config.GaugeSettings = {Setting("a"), Setting("b"), Setting("c")};
    const QList<GaugeState> state{State("a", "10"), State("b", "20"), State("c", "30"), State("d", "40")};
    QSignalSpy rebuilt(grid.controller.get(), &GaugesController::gaugesChanged);
    for (int poll = 0; poll < 2; ++poll) {
        grid.controller->UpdateGauges(state, config);
        QCOMPARE(grid.controller->count(), 3);
        for (SecondScreenGauge *g : grid.controller->Gauges())
            QVERIFY(g->nameText().isEmpty());
    }
    // Each update built them again: the first from none, the second after clearing.
    QCOMPARE(rebuilt.size(), 3);
}

// When the counts agree, a single call both builds the gauges and writes their values. Later calls
// must reuse the same objects, since a rebuild would leave the pointer held here dangling.
void TestMirrorGauges::valuesWrittenInPlace()
{
    Grid grid(QSizeF(800, 400));
    GaugeConfiguration config;
    config.GaugeSettings = {Setting("a"), Setting("b")};
    // The special layout selects the simple bar instead of the dial, which is what makes the cast
    // to SimpleGaugeGraphic further down valid.
    config.IsSpecialLayout = true;
    grid.controller->UpdateGauges({State("Ana", "50"), State("Bo", "100")}, config);
    QCOMPARE(grid.controller->count(), 2);
    SecondScreenGauge *first = grid.controller->Gauges()[0];
    QVERIFY(first->gaugeGraphic()->IsSimple());
    QCOMPARE(first->nameText(), QStringLiteral("Ana"));
    QCOMPARE(first->topMetricText(), QStringLiteral("88"));
    QCOMPARE(first->bottomMetricText(), QStringLiteral("140"));
    QCOMPARE(first->mainMetricText(), QStringLiteral("212"));
    QCOMPARE(first->primaryMetricText(), QStringLiteral("50"));
    // The spies start after the first build, so only what the following updates send is counted.
    QSignalSpy rebuilt(grid.controller.get(), &GaugesController::gaugesChanged);
    QSignalSpy once(first, &SecondScreenGauge::valuesChanged);
    QSignalSpy looks(first, &SecondScreenGauge::changed);
    grid.controller->UpdateGauges({State("Ana", "60"), State("Bo", "100")}, config);
    QCOMPARE(rebuilt.size(), 0);
    QCOMPARE(grid.controller->Gauges()[0], first);
    // A new value tells the view once, and leaves the name, the types and what is shown alone.
    QCOMPARE(once.size(), 1);
    QCOMPARE(looks.size(), 0);
    // A primary value of 60 on a scale up to 100 gives 0.6 * 0.945 = 0.567.
    QVERIFY(qAbs(static_cast<SimpleGaugeGraphic *>(first->gaugeGraphic())->fill() - 0.6 * 0.945) < 1e-6);
    // The same answer again changes nothing.
    grid.controller->UpdateGauges({State("Ana", "60"), State("Bo", "100")}, config);
    QCOMPARE(once.size(), 1);
}

void TestMirrorGauges::wideLowGrid()
{
    // 1000 x 210 with no margins: cells stay on one row, shrinking, until a cell leaves room for a second row; then
    // the grid fixes its column count and wraps.
    Grid grid(QSizeF(1000, 210));
    QList<GaugeSetting> settings;
    struct Step {
        int k;
        bool fixed;
        int columns;
        double side;
    };
    QList<Step> steps;
    // The controller signals the grid once per gauge it adds, so one CreateGauges call with 14
    // settings leaves 14 recorded steps, and steps[k - 1] is the grid holding k gauges.
    connect(grid.controller.get(), &GaugesController::gridChanged, this, [&] {
        const GaugesController &c = *grid.controller;
        steps.append({int(steps.size()) + 1, c.fixedColumnCount(), c.constraintCount(), c.cellSide()});
    });
    for (int k = 1; k <= 14; ++k)
        settings.append(Setting(QString::number(k)));
    grid.controller->CreateGauges(settings, false);
    QCOMPARE(steps.size(), 14);
    // One row of full-height cells while they fit, then shrinking cells on the one row.
    for (int k = 1; k <= 4; ++k) {
        QVERIFY(!steps[k - 1].fixed);
        QCOMPARE(steps[k - 1].side, 210.0);
    }
    // Four cells of 210 take 840 of the width, but five would need 1050, so the side becomes 1000
    // / 5 = 200.
    QCOMPARE(steps[4].side, 200.0);
    // At nine the side is about 111.1, and two rows would need 222.2 of the 210 available, so the
    // grid keeps to one row.
    QVERIFY(!steps[8].fixed);
    QVERIFY(qAbs(steps[8].side - 1000.0 / 9) < 1e-9);
    // The tenth cell (100) leaves room for another row: the count is fixed at 9, then 10 as another column fits.
    QVERIFY(steps[9].fixed);
    QCOMPARE(steps[9].columns, 10);
    QCOMPARE(steps[9].side, 100.0);
    QCOMPARE(grid.controller->GerRowCount(10), 1);
    // More gauges wrap onto a second row of the same cells.
    for (int k = 11; k <= 14; ++k) {
        QCOMPARE(steps[k - 1].columns, 10);
        QCOMPARE(steps[k - 1].side, 100.0);
    }
    // The row count is the number of gauges divided by ten columns, rounded up: 14 and 20 need two
    // rows, 21 needs a third.
    QCOMPARE(grid.controller->GerRowCount(14), 2);
    QCOMPARE(grid.controller->GerRowCount(20), 2);
    QCOMPARE(grid.controller->GerRowCount(21), 3);
    // Hiding resets the constraint.
    grid.controller->SetActive(false);
    QVERIFY(!grid.controller->fixedColumnCount());
    QCOMPARE(grid.controller->constraintCount(), 0);
}

// Runs with a core application only, so nothing here may need a window system. The moc include
// below is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMirrorGauges)
#include "tst_mirror_gauges.moc"

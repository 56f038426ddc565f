// SPDX-License-Identifier: Apache-2.0
// The profile charts: the zone-splitting rule and piece heights, the zoomed chart's factor, scroll and markers, the
// zone legend, the target read-out and the sub-interval bar.
#include "mirror/IntensityChartController.h"
#include "mirror/IntensityZoneGuidelineController.h"
#include "mirror/TargetIntensity.h"
#include "mirror/ZoomedIntensityChartController.h"
#include "widgets/IntensityZoneColors.h"

#include <QtTest>

using namespace Tobrin::Pelmora::RC;
using Web::Models::IntensityZone;
using Web::Models::Interval;
using Web::Models::SubInterval;

using Pieces = QList<IntensityChartSubinterval>;

namespace {

// Each value is the upper bound of its zone, and the list must be ascending for the expectations
// below. Numbering starts at 1 for names while colours and list positions start at 0, so {50, 75,
// 100} gives "Zone 1" up to 50 at index 0 and "Zone 3" up to 100 at index 2.
QList<IntensityZone> Zones(std::initializer_list<int> values)
{
    QList<IntensityZone> zones;
    int n = 1;
    for (int v : values)
        zones.append({QStringLiteral("Zone %1").arg(n), QStringLiteral("Z%1").arg(n), v}), ++n;
    return zones;
}

Interval Ramp(int duration, int from, int to)
{
    return Interval{{SubInterval{duration, from, to}}};
}

// width, from, to, zone
IntensityChartSubinterval P(double width, double from, double to, int zone)
{
    // The zone here is the 0-based list index, so zone 0 takes the colour of "Zone 1". From and to
    // are heights as a fraction of the chart, not intensities.
    return {width, from, to, IntensityZoneColors::GetColor(zone)};
}

// Sizes are compared first, so the loop can index both lists. Heights get the looser tolerance
// because the tables give them to three decimals (0.267 for 4/15), while widths are exact and must
// agree to 1e-9.
bool Near(const Pieces &actual, const Pieces &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const auto &a = actual[i];
        const auto &e = expected[i];
        if (qAbs(a.width - e.width) > 1e-9 || qAbs(a.from - e.from) > 1e-3 || qAbs(a.to - e.to) > 1e-3 ||
            a.color != e.color)
            return false;
    }
    return true;
}

// Prints heights with the three decimals used in the tables, so a failure message can be held
// directly against the expected row.
QString Describe(const Pieces &pieces)
{
    QStringList out;
    for (const auto &p : pieces)
        out << QStringLiteral("(%1, %2..%3, %4)")
                   .arg(p.width)
                   .arg(p.from, 0, 'f', 3)
                   .arg(p.to, 0, 'f', 3)
                   .arg(p.color.name());
    return out.join(u' ');
}

}  // namespace

// Qt Test runs a slot once for each row that its _data twin adds, and QFETCH must name a column
// with the very type given to addColumn.
class TestMirrorCharts : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void split_data();
    void split();
    void noZonesNoPieces();
    void progress();
    void zoomed_data();
    void zoomed();
    void zoomedNoProfile();
    void markers();
    void legend();
    void target_data();
    void target();
    void subintervalBar_data();
    void subintervalBar();
};

void TestMirrorCharts::split_data()
{
    QTest::addColumn<QList<IntensityZone>>("zones");
    QTest::addColumn<Interval>("interval");
    QTest::addColumn<Pieces>("pieces");
    // Every zone gets an equal share of the height, whatever its span. With three zones, 40 lies
    // 40/50 up the first third (0.267), 60 lies 10/25 up the second (0.467) and 90 lies 15/25 up
    // the third (0.867). Widths follow the intensity covered: 40 to 90 over 120 units is 2.4 per
    // point, hence 24, 60 and 36.
    const auto zones = Zones({50, 75, 100});
    // 60 s of a 600 s profile in a 1200 wide chart: 120 wide.
    QTest::newRow("rising 40 -> 90 over three zones")
        << zones << Ramp(60, 40, 90) << Pieces{P(24, 0.267, 0.333, 0), P(60, 0.333, 0.667, 1), P(36, 0.667, 0.867, 2)};
    QTest::newRow("falling 90 -> 40: same widths, reversed")
        << zones << Ramp(60, 90, 40) << Pieces{P(36, 0.867, 0.667, 2), P(60, 0.667, 0.333, 1), P(24, 0.333, 0.267, 0)};
    QTest::newRow("flat: one level piece") << zones << Ramp(60, 60, 60) << Pieces{P(120, 0.467, 0.467, 1)};
    QTest::newRow("rising from a boundary: an empty piece first")
        << zones << Ramp(60, 50, 60) << Pieces{P(0, 0.333, 0.333, 0), P(120, 0.333, 0.467, 1)};
    // The top zone ends at 100, so 130 is held at height 1.0. The part above 100 gets no piece of
    // its own: one piece keeps the full 120 width.
    QTest::newRow("above the top zone stays in it, held at the top")
        << zones << Ramp(60, 90, 130) << Pieces{P(120, 0.867, 1.0, 2)};
    QTest::newRow("two sub-intervals side by side")
        << zones << Interval{{SubInterval{30, 20, 20}, SubInterval{30, 80, 80}}}
        << Pieces{P(60, 0.133, 0.133, 0), P(60, 0.733, 0.733, 2)};
    // The 0 s ramp is still split at 50 and 75 and yields three pieces of zero width. They must
    // not shift the next sub-interval, which keeps its full 120.
    QTest::newRow("a sub-interval of 0 s draws nothing wide")
        << zones << Interval{{SubInterval{0, 20, 80}, SubInterval{60, 20, 20}}}
        << Pieces{P(0, 0.133, 0.333, 0), P(0, 0.333, 0.667, 1), P(0, 0.667, 0.733, 2), P(120, 0.133, 0.133, 0)};
    // The second zone spans nothing, from 50 to 50, yet still takes its third of the height. So 60
    // falls in the third zone, 10/50 of the way up: (2 + 0.2) / 3 = 0.733.
    QTest::newRow("zones of equal value")
        << Zones({50, 50, 100}) << Ramp(60, 60, 60) << Pieces{P(120, 0.733, 0.733, 2)};
}

void TestMirrorCharts::split()
{
    QFETCH(QList<IntensityZone>, zones);
    QFETCH(Interval, interval);
    QFETCH(Pieces, pieces);
    IntensityChartController chart;
    chart.SetWidth(1200);
    chart.CreateChart({interval}, zones, 600);
    QVERIFY2(Near(chart.Pieces(), pieces), qPrintable(Describe(chart.Pieces())));
    double sum = 0;
    for (const auto &p : chart.Pieces())
        sum += p.width;
    // At 1200 units for 600 s a second is 2 units wide. However a sub-interval is cut up, its
    // pieces must add up to its duration, or everything to its right would be drawn at the wrong
    // time.
    double expected = 0;
    for (const auto &s : interval.SubIntervals)
        expected += s.Duration * 2.0;
    QVERIFY(qAbs(sum - expected) < 1e-9);
}

void TestMirrorCharts::noZonesNoPieces()
{
    IntensityChartController chart;
    chart.SetWidth(1200);
    chart.CreateChart({Ramp(60, 40, 90)}, {}, 600);
    QCOMPARE(chart.pieceCount(), 0);
    ZoomedIntensityChartController zoomed;
    zoomed.SetWidth(1000);
    zoomed.CreateChart({Ramp(60, 40, 90)}, {}, 600);
    QVERIFY(zoomed.Pieces().isEmpty());
    // Markers still mark the intervals.
    QCOMPARE(zoomed.Lines().size(), 1);
    // A total duration of 0 leaves no scale to turn seconds into width, so the chart stays empty
    // even though zones and an interval are given.
    chart.CreateChart({Ramp(60, 40, 90)}, Zones({50, 75, 100}), 0);
    QCOMPARE(chart.pieceCount(), 0);
}

// This chart takes progress as a fraction from 0 to 1. Repeating a value must not signal again,
// and NaN, which is what 0/0 gives, must read as 0.
void TestMirrorCharts::progress()
{
    IntensityChartController chart;
    QSignalSpy changed(&chart, &IntensityChartController::progressChanged);
    chart.UpdateProgressBar(0.25);
    chart.UpdateProgressBar(0.25);
    QCOMPARE(chart.progress(), 0.25);
    QCOMPARE(changed.size(), 1);
    chart.UpdateProgressBar(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(chart.progress(), 0.0);
}

// The view is 1000 wide. The factor is 5 units per second unless the profile would then fall short
// of the view: 120 s would fill just 600, so it is stretched to 1000 / 120. The shift is held
// between 0 and the chart's overhang: at 590 s it would be 2950 - 200 = 2750, but a 3000 wide
// chart can move by no more than 2000.
void TestMirrorCharts::zoomed_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("chartX");
    // The current moment stays 200 units from the view's left edge: shift = 5 x elapsed - 200, held within the chart.
    QTest::newRow("600 s: 5 per second, at 100 s") << 600 << 100 << 5.0 << -300.0;
    QTest::newRow("600 s: at the start, not before the chart") << 600 << 0 << 5.0 << 0.0;
    QTest::newRow("600 s: 40 s in, the moment reaches its place") << 600 << 40 << 5.0 << 0.0;
    QTest::newRow("600 s: at 300 s") << 600 << 300 << 5.0 << -1300.0;
    QTest::newRow("600 s: near the end, held") << 600 << 590 << 5.0 << -2000.0;
    QTest::newRow("120 s stretched: never scrolls") << 120 << 60 << 1000.0 / 120 << 0.0;
    QTest::newRow("120 s stretched, at the end") << 120 << 119 << 1000.0 / 120 << 0.0;
    QTest::newRow("200 s exactly fills: 5 per second, no scroll") << 200 << 150 << 5.0 << 0.0;
}

void TestMirrorCharts::zoomed()
{
    QFETCH(int, total);
    QFETCH(int, elapsed);
    ZoomedIntensityChartController zoomed;
    zoomed.SetWidth(1000);
    zoomed.CreateChart({Ramp(total, 50, 50)}, Zones({50, 75, 100}), total);
    QFETCH(double, factor);
    QVERIFY(qAbs(zoomed.UsableZoomFactor() - factor) < 1e-5);
    // Unlike the plain chart, this one is told the seconds left, not a fraction, so the elapsed
    // time of the row has to be turned round first.
    zoomed.UpdateProgressBar(total - elapsed);
    QFETCH(double, chartX);
    QVERIFY2(qAbs(zoomed.chartX() - chartX) < 1e-3, qPrintable(QString::number(zoomed.chartX())));
    QVERIFY(qAbs(zoomed.progress() - double(elapsed) / total) < 1e-9);
    // The profile is flat, so it makes a single piece and the first one spans the whole chart: 600
    // s at 5 per second is 3000.
    QVERIFY(qAbs(zoomed.Pieces().constFirst().width - zoomed.UsableZoomFactor() * total) < 1e-3);
}

// With a total of 0 the progress would be 0/0. Neither zero nor negative time left may move the
// chart or leave a progress other than 0.
void TestMirrorCharts::zoomedNoProfile()
{
    ZoomedIntensityChartController zoomed;
    zoomed.SetWidth(1000);
    zoomed.CreateChart({}, Zones({50}), 0);
    zoomed.UpdateProgressBar(0);
    zoomed.UpdateProgressBar(-5);
    QCOMPARE(zoomed.progress(), 0.0);
    QCOMPARE(zoomed.chartX(), 0.0);
}

void TestMirrorCharts::markers()
{
    ZoomedIntensityChartController zoomed;
    zoomed.SetWidth(1000);
    // The sub-intervals add up to 125 s, but the scale comes from the 600 passed as the total.
    // That gives 5 units per second, so 30 s is 150 wide and 45 s is 225.
    const QList<Interval> intervals{
        Interval{{SubInterval{30, 40, 60}, SubInterval{15, 60, 60}, SubInterval{45, 80, 95}}},
        Interval{{SubInterval{15, 50, 50}}}, Interval{{SubInterval{20, 70, 70}}}};
    zoomed.CreateChart(intervals, Zones({50, 75, 100}), 600);
    // There is one marker for each sub-interval, not for each interval: 3 + 1 + 1 = 5. Indexes 0,
    // 3 and 4 are the ones that open an interval.
    const auto &l = zoomed.Lines();
    QCOMPARE(l.size(), 5);
    QCOMPARE(l[0].width, 150.0);
    QCOMPARE(l[1].width, 75.0);
    QCOMPARE(l[2].width, 225.0);
    // Each marker starts where the one before it ends.
    QList<double> starts;
    for (const auto &line : l)
        starts << line.start;
    QCOMPARE(starts, (QList<double>{0, 150, 225, 450, 525}));
    // Only the first of an interval shows number and label; the very first has no start line.
    QVERIFY(l[0].numberVisible && l[0].labelVisible && !l[0].lineVisible);
    QVERIFY(!l[1].numberVisible && !l[1].labelVisible && l[1].lineVisible);
    QVERIFY(!l[2].numberVisible && !l[2].labelVisible && l[2].lineVisible);
    QCOMPARE(l[0].zoneNumber, QStringLiteral("1"));
    QCOMPARE(l[0].zoneName, QStringLiteral("Interval 1"));
    QCOMPARE(l[0].zoneRange, QStringLiteral("40-60%"));
    QCOMPARE(l[0].zoneDuration, QStringLiteral("00:30"));
    // A first sub-interval of 15 s: number, no label; 20 s: both.
    QVERIFY(l[3].numberVisible && !l[3].labelVisible && l[3].lineVisible);
    QVERIFY(l[4].numberVisible && l[4].labelVisible);
    QCOMPARE(l[4].zoneName, QStringLiteral("Interval 3"));
    zoomed.ClearChart();
    QVERIFY(zoomed.Lines().isEmpty());
    QVERIFY(zoomed.Pieces().isEmpty());
}

// Rows run from the highest zone down, so row 0 is the third zone with colour index 2 and row 2 is
// the first. Hiding the texts keeps the rows; clearing removes them.
void TestMirrorCharts::legend()
{
    IntensityZoneGuidelineController legend;
    legend.CreateGuidelines(Zones({50, 75, 100}));
    const auto &rows = legend.Guidelines();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].numberText, QStringLiteral("3"));
    QCOMPARE(rows[0].zoneText, QStringLiteral("Zone 3"));
    QCOMPARE(rows[0].color, IntensityZoneColors::GetColor(2));
    QCOMPARE(rows[2].numberText, QStringLiteral("1"));
    legend.HideTexts();
    QVERIFY(!legend.Guidelines()[1].textVisible);
    legend.ShowTexts();
    QVERIFY(legend.Guidelines()[1].textVisible);
    legend.ClearGuidelines();
    QCOMPARE(legend.count(), 0);
}

// Text and colour round differently. The text rounds halves to the even number, so 72.5 reads 72
// and 73.5 reads 74. The colour is looked up with the ceiling, so 50.5 reads "50%" but asks for
// 51, which lies past the first zone's bound of 50.
void TestMirrorCharts::target_data()
{
    QTest::addColumn<QList<Interval>>("intervals");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zone");  // -1: magenta
    const QList<Interval> ramp{Ramp(60, 0, 100)};
    QTest::newRow("30 s into 0 -> 100 over 60 s") << ramp << 30 << "50%" << 0;
    QTest::newRow("at the start: the first From") << QList<Interval>{Ramp(60, 40, 90)} << 0 << "40%" << 0;
    QTest::newRow("72.5 reads 72") << QList<Interval>{Ramp(2, 72, 73)} << 1 << "72%" << 1;
    QTest::newRow("73.5 reads 74") << QList<Interval>{Ramp(2, 73, 74)} << 1 << "74%" << 1;
    QTest::newRow("colour of the ceiling: 50.5 is zone 1") << QList<Interval>{Ramp(2, 50, 51)} << 1 << "50%" << 1;
    QTest::newRow("above the top zone: magenta") << QList<Interval>{Ramp(60, 120, 120)} << 10 << "120%" << -1;
    QTest::newRow("a 0 s sub-interval is never current")
        << QList<Interval>{Interval{{SubInterval{0, 99, 99}, SubInterval{10, 30, 30}}}} << 0 << "30%" << 0;
    QTest::newRow("second interval") << QList<Interval>{Ramp(10, 30, 30), Ramp(10, 80, 80)} << 12 << "80%" << 2;
}

void TestMirrorCharts::target()
{
    QFETCH(QList<Interval>, intervals);
    QFETCH(int, elapsed);
    // UpdateTarget takes the seconds left, so the total is summed from the same sub-intervals that
    // the target walks through.
    int total = 0;
    for (const auto &i : intervals)
        for (const auto &s : i.SubIntervals)
            total += s.Duration;
    const auto zones = Zones({50, 75, 100});
    TargetIntensity target;
    // The lookup returns the first zone whose bound reaches the value, so a value equal to a bound
    // belongs to the lower zone. It holds zones by reference, so zones must be declared before
    // target and outlive it.
    target.targetColor = [&zones](int value) {
        for (qsizetype i = 0; i < zones.size(); ++i)
            if (zones[i].Value >= value)
                return IntensityZoneColors::GetColor(int(i));
        return QColor(Qt::magenta);
    };
    target.InitializeTarget(total, intervals);
    target.UpdateTarget(total - elapsed);
    QTEST(target.targetText(), "text");
    QFETCH(int, zone);
    QCOMPARE(target.colorBackground(), zone < 0 ? QColor(Qt::magenta) : IntensityZoneColors::GetColor(zone));
    // Past the end nothing changes.
    const QString before = target.targetText();
    target.UpdateTarget(-10);
    QCOMPARE(target.targetText(), before);
}

// The bar shows the share of the current sub-interval, not of the profile. A moment on a boundary
// belongs to the one that ends there: 30 s gives 1.0, not 0. At 40 s the second 30 s part is 10 s
// old, hence 1/3. The last row expects 0 because a new bar has no earlier fill to keep.
void TestMirrorCharts::subintervalBar_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<double>("fill");
    QTest::newRow("start") << 0 << 0.0;
    QTest::newRow("half of the first") << 15 << 0.5;
    QTest::newRow("exact end of the first: full") << 30 << 1.0;
    QTest::newRow("into the second, after a 0 s one") << 40 << 1.0 / 3;
    QTest::newRow("past the end keeps the fill") << 100 << 0.0;
}

void TestMirrorCharts::subintervalBar()
{
    QFETCH(int, elapsed);
    SubintervalProgressBar bar;
    bar.InitializeProgressBar(60,
                              {Interval{{SubInterval{30, 50, 50}, SubInterval{0, 60, 60}, SubInterval{30, 60, 90}}}});
    bar.UpdateProgressBar(60 - elapsed);
    QFETCH(double, fill);
    QVERIFY2(qAbs(bar.fill() - fill) < 1e-9, qPrintable(QString::number(bar.fill())));
}

// No window is created here, so the tests run on a plain QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestMirrorCharts)
#include "tst_mirror_charts.moc"

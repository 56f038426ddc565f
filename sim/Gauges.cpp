// SPDX-License-Identifier: Apache-2.0
#include "sim/Gauges.h"

#include "sim/Named.h"

#include <cmath>

namespace Sim {

namespace {

// Turns a rider and a sample of their values into the gauge data for the studio screen. A layout
// from the fixed table names the metric words, and StyledLayout() may swap some of them for the
// rider's index. GaugeSettingFor() then builds the label and zones, and GaugeStateFor() the
// current values, with MetricValue() turning words into text. Neither of these two applies the
// mixed style itself, so both need the layout that StyledLayout() returned.
const QList<int> PowerZones{0, 55, 75, 90, 105, 120, 150};
const QList<int> HeartZones{0, 60, 70, 80, 90, 100};
// In plain revolutions per minute, because GaugeStateFor() passes cadence on unscaled; the power
// and heart lists go with percentages.
const QList<int> CadenceZones{0, 60, 80, 95, 110, 130};

QString Decimal(double v)
{
    return QString::number(v, 'f', 1);
}

// Looks up the text for one metric word. An unknown or empty word ends in the last line and yields
// the power, so a misspelt word shows watts instead of failing, and callers must handle an empty
// word first.
QString MetricValue(const QString &metric, const Rider &rider, const RiderSample &s)
{
    if (metric == u"WATT")
        return QString::number(s.watts);
    if (metric == u"AVERAGE_WATT")
        return QString::number(s.averageWatts);
    if (metric == u"HEARTRATE" || metric == u"RATE")
        return QString::number(s.heartRate);
    if (metric == u"AVERAGE_HR")
        return QString::number(s.averageHeartRate);
    if (metric == u"RPM")
        return QString::number(s.cadence);
    if (metric == u"KCAL")
        return QString::number(s.kcal);
    if (metric == u"AVERAGE_SPEED")
        return Decimal(s.averageSpeed);
    if (metric == u"MAX_SPEED")
        return Decimal(s.maxSpeed);
    if (metric == u"NUMBER")
        return QString::number(rider.bike);
    return QString::number(s.watts);  // "NAME" and "0": the power in the centre
}

}  // namespace

const QList<GaugeLayout> &GaugeLayouts()
{
    // Built once, on the first call, and constant from then on, so references to it stay valid.
    // The zone lists are copied in at that moment, so the first call must not come from another
    // file's static initialisation, which may run before theirs.
    static const QList<GaugeLayout> layouts{
        {QStringLiteral("Power"), 0, QStringLiteral("NAME"), QStringLiteral("RPM"), QStringLiteral("KCAL"),
         QStringLiteral("WATT"), PowerZones, false},
        {QStringLiteral("Incognito"), 1, QStringLiteral("NUMBER"), QStringLiteral("WATT"), QStringLiteral("RPM"),
         QStringLiteral("WATT"), PowerZones, false},
        {QStringLiteral("Only"), 2, QStringLiteral("0"), QString(), QString(), QStringLiteral("WATT"), PowerZones,
         false},
        {QStringLiteral("ClubDefault"), 3, QStringLiteral("NAME"), QStringLiteral("AVERAGE_WATT"),
         QStringLiteral("KCAL"), QStringLiteral("WATT"), PowerZones, false},
        {QStringLiteral("Hr"), 4, QStringLiteral("RATE"), QStringLiteral("AVERAGE_HR"), QStringLiteral("KCAL"),
         QStringLiteral("HEARTRATE"), HeartZones, false},
        {QStringLiteral("InnerColor"), 5, QStringLiteral("NAME"), QStringLiteral("WATT"), QStringLiteral("HEARTRATE"),
         QStringLiteral("WATT"), PowerZones, true},
        {QStringLiteral("Rpm"), 6, QStringLiteral("RPM"), QStringLiteral("WATT"), QStringLiteral("AVERAGE_SPEED"),
         QStringLiteral("RPM"), CadenceZones, false},
        {QStringLiteral("PowerHr"), 7, QStringLiteral("NAME"), QStringLiteral("HEARTRATE"),
         QStringLiteral("AVERAGE_WATT"), QStringLiteral("WATT"), PowerZones, false},
    };
    return layouts;
}

const GaugeLayout *FindGaugeLayout(const QString &name)
{
    return FindNamed(GaugeLayouts(), name);
}

GaugeLayout StyledLayout(const GaugeLayout &layout, const GaugeStyle &style, int index)
{
    // Without the mixed style the rider's index has no influence on the layout.
    if (!style.mixed)
        return layout;
    static const QStringList mains{QStringLiteral("NAME"), QStringLiteral("NUMBER"), QStringLiteral("RATE"),
                                   QStringLiteral("RPM"), QStringLiteral("0")};
    static const QStringList sides{QStringLiteral("HEARTRATE"),     QStringLiteral("RPM"),
                                   QStringLiteral("WATT"),          QStringLiteral("AVERAGE_WATT"),
                                   QStringLiteral("AVERAGE_HR"),    QStringLiteral("KCAL"),
                                   QStringLiteral("AVERAGE_SPEED"), QStringLiteral("MAX_SPEED")};
    GaugeLayout out = layout;
    // The index must not be negative, as at() needs a valid position. Index 6 gives main 6 % 5 =
    // 1, "NUMBER", and top 6 % 8 = 6, "AVERAGE_SPEED".
    out.main = mains.at(index % mains.size());
    out.top = sides.at(index % sides.size());
    // The shift by 3 in a list of eight keeps the bottom metric different from the top one: index
    // 6 gives 9 % 8 = 1, "RPM". The dial's metric and zones stay those of the layout.
    out.bottom = sides.at((index + 3) % sides.size());
    return out;
}

Models::GaugeSetting GaugeSettingFor(const GaugeLayout &layout, const Rider &rider)
{
    // A layout centred on the number labels the gauge "Bike 12" for bike 12, so the nickname stays
    // out of the setting as well as the state.
    return {QString::number(rider.id),
            layout.main == u"NUMBER" ? QStringLiteral("Bike %1").arg(rider.bike) : rider.nickName, layout.zones};
}

Models::GaugeState GaugeStateFor(const GaugeLayout &layout, const Rider &rider, const RiderSample &s,
                                 const GaugeStyle &style, int index)
{
    Models::GaugeState g;
    g.ID = QString::number(rider.id);
    g.Name = layout.main == u"NUMBER" ? QString() : rider.nickName;
    g.MainMetricType = layout.main;
    g.MainMetricValue = MetricValue(layout.main, rider, s);
    g.TopMetricType = layout.top;
    // The check for empty is needed because MetricValue() would answer a hidden line with the
    // power.
    g.TopMetricValue = layout.top.isEmpty() ? QString() : MetricValue(layout.top, rider, s);
    g.BottomMetricType = layout.bottom;
    g.BottomMetricValue = layout.bottom.isEmpty() ? QString() : MetricValue(layout.bottom, rider, s);
    g.PrimaryMetricType = layout.primary;
    double primary = 0.0;
    // The dial's number is a percentage for heart rate and power: 150 beats with a maximum of 200
    // give 75. The floor of 1 avoids dividing by zero for a rider without a maximum or FTP, and
    // 100.0 keeps the division in floating point.
    if (layout.primary == u"HEARTRATE")
        primary = 100.0 * s.heartRate / std::max(1, rider.maxHeartRate);
    else if (layout.primary == u"RPM")
        primary = s.cadence;
    else
        primary = 100.0 * s.watts / std::max(1, rider.ftp);
    // The style changes just the text of the dial value: 74.6 becomes "75" when plain and "74.6"
    // with a decimal.
    switch (style.values) {
    case GaugeStyle::Values::Plain:
        g.PrimaryMetricValue = QString::number(std::lround(primary));
        break;
    case GaugeStyle::Values::Decimal:
        g.PrimaryMetricValue = Decimal(primary);
        break;
    case GaugeStyle::Values::Unreadable:
        // Riders at odd indexes get the dashes; those at even indexes keep a rounded number, so
        // both kinds appear side by side.
        g.PrimaryMetricValue = index % 2 ? QStringLiteral("--") : QString::number(std::lround(primary));
        break;
    }
    return g;
}

}  // namespace Sim

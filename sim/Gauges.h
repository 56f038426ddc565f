// SPDX-License-Identifier: Apache-2.0
// The eight gauge layouts of the studio screen and the gauge each rider gets in them.
#pragma once

#include "sim/Riders.h"

#include <QStringList>

namespace Sim {

struct GaugeLayout {
    QString name;  // as "SetGauge" and "GaugeType" carry it
    int index = 0;
    QString main;     // centre: "NAME", "NUMBER", "RATE", "RPM" or "0"
    QString top;      // top line metric; empty hides it
    QString bottom;   // bottom line metric; empty hides it
    QString primary;  // what drives the dial: "WATT" (percent of FTP), "HEARTRATE" (percent of max) or "RPM"
    QList<int> zones;
    bool special = false;  // the simple bar style
};

// How the external screen's gauges come out, beside the layout's own choice (set through the control endpoint).
struct GaugeStyle {
    enum class Values { Plain, Decimal, Unreadable };
    Values values = Values::Plain;  // Decimal: primary values with one decimal; Unreadable: every other one "--"
    bool mixed = false;             // every metric word in turn across the riders, whatever the layout
};

const QList<GaugeLayout> &GaugeLayouts();
const GaugeLayout *FindGaugeLayout(const QString &name);

// The layout as it comes out for the rider at `index` in the given style.
GaugeLayout StyledLayout(const GaugeLayout &layout, const GaugeStyle &style, int index);
Models::GaugeSetting GaugeSettingFor(const GaugeLayout &layout, const Rider &rider);
Models::GaugeState GaugeStateFor(const GaugeLayout &layout, const Rider &rider, const RiderSample &sample,
                                 const GaugeStyle &style = {}, int index = 0);

}  // namespace Sim

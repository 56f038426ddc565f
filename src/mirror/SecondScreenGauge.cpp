// SPDX-License-Identifier: Apache-2.0
#include "mirror/SecondScreenGauge.h"

#include <cmath>
#include <utility>

namespace Tobrin::Pelmora::RC {

// Holds what one rider's gauge shows and turns the incoming words and texts into icon indexes,
// visibility flags and a number for the graphic. The setters store a value and mark it dirty only
// if it differs; Commit then sends at most one signal for each of the two groups. The graphic is
// outside this batching: the primary value moves it at once.
const QStringList &SecondScreenGauge::SideTypes()
{
    static const QStringList types{QStringLiteral("HEARTRATE"),     QStringLiteral("RPM"),
                                   QStringLiteral("WATT"),          QStringLiteral("AVERAGE_WATT"),
                                   QStringLiteral("AVERAGE_HR"),    QStringLiteral("KCAL"),
                                   QStringLiteral("AVERAGE_SPEED"), QStringLiteral("MAX_SPEED")};
    return types;
}

SecondScreenGauge::SecondScreenGauge(GaugeGraphic *graphic, QObject *parent) : SceneNode(parent), _graphic(graphic)
{
    // Later calls use the graphic without a null check, so a gauge cannot work without one.
    Q_ASSERT(_graphic);
    _graphic->SetParentNode(this);
}

void SecondScreenGauge::CreateGauge(const QList<int> &intensityZones)
{
    _graphic->InitializeGaugeGraphics(intensityZones);
}

void SecondScreenGauge::UpdateGaugeGraphics(float intensity)
{
    _graphic->UpdateGaugeGraphics(intensity);
}

void SecondScreenGauge::SetTopType(const QString &type)
{
    // An unknown word gives -1, so no icon, yet the value stays visible; only an empty word hides
    // it.
    Set(_topType, int(SideTypes().indexOf(type)));
    Set(_topVisible, !type.isEmpty());
}

void SecondScreenGauge::SetBottomType(const QString &type)
{
    Set(_bottomType, int(SideTypes().indexOf(type)));
    Set(_bottomVisible, !type.isEmpty());
}

void SecondScreenGauge::SetMiddleType(const QString &type)
{
    Set(_midType, type == u"RATE" ? 0 : type == u"RPM" ? 1 : -1);
    // The word "0" hides the main value, and "NUMBER" hides the name instead.
    Set(_mainVisible, type != u"0");
    Set(_nameVisible, type != u"NUMBER");
}

void SecondScreenGauge::SetTopMetricValues(const QString &value)
{
    SetValue(_top, value);
}

void SecondScreenGauge::SetBottomMetricValues(const QString &value)
{
    SetValue(_bottom, value);
}

void SecondScreenGauge::SetMainMetricValues(const QString &value)
{
    SetValue(_main, value);
}

float SecondScreenGauge::ParsePrimary(const QString &value, const QLocale &deviceLocale)
{
    static const QLocale dot = [] {
        QLocale c = QLocale::c();
        // Without this option "1,234" would read as 1234 here. Rejected, it goes to the device's
        // format, which gives 1.234 on a German system.
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    const QString text = value.trimmed();
    bool ok = false;
    float v = dot.toFloat(text, &ok);
    if (!ok)
        v = deviceLocale.toFloat(text, &ok);
    // Text such as "inf" or "nan" can parse successfully, so the finite check keeps it from the
    // graphic.
    return ok && std::isfinite(v) ? v : 0.0f;
}

void SecondScreenGauge::SetPrimaryMetricValues(const QString &value)
{
    SetValue(_primary, value);
    _graphic->UpdateGaugeGraphics(ParsePrimary(value));
}

void SecondScreenGauge::SetName(const QString &name, const QString &midType, const QString &, const QString &,
                                const QString &)
{
    if (midType == u"NAME")
        Set(_nameVisible, true);
    Set(_name, name);
}

void SecondScreenGauge::Commit()
{
    // The flag is cleared before the signal, so a change made by a receiver is kept for the next
    // Commit.
    if (std::exchange(_dirty, false))
        Q_EMIT changed();
    if (std::exchange(_valuesDirty, false))
        Q_EMIT valuesChanged();
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#include "control/NextIntervalColorsIndicator.h"

#include "platform/Logging.h"
#include "widgets/IntensityZoneColors.h"

#include <QVariantMap>

namespace Tobrin::Pelmora::RC {

// Keeps a fixed row of markers as two parallel lists, colour and visibility, whose length is set
// here and not changed later; a negative count gives an empty row. Setting and clearing both
// compare before they write and emit a single signal only if some marker differs, so repeated
// polls cause no redraw.
NextIntervalColorsIndicator::NextIntervalColorsIndicator(QObject *parent, int indicatorCount)
    : SceneNode(parent), _colors(qMax(0, indicatorCount), backgroundColor), _shown(qMax(0, indicatorCount), false)
{
}

void NextIntervalColorsIndicator::SetColors(const QList<int> &colors)
{
    if (colors.isEmpty())
        return;
    if (colors.size() > _colors.size())
        qCWarning(Platform::lcControl) << "More Colors than Indicators";
    bool any = false;
    for (qsizetype i = 0; i < _colors.size(); ++i) {
        const bool shown = i < colors.size();
        // A marker without a colour is hidden but keeps its old one: two colours on six markers
        // show 0 and 1 and hide 2 to 5.
        const QColor color = shown ? IntensityZoneColors::GetColor(colors[i]) : _colors[i];
        // Must compare before the two assignments below overwrite the old values.
        any = any || shown != _shown[i] || color != _colors[i];
        _shown[i] = shown;
        _colors[i] = color;
    }
    if (any)
        Q_EMIT changed();
}

void NextIntervalColorsIndicator::ClearIndicators()
{
    bool any = false;
    for (qsizetype i = 0; i < _colors.size(); ++i) {
        // Clearing also resets the colours, so a hidden marker with a leftover colour counts as a
        // change.
        any = any || _shown[i] || _colors[i] != backgroundColor;
        _shown[i] = false;
        _colors[i] = backgroundColor;
    }
    if (any)
        Q_EMIT changed();
}

QVariantList NextIntervalColorsIndicator::indicators() const
{
    QVariantList out;
    for (qsizetype i = 0; i < _colors.size(); ++i)
        out << QVariantMap{{QStringLiteral("shown"), _shown[i]}, {QStringLiteral("color"), _colors[i]}};
    return out;
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#include "mirror/IntensityZoneGuidelineController.h"

#include "widgets/IntensityZoneColors.h"

#include <QVariant>

namespace Tobrin::Pelmora::RC {

// Keeps the rows of the zone legend and signals the view when they change. CreateGuidelines
// appends, so a rebuild calls ClearGuidelines first, and new rows start with their text visible
// until SetTexts changes it.
void IntensityZoneGuidelineController::CreateGuidelines(const QList<Web::Models::IntensityZone> &zones)
{
    // Three zones give the numbers 3, 2, 1 with colour indexes 2, 1, 0; the signed index lets an
    // empty list end at once.
    for (qsizetype i = zones.size() - 1; i >= 0; --i)
        _guidelines.append(
            {QString::number(i + 1), zones.at(i).Description, IntensityZoneColors::GetColor(int(i)), true});
    Q_EMIT changed();
}

void IntensityZoneGuidelineController::ClearGuidelines()
{
    if (_guidelines.isEmpty())
        return;
    _guidelines.clear();
    Q_EMIT changed();
}

void IntensityZoneGuidelineController::SetTexts(bool enabled)
{
    bool any = false;
    for (auto &row : _guidelines) {
        any = any || row.textVisible != enabled;
        row.textVisible = enabled;
    }
    if (any)
        Q_EMIT changed();
}

QVariantList IntensityZoneGuidelineController::guidelinesForView() const
{
    QVariantList out;
    for (const auto &row : _guidelines)
        out.append(QVariant::fromValue(row));
    return out;
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#include "mirror/IntensityZoneColors.h"

namespace Tobrin::Pelmora::RC {

// Holds the zone colour table that Zone() reaches without an object at hand. The first instance
// registers itself here; the guarded pointer turns null when that instance is destroyed, after
// which Zone() uses the default table and the next instance built can register.
QPointer<IntensityZoneColors> IntensityZoneColors::_instance;

IntensityZoneColors::IntensityZoneColors(QList<QColor> colorTable, QObject *parent)
    : QObject(parent), colors(std::move(colorTable))
{
    if (!_instance)
        _instance = this;
}

IntensityZoneColors::~IntensityZoneColors() = default;

IntensityZoneColors *IntensityZoneColors::Instance()
{
    return _instance;
}

QList<QColor> IntensityZoneColors::DefaultColors()
{
    return {QColor(0x8A9BA8), QColor(0x0071BC), QColor(0x39B54A), QColor(0xF7C600),
            QColor(0xF7931E), QColor(0xED1C24), QColor(0x93278F)};
}

QColor IntensityZoneColors::GetColor(int index) const
{
    // With the seven default colours, -1 and 7 both give magenta.
    return index >= 0 && index < colors.size() ? colors.at(index) : Magenta();
}

QColor IntensityZoneColors::Zone(int index)
{
    if (_instance)
        return _instance->GetColor(index);
    static const QList<QColor> fallback = DefaultColors();
    return index >= 0 && index < fallback.size() ? fallback.at(index) : Magenta();
}

}  // namespace Tobrin::Pelmora::RC

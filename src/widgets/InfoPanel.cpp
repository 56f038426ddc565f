// SPDX-License-Identifier: Apache-2.0
#include "widgets/InfoPanel.h"

#include "platform/DeviceFacts.h"

#include <QLocale>

#include <cmath>

namespace Tobrin::Pelmora::RC {

// Formats the device's clock and battery level into the texts the bar shows. UpdateTimeAndBattarey
// builds the new values first, compares them with the stored ones and emits the one shared signal
// only if something differs. The device is not owned, so it must stay alive while it is set here;
// with a null device an update does nothing.
InfoPanel::InfoPanel(Platform::DeviceFacts *device, QObject *parent) : SceneNode(parent), _device(device) {}

QString InfoPanel::TimeText(const QDateTime &now, bool isImperial)
{
    if (isImperial)
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(now, QStringLiteral("ddd h:mm AP"));
    return QLocale::c().toString(now, QStringLiteral("ddd HH:mm"));
}

std::optional<int> InfoPanel::BatteryPercent(std::optional<double> level)
{
    // A NaN, infinite or negative level is treated like a missing battery.
    if (!level || !std::isfinite(*level) || *level < 0.0)
        return std::nullopt;
    // The level is a fraction and is capped before scaling: 1.2 gives 100, and 0.146 rounds to 15.
    return int(std::lround(std::min(*level, 1.0) * 100.0));
}

void InfoPanel::UpdateTimeAndBattarey(bool isImperial)
{
    if (!_device)
        return;
    // The bar shows minutes: within one, neither the local time (a look at the time zone) nor the battery (a scan of
    // the power supplies on Linux) is looked at again. Zone offsets are whole minutes, so minutes turn together.
    const qint64 minute = _device->NowMSecs() / 60000;
    if (minute == _shownMinute && isImperial == _shownImperial)
        return;
    const QDateTime now = _device->LocalNow();
    _shownMinute = minute;
    _shownImperial = isImperial;
    QString timeText = TimeText(now, isImperial);
    const auto level = _device->BatteryLevel();
    const auto percent = BatteryPercent(level);
    QString batteryText = percent ? QString::number(*percent) + u'%' : QString();
    // Red by the level itself: 14.6 % shows as "15%" but is below the mark.
    const bool low = percent && *level * 100.0 < LowBatteryPercent;
    if (timeText == _timeText && batteryText == _batteryText && bool(percent) == _batteryVisible && low == _batteryLow)
        return;
    _timeText = std::move(timeText);
    _batteryText = std::move(batteryText);
    _batteryVisible = bool(percent);
    _batteryLow = low;
    Q_EMIT changed();
}

}  // namespace Tobrin::Pelmora::RC

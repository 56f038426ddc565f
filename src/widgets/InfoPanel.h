// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace Platform {
class DeviceFacts;
}

namespace Tobrin::Pelmora::RC {

// The clock and battery bar of the main screen, refreshed after each current-state answer of a new minute.
class InfoPanel : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(QString batteryText READ batteryText NOTIFY changed)
    Q_PROPERTY(bool batteryVisible READ batteryVisible NOTIFY changed)
    Q_PROPERTY(bool batteryLow READ batteryLow NOTIFY changed)
    Q_PROPERTY(QColor batteryColor READ batteryColor NOTIFY changed)
  public:
    explicit InfoPanel(Platform::DeviceFacts *device = nullptr, QObject *parent = nullptr);

    static constexpr int LowBatteryPercent = 15;
    QColor lowColor = QColor(0xED, 0x1C, 0x24);
    QColor normalColor = Qt::white;

    void SetDeviceFacts(Platform::DeviceFacts *device) { _device = device; }

    void UpdateTimeAndBattarey(bool isImperial);

    // "ddd h:mm tt" in en-US for imperial locations (Tue 3:05 PM), else "ddd HH:mm" in the invariant form (Tue 15:05).
    static QString TimeText(const QDateTime &now, bool isImperial);
    // The level as a whole percentage; none without a battery.
    static std::optional<int> BatteryPercent(std::optional<double> level);

    QString timeText() const { return _timeText; }
    QString batteryText() const { return _batteryText; }
    bool batteryVisible() const { return _batteryVisible; }
    bool batteryLow() const { return _batteryLow; }
    QColor batteryColor() const { return _batteryLow ? lowColor : normalColor; }

  Q_SIGNALS:
    void changed();

  private:
    Platform::DeviceFacts *_device;
    QString _timeText;
    QString _batteryText;
    bool _batteryVisible = false;
    bool _batteryLow = false;
    qint64 _shownMinute = -1;
    bool _shownImperial = false;
};

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace Platform {

class PreferenceStore;

// What the app asks of the device. The app builds a SystemDeviceFacts; tests use FakeDeviceFacts.
class DeviceFacts {
  public:
    virtual ~DeviceFacts() = default;
    // Stable for this machine and user; 40 lower-case hex digits. Never the machine's raw identifier.
    virtual QString UniqueDeviceId() const = 0;
    // Dots per inch of the primary screen; 0 when not reported.
    virtual double ScreenDpi() const = 0;
    // 0..1; nullopt when the device reports no battery (a desktop).
    virtual std::optional<double> BatteryLevel() const = 0;
    virtual QDateTime LocalNow() const = 0;
    // The same instant as milliseconds since the epoch, without the time zone's look-up.
    virtual qint64 NowMSecs() const { return LocalNow().toMSecsSinceEpoch(); }
};

class SystemDeviceFacts : public DeviceFacts {
  public:
    // idStore keeps a generated identifier when the platform has no machine identifier; give it a store of its own (not
    // the one the app's "delete all" clears) so the identifier survives. Null: such an identifier lasts one run.
    explicit SystemDeviceFacts(PreferenceStore *idStore = nullptr);
    QString UniqueDeviceId() const override;
    double ScreenDpi() const override;
    std::optional<double> BatteryLevel() const override;
    QDateTime LocalNow() const override;
    qint64 NowMSecs() const override;

    // The battery level from a power-supply folder of the Linux kind (one sub-folder per supply, each with "type" and
    // "capacity" files); nullopt when none of them is a battery with a readable level. Exposed for tests.
    static std::optional<double> BatteryLevelFromPowerSupplies(const QString &powerSupplyDir);
    // The identifier derived from a machine identifier and a user name (empty machineId: empty).
    static QString DeriveDeviceId(const QByteArray &machineId, const QString &userName);
    // The identifier for this machine identifier: derived from it, or with none, a random one kept in idStore.
    static QString ResolveDeviceId(const QByteArray &machineId, const QString &userName, PreferenceStore *idStore);

    static constexpr const char *StoredIdKey = "DeviceUniqueId";

  private:
    PreferenceStore *_idStore;
    mutable QString _cachedId;
};

// Every fact set by the test. The clock is fixed until set (SetNow) or given a function (SetClock).
class FakeDeviceFacts : public DeviceFacts {
  public:
    QString UniqueDeviceId() const override { return deviceId; }
    double ScreenDpi() const override { return dpi; }
    std::optional<double> BatteryLevel() const override
    {
        ++batteryReads;
        return battery;
    }
    QDateTime LocalNow() const override { return clock ? clock() : now; }

    void SetNow(const QDateTime &value)
    {
        now = value;
        clock = nullptr;
    }
    void SetClock(std::function<QDateTime()> fn) { clock = std::move(fn); }

    QString deviceId = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    double dpi = 160.0;
    std::optional<double> battery;
    QDateTime now = QDateTime(QDate(2024, 1, 2), QTime(15, 5, 0));
    std::function<QDateTime()> clock;
    mutable int batteryReads = 0;
};

}  // namespace Platform

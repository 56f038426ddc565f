// SPDX-License-Identifier: Apache-2.0
#include "platform/DeviceFacts.h"

#include "platform/PreferenceStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QUuid>

namespace Platform {

namespace {
// Answers questions about the device from Qt, environment variables and, on Linux, the
// power-supply files of the system. UniqueDeviceId passes the machine identifier and user name to
// ResolveDeviceId, which hashes them or falls back to a random identifier, and caches the result.
// A fact that cannot be read comes back as 0 or nullopt instead of an error.
QString ReadTrimmed(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The files read here hold one short value, so 256 bytes are enough; trimming removes the line
    // end, which would spoil the comparison with "Battery".
    return QString::fromUtf8(file.read(256)).trimmed();
}

QString CurrentUserName()
{
    // USER is usual on Unix and USERNAME on Windows. With neither set the name is empty and the
    // identifier depends on the machine identifier alone.
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}
}  // namespace

SystemDeviceFacts::SystemDeviceFacts(PreferenceStore *idStore) : _idStore(idStore) {}

QString SystemDeviceFacts::DeriveDeviceId(const QByteArray &machineId, const QString &userName)
{
    // Hashing an empty machine identifier would give the same result on different machines for the
    // same user name.
    if (machineId.isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The prefix, the separator and their order are part of the hashed input: changing one gives
    // existing devices a new identifier. SHA-1 yields 20 bytes, hence the 40 hex digits that
    // ResolveDeviceId checks for.
    hash.addData(QByteArrayView("pelmora-device:"));
    hash.addData(machineId);
    hash.addData(QByteArrayView(":"));
    hash.addData(userName.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

QString SystemDeviceFacts::ResolveDeviceId(const QByteArray &machineId, const QString &userName,
                                           PreferenceStore *idStore)
{
    QString id = DeriveDeviceId(machineId, userName);
    if (!id.isEmpty())
        return id;
    // No machine identifier: a random one, kept in the identifier store when there is one.
    const QString key = QString::fromLatin1(StoredIdKey);
    id = idStore ? idStore->GetString(key) : QString();
    const QByteArray latin = id.toLatin1();
    // fromHex skips characters that are not hex digits and toHex writes lower case, so the text
    // survives the round trip only when it is pure lower-case hex: "AB" comes back as "ab" and is
    // refused.
    const bool wellFormed = id.size() == 40 && QByteArray::fromHex(latin).toHex() == latin;
    if (!wellFormed) {
        // Hashed like a real machine identifier, so the result has the same form, and then stored
        // for the next run to find.
        id = DeriveDeviceId(QUuid::createUuid().toByteArray(), userName);
        if (idStore)
            idStore->SetString(key, id);
    }
    return id;
}

QString SystemDeviceFacts::UniqueDeviceId() const
{
    // Without a store the cache is also what keeps a random identifier steady, since another
    // ResolveDeviceId call would make a new one.
    if (_cachedId.isEmpty())
        _cachedId = ResolveDeviceId(QSysInfo::machineUniqueId(), CurrentUserName(), _idStore);
    return _cachedId;
}

double SystemDeviceFacts::ScreenDpi() const
{
    // Screens need a QGuiApplication; with a plain QCoreApplication, or none, the cast gives null
    // and the result is 0.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    QScreen *screen = app ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return 0.0;
    const double dpi = screen->physicalDotsPerInch();
    return dpi > 0 ? dpi : 0.0;
}

std::optional<double> SystemDeviceFacts::BatteryLevel() const
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    return BatteryLevelFromPowerSupplies(QStringLiteral("/sys/class/power_supply"));
#else
    return std::nullopt;
#endif
}

std::optional<double> SystemDeviceFacts::BatteryLevelFromPowerSupplies(const QString &powerSupplyDir)
{
    const QDir dir(powerSupplyDir);
    const QStringList supplies = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &supply : supplies) {
        if (ReadTrimmed(dir.filePath(supply + QStringLiteral("/type")))
                .compare(QStringLiteral("Battery"), Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        // A missing or non-numeric file leaves ok false, and a value outside 0 to 100 is refused
        // too; the loop then tries the next supply. A capacity of 57 returns 0.57.
        const int capacity = ReadTrimmed(dir.filePath(supply + QStringLiteral("/capacity"))).toInt(&ok);
        if (ok && capacity >= 0 && capacity <= 100)
            return capacity / 100.0;
    }
    return std::nullopt;
}

QDateTime SystemDeviceFacts::LocalNow() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemDeviceFacts::NowMSecs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

}  // namespace Platform

// SPDX-License-Identifier: Apache-2.0
#include "platform/PreferenceStore.h"

#include "platform/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Platform {

namespace {

// Keeps string preferences either in a QSettings store or in a hash in memory, behind the same
// interface. In the QSettings store a change ends in Flush, which first tightens the rights of
// folder and file, then syncs, then records whether access was refused. Opening a store tightens
// what exists but creates nothing.
constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions GroupAndOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// The file holds the instructor's e-mail: only its owner may read it, and no other user may swap it in its folder.
// A missing file is created empty with those rights before the first write, so it is never readable by all.
void RestrictAccess(const QString &filePath, bool create)
{
    const QFileInfo file(filePath);
    const QString folder = file.absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists()) {
        // Only the last folder gets owner-only rights: for /a/b/c/p.ini, mkpath makes /a/b with
        // default rights and mkdir then makes c as 0700. Without create, a missing folder is left
        // missing.
        if (!create || !QDir().mkpath(folderInfo.absolutePath()) ||
            !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return;  // a write that follows reports the failure
    } else if (folderInfo.permissions().testFlag(QFile::WriteOther)) {
#ifdef Q_OS_UNIX
        const bool ours = folderInfo.ownerId() == ::geteuid();
#else
        const bool ours = true;
#endif
        // Only the write right of others is taken away, so 0777 becomes 0775. A folder of another
        // user is not changed, only warned about.
        if (!ours || !QFile::setPermissions(folder, folderInfo.permissions() & ~QFile::Permissions(QFile::WriteOther)))
            qCWarning(lcPlatform) << "The folder of the preference file is writable by every user";
    }
    if (!file.exists()) {
        QFile newFile(filePath);
        // NewOnly makes the open fail if the file has appeared since the check, so existing
        // content is never truncated here.
        if (create && newFile.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
            newFile.close();
    } else if ((QFile::permissions(filePath) & GroupAndOthers) && !QFile::setPermissions(filePath, OwnerOnly)) {
        qCWarning(lcPlatform) << "The preference file stays readable by other users";
    }
}

// Native settings are a file everywhere but on Windows, where they live in the registry.
bool IsFile(const QSettings &settings)
{
#ifdef Q_OS_WIN
    // A store opened by path uses IniFormat, so it counts as a file on Windows too.
    return settings.format() != QSettings::NativeFormat;
#else
    Q_UNUSED(settings);
    return true;
#endif
}

void Opened(const QSettings &settings)
{
    if (settings.status() == QSettings::FormatError)
        qCWarning(lcPlatform) << "The preference file is damaged; unreadable entries are ignored";
    if (IsFile(settings))
        RestrictAccess(settings.fileName(), false);
}

}  // namespace

QSettingsPreferenceStore::QSettingsPreferenceStore(const QString &filePath)
    : _settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    Opened(*_settings);
}

QSettingsPreferenceStore::QSettingsPreferenceStore(const QString &organization, const QString &application)
    : _settings(std::make_unique<QSettings>(organization, application))
{
    Opened(*_settings);
}

// Defined here because the header only forward-declares QSettings, and unique_ptr needs the
// complete type to delete it.
QSettingsPreferenceStore::~QSettingsPreferenceStore() = default;

QString QSettingsPreferenceStore::GetString(const QString &key, const QString &defaultValue) const
{
    if (key.isEmpty())
        return defaultValue;
    // An INI line with an unquoted comma, such as name=a, b, comes back as a string list and so
    // yields the default.
    const QVariant value = _settings->value(key);
    // Only text counts: a list, a number or binary data under a key is damage, read as absent.
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return defaultValue;
    return value.toString();
}

void QSettingsPreferenceStore::SetString(const QString &key, const QString &value)
{
    if (key.isEmpty())
        return;
    _settings->setValue(key, value);
    Flush();
}

void QSettingsPreferenceStore::DeleteKey(const QString &key)
{
    // QSettings::remove with an empty key would remove every entry, so this check must stay ahead
    // of it. A non-empty key also takes its sub-keys along: removing a removes a/b.
    if (key.isEmpty())
        return;
    _settings->remove(key);
    Flush();
}

void QSettingsPreferenceStore::DeleteAll()
{
    _settings->clear();
    Flush();
}

bool QSettingsPreferenceStore::HasKey(const QString &key) const
{
    if (key.isEmpty())
        return false;
    // The same test as in GetString, so a key is reported present exactly when its stored text
    // would be returned.
    const QVariant value = _settings->value(key);
    return value.isValid() && value.typeId() == QMetaType::QString;
}

void QSettingsPreferenceStore::Flush()
{
    if (IsFile(*_settings))
        RestrictAccess(_settings->fileName(), true);
    // setValue, remove and clear may leave the change in memory; sync writes it out, so the status
    // is read only afterwards.
    _settings->sync();
    _lastWriteOk = _settings->status() != QSettings::AccessError;
    if (!_lastWriteOk)
        qCWarning(lcPlatform) << "Preferences could not be written to" << _settings->fileName();
}

QString MemoryPreferenceStore::GetString(const QString &key, const QString &defaultValue) const
{
    const auto it = _values.constFind(key);
    return it == _values.constEnd() ? defaultValue : *it;
}

void MemoryPreferenceStore::SetString(const QString &key, const QString &value)
{
    // Empty keys are refused only here; the lookups need no check of their own because such a key
    // can never be in the hash.
    if (!key.isEmpty())
        _values.insert(key, value);
}

void MemoryPreferenceStore::DeleteKey(const QString &key)
{
    _values.remove(key);
}

void MemoryPreferenceStore::DeleteAll()
{
    _values.clear();
}

bool MemoryPreferenceStore::HasKey(const QString &key) const
{
    return _values.contains(key);
}

}  // namespace Platform

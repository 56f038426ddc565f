// SPDX-License-Identifier: Apache-2.0
#include "platform/PreferenceStore.h"

#include "platform/Logging.h"

#include <QSettings>

namespace Platform {

// Keeps string preferences either in QSettings or in an in-memory hash, behind one interface. In
// the persistent store a change is made on the QSettings object and then passed through Flush,
// which syncs and records whether access was denied, so a caller can ask for the outcome right
// after a write. Reads go straight to QSettings and accept text alone, while the memory store
// works on its hash and has nothing to flush.
QSettingsPreferenceStore::QSettingsPreferenceStore(const QString &filePath)
    : _settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    if (_settings->status() == QSettings::FormatError)
        qCWarning(lcPlatform) << "The preference file is damaged; unreadable entries are ignored";
}

QSettingsPreferenceStore::QSettingsPreferenceStore(const QString &organization, const QString &application)
    : _settings(std::make_unique<QSettings>(organization, application))
{
    if (_settings->status() == QSettings::FormatError)
        qCWarning(lcPlatform) << "The preference file is damaged; unreadable entries are ignored";
}

QSettingsPreferenceStore::~QSettingsPreferenceStore() = default;

QString QSettingsPreferenceStore::GetString(const QString &key, const QString &defaultValue) const
{
    if (key.isEmpty())
        return defaultValue;
    // In an INI file an unquoted line such as k=a,b parses as a QStringList, so that key yields
    // defaultValue although the file has an entry for it.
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
    // The same type test as in GetString, so the two agree on which keys are present;
    // QSettings::contains() would also report a list.
    const QVariant value = _settings->value(key);
    return value.isValid() && value.typeId() == QMetaType::QString;
}

void QSettingsPreferenceStore::Flush()
{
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
    // Empty keys are kept out here, which is why the lookups below need no test of their own.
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

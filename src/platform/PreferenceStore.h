// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QHash>
#include <QString>

#include <memory>

class QSettings;

namespace Platform {

// A key-value store of strings on the device. Secrets never go here: they belong in a SecureStore.
// A missing key, an empty key and a stored value that is not text all read as absent: as the default, which is the
// empty text (never a null one, so that a value read from here is not left out of a query) unless another is given.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    virtual QString GetString(const QString &key, const QString &defaultValue = QStringLiteral("")) const = 0;
    virtual void SetString(const QString &key, const QString &value) = 0;
    virtual void DeleteKey(const QString &key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool HasKey(const QString &key) const = 0;
};

// Preferences in a QSettings store; every change is written to disk at once. The file and a folder made for it are
// for their owner only (0600 and 0700), and a folder writable by every user loses that right.
class QSettingsPreferenceStore : public PreferenceStore {
  public:
    // An INI file at this path (created when first written).
    explicit QSettingsPreferenceStore(const QString &filePath);
    // The platform's native store of this organisation and application.
    QSettingsPreferenceStore(const QString &organization, const QString &application);
    ~QSettingsPreferenceStore() override;

    QString GetString(const QString &key, const QString &defaultValue = QStringLiteral("")) const override;
    void SetString(const QString &key, const QString &value) override;
    void DeleteKey(const QString &key) override;
    void DeleteAll() override;
    bool HasKey(const QString &key) const override;

    // False when the last write could not be stored (the disk refused it).
    bool LastWriteSucceeded() const { return _lastWriteOk; }

  private:
    void Flush();
    std::unique_ptr<QSettings> _settings;
    bool _lastWriteOk = true;
};

class MemoryPreferenceStore : public PreferenceStore {
  public:
    QString GetString(const QString &key, const QString &defaultValue = QStringLiteral("")) const override;
    void SetString(const QString &key, const QString &value) override;
    void DeleteKey(const QString &key) override;
    void DeleteAll() override;
    bool HasKey(const QString &key) const override;

  private:
    QHash<QString, QString> _values;
};

}  // namespace Platform

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Platform {

// The outcome of one secure-store operation. The secret itself is in value (reads only) and is never logged.
struct SecureResult {
    enum class Status {
        Ok,
        NotFound,   // no secret under this key (a read or a delete of an absent key)
        NoBackend,  // the platform offers no secure store
        AccessDenied,
        Failed,
    };
    Status status = Status::Failed;
    QString value;
    QString error;  // a description of the failure, without the secret
    bool ok() const { return status == Status::Ok; }
};

// A store of secrets (the PIN) by key. Operations complete through the callback, which is dropped when context is
// destroyed first (a null context never drops it). Callers must not assume the callback runs before or after the call
// returns: the keychain store calls back later, the memory store at once.
class SecureStore : public QObject {
    Q_OBJECT
  public:
    using Done = std::function<void(const SecureResult &)>;
    using QObject::QObject;

    virtual void Read(const QString &key, QObject *context, Done done) = 0;
    virtual void Write(const QString &key, const QString &secret, QObject *context, Done done) = 0;
    virtual void Delete(const QString &key, QObject *context, Done done) = 0;
    // False for a store that keeps secrets only in memory for the life of the process.
    virtual bool IsPersistent() const = 0;
};

// Secrets in the platform's keychain (Secret Service, KWallet, Android keystore ...) under one service name. Never
// falls back to a plain-text file: with no keychain every operation reports NoBackend.
class KeychainSecureStore : public SecureStore {
    Q_OBJECT
  public:
    explicit KeychainSecureStore(const QString &service, QObject *parent = nullptr);
    void Read(const QString &key, QObject *context, Done done) override;
    void Write(const QString &key, const QString &secret, QObject *context, Done done) override;
    void Delete(const QString &key, QObject *context, Done done) override;
    bool IsPersistent() const override { return true; }
    // Whether this build has keychain support at all.
    static bool Compiled();

  private:
    QString _service;
};

// Secrets in memory only, lost when the process ends. For tests, and for the app when the platform has no keychain.
class MemorySecureStore : public SecureStore {
    Q_OBJECT
  public:
    using SecureStore::SecureStore;
    void Read(const QString &key, QObject *context, Done done) override;
    void Write(const QString &key, const QString &secret, QObject *context, Done done) override;
    void Delete(const QString &key, QObject *context, Done done) override;
    bool IsPersistent() const override { return false; }
    // Tests: whether a secret is held under key.
    bool Contains(const QString &key) const { return _values.contains(key); }

  private:
    QHash<QString, QString> _values;
};

// The keychain store when the platform has one, else the memory store, chosen without waiting: Probe() asks the
// keychain in the background (a read of a probe key, at most probeTimeoutMs), and the operations asked for before its
// answer go to the chosen store once it is known, in the order they were asked.
class ProbingSecureStore : public SecureStore {
    Q_OBJECT
  public:
    explicit ProbingSecureStore(const QString &service, int probeTimeoutMs = 3000, QObject *parent = nullptr);
    ~ProbingSecureStore() override;
    // Starts the probe (once); until then every operation waits.
    void Probe();
    void Read(const QString &key, QObject *context, Done done) override;
    void Write(const QString &key, const QString &secret, QObject *context, Done done) override;
    void Delete(const QString &key, QObject *context, Done done) override;
    // False until the keychain is chosen.
    bool IsPersistent() const override { return _store && _store->IsPersistent(); }
    bool IsDecided() const { return _store != nullptr; }

  signals:
    // Once, when the store is chosen; fellBack: the memory store.
    void Decided(bool fellBack);

  private:
    using Operation = std::function<void(SecureStore &, QObject *)>;
    void Forward(QObject *context, Operation op);
    void Decide(bool keychain);

    std::unique_ptr<KeychainSecureStore> _keychain;
    std::unique_ptr<SecureStore> _store;
    std::vector<std::function<void()>> _pending;
    int _probeTimeoutMs;
    bool _probing = false;
};

}  // namespace Platform

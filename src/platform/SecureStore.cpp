// SPDX-License-Identifier: Apache-2.0
#include "platform/SecureStore.h"

#include "platform/Logging.h"

#include <QTimer>

#include <utility>

#ifdef PELMORA_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace Platform {

namespace {

// Reads, writes and deletes secrets in the system keychain or in a hash in memory, and reports
// outcomes through a callback. Keychain operations become QKeychain jobs whose finished signal is
// turned into a SecureResult, while the memory store answers before its call returns.
// ProbingSecureStore queues operations until Decide picks one of the two stores, then hands them
// on. Answers go out through Deliver, which needs hadContext beside the pointer: a null context
// can mean that none was given or that it has since been destroyed, and only the second drops the
// callback.
void Deliver(QObject *context, bool hadContext, const SecureStore::Done &done, const SecureResult &result)
{
    if (!done || (hadContext && !context))
        return;
    done(result);
}

SecureResult Make(SecureResult::Status status, QString value = {}, QString error = {})
{
    SecureResult r;
    r.status = status;
    r.value = std::move(value);
    r.error = std::move(error);
    return r;
}

#ifdef PELMORA_HAVE_KEYCHAIN
// A missing entry is kept apart from the failures because Probe takes it as a sign that the
// keychain works. The value stays empty here; StartJob fills it in for reads.
SecureResult FromJob(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return Make(SecureResult::Status::Ok);
    case QKeychain::EntryNotFound:
        return Make(SecureResult::Status::NotFound, {}, QStringLiteral("No secret under this key"));
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Make(SecureResult::Status::NoBackend, {}, QStringLiteral("The platform offers no secure store"));
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return Make(SecureResult::Status::AccessDenied, {}, QStringLiteral("Access to the secure store was denied"));
    default:
        return Make(SecureResult::Status::Failed, {}, job.errorString());
    }
}

// The store is the job's parent, so a store destroyed early takes its unfinished jobs with it;
// otherwise the job deletes itself after finishing, and callers must not keep the pointer beyond
// that.
template <typename JobT> JobT *NewJob(const QString &service, const QString &key, QObject *parent)
{
    auto *job = new JobT(service, parent);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);  // never a plain-text file
    job->setKey(key);
    return job;
}

// Runs the job and hands its outcome (with the secret, for a read) to done.
void StartJob(QKeychain::Job *job, QObject *receiver, QObject *context, SecureStore::Done done)
{
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    // The store is the receiver, so if it is destroyed first the connection goes with it and done
    // is not called. Connecting comes before start() so that the outcome cannot be missed.
    QObject::connect(job, &QKeychain::Job::finished, receiver,
                     [guard, hadContext, done = std::move(done)](QKeychain::Job *j) {
                         SecureResult result = FromJob(*j);
                         if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(j); read && result.ok())
                             result.value = read->textData();
                         Deliver(guard, hadContext, done, result);
                     });
    job->start();
}
#else
// Without keychain support every operation reports NoBackend, later, as the keychain would.
void ReportNoBackend(QObject *receiver, QObject *context, SecureStore::Done done)
{
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    QTimer::singleShot(0, receiver, [guard, hadContext, done = std::move(done)] {
        Deliver(guard, hadContext, done,
                Make(SecureResult::Status::NoBackend, {}, QStringLiteral("No keychain support")));
    });
}
#endif

}  // namespace

KeychainSecureStore::KeychainSecureStore(const QString &service, QObject *parent)
    : SecureStore(parent), _service(service)
{
}

bool KeychainSecureStore::Compiled()
{
#ifdef PELMORA_HAVE_KEYCHAIN
    return true;
#else
    return false;
#endif
}

void KeychainSecureStore::Read(const QString &key, QObject *context, Done done)
{
#ifdef PELMORA_HAVE_KEYCHAIN
    StartJob(NewJob<QKeychain::ReadPasswordJob>(_service, key, this), this, context, std::move(done));
#else
    Q_UNUSED(key)
    ReportNoBackend(this, context, std::move(done));
#endif
}

void KeychainSecureStore::Write(const QString &key, const QString &secret, QObject *context, Done done)
{
#ifdef PELMORA_HAVE_KEYCHAIN
    auto *job = NewJob<QKeychain::WritePasswordJob>(_service, key, this);
    job->setTextData(secret);
    StartJob(job, this, context, std::move(done));
#else
    Q_UNUSED(key)
    Q_UNUSED(secret)
    ReportNoBackend(this, context, std::move(done));
#endif
}

void KeychainSecureStore::Delete(const QString &key, QObject *context, Done done)
{
#ifdef PELMORA_HAVE_KEYCHAIN
    StartJob(NewJob<QKeychain::DeletePasswordJob>(_service, key, this), this, context, std::move(done));
#else
    Q_UNUSED(key)
    ReportNoBackend(this, context, std::move(done));
#endif
}

// done runs inside this call, so a caller must have its own state ready before asking.
void MemorySecureStore::Read(const QString &key, QObject *context, Done done)
{
    const auto it = _values.constFind(key);
    const SecureResult result =
        it == _values.constEnd() ? Make(SecureResult::Status::NotFound, {}, QStringLiteral("No secret under this key"))
                                 : Make(SecureResult::Status::Ok, *it);
    Deliver(context, context != nullptr, done, result);
}

void MemorySecureStore::Write(const QString &key, const QString &secret, QObject *context, Done done)
{
    // Replaces a secret already held under the key, so a write reports Ok in either case.
    _values.insert(key, secret);
    Deliver(context, context != nullptr, done, Make(SecureResult::Status::Ok));
}

void MemorySecureStore::Delete(const QString &key, QObject *context, Done done)
{
    const bool removed = _values.remove(key);
    Deliver(context, context != nullptr, done,
            Make(removed ? SecureResult::Status::Ok : SecureResult::Status::NotFound));
}

// The inner store gets no QObject parent because the unique_ptr owns it; that ownership moves to
// _store if the keychain is chosen.
ProbingSecureStore::ProbingSecureStore(const QString &service, int probeTimeoutMs, QObject *parent)
    : SecureStore(parent), _keychain(std::make_unique<KeychainSecureStore>(service)), _probeTimeoutMs(probeTimeoutMs)
{
}

// The read's answer and the timeout race, and Decide ignores the later one. With the default 3000
// ms, an answer after 200 ms settles the choice and the timer then does nothing; an answer after
// 3500 ms finds the memory store already chosen.
void ProbingSecureStore::Probe()
{
    if (std::exchange(_probing, true))
        return;
    if (!KeychainSecureStore::Compiled()) {
        // Even a known answer waits for the event loop, so a listener connected right after
        // Probe() still receives Decided.
        QTimer::singleShot(0, this, [this] { Decide(false); });
        return;
    }
    // A read of a probe key: the keychain is there when it answers, with the secret or without one.
    _keychain->Read(QStringLiteral("pelmora-probe"), this, [this](const SecureResult &r) {
        // Denied access and other errors count as having no keychain, so they lead to the memory
        // store.
        Decide(r.status == SecureResult::Status::Ok || r.status == SecureResult::Status::NotFound);
    });
    QTimer::singleShot(_probeTimeoutMs, this, [this] { Decide(false); });
}

ProbingSecureStore::~ProbingSecureStore() = default;

void ProbingSecureStore::Read(const QString &key, QObject *context, Done done)
{
    Forward(context, [key, done](SecureStore &store, QObject *c) { store.Read(key, c, done); });
}

void ProbingSecureStore::Write(const QString &key, const QString &secret, QObject *context, Done done)
{
    // Key and secret are captured by value because the operation may wait in the queue after the
    // caller's strings are gone.
    Forward(context, [key, secret, done](SecureStore &store, QObject *c) { store.Write(key, secret, c, done); });
}

void ProbingSecureStore::Delete(const QString &key, QObject *context, Done done)
{
    Forward(context, [key, done](SecureStore &store, QObject *c) { store.Delete(key, c, done); });
}

void ProbingSecureStore::Forward(QObject *context, Operation op)
{
    if (_store) {
        op(*_store, context);
        return;
    }
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    // The entry looks at _store only when it runs, which is after Decide has set it.
    _pending.push_back([this, guard, hadContext, op = std::move(op)] {
        if (!hadContext || guard)
            op(*_store, guard.data());
    });
}

void ProbingSecureStore::Decide(bool keychain)
{
    if (_store)
        return;
    if (keychain) {
        _store = std::move(_keychain);
    } else {
        qCWarning(lcPlatform) << "No secure store on this device: the PIN is kept in memory for this run only";
        // _keychain is left in place here, so a probe read still under way keeps its store.
        _store = std::make_unique<MemorySecureStore>();
    }
    // _store must be set by now, since the entries dereference it. An operation requested from one
    // of their callbacks goes straight to the store, so nothing is added to the queue during the
    // loop.
    const auto pending = std::move(_pending);
    _pending.clear();
    for (const auto &op : pending)
        op();
    // By now the queued operations have been handed over, though the keychain's answers to them
    // may still be outstanding.
    emit Decided(!keychain);
}

}  // namespace Platform

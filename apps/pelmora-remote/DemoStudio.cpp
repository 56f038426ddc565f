// SPDX-License-Identifier: Apache-2.0
#include "DemoStudio.h"

#ifdef PELMORA_HAVE_SIM
#include "sim/SimulatorThread.h"

#include <optional>

// Runs the demo's studio machine, cloud and proxy on a SimulatorThread where PELMORA_HAVE_SIM is
// defined; other builds get the same methods with empty answers and a Start that fails. Start
// fills the endpoints, and the getters read them, so they return empty strings until Start has
// succeeded.
struct DemoStudio::Private {
    Sim::SimulatorThread thread;
    std::optional<Sim::SimulatorThread::Endpoints> endpoints;
};

DemoStudio::DemoStudio() : _d(std::make_unique<Private>()) {}
// Defined here because unique_ptr needs the complete Private to delete it.
DemoStudio::~DemoStudio() = default;

bool DemoStudio::Start(QString *error)
{
    // The studio machine keeps its port; a loopback address of its own keeps it clear of anything else on 8973.
    QString lastError;
    // Tries hosts 1 to 16 and stops at the first that starts: if 1 and 2 fail, 3 is used. After a
    // success, another call skips the loop and returns true.
    for (int host = 1; host <= 16 && !_d->endpoints; ++host) {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.80.%1").arg(host))};
        config.control = false;
        _d->endpoints = _d->thread.Start(config, &lastError);
    }
    // Only the last attempt's message is reported, and error may be null.
    if (!_d->endpoints && error)
        *error = lastError;
    return _d->endpoints.has_value();
}

QString DemoStudio::CloudBaseUrl() const
{
    return _d->endpoints ? _d->endpoints->cloud.toString() : QString();
}

QString DemoStudio::ProxyBaseUrl() const
{
    return _d->endpoints ? _d->endpoints->proxy.toString() : QString();
}

QString DemoStudio::LoginHint() const
{
    if (!_d->endpoints)
        return {};
    return QStringLiteral("Demo studio: the sign-in of %1 is filled in; its password is also shown in the terminal.")
        .arg(_d->endpoints->email);
}

QString DemoStudio::Email() const
{
    return _d->endpoints ? _d->endpoints->email : QString();
}

QString DemoStudio::Password() const
{
    return _d->endpoints ? _d->endpoints->password : QString();
}

// Holds the demo password in plain text, as it is meant for the console.
QString DemoStudio::Summary() const
{
    if (!_d->endpoints)
        return {};
    QStringList studios;
    for (const QHostAddress &address : _d->endpoints->studios)
        studios << address.toString() + QStringLiteral(":8973");
    return QStringLiteral("studio machine %1, cloud %2, proxy %3; sign in as %4 with the password %5")
        .arg(studios.join(QStringLiteral(", ")), CloudBaseUrl(), ProxyBaseUrl(), _d->endpoints->email,
             _d->endpoints->password);
}

#else

// Empty, but it lets the constructor and _d stay the same in both builds.
struct DemoStudio::Private {};

DemoStudio::DemoStudio() : _d(std::make_unique<Private>()) {}
DemoStudio::~DemoStudio() = default;

bool DemoStudio::Start(QString *error)
{
    if (error)
        *error = QStringLiteral("this build has no studio simulator (configure with PELMORA_DEMO=ON)");
    return false;
}

QString DemoStudio::CloudBaseUrl() const
{
    return {};
}
QString DemoStudio::ProxyBaseUrl() const
{
    return {};
}
QString DemoStudio::LoginHint() const
{
    return {};
}
QString DemoStudio::Email() const
{
    return {};
}
QString DemoStudio::Password() const
{
    return {};
}
QString DemoStudio::Summary() const
{
    return {};
}

#endif

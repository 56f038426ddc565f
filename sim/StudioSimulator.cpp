// SPDX-License-Identifier: Apache-2.0
#include "sim/StudioSimulator.h"

#include "sim/ControlEndpoint.h"
#include "sim/HttpFront.h"
#include "sim/Proxy.h"
#include "sim/SimClock.h"
#include "sim/SimLogging.h"
#include "sim/StudioMachine.h"

#include <QRandomGenerator>

namespace Sim {

namespace {

// Runs a pretend studio in one process: a machine, a cloud and a proxy, each behind its own HTTP
// front, with an optional control front. The constructor builds the objects and hooks lambdas into
// the fronts, but ports open only in Start. A request reaches a front, is checked against the
// shared fault set (except on the control front), goes to its handler and is logged through the
// observers set in Wire. The address list is shared too: the cloud reads it live, and MoveTo,
// Refuse and ClearFaults open or close the studio's listeners to match it.
constexpr std::size_t SeenLimit = 500;
const QString NetworkId = QStringLiteral("net-4711");
const QString StudioLocationId = QStringLiteral("loc-harbour-01");

QString FreshPassword()
{
    // Leaves out i, l, o, 0 and 1, which are easy to misread when a password is typed by hand.
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QString p;
    for (int i = 0; i < 10; ++i)
        p += alphabet[int(QRandomGenerator::system()->bounded(alphabet.size()))];
    return p;
}

QString UrlHost(const QHostAddress &a)
{
    // An IPv6 address needs brackets in a URL, or its colons would run into the port: ::1 becomes
    // [::1].
    return a.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + a.toString() + u']' : a.toString();
}

}  // namespace

StudioSimulator::StudioSimulator(SimConfig config, QObject *parent) : QObject(parent), _config(std::move(config))
{
    // Must come before AddAccount below, so that the cloud account and DemoPassword() agree on the
    // generated password.
    if (_config.demoPassword.isEmpty())
        _config.demoPassword = FreshPassword();
    // Out-of-range counts are pulled to the nearest end: 250 becomes 200 and -5 becomes 0.
    // Config() then reports the count actually used.
    _config.riders = std::clamp(_config.riders, 0, 200);
    // A working copy: MoveTo changes this list, while _config.studios keeps the addresses given at
    // construction.
    _addresses = _config.studios;
    _clock = std::make_unique<SimClock>(_config.manualClock);
    _wall.start();

    MachineOptions mo;
    mo.riders = _config.riders;
    // An unknown scenario name falls back to "class" instead of failing construction.
    mo.scenario = StudioMachine::Scenarios().contains(_config.scenario) ? _config.scenario : QStringLiteral("class");
    mo.imperial = _config.imperial;
    mo.phoneCode = _config.phoneCode;
    mo.locationName = _config.locationName;
    mo.updateSeconds = _config.updateSeconds;
    mo.seed = _config.seed;
    mo.calendarStart = _config.calendarStart;
    // The machine is handed the clock by reference, so _clock is created first and, being declared
    // before _machine, is destroyed after it.
    _machine = std::make_unique<StudioMachine>(mo, *_clock);

    // Both lambdas read the simulator's state at each call, so the cloud follows simulated time
    // and reports the new addresses after MoveTo.
    _cloud = std::make_unique<CloudService>([this] { return _clock->Now(); },
                                            [this](const QString &) { return _addresses; });
    _cloud->AddAccount(_config.demoEmail, _config.demoPassword);
    CloudLocation location;
    location.id = NetworkId;
    location.locationId = StudioLocationId;
    location.name = _config.locationName;
    location.instructors = {_config.demoEmail.trimmed().toLower()};
    location.policy = _config.access;
    location.delaySeconds = _config.accessDelaySeconds;
    _cloud->AddLocation(location);

    // The proxy finds the machine by location id or by a valid token; any other id or token gives
    // null. The third callback turns false while the machine is refused, since the proxy does not
    // go through the studio's listeners and would not notice them closing.
    _proxy = std::make_unique<RemoteProxy>(
        [this](const QString &id) { return id == StudioLocationId ? _machine.get() : nullptr; },
        [this](const QString &token) { return _machine->IsValidToken(token) ? _machine.get() : nullptr; },
        [this] { return !_faults.Refused(); });

    _studio = new HttpFront(QStringLiteral("studio"), *_clock, this);
    _studio->SetHandler([this](const HttpRequest &r, const QString &name) { return _machine->Handle(r, name); });
    // The true marks a request of the studio machine, to which faults set without a request name
    // apply. The proxy front passes true as well; the cloud front passes false, so only faults
    // naming its request concern it.
    _studio->SetFaultCheck([this](const HttpRequest &, const QString &name) { return _faults.For(name, true); });

    _proxyFront = new HttpFront(QStringLiteral("proxy"), *_clock, this);
    _proxyFront->SetHandler([this](const HttpRequest &r, const QString &name) { return _proxy->Handle(r, name); });
    _proxyFront->SetFaultCheck([this](const HttpRequest &, const QString &name) { return _faults.For(name, true); });

    _cloudFront = new HttpFront(QStringLiteral("cloud"), *_clock, this);
    // The name is what follows the base path, so /api/apps/login gives "login". A path outside the
    // base gives an empty name.
    _cloudFront->SetNamer([](const HttpRequest &r) {
        const QString base = QStringLiteral("/api/apps/");
        return r.path.startsWith(base) ? r.path.mid(base.size()) : QString();
    });
    _cloudFront->SetHandler([this](const HttpRequest &r, const QString &name) { return _cloud->Handle(r, name); });
    _cloudFront->SetFaultCheck([this](const HttpRequest &, const QString &name) { return _faults.For(name, false); });

    // No fault check is set on this front, so injected faults do not block the endpoint that can
    // be used to control them.
    if (_config.control) {
        _control = new HttpFront(QStringLiteral("control"), *_clock, this);
        _control->SetNamer([](const HttpRequest &r) { return r.path; });
        _control->SetHandler([this](const HttpRequest &r, const QString &) { return HandleControl(*this, r); });
    }
    for (HttpFront *front : {_studio, _proxyFront, _cloudFront, _control}) {
        if (front)
            Wire(*front);
    }
}

// The fronts are children of this object, and QObject would delete them only after the unique_ptr
// members are gone. Deleting them here keeps their lambdas from outliving what they use; a deleted
// child also leaves its parent's list, so nothing is deleted twice.
StudioSimulator::~StudioSimulator()
{
    Stop();
    // The servers go first: their handlers use the machine, the cloud and the clock.
    for (HttpFront *front : {_control, _cloudFront, _proxyFront, _studio})
        delete front;
}

void StudioSimulator::Wire(HttpFront &front)
{
    // The first observer logs a request and returns its id; the second gets that id back with the
    // status once there is an answer.
    front.SetObservers(
        [this](SeenRequest &seen) {
            const QString key = seen.server + u' ' + seen.name;
            // Real seconds, even with a manual clock, so gaps show the client's true pace.
            const double wall = double(_wall.nsecsElapsed()) / 1e9;
            // Requests of one name on one server at 12.0 and 12.5 give the second a gap of 0.5.
            // The first of its kind has no predecessor, and its gap is left alone.
            if (const auto last = _lastSeenAt.constFind(key); last != _lastSeenAt.constEnd())
                seen.gap = wall - *last;
            _lastSeenAt.insert(key, wall);
            const quint64 id = _nextSeen++;
            _seen.push_back(seen);
            _seenIds.push_back(id);
            // Both queues are trimmed together, because an id and its request are matched by
            // position. The 501st request pushes out the oldest.
            while (_seen.size() > SeenLimit) {
                _seen.pop_front();
                _seenIds.pop_front();
            }
            return id;
        },
        [this](quint64 id, int status) {
            // Searches from the newest, where a fresh answer's request usually is. If the entry
            // has been trimmed or cleared meanwhile, no id matches and the status is dropped.
            for (std::size_t i = _seenIds.size(); i-- > 0;) {
                if (_seenIds[i] == id) {
                    _seen[i].status = status;
                    break;
                }
            }
        });
}

bool StudioSimulator::ListenStudio(QString *error)
{
    // Stops at the first address that fails and leaves the earlier ones open; Start closes them
    // again in that case.
    for (const QHostAddress &a : std::as_const(_addresses)) {
        if (!_studio->Listen(a, _config.studioPort, error))
            return false;
    }
    return true;
}

bool StudioSimulator::Start(QString *error)
{
    if (_running)
        return true;
    QString why;
    bool ok = !_addresses.isEmpty();
    if (!ok)
        why = QStringLiteral("no studio address given");
    // Each step runs only if all before it succeeded, so why keeps the first failure and no later
    // step overwrites it.
    ok = ok && ListenStudio(&why);
    ok = ok && _cloudFront->Listen(_config.serviceAddress, _config.cloudPort, &why);
    ok = ok && _proxyFront->Listen(_config.serviceAddress, _config.proxyPort, &why);
    ok = ok && (!_control || _control->Listen(_config.serviceAddress, _config.controlPort, &why));
    if (!ok) {
        for (HttpFront *front : {_studio, _proxyFront, _cloudFront, _control}) {
            if (front)
                front->CloseAll();
        }
        if (error)
            *error = why;
        qCWarning(lcSim).noquote() << "simulator did not start:" << why;
        return false;
    }
    _running = true;
    return true;
}

// Closes the listeners only; faults, moved addresses and the request log stay, and Start may be
// called again.
void StudioSimulator::Stop()
{
    for (HttpFront *front : {_studio, _proxyFront, _cloudFront, _control}) {
        if (front)
            front->CloseAll();
    }
    _running = false;
}

QUrl StudioSimulator::CloudBaseUrl() const
{
    // The port comes from the front, not from the configuration, where 0 stands for any free port.
    // The URL is therefore of use only after Start.
    return QUrl(QStringLiteral("http://%1:%2/api/apps/")
                    .arg(UrlHost(_config.serviceAddress))
                    .arg(_cloudFront->Port(_config.serviceAddress)));
}

QUrl StudioSimulator::ProxyBaseUrl() const
{
    return QUrl(QStringLiteral("http://%1:%2/")
                    .arg(UrlHost(_config.serviceAddress))
                    .arg(_proxyFront->Port(_config.serviceAddress)));
}

QUrl StudioSimulator::ControlUrl() const
{
    if (!_control)
        return {};
    return QUrl(QStringLiteral("http://%1:%2/")
                    .arg(UrlHost(_config.serviceAddress))
                    .arg(_control->Port(_config.serviceAddress)));
}

QString StudioSimulator::LocationNetworkId() const
{
    return NetworkId;
}

QString StudioSimulator::LocationId() const
{
    return StudioLocationId;
}

QStringList StudioSimulator::MemberPhoneNumbers(int count) const
{
    QStringList out;
    // Takes members from the front of the list; fewer members than count gives them all, and a
    // count of 0 or less gives none.
    for (const Rider &r : _machine->Riders().Members()) {
        if (out.size() >= count)
            break;
        out << r.phone;
    }
    return out;
}

double StudioSimulator::Now() const
{
    return _clock->Now();
}

void StudioSimulator::Advance(double seconds)
{
    _clock->Advance(seconds);
}

void StudioSimulator::Hang(const QString &requestName)
{
    _faults.Hang(requestName);
}

void StudioSimulator::Refuse()
{
    // The flag is what the proxy checks, while closing the listeners is what clients on the LAN
    // notice; both are needed for the machine to appear off.
    _faults.SetRefused(true);
    for (const QHostAddress &a : std::as_const(_addresses))
        _studio->Close(a);
}

bool StudioSimulator::MoveTo(const QHostAddress &to, const QHostAddress &from, QString *error)
{
    if (_addresses.isEmpty() || to.isNull()) {
        if (error)
            *error = QStringLiteral("nothing to move");
        return false;
    }
    const QHostAddress source = from.isNull() ? _addresses.first() : from;
    const qsizetype index = _addresses.indexOf(source);
    // Moving to an address already in the list is refused, including the source itself, so a move
    // never creates a duplicate.
    if (index < 0 || _addresses.contains(to)) {
        if (error)
            *error = index < 0 ? QStringLiteral("the machine is not on %1").arg(source.toString())
                               : QStringLiteral("the machine is already on %1").arg(to.toString());
        return false;
    }
    // The new address is opened before the old one closes, so a failed Listen leaves the machine
    // reachable where it was. While stopped or refused only the list changes, and ListenStudio
    // opens the new address later.
    if (_running && !_faults.Refused()) {
        if (!_studio->Listen(to, _config.studioPort, error))
            return false;
        _studio->Close(source);
    }
    // Replaced in place to keep the order: with [A, B], moving the default source to C gives [C,
    // B], and C is the next default source.
    _addresses[index] = to;
    qCDebug(lcSim).noquote() << "studio machine moved from" << source.toString() << "to" << to.toString();
    return true;
}

void StudioSimulator::Delay(double seconds, const QString &requestName)
{
    _faults.Delay(seconds, requestName);
}

void StudioSimulator::ForceStatus(int status, const QString &requestName)
{
    _faults.ForceStatus(status, requestName);
}

void StudioSimulator::MalformedJson(const QString &requestName)
{
    _faults.Malformed(requestName);
}

void StudioSimulator::ForceStatusOnce(int status, const QString &requestName)
{
    _faults.ForceStatusOnce(status, requestName);
}

void StudioSimulator::MalformedJsonOnce(const QString &requestName)
{
    _faults.MalformedOnce(requestName);
}

void StudioSimulator::Oversize(qint64 bytes, const QString &requestName)
{
    _faults.Oversize(bytes, requestName);
}

void StudioSimulator::CutMidAnswer(const QString &requestName)
{
    _faults.Cut(requestName);
}

void StudioSimulator::ClearFaults()
{
    // Read before Clear, because afterwards the flag can no longer tell whether the studio's
    // listeners have to be reopened.
    const bool refused = _faults.Refused();
    _faults.Clear();
    for (HttpFront *front : {_studio, _proxyFront, _cloudFront})
        front->DropHeld();
    // Only Refuse closes the studio's listeners, so other faults need no reopening. A stopped
    // simulator stays closed until Start.
    if (refused && _running) {
        QString error;
        if (!ListenStudio(&error))
            qCWarning(lcSim).noquote() << error;
    }
}

void StudioSimulator::DelayRange(double minSeconds, double maxSeconds, const QString &requestName)
{
    _faults.DelayRange(minSeconds, maxSeconds, requestName);
}

void StudioSimulator::SetImperial(bool imperial)
{
    // Kept in step with the machine so that Config() reports the current unit system.
    _config.imperial = imperial;
    _machine->SetImperial(imperial);
}

void StudioSimulator::SetAnswerOverride(const QString &requestName, const QByteArray &body, int status)
{
    _machine->SetAnswerOverride(requestName, body, status);
}

void StudioSimulator::ClearAnswerOverride(const QString &requestName)
{
    _machine->ClearAnswerOverride(requestName);
}

void StudioSimulator::SetAccessPolicy(AccessPolicy policy, double delaySeconds, const QString &locationNetworkId)
{
    _cloud->SetPolicy(policy, delaySeconds, locationNetworkId);
}

int StudioSimulator::AccessStatus(const QString &deviceId) const
{
    return _cloud->AccessStatus(deviceId, NetworkId);
}

bool StudioSimulator::LoadScenario(const QString &name)
{
    return _machine->LoadScenario(name);
}

void StudioSimulator::SetVideoFailed(bool failed)
{
    _machine->Class().ForceVideoFailed(failed);
}

Models::ScreenState StudioSimulator::CurrentState()
{
    return _machine->CurrentState();
}

Models::SecondScreenConfiguration StudioSimulator::CurrentExternalState()
{
    return _machine->ExternalState();
}

int StudioSimulator::IssuedTokenCount() const
{
    return _machine->IssuedTokens();
}

int StudioSimulator::ActiveTokenCount() const
{
    return _machine->ActiveTokens();
}

QList<SeenRequest> StudioSimulator::LastRequests(int count) const
{
    QList<SeenRequest> out;
    // A negative count becomes 0 and a large one is cut to the log's size. With 120 logged and a
    // count of 50, the loop copies indexes 70 to 119, oldest first.
    const std::size_t n = std::min<std::size_t>(_seen.size(), std::size_t(std::max(0, count)));
    for (std::size_t i = _seen.size() - n; i < _seen.size(); ++i)
        out << _seen[i];
    return out;
}

QList<SeenRequest> StudioSimulator::LastRequestsNamed(const QString &name, int count) const
{
    if (name.isEmpty())
        return LastRequests(count);
    QList<SeenRequest> out;
    // Walks back from the newest to find the last matches, and prepends so that the result is
    // still oldest first.
    for (auto it = _seen.rbegin(); it != _seen.rend() && out.size() < count; ++it) {
        if (it->name == name)
            out.prepend(*it);
    }
    return out;
}

// Sees only what the bounded log still holds. An empty name matches requests without a name here,
// not every request as in LastRequestsNamed.
QList<SeenRequest> StudioSimulator::RequestsNamed(const QString &name) const
{
    QList<SeenRequest> out;
    for (const SeenRequest &s : _seen) {
        if (s.name == name)
            out << s;
    }
    return out;
}

}  // namespace Sim

// SPDX-License-Identifier: Apache-2.0
#include "sim/Riders.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace Sim {

namespace {

// Invents a repeatable set of studio members and the sensor values their bikes would send. The
// constructor derives each member from the seed and the index, then Arrive seats the first of
// them. Sample turns a rider and an Effort into readings, with jitter from Noise. No reading
// history is kept: the same seed, rider, effort and time give the same sample, so calls may come
// in any order.
const char *const FirstNames[] = {"Anna", "Ben",   "Carla", "David", "Emma", "Felix", "Greta",  "Hugo",
                                  "Ida",  "Jonas", "Klara", "Leo",   "Maja", "Nils",  "Olivia", "Paul",
                                  "Rosa", "Simon", "Tara",  "Umar",  "Vera", "Will",  "Yara",   "Zoe",
                                  "Amir", "Bea",   "Chen",  "Dina",  "Erik", "Farah"};
const char *const LastNames[] = {"Berg",   "Costa", "Dahl",   "Eriksen", "Falk",   "Garcia", "Holm",   "Ivanova",
                                 "Jensen", "Kaya",  "Lund",   "Moreau",  "Novak",  "Olsen",  "Petrov", "Quinn",
                                 "Rossi",  "Sato",  "Torres", "Urban",   "Vidal",  "Weber",  "Xu",     "Young",
                                 "Zimmer", "Ahmed", "Brandt", "Claes",   "Dubois", "Engel"};
// Must not exceed the length of either name table, as both are indexed modulo this number.
constexpr int NameCount = 30;
constexpr int ExtraMembers = 40;

// Scrambles the bits so that neighbouring inputs give unrelated results. It relies on unsigned
// arithmetic wrapping around and keeps no state.
quint64 Mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A stable value in [0, 1) for a member and a purpose.
double Unit(quint32 seed, int member, int purpose)
{
    // The shift leaves 53 bits, as many as a double holds exactly, so the result can't round up to
    // 1. Purposes must stay below 256 or they run into the member's bits.
    return double(Mix((quint64(seed) << 40) ^ (quint64(member) << 8) ^ quint64(purpose)) >> 11) / double(1ULL << 53);
}

// Power is taken to grow with the cube of speed, so eight times the watts doubles it. The result
// is in km/h: 280 W gives 36.
double SpeedFromWatts(double watts)
{
    return 3.6 * std::cbrt(std::max(0.0, watts) / 0.28);
}

}  // namespace

RiderPool::RiderPool(int onBikes, bool imperial, const QString &phoneCode, quint32 seed)
    : _capacity(std::clamp(onBikes, 0, 200)), _imperial(imperial), _seed(seed)
{
    for (const QChar c : phoneCode) {
        if (c.isDigit())
            _countryDigits += c;
    }
    const QString local = _countryDigits == u"1" ? QStringLiteral("555") : QStringLiteral("70");
    QSet<QString> nicks;
    // There are members without a bike even in a full studio: 200 bikes make 240 members, and none
    // still makes 52.
    const int total = std::max(_capacity, 12) + ExtraMembers;
    for (int i = 0; i < total; ++i) {
        Rider r;
        r.id = 1001 + i;
        r.firstName = QString::fromLatin1(FirstNames[i % NameCount]);
        // Since 7 and 30 share no factor, each block of 30 members uses every last name once. The
        // block number shifts the pairing, so first name 0 gets last name 3 at index 0 and 4 at
        // index 30.
        r.lastName = QString::fromLatin1(LastNames[(i * 7 + i / NameCount + 3) % NameCount]);
        QString nick = r.firstName + u' ' + r.lastName.left(1) + u'.';
        // Nicknames stay unique: the second holder of the same short form gets a 2 at the end, the
        // third a 3.
        for (int n = 2; nicks.contains(nick); ++n)
            nick = r.firstName + u' ' + r.lastName.left(1) + u'.' + QString::number(n);
        nicks.insert(nick);
        r.nickName = nick;
        r.phone = _countryDigits + local + QString::number(1000001 + i);
        // Each trait draws with its own purpose number; sharing one would tie two traits together.
        // FTP comes out at 150 to 329 W.
        r.ftp = 150 + int(Unit(seed, i, 1) * 180.0);
        r.trueFtp = r.ftp * (0.97 + Unit(seed, i, 2) * 0.10);
        r.ftpLocked = i % 6 == 5;
        r.maxHeartRate = 168 + int(Unit(seed, i, 3) * 30.0);
        r.restHeartRate = 50 + int(Unit(seed, i, 4) * 15.0);
        r.weightKg = std::round((55.0 + Unit(seed, i, 5) * 45.0) * 10.0) / 10.0;
        r.beltId = i % 4 == 3 ? QString() : QStringLiteral("HRM-%1").arg(40000 + r.id);
        r.effort = 0.92 + Unit(seed, i, 6) * 0.16;
        _members << r;
    }
    Arrive();
}

// The pointers lead into the pool's own members, so changes made through them stick, and they must
// not outlive the pool.
QList<Rider *> RiderPool::OnBikes()
{
    QList<Rider *> out;
    for (Rider &r : _members) {
        if (r.bike > 0)
            out << &r;
    }
    return out;
}

QList<const Rider *> RiderPool::OnBikes() const
{
    QList<const Rider *> out;
    for (const Rider &r : _members) {
        if (r.bike > 0)
            out << &r;
    }
    return out;
}

// Seats members in list order on bikes 1 to capacity and makes everyone visible, undoing any
// earlier bike changes. Bike 7 gets "PWR-007".
void RiderPool::Arrive()
{
    for (int i = 0; i < _members.size(); ++i) {
        Rider &r = _members[i];
        r.bike = i < _capacity ? i + 1 : 0;
        r.powerDevice = r.bike > 0 ? QStringLiteral("PWR-%1").arg(r.bike, 3, 10, QLatin1Char('0')) : QString();
        r.visible = true;
    }
    _present = _capacity > 0;
}

void RiderPool::Release()
{
    for (Rider &r : _members) {
        r.bike = 0;
        r.powerDevice.clear();
    }
    _present = false;
}

Rider *RiderPool::FindById(int id)
{
    for (Rider &r : _members) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
}

Rider *RiderPool::FindByPhone(const QString &digits)
{
    QString typed = digits;
    // Dropping leading zeros lets both the national and the international form match: with country
    // code 49, "0701000001" and "0049701000001" find the same member. Input of zeros alone finds
    // nobody.
    while (typed.startsWith(u'0'))
        typed.remove(0, 1);
    if (typed.isEmpty())
        return nullptr;
    for (Rider &r : _members) {
        if (r.phone == typed || r.phone == _countryDigits + typed)
            return &r;
    }
    return nullptr;
}

double RiderPool::Noise(int rider, int channel, double now) const
{
    // Time is cut into half-second ticks, so readings hold still within one: 10.2 and 10.4 both
    // fall in tick 20. The result lies from -1 up to, but not including, 1.
    const qint64 tick = qint64(std::floor(now * 2.0));
    const quint64 h = Mix((quint64(_seed) << 48) ^ (quint64(rider) << 20) ^ (quint64(channel) << 56) ^ quint64(tick));
    return double(h >> 11) / double(1ULL << 52) - 1.0;
}

RiderSample RiderPool::Sample(const Rider &rider, const Effort &effort, double now) const
{
    RiderSample s;
    // Someone not riding pedals easily at 35% of FTP, seated, whatever the effort's target and cue
    // say.
    const double target = effort.riding ? effort.target : 35.0;
    const Cue cue = effort.riding ? effort.cue : Cue::Seated;
    const double boost = cue == Cue::Standing ? 1.03 : 1.0;
    const double watts = rider.ftp * rider.effort * target / 100.0 * boost * (1.0 + 0.05 * Noise(rider.id, 1, now));
    s.watts = std::max(0, int(std::lround(watts)));

    double cadence = 85.0;
    switch (cue) {
    case Cue::Standing:
        cadence = 68.0;
        break;
    case Cue::Sprint:
        cadence = 112.0;
        break;
    case Cue::TimeTrial:
        cadence = 96.0;
        break;
    case Cue::Seated:
        cadence = 88.0;
        break;
    case Cue::None:
        break;
    }
    if (!effort.riding)
        cadence = 72.0;
    s.cadence = std::max(0, int(std::lround(cadence + 4.0 * Noise(rider.id, 2, now))));

    auto heartRate = [&](double percent) {
        // Share of the range between resting and maximum heart rate. At 100% and effort 1 it is
        // 0.87, so 60 and 180 give about 164.
        const double f = std::clamp(0.25 + 0.62 * percent * rider.effort / 100.0, 0.2, 1.0);
        return rider.restHeartRate + (rider.maxHeartRate - rider.restHeartRate) * f;
    };
    s.heartRate = int(std::lround(heartRate(target) + 2.0 * Noise(rider.id, 3, now)));

    const double unit = _imperial ? 1.0 / 1.609344 : 1.0;
    s.speed = SpeedFromWatts(s.watts) * unit;
    if (effort.riding && effort.elapsed > 0.0) {
        // Averages come from the effort's mean target, not from past samples. Energy is work in
        // kilojoules used directly as kcal: 200 W over 1800 s gives 360.
        const double average = rider.ftp * rider.effort * effort.meanTarget / 100.0;
        s.averageWatts = int(std::lround(average));
        s.averageHeartRate = int(std::lround(heartRate(effort.meanTarget)));
        s.kcal = int(std::lround(average * effort.elapsed / 1000.0));
        s.averageSpeed = SpeedFromWatts(average) * unit;
        // The current speed is included so that the maximum never falls below it.
        s.maxSpeed = std::max(s.speed, SpeedFromWatts(rider.ftp * rider.effort * effort.peakTarget / 100.0) * unit);
    } else {
        s.averageHeartRate = s.heartRate;
    }
    return s;
}

double RiderPool::SpeedFactor(const Rider &rider) const
{
    // 3 W/kg is factor 1, for example 240 W at 80 kg with effort 1. The small exponent flattens
    // differences: 4.5 W/kg gives only about 1.15.
    const double wattsPerKg = rider.ftp * rider.effort / std::max(40.0, rider.weightKg);
    return std::clamp(std::pow(wattsPerKg / 3.0, 0.35), 0.75, 1.3);
}

}  // namespace Sim

// SPDX-License-Identifier: Apache-2.0
// The studio's members, the riders among them who sit on a bike, and what each rider's power, heart rate and cadence
// do when the class asks for an effort.
#pragma once

#include "sim/Plans.h"

#include <QList>
#include <QString>

namespace Sim {

struct Rider {
    int id = 0;  // the member id ("TobrinId")
    QString firstName;
    QString lastName;
    QString nickName;
    QString phone;  // digits, country code first
    int ftp = 200;
    double trueFtp = 200.0;  // what an FTP test finds
    bool ftpLocked = false;
    int maxHeartRate = 185;
    int restHeartRate = 60;
    double weightKg = 75.0;
    QString beltId;       // the rider's own heart-rate belt; empty when none
    double effort = 1.0;  // how closely the rider follows the target
    int bike = 0;         // bike number while on a bike, else 0
    QString powerDevice;
    bool visible = true;  // shown on the studio screen
};

// What the class asks of the riders at one moment.
struct Effort {
    bool riding = false;   // false before the start and after the end: an easy spin
    double target = 40.0;  // percent of FTP
    Cue cue = Cue::Seated;
    double elapsed = 0.0;     // seconds ridden so far
    double meanTarget = 0.0;  // over the ride so far
    double peakTarget = 0.0;
};

struct RiderSample {
    int watts = 0;
    int heartRate = 0;
    int cadence = 0;
    double speed = 0.0;  // km/h, or mph at an imperial location
    int averageWatts = 0;
    int averageHeartRate = 0;
    int kcal = 0;
    double averageSpeed = 0.0;
    double maxSpeed = 0.0;
};

class RiderPool {
  public:
    // `onBikes` riders (at most 200) sit on bikes 1.. when they arrive; the studio has some more members.
    RiderPool(int onBikes, bool imperial, const QString &phoneCode, quint32 seed);

    const QList<Rider> &Members() const { return _members; }
    QList<Rider *> OnBikes();
    QList<const Rider *> OnBikes() const;
    int Capacity() const { return _capacity; }
    bool Present() const { return _present; }
    // The riders take their bikes (again), all of them shown on the studio screen.
    void Arrive();
    // Every rider leaves the bikes.
    void Release();

    Rider *FindById(int id);
    // A member by phone number: the digits as typed, with or without the country code, leading zeros ignored.
    Rider *FindByPhone(const QString &digits);

    RiderSample Sample(const Rider &rider, const Effort &effort, double now) const;
    // A speed factor for races: lighter, stronger riders are faster.
    double SpeedFactor(const Rider &rider) const;

    bool Imperial() const { return _imperial; }
    void SetImperial(bool imperial) { _imperial = imperial; }
    QString CountryDigits() const { return _countryDigits; }

  private:
    double Noise(int rider, int channel, double now) const;

    QList<Rider> _members;
    int _capacity = 0;
    bool _present = false;
    bool _imperial = false;
    QString _countryDigits;
    quint32 _seed = 1;
};

}  // namespace Sim

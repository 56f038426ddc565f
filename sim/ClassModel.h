// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "sim/Gauges.h"
#include "sim/ProfileRun.h"
#include "sim/RaceRun.h"
#include "sim/Riders.h"
#include "web/models/ContentRecords.h"

#include <memory>
#include <optional>

namespace Sim {

struct ClassOptions {
    double countdownSeconds = 10.0;  // before a class starts
    double autoEndSeconds = 30.0;    // the end question comes up this long before a profile ends
    double raceEndSeconds = 60.0;    // after the leader finishes, the race ends this much later
    double ftpBoardSeconds = 120.0;  // the FTP results board closes this long after the test (0: it stays)
    bool imperial = false;
    QString phoneCode = QStringLiteral("+46");
};

// The class the studio machine runs: at most one intensity-profile class or race, the content around it, the
// volumes of both modes, the gauge layout of the studio screen and the riders on their bikes. It answers with the
// records the app polls.
class ClassModel {
  public:
    ClassModel(RiderPool &riders, ClassOptions options);
    ~ClassModel();

    void LoadProfile(const ProfilePlan &plan, const QString &title);
    void LoadRace(const RoutePlan &route, const QString &title);
    void Unload();
    ProfileRun *Profile() { return _profile.get(); }
    RaceRun *Race() { return _race.get(); }
    QString Title() const { return _title; }
    void SetImperial(bool imperial) { _options.imperial = imperial; }

    void Sync(double now);
    Reply IpClick(const QString &button, double now);
    Reply CoClick(const QString &button, double now);
    Reply SetVolume(bool competition, int volume);
    Reply SetGaugeType(const QString &name);
    QString GaugeType() const { return _gaugeType; }
    Reply CloseScript(double now);
    Reply ConfirmAutoEnd(double now);
    Reply AcknowledgeVideoFailure(double now);
    Reply SetHcp(int ftp, double now);
    Models::TeamBikeList Teams() const;
    Reply SetTeams(const Models::TeamBikeList &teams, double now);

    void SelectVideo(const QString &name, bool broken);
    void StopVideo();
    void SelectMusic(const QString &name) { _music = name; }
    void StopMusic() { _music.clear(); }
    QString Video() const { return _video; }
    QString Music() const { return _music; }
    void ForceVideoFailed(bool failed) { _videoFailed = failed; }

    Models::ScreenState ScreenState(double now);
    Models::SecondScreenConfiguration External(double now, bool profileOnBottom);
    // The external screen's extras: the style of its gauges, the layout text sent instead of "true"/"false" (none:
    // the setting's word) and how long the FTP board stays up.
    void SetGaugeStyle(const GaugeStyle &style) { _gaugeStyle = style; }
    const GaugeStyle &GetGaugeStyle() const { return _gaugeStyle; }
    void SetPositionText(const std::optional<QString> &text) { _positionText = text; }
    void SetFtpBoardSeconds(double seconds) { _options.ftpBoardSeconds = seconds; }
    double FtpBoardSeconds() const { return _options.ftpBoardSeconds; }
    const QList<Models::FTPResultModel> &FtpResults() const { return _ftpResults; }

  private:
    RaceRun::Field RaceField() const;
    void OnProfileFinished(double now);

    RiderPool &_riders;
    ClassOptions _options;
    std::unique_ptr<ProfileRun> _profile;
    std::unique_ptr<RaceRun> _race;
    QString _title;
    QString _video;
    bool _videoBroken = false;
    bool _videoFailed = false;
    QString _music;
    QString _gaugeType = QStringLiteral("Power");
    int _profileVolume = 60;
    int _raceVolume = 70;
    QList<Models::FTPResultModel> _ftpResults;
    double _finishedAt = 0.0;
    GaugeStyle _gaugeStyle;
    std::optional<QString> _positionText;
};

}  // namespace Sim

// SPDX-License-Identifier: Apache-2.0
// Content of the studio machine (instructors, profiles and routes, videos, music), its settings, the riders shown on
// the studio screen, the teams of a competition class, and the studio locations of the cloud.
#pragma once

#include "web/models/Envelope.h"

#include <QDateTime>

#include <optional>

namespace Tobrin::Pelmora::RC::Web::Models {

// One intensity profile or route.
struct RouteResponseData {
    QString ImageURL;
    bool IsFavorite = false;
    QString Name;
    QString ProfileRouteType;
    QString TimeAndDate;
    QString TimeOrDistance;

    std::optional<QDateTime> AddedAt() const;  // TimeAndDate read as a date stamp

    friend bool operator==(const RouteResponseData &, const RouteResponseData &) = default;
};
BOOST_DESCRIBE_STRUCT(RouteResponseData, (),
                      (ImageURL, IsFavorite, Name, ProfileRouteType, TimeAndDate, TimeOrDistance))

struct Video {
    QString Duration;
    QString ImageURL;
    bool IsFavorite = false;
    QString Name;
    QString TimeAndDate;
    QString VideoType;
    QString YouTubeVideo;

    std::optional<QDateTime> AddedAt() const;

    friend bool operator==(const Video &, const Video &) = default;
};
BOOST_DESCRIBE_STRUCT(Video, (), (Duration, ImageURL, IsFavorite, Name, TimeAndDate, VideoType, YouTubeVideo))

struct Music {
    QString Duration;
    bool IsFavorite = false;
    QString Name;
    QString TimeAndDate;

    std::optional<QDateTime> AddedAt() const;

    friend bool operator==(const Music &, const Music &) = default;
};
BOOST_DESCRIBE_STRUCT(Music, (), (Duration, IsFavorite, Name, TimeAndDate))

// The studio machine's settings; "setSettings" sends the record whole, written by the generic writer.
struct Setting {
    bool AutomaticLoginOfBikes = false;
    bool AutomaticLoginOfHRSensors = false;
    bool IsCompetitionWATT = false;
    bool IsDemoMode = false;
    bool IsIntensityProfileOnBottom = false;
    bool IsWaspUSB = false;
    int MaximalCountOfEmulatedDevices = 0;
    int RandomIntervalGauges = 0;
    int RandomIntervalMap = 0;
    int RandomIntervalZoom = 0;

    // The same members as the wire body, with ", " between them; for the log.
    QString ToJson() const;

    friend bool operator==(const Setting &, const Setting &) = default;
};
BOOST_DESCRIBE_STRUCT(Setting, (),
                      (AutomaticLoginOfBikes, AutomaticLoginOfHRSensors, IsCompetitionWATT, IsDemoMode,
                       IsIntensityProfileOnBottom, IsWaspUSB, MaximalCountOfEmulatedDevices, RandomIntervalGauges,
                       RandomIntervalMap, RandomIntervalZoom))

// One rider of the running class.
struct HideShowUsers {
    bool IsActive = false;
    QString NickName;
    AnyValue PhoneNumber;
    QString PowerDevice;
    QString HrmBeltId;
    int TobrinId = 0;

    // The "SetHideShowUser" body, built by hand: {"HrmBeltId": "..","IsActive":true,"NickName": "..",
    // "PhoneNumber":null,"PowerDevice": "..","TobrinId":7} (a blank after the colon of the three text keys only).
    QString ToJson() const;

    friend bool operator==(const HideShowUsers &, const HideShowUsers &) = default;
};
BOOST_DESCRIBE_STRUCT(HideShowUsers, (), (IsActive, NickName, PhoneNumber, PowerDevice, HrmBeltId, TobrinId))

struct TeamBike {
    QString Name;
    QString Number;
    QString TeamNumber;  // decimal team number; empty (written as null in the "COSetTeams" body) for no team

    // TeamNumber as a number; -1 when it is not a number of 0 or more (no team).
    int TeamIntNumber() const;
    // A negative value clears TeamNumber (no team); 0 or more sets its decimal text.
    void SetTeamIntNumber(int team);

    friend bool operator==(const TeamBike &, const TeamBike &) = default;
};
BOOST_DESCRIBE_STRUCT(TeamBike, (), (Name, Number, TeamNumber))

// "COGetTeams"; the "COSetTeams" body is this record written with WriteOptions{.emptyTextAsNull = true}.
struct TeamBikeList {
    QList<TeamBike> Bikes;
    int TeamsCount = 0;

    bool IsEmpty() const;  // no bikes and no teams

    friend bool operator==(const TeamBikeList &, const TeamBikeList &) = default;
};
BOOST_DESCRIBE_STRUCT(TeamBikeList, (), (Bikes, TeamsCount))

// A studio location as the cloud describes it; also an entry of the saved-locations list.
struct LocationItem {
    QString Id;
    QString LocationId;
    QString Name;
    QList<QString> IPs;
    int AccessStatus = 0;  // 2 granted, 1 not (yet) granted

    // Two locations are the same location when their names are equal (exact comparison); the other fields play no
    // part. operator== compares every field.
    bool Equals(const LocationItem &other) const;

    friend bool operator==(const LocationItem &, const LocationItem &) = default;
};
BOOST_DESCRIBE_STRUCT(LocationItem, (), (Id, LocationId, Name, IPs, AccessStatus))

using GetInstructorResponse = Envelope<QList<QString>>;             // "getinstructors"
using ResponseRoutes = Envelope<QList<RouteResponseData>>;          // "getRoutes"
using GetVideoResponse = Envelope<QList<Video>>;                    // "getvideos"
using GetMusicResponse = Envelope<QList<Music>>;                    // "getmusic"
using UpdateResponse = Envelope<QString>;                           // "UpdateAll", "UpdateVideos", ...
using ResponseSettings = Envelope<Setting>;                         // "getSettings"
using HideShowResponse = Envelope<QList<HideShowUsers>, AnyValue>;  // "GetHideShowUsers"
using ResponseTeamBikeList = Envelope<TeamBikeList>;                // "COGetTeams"

}  // namespace Tobrin::Pelmora::RC::Web::Models

// SPDX-License-Identifier: Apache-2.0
// The running class as the studio machine describes it: "GetCurrentState" and "GetCurrentExternalState".
#pragma once

#include "web/models/Envelope.h"

namespace Tobrin::Pelmora::RC::Web::Models {

// Two trees of plain records hold the answers: ScreenState gathers the start controls, both kinds
// of class state and the auto-end popup, while SecondScreenConfiguration pairs a configuration
// with a state. Each root is the Data of an Envelope, and the generic reader descends from it
// through the describe lines, matching JSON keys to field names letter by letter. A nested record
// absent from the JSON stays at its defaults, so absence shows in the values, which is what the
// two IsEmpty methods rely on. A nested record must be defined above the one that holds it.
struct BlackBoxState {
    QString AutoEnd;
    QString AutoStart;
    QString BtnStart;
    QString ElapsedTime;
    QString NextScheduledClass;
    // Read from a key spelled exactly like this; the two class states use StartButtonMode, and the
    // names are not interchangeable.
    QString StartButtonNode;

    friend bool operator==(const BlackBoxState &, const BlackBoxState &) = default;
};
BOOST_DESCRIBE_STRUCT(BlackBoxState, (),
                      (AutoEnd, AutoStart, BtnStart, ElapsedTime, NextScheduledClass, StartButtonNode))

struct ClubDefaultGaugeState {
    QString BottomMetricType;
    QString RingType;
    QString TopMetricType;

    friend bool operator==(const ClubDefaultGaugeState &, const ClubDefaultGaugeState &) = default;
};
BOOST_DESCRIBE_STRUCT(ClubDefaultGaugeState, (), (BottomMetricType, RingType, TopMetricType))

struct PopupScript {
    QString Body;
    // Takes whole and fractional JSON numbers alike: 5 reads as 5.0 and 5.5 as 5.5.
    double CountdownSeconds = 0.0;
    int CurrentNumber = 0;  // 0: no note
    QString Heading;
    int TotalCount = 0;

    friend bool operator==(const PopupScript &, const PopupScript &) = default;
};
BOOST_DESCRIBE_STRUCT(PopupScript, (), (Body, CountdownSeconds, CurrentNumber, Heading, TotalCount))

struct IntensityProfileState {
    QString BtnBack;
    // IsEmpty does not look at this button, so it may be empty without the class counting as not
    // loaded.
    QString BtnRandom;
    QString BtnGaugePlusVideo;
    QString BtnIntervalZoom;
    QString BtnNext;
    QString BtnOnlyGauges;
    QString BtnProfileOverview;
    QString BtnSeated;
    QString BtnSprint;
    QString BtnStand;
    QString BtnStart;
    QString BtnStats;
    QString BtnTT;
    QString BtnVideo;
    QString Countdown;
    QString NextInterval;
    QString StartButtonMode;
    QString ThisInterval;
    // A missing value, or one that is not whole such as 0.5, also leaves 0, so it cannot be told
    // from a real 0.
    int Volume = 0;
    QString NextScriptCountdown;
    QString NextScriptHeading;
    // When the JSON has no such object, the default record stays, and its CurrentNumber of 0
    // already means no note.
    Models::PopupScript PopupScript;
    QString BtnScript;
    bool IsSubIntervalVisible = false;
    QString SubInterval;
    // Each array element gives one entry, even a mistyped one: [2,"x",4] becomes 2, 0, 4, so later
    // entries keep their positions.
    QList<int> NextIntervalZones;

    // True when any of the buttons that every intensity-profile class has carries no state: no such class is loaded.
    bool IsEmpty() const;

    // Compares the countdown texts too, so two snapshots of the same class differ as soon as one
    // of those texts changes.
    friend bool operator==(const IntensityProfileState &, const IntensityProfileState &) = default;
};
// A new field must be added here as well, or its JSON value is silently ignored and it is left out
// when writing.
BOOST_DESCRIBE_STRUCT(IntensityProfileState, (),
                      (BtnBack, BtnRandom, BtnGaugePlusVideo, BtnIntervalZoom, BtnNext, BtnOnlyGauges,
                       BtnProfileOverview, BtnSeated, BtnSprint, BtnStand, BtnStart, BtnStats, BtnTT, BtnVideo,
                       Countdown, NextInterval, StartButtonMode, ThisInterval, Volume, NextScriptCountdown,
                       NextScriptHeading, PopupScript, BtnScript, IsSubIntervalVisible, SubInterval, NextIntervalZones))

struct CompetitionState {
    QString BtnBack;
    QString BtnRandom;
    // Not tested by IsEmpty, which looks at BtnBack, BtnGaugePlusVideo, BtnNext and BtnOnlyGauges.
    QString BtnElevationZoom;
    QString BtnGaugePlusVideo;
    QString BtnHCP;
    QString BtnLevelOut;
    QString BtnMap;
    QString BtnNext;
    QString BtnOnlyGauges;
    QString BtnRace;
    QString BtnStart;
    QString BtnStats;
    QString BtnSummary;
    QString BtnTeam;
    QString BtnVideo;
    QString ElapsedTime;
    QString NextCOMSprint;
    QString StartButtonMode;
    QString ToFinish;
    int Volume = 0;

    // True when any of the buttons that every competition class has carries no state: no such class is loaded.
    bool IsEmpty() const;

    friend bool operator==(const CompetitionState &, const CompetitionState &) = default;
};
BOOST_DESCRIBE_STRUCT(CompetitionState, (),
                      (BtnBack, BtnRandom, BtnElevationZoom, BtnGaugePlusVideo, BtnHCP, BtnLevelOut, BtnMap, BtnNext,
                       BtnOnlyGauges, BtnRace, BtnStart, BtnStats, BtnSummary, BtnTeam, BtnVideo, ElapsedTime,
                       NextCOMSprint, StartButtonMode, ToFinish, Volume))

struct AutoEndPopup {
    // Stays false when the popup object is missing. Countdown is read separately, so it may hold a
    // value while this is false.
    bool Active = false;
    int Countdown = 0;

    friend bool operator==(const AutoEndPopup &, const AutoEndPopup &) = default;
};
BOOST_DESCRIBE_STRUCT(AutoEndPopup, (), (Active, Countdown))

struct ScreenState {
    // The nested members below are named like their types, hence the Models:: prefix on each.
    Models::BlackBoxState BlackBoxState;
    Models::ClubDefaultGaugeState ClubDefaultGaugeState;
    // Both class states exist in every ScreenState. One whose object was missing or null has empty
    // buttons, so its IsEmpty returns true.
    Models::CompetitionState CompetitionState;
    Models::IntensityProfileState IntensityProfileState;
    // Text here, while GaugeConfiguration::GaugeType is an int; a bare number under this key would
    // leave it empty.
    QString GaugeType;
    bool IsImperial = false;
    // Read on its own; neither the reader nor the IsEmpty methods check it against the two class
    // states.
    bool IsIntensityProfile = false;
    QString Music;
    QString Route;
    QString Video;
    QString PhoneCode;
    Models::AutoEndPopup AutoEndPopup;
    bool VideoFailed = false;

    friend bool operator==(const ScreenState &, const ScreenState &) = default;
};
BOOST_DESCRIBE_STRUCT(ScreenState, (),
                      (BlackBoxState, ClubDefaultGaugeState, CompetitionState, IntensityProfileState, GaugeType,
                       IsImperial, IsIntensityProfile, Music, Route, Video, PhoneCode, AutoEndPopup, VideoFailed))

// "GetCurrentState"
using ResponseGetScreenState = Envelope<ScreenState>;

// Not the type of IntensityProfileState::SubInterval, which is a text. From and To are stored as
// received, with no check of which is larger.
struct SubInterval {
    int Duration = 0;
    int From = 0;
    int To = 0;

    friend bool operator==(const SubInterval &, const SubInterval &) = default;
};
BOOST_DESCRIBE_STRUCT(SubInterval, (), (Duration, From, To))

struct Interval {
    // Keeps the order of the JSON array. It is empty when the key is missing, so test it before
    // taking the first element.
    QList<SubInterval> SubIntervals;

    friend bool operator==(const Interval &, const Interval &) = default;
};
BOOST_DESCRIBE_STRUCT(Interval, (), (SubIntervals))

struct IntensityZone {
    QString Description;
    QString Name;
    int Value = 0;

    friend bool operator==(const IntensityZone &, const IntensityZone &) = default;
};
BOOST_DESCRIBE_STRUCT(IntensityZone, (), (Description, Name, Value))

struct IntensityProfileConfiguration {
    int Countdown = 0;
    // Not checked against TotalDuration: the durations of the sub-intervals need not add up to it.
    QList<Interval> Intervals;
    bool IsPowerScale = false;
    QString Name;
    int TotalDuration = 0;  // 0: no profile loaded
    // A separate list from SecondScreenConfig::IntensityZones; each is read from its own key, and
    // neither fills in for the other.
    QList<IntensityZone> Zones;

    friend bool operator==(const IntensityProfileConfiguration &, const IntensityProfileConfiguration &) = default;
};
BOOST_DESCRIBE_STRUCT(IntensityProfileConfiguration, (),
                      (Countdown, Intervals, IsPowerScale, Name, TotalDuration, Zones))

struct GaugeSetting {
    // Spelled ID, unlike the Id of the booking records. Key lookup is case-sensitive, so "Id" in
    // the JSON would be ignored.
    QString ID;
    QString Name;
    QList<int> Zones;

    friend bool operator==(const GaugeSetting &, const GaugeSetting &) = default;
};
BOOST_DESCRIBE_STRUCT(GaugeSetting, (), (ID, Name, Zones))

struct GaugeConfiguration {
    QList<GaugeSetting> GaugeSettings;
    int GaugeType = 0;
    bool IsSpecialLayout = false;

    friend bool operator==(const GaugeConfiguration &, const GaugeConfiguration &) = default;
};
BOOST_DESCRIBE_STRUCT(GaugeConfiguration, (), (GaugeSettings, GaugeType, IsSpecialLayout))

struct SecondScreenConfig {
    Models::IntensityProfileConfiguration IntensityProfileConfiguration;
    QList<IntensityZone> IntensityZones;
    // Text, although Setting has a bool of the same name. A JSON true or false is the wrong kind
    // here and leaves it empty.
    QString IsIntensityProfileOnBottom;
    Models::GaugeConfiguration GaugeConfiguration;

    friend bool operator==(const SecondScreenConfig &, const SecondScreenConfig &) = default;
};
BOOST_DESCRIBE_STRUCT(SecondScreenConfig, (),
                      (IntensityProfileConfiguration, IntensityZones, IsIntensityProfileOnBottom, GaugeConfiguration))

struct SecondScreenIntensityProfileState {
    QString ActivityStatus;
    bool IsCompleted = false;
    QString ProfileSwitchState;
    QString RidingType;
    int SecondsFtp = 0;
    QString Text;

    friend bool operator==(const SecondScreenIntensityProfileState &,
                           const SecondScreenIntensityProfileState &) = default;
};
BOOST_DESCRIBE_STRUCT(SecondScreenIntensityProfileState, (),
                      (ActivityStatus, IsCompleted, ProfileSwitchState, RidingType, SecondsFtp, Text))

struct IntensityProfileTimestamp {
    QString ActivityInvoked;
    int CountdownLeft = 0;
    int DurationLeft = 0;
    // 0 is also the default, so by itself it does not show that the key was present.
    int IntervalId = 0;

    friend bool operator==(const IntensityProfileTimestamp &, const IntensityProfileTimestamp &) = default;
};
BOOST_DESCRIBE_STRUCT(IntensityProfileTimestamp, (), (ActivityInvoked, CountdownLeft, DurationLeft, IntervalId))

struct GaugeState {
    QString BottomMetricType;
    // The metric values are kept as text; a bare JSON number such as 250 is not converted and
    // leaves the field empty.
    QString BottomMetricValue;
    QString ID;
    QString MainMetricType;
    QString MainMetricValue;
    QString Name;
    QString PrimaryMetricType;
    QString PrimaryMetricValue;
    QString TopMetricType;
    QString TopMetricValue;

    friend bool operator==(const GaugeState &, const GaugeState &) = default;
};
BOOST_DESCRIBE_STRUCT(GaugeState, (),
                      (BottomMetricType, BottomMetricValue, ID, MainMetricType, MainMetricValue, Name,
                       PrimaryMetricType, PrimaryMetricValue, TopMetricType, TopMetricValue))

struct GaugesState {
    QList<GaugeState> GaugeStates;

    friend bool operator==(const GaugesState &, const GaugesState &) = default;
};
BOOST_DESCRIBE_STRUCT(GaugesState, (), (GaugeStates))

struct FTPResultModel {
    QString Nickname;
    int AvgWatt = 0;
    // Text next to the int AvgWatt: "AvgWatt":210 with "Ftp":"200" fills both, whereas "Ftp":200
    // without quotes leaves this empty.
    QString Ftp;
    bool IsLocked = false;

    friend bool operator==(const FTPResultModel &, const FTPResultModel &) = default;
};
BOOST_DESCRIBE_STRUCT(FTPResultModel, (), (Nickname, AvgWatt, Ftp, IsLocked))

struct FTPResultPopupModel {
    bool Active = false;
    // Read independently of Active, so the list may have entries while the popup is inactive.
    QList<FTPResultModel> FtpResults;

    friend bool operator==(const FTPResultPopupModel &, const FTPResultPopupModel &) = default;
};
BOOST_DESCRIBE_STRUCT(FTPResultPopupModel, (), (Active, FtpResults))

struct SecondScreenState {
    // Shares its key with ScreenState's member but has another type, which has no IsEmpty. The
    // type and member names differ, so no Models:: prefix is needed.
    SecondScreenIntensityProfileState IntensityProfileState;
    Models::IntensityProfileTimestamp IntensityProfileTimestamp;
    Models::GaugesState GaugesState;
    FTPResultPopupModel FtpResultPopup;

    friend bool operator==(const SecondScreenState &, const SecondScreenState &) = default;
};
BOOST_DESCRIBE_STRUCT(SecondScreenState, (),
                      (IntensityProfileState, IntensityProfileTimestamp, GaugesState, FtpResultPopup))

struct SecondScreenConfiguration {
    // Config and State are read separately: if one is missing, the other is still filled. A
    // missing Config shows as TotalDuration 0 in its profile.
    SecondScreenConfig Config;
    SecondScreenState State;

    friend bool operator==(const SecondScreenConfiguration &, const SecondScreenConfiguration &) = default;
};
BOOST_DESCRIBE_STRUCT(SecondScreenConfiguration, (), (Config, State))

// "GetCurrentExternalState"; its Status is text.
using SecondScreenResponse = Envelope<SecondScreenConfiguration, QString, QString>;

}  // namespace Tobrin::Pelmora::RC::Web::Models

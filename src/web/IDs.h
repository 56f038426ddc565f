// SPDX-License-Identifier: Apache-2.0
// Request names, query keys and favourite kinds of the studio machine and cloud interfaces. Every character and its
// case are part of the wire format.
#pragma once

#include <QLatin1String>

namespace Tobrin::Pelmora::RC {

// Pairs C++ names with fixed text, grouped in nested structs that serve only as scopes: they hold
// no state and have no methods. A request is put together from a name in GetRequests or
// PostRequests and keys from Fields, while FavouriteType supplies values. Each constant is a view
// of a string literal whose length is known at compile time, so using one allocates nothing and
// depends on no start-up order. Name and text often differ in case, number or wording, so search
// for the literal when matching a request.
struct IDs {
    // Domain is built at compile time, so PELMORA_CLOUD_URL must expand to a string literal; a
    // QString or a value read at run time does not fit here.
    struct WebRequests {
        // The cloud API base address (a build setting).
        static constexpr QLatin1String Domain{PELMORA_CLOUD_URL};

        // Capitals follow no common pattern: "coclick" stands beside "COGetTeams", and
        // "selectVideo" beside "SelectRoute". Copy a text exactly and don't derive a new one from
        // its neighbours.
        struct GetRequests {
            static constexpr QLatin1String Connect{"connect"};
            static constexpr QLatin1String CoClick{"coclick"};
            static constexpr QLatin1String CoGetTeams{"COGetTeams"};
            // Its counterpart ShowBookedUsers starts with a small letter in the text, this one
            // with a capital.
            static constexpr QLatin1String HideBookedUsers{"HideBookedUsers"};
            // Cloud requests: paths under the cloud base address.
            static constexpr QLatin1String GetLocationNetwork{"GetLocationNetworks"};
            static constexpr QLatin1String RequestRemoteControlAccess{"RequestRemoteControlAccess"};
            static constexpr QLatin1String ResetRemoteControlAccess{"ResetRemoteControlAccess"};
            static constexpr QLatin1String Release{"ReleaseBikes"};
            static constexpr QLatin1String GetHideShowUsers{"GetHideShowUsers"};
            static constexpr QLatin1String SelectRoute{"SelectRoute"};
            static constexpr QLatin1String SelectVideo{"selectVideo"};
            static constexpr QLatin1String SelectMusic{"selectMusic"};
            static constexpr QLatin1String SetFavorite{"setFavorite"};
            // Plural, and a different request from PostRequests::SetHideShowUser, whose text lacks
            // the final "s". The scope and that one letter are all that tell the two apart.
            static constexpr QLatin1String SetHideShowUsers{"SetHideShowUsers"};
            static constexpr QLatin1String GetSettings{"getSettings"};
            static constexpr QLatin1String Disconnect{"disconnect"};
            static constexpr QLatin1String GetSchedules{"GetSchedules"};
            static constexpr QLatin1String DeleteSchedule{"DeleteSchedule"};
            static constexpr QLatin1String GetInstructors{"getinstructors"};
            static constexpr QLatin1String GetVideos{"getvideos"};
            static constexpr QLatin1String GetMusic{"getmusic"};
            // The text says "Route" where the constant says Profile, the same pairing as in
            // FavouriteType::Profile.
            static constexpr QLatin1String StopProfile{"stopRoute"};
            static constexpr QLatin1String StopVideo{"stopVideo"};
            static constexpr QLatin1String StopMusic{"stopMusic"};
            static constexpr QLatin1String GetRoutes{"getRoutes"};
            static constexpr QLatin1String GetSessions{"GetSessions"};
            static constexpr QLatin1String ShowBookedUsers{"showBookedUsers"};
            static constexpr QLatin1String GetSessionBikes{"GetSessionBikes"};
            static constexpr QLatin1String GetSessionBookings{"GetSessionBookings"};
            static constexpr QLatin1String CoSetHCPMode{"COSetHCPMode"};
            static constexpr QLatin1String SetGauge{"SetGauge"};
            static constexpr QLatin1String GetCurrentState{"GetCurrentState"};
            static constexpr QLatin1String GetExternalScreens{"GetExternalScreens"};
            static constexpr QLatin1String GetCurrentExternalState{"GetCurrentExternalState"};
            static constexpr QLatin1String IpSetVolume{"IpSetVolume"};
            static constexpr QLatin1String CoSetVolume{"cosetvolume"};
            static constexpr QLatin1String IpClosePopup{"IPCloseScriptPopup"};
            static constexpr QLatin1String ConfirmPhone{"ConfirmPhone"};
            static constexpr QLatin1String UpdateAll{"UpdateAll"};
            static constexpr QLatin1String UpdateVideos{"UpdateVideos"};
            static constexpr QLatin1String UpdateMusic{"UpdateMusic"};
            static constexpr QLatin1String UpdateRoutes{"UpdateRoutes"};
            static constexpr QLatin1String GetLocationBelts{"GetLocationBelts"};
            static constexpr QLatin1String GetSessionsDetails{"GetSessionsDetails"};
            // The text names a removal although the constant begins with Get, so don't take it for
            // a plain read.
            static constexpr QLatin1String GetCancelBooking{"RemoveBookingById"};
            static constexpr QLatin1String AutoEndPopupConfirm{"AutoEndPopupYesClicked"};
            static constexpr QLatin1String VideoFailed{"VideoFailPopupClicked"};
        };

        struct PostRequests {
            static constexpr QLatin1String SetSettings{"setSettings"};
            static constexpr QLatin1String ConfirmBooking{"confirmBooking"};
            static constexpr QLatin1String CoSetTeams{"COSetTeams"};
            static constexpr QLatin1String SetHideShowUser{"SetHideShowUser"};
        };

        // The texts consist of letters only, so they can stand in a query unescaped; UrlCreator
        // appends keys as they are and escapes just the values. A new key has to keep to that.
        struct Fields {
            static constexpr QLatin1String InstructorEmail{"instructorEmail"};
            static constexpr QLatin1String DeviceID{"deviceId"};
            static constexpr QLatin1String LocationID{"locationId"};
            static constexpr QLatin1String LocationIDs{"locationIds"};
            static constexpr QLatin1String Password{"password"};
            static constexpr QLatin1String IsActive{"IsActive"};
            static constexpr QLatin1String Token{"token"};
            static constexpr QLatin1String RouteName{"routeName"};
            static constexpr QLatin1String VideoName{"videoName"};
            static constexpr QLatin1String MusicName{"musicName"};
            static constexpr QLatin1String Date{"date"};
            // All small letters, as in "bikeid" below, whereas "bookingId" and "locationId" have a
            // capital I.
            static constexpr QLatin1String SessionID{"sessionid"};
            static constexpr QLatin1String BikeID{"bikeid"};
            static constexpr QLatin1String BookingID{"bookingId"};
            // Same text as the constant id further down, so one query can't carry both with
            // separate meanings.
            static constexpr QLatin1String ScheduleID{"id"};
            static constexpr QLatin1String PhoneNumber{"phoneNumber"};
            static constexpr QLatin1String Gauge{"gauge"};
            static constexpr QLatin1String Button{"button"};
            static constexpr QLatin1String Ftp{"ftp"};
            static constexpr QLatin1String Volume{"volume"};
            static constexpr QLatin1String Instructor{"instructor"};
            static constexpr QLatin1String Name{"name"};
            // Starts with a capital, which among these keys only "IsActive" does too.
            static constexpr QLatin1String FavoriteType{"Type"};
            static constexpr QLatin1String id{"id"};
        };

        struct FavouriteType {
            static constexpr QLatin1String Music{"Music"};
            static constexpr QLatin1String Video{"Video"};
            // Sent as "Route"; the word "Profile" never reaches the wire from here.
            static constexpr QLatin1String Profile{"Route"};
        };
    };
};

}  // namespace Tobrin::Pelmora::RC

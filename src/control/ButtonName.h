// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace Tobrin::Pelmora::RC::ButtonName {

// The button values of "ipclick" and "coclick", sent exactly as written.
inline constexpr QLatin1String Start{"start"};
inline constexpr QLatin1String Pause{"pause"};
// PrevPressed sends this on both panels, although the matching look is stored under the key
// "prev".
inline constexpr QLatin1String Back{"back"};
inline constexpr QLatin1String Next{"next"};
// Case matters here: the transport values above are lower case, this one is not, and Click passes
// them on unchanged.
inline constexpr QLatin1String Race{"Race"};
inline constexpr QLatin1String LevelOut{"LevelOut"};
inline constexpr QLatin1String Map{"Map"};
inline constexpr QLatin1String ElevationZoom{"ElevationZoom"};
inline constexpr QLatin1String OnlyGauges{"OnlyGauges"};
inline constexpr QLatin1String GaugePlusVideo{"GaugePlusVideo"};
inline constexpr QLatin1String Video{"Video"};
inline constexpr QLatin1String Stats{"Stats"};
inline constexpr QLatin1String Summary{"Summary"};
inline constexpr QLatin1String Random{"Random"};
// Sent by ConfirmEndPressed, not by EndPressed, which only opens the confirmation.
inline constexpr QLatin1String End{"End"};
// The competition panel sends this and PopupCancel from its own confirm methods, separately from
// End.
inline constexpr QLatin1String PopupEnd{"PopupEnd"};
inline constexpr QLatin1String PopupCancel{"PopupCancel"};
// Its look is kept under the shorter key "profile".
inline constexpr QLatin1String ProfileOverview{"ProfileOverview"};
inline constexpr QLatin1String IntervalZoom{"IntervalZoom"};
inline constexpr QLatin1String Stand{"Stand"};
inline constexpr QLatin1String Seated{"Seated"};
inline constexpr QLatin1String Sprint{"Sprint"};
inline constexpr QLatin1String TT{"TT"};
inline constexpr QLatin1String Script{"Script"};

}  // namespace Tobrin::Pelmora::RC::ButtonName

// SPDX-License-Identifier: Apache-2.0
// The messages the connection and login components show.
#pragma once

namespace Tobrin::Pelmora::RC::LoginTexts {

// Holds the user-visible strings as inline constexpr arrays, so all files that include them share
// one definition and nothing has to be built at start-up. The PIN panels convert them with
// QString::fromLatin1, so a text shown that way has to keep to Latin-1 bytes; a UTF-8 character
// beyond ASCII would come out as several wrong ones.
inline constexpr const char ConnectionFailed[] =
    "Connection to Pelmora studio machine has failed. Please make sure the Pelmora is in \"Remote\" mode";
inline constexpr const char CantConnect[] = "Can't connect to Pelmora machine";
inline constexpr const char LocationsCleared[] = "Locations were cleared from device";
inline constexpr const char DataErased[] = "All stored data was erased from device";
inline constexpr const char WrongCredentials[] = "Wrong email and/or password. Please try again.";
inline constexpr const char ServersFailed[] =
    "Connection to servers failed. Check your internet connection and try again.";
// Also the answer when a new PIN is confirmed with both fields empty.
inline constexpr const char EnterPin[] = "Please enter PIN code";
inline constexpr const char WrongPin[] = "Wrong Pin code. Please try again.";
inline constexpr const char PinMismatch[] = "PIN does not match";
// Shown as a status inside the forgot-PIN panel, not as a notification.
inline constexpr const char PinNotSet[] = "PIN hasn't been set";
inline constexpr const char PinSaved[] = "PIN saved";
inline constexpr const char PinNotKept[] =
    "This device has no secure store: the PIN is kept only until the app is closed";
// Same consequence for the user as PinNotKept, but the cause is a failed write, not a device
// without a store.
inline constexpr const char PinStoreFailed[] =
    "The PIN could not be stored securely: it is kept only until the app is closed";

// Why the bottom bar's actions ask for a fresh sign-in.
inline constexpr const char SignInToReset[] = "Sign in again to reset the locations saved on this device.";
inline constexpr const char SignInToAdd[] = "Sign in to add a location of your account to this device.";
inline constexpr const char SignInToChangePin[] = "Sign in again to choose a new PIN.";

inline constexpr const char UpdatingLocation[] = "Updating location information. . .";
inline constexpr const char TryingToReconnect[] = "Trying to reconnect. . .";
inline constexpr const char NoSavedLocations[] = "NO SAVED LOCATIONS.";
inline constexpr const char ConnectToUpdated[] = "Connect to updated Location address...";
// Ends with a space, so text appended to it needs none of its own.
inline constexpr const char RequestingAccess[] = "Requesting access to locaton ";

}  // namespace Tobrin::Pelmora::RC::LoginTexts

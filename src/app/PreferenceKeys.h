// SPDX-License-Identifier: Apache-2.0
// Keys of the values the app keeps on the device. "Pin" (and "Password") live in the SecureStore, the others in the
// PreferenceStore. Spelled exactly as stored: "LocationID" and "LocationIps" differ in case from the query keys.
#pragma once

namespace Tobrin::Pelmora::RC::PrefKeys {

inline constexpr const char PIN[] = "Pin";
inline constexpr const char Locations[] = "Locations";
inline constexpr const char Email[] = "Email";
inline constexpr const char LocationIps[] = "LocationIps";
inline constexpr const char LocationID[] = "LocationID";
// Reserved: nothing is stored under these two.
inline constexpr const char Password[] = "Password";
inline constexpr const char IP[] = "IP";

}  // namespace Tobrin::Pelmora::RC::PrefKeys

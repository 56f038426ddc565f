// SPDX-License-Identifier: Apache-2.0
#include "login/LocationButton.h"

namespace UIElements {

LocationButton::LocationButton(const LocationItem &location, std::function<void(const LocationItem &)> onClick)
    : _location(location), _onClick(std::move(onClick))
{
}

void LocationButton::Press()
{
    if (!interactable() || IsDestroyed() || !_onClick)
        return;
    // The click may rebuild the list and with it this entry; keep what it needs.
    const auto onClick = _onClick;
    const LocationItem location = _location;
    onClick(location);
}

}  // namespace UIElements

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <optional>

namespace Platform {
class DeviceFacts;
}
namespace Lorvik::SceneNavigation {
class ScreenNavigationManager;
}

namespace Tobrin::Pelmora::RC {
class AppManager;
namespace Web {
class WebExecutor;
}

// What the booking components use of the app; the scene fills it in (tests with fakes).
struct BookingServices {
    AppManager *appManager = nullptr;
    Web::WebExecutor *web = nullptr;
    Lorvik::SceneNavigation::ScreenNavigationManager *navigation = nullptr;
    Platform::DeviceFacts *device = nullptr;
    // The main panel's last word on the units, when it has one; without it the weight panel asks the machine.
    std::function<std::optional<bool>()> mainPanelImperial;
};

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace Platform {
class DeviceFacts;
class PreferenceStore;
class SecureStore;
}  // namespace Platform
namespace Lorvik::SceneNavigation {
class ScreenNavigationManager;
}
namespace Tobrin::Pelmora::RC {
class AppManager;
namespace Web {
class WebExecutor;
}

// What the connection and login components use of the app; the scene fills it in (tests with fakes).
struct LoginServices {
    AppManager *appManager = nullptr;
    Web::WebExecutor *web = nullptr;
    Lorvik::SceneNavigation::ScreenNavigationManager *navigation = nullptr;
    Platform::PreferenceStore *preferences = nullptr;
    Platform::SecureStore *secureStore = nullptr;
    Platform::DeviceFacts *device = nullptr;
};

}  // namespace Tobrin::Pelmora::RC

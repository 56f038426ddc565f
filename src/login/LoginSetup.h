// SPDX-License-Identifier: Apache-2.0
// Builds and wires the nodes of the connection and login flow; the scene and the tests use the same set-up.
#pragma once

#include "login/LoginServices.h"

namespace Platform {
class SceneNode;
}
namespace Lorvik::SceneNavigation {
class DefaultPopup;
}
namespace UIScreens {
class LoginScreen;
namespace Panels {
class ConnectionLostPanel;
class EnterPinPanel;
class ForgotPinPanel;
class LoginBottomPanel;
class LoginPanel;
class PinCreatePanel;
class PublicApiToggle;
class SelectLocationPanel;
}  // namespace Panels
}  // namespace UIScreens

namespace Tobrin::Pelmora::RC {

struct LoginParts {
    UIScreens::LoginScreen *screen = nullptr;
    UIScreens::Panels::LoginPanel *loginPanel = nullptr;
    UIScreens::Panels::SelectLocationPanel *selectLocationPanel = nullptr;
    UIScreens::Panels::PinCreatePanel *pinCreatePanel = nullptr;
    UIScreens::Panels::EnterPinPanel *enterPinPanel = nullptr;
    UIScreens::Panels::ForgotPinPanel *forgotPinPanel = nullptr;
    Lorvik::SceneNavigation::DefaultPopup *resetLocationsPanel = nullptr;
    UIScreens::Panels::LoginBottomPanel *bottomButtons = nullptr;
    UIScreens::Panels::PublicApiToggle *publicApiToggle = nullptr;
};

// Gives the screen its services and builds its six popups (in the order of the screen's popup indexes, appended to
// its popup list), the bottom bar and the public-API toggle under it. Call before the scene starts.
LoginParts BuildLoginParts(UIScreens::LoginScreen *screen, const LoginServices &services);

// The connection-lost panel, inactive, under parent (the main screen).
UIScreens::Panels::ConnectionLostPanel *BuildConnectionLostPanel(Platform::SceneNode *parent,
                                                                 const LoginServices &services);

}  // namespace Tobrin::Pelmora::RC

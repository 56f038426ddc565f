// SPDX-License-Identifier: Apache-2.0
// Builds and wires the nodes of the connection and login flow; the scene and the tests use the same set-up.
#pragma once

#include "login/LoginServices.h"

#include <QObject>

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

// The connection and login flow's nodes: what its views bind to (Scene.login).
class LoginScene : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("login/LoginScreen.h")
    Q_MOC_INCLUDE("login/LoginPanel.h")
    Q_MOC_INCLUDE("login/SelectLocationPanel.h")
    Q_MOC_INCLUDE("login/EnterPinPanel.h")
    Q_MOC_INCLUDE("login/LoginBottomPanel.h")
    Q_MOC_INCLUDE("login/PublicApiToggle.h")
    Q_MOC_INCLUDE("login/ConnectionLostPanel.h")
    Q_MOC_INCLUDE("navigation/DefaultPopup.h")
    Q_PROPERTY(UIScreens::LoginScreen *screen MEMBER screen CONSTANT)
    Q_PROPERTY(UIScreens::Panels::LoginPanel *loginPanel MEMBER loginPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::SelectLocationPanel *selectLocationPanel MEMBER selectLocationPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::PinCreatePanel *pinCreatePanel MEMBER pinCreatePanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::EnterPinPanel *enterPinPanel MEMBER enterPinPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::ForgotPinPanel *forgotPinPanel MEMBER forgotPinPanel CONSTANT)
    Q_PROPERTY(Lorvik::SceneNavigation::DefaultPopup *resetLocationsPanel MEMBER resetLocationsPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::LoginBottomPanel *bottomBar MEMBER bottomBar CONSTANT)
    Q_PROPERTY(UIScreens::Panels::PublicApiToggle *publicApiToggle MEMBER publicApiToggle CONSTANT)
    Q_PROPERTY(UIScreens::Panels::ConnectionLostPanel *connectionLostPanel MEMBER connectionLostPanel CONSTANT)
  public:
    using QObject::QObject;

    UIScreens::LoginScreen *screen = nullptr;
    UIScreens::Panels::LoginPanel *loginPanel = nullptr;
    UIScreens::Panels::SelectLocationPanel *selectLocationPanel = nullptr;
    UIScreens::Panels::PinCreatePanel *pinCreatePanel = nullptr;
    UIScreens::Panels::EnterPinPanel *enterPinPanel = nullptr;
    UIScreens::Panels::ForgotPinPanel *forgotPinPanel = nullptr;
    Lorvik::SceneNavigation::DefaultPopup *resetLocationsPanel = nullptr;
    UIScreens::Panels::LoginBottomPanel *bottomBar = nullptr;
    UIScreens::Panels::PublicApiToggle *publicApiToggle = nullptr;
    UIScreens::Panels::ConnectionLostPanel *connectionLostPanel = nullptr;
};

// Gives the screen its services and builds its six popups (in the order of the screen's popup indexes, appended to
// its popup list), the bottom bar and the public-API toggle under it, into login. Call before the scene starts.
void BuildLoginParts(LoginScene &login, UIScreens::LoginScreen *screen, const LoginServices &services);

// The connection-lost panel, inactive, under parent (the main screen), into login.
void BuildConnectionLostPanel(LoginScene &login, Platform::SceneNode *parent, const LoginServices &services);

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#include "login/LoginSetup.h"

#include "login/ConnectionLostPanel.h"
#include "login/EnterPinPanel.h"
#include "login/LoginBottomPanel.h"
#include "login/LoginPanel.h"
#include "login/LoginScreen.h"
#include "login/PublicApiToggle.h"
#include "login/SelectLocationPanel.h"

namespace Tobrin::Pelmora::RC {

using Lorvik::SceneNavigation::DefaultPopup;
using namespace UIScreens::Panels;

namespace {

// Builds the nodes of the login flow under the login screen and records them in the LoginScene.
// BuildLoginParts makes the popups through AddPopup, then the bottom bar and the toggle;
// BuildConnectionLostPanel adds one more panel under a parent of the caller's choice. Each popup
// starts inactive, and its place in predefinedPopups has to equal the index the screen holds for
// it. A plain DefaultPopup gets no services or loginScreen: the constexpr branch is dropped for
// it, so the type needs no such members.
template <class T> T *AddPopup(UIScreens::LoginScreen *screen, const LoginServices &services, const char *name)
{
    auto *popup = new T(screen);
    popup->setObjectName(QString::fromLatin1(name));
    popup->SetActive(false);
    popup->SetOverrideOtherPopups(true);
    if constexpr (!std::is_same_v<T, DefaultPopup>) {
        popup->services = services;
        popup->loginScreen = screen;
    }
    screen->predefinedPopups.append(popup);
    return popup;
}

}  // namespace

void BuildLoginParts(LoginScene &login, UIScreens::LoginScreen *screen, const LoginServices &services)
{
    login.screen = screen;
    screen->services = services;

    // The popups' order is that of the screen's indexes.
    screen->predefinedPopups.clear();
    // Each index is the place of an AddPopup call below: resetLocationsPanel is appended sixth,
    // hence 5. Adding or moving a popup means changing the indexes and the calls together.
    screen->loginPanelIndex = 0;
    screen->selectLocationPanelIndex = 1;
    screen->pinCreatePanelIndex = 2;
    screen->enterPinPanelIndex = 3;
    screen->forgotPinPanelIndex = 4;
    screen->resetLocationsPanelIndex = 5;
    login.loginPanel = AddPopup<LoginPanel>(screen, services, "loginPanel");
    login.selectLocationPanel = AddPopup<SelectLocationPanel>(screen, services, "selectLocationPanel");
    login.pinCreatePanel = AddPopup<PinCreatePanel>(screen, services, "pinCreatePanel");
    login.enterPinPanel = AddPopup<EnterPinPanel>(screen, services, "enterPinPanel");
    login.forgotPinPanel = AddPopup<ForgotPinPanel>(screen, services, "forgotPinPanel");
    login.resetLocationsPanel = AddPopup<DefaultPopup>(screen, services, "resetLocationsPanel");

    login.bottomBar = new LoginBottomPanel(screen);
    login.bottomBar->setObjectName(QStringLiteral("loginBottomPanel"));
    screen->bottomButtons = login.bottomBar;

    login.publicApiToggle = new PublicApiToggle(screen);
    login.publicApiToggle->setObjectName(QStringLiteral("publicApiToggle"));
    login.publicApiToggle->webExecutor = services.web;
}

void BuildConnectionLostPanel(LoginScene &login, Platform::SceneNode *parent, const LoginServices &services)
{
    auto *panel = new ConnectionLostPanel(parent);
    panel->setObjectName(QStringLiteral("connectionLostPanel"));
    panel->services = services;
    // Starts inactive like the popups, but it is not in predefinedPopups, so no index of the
    // screen leads to it.
    panel->SetActive(false);
    login.connectionLostPanel = panel;
}

}  // namespace Tobrin::Pelmora::RC

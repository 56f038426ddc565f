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
    screen->predefindedPopups.append(popup);
    return popup;
}

}  // namespace

LoginParts BuildLoginParts(UIScreens::LoginScreen *screen, const LoginServices &services)
{
    LoginParts parts;
    parts.screen = screen;
    screen->services = services;

    // The popups' order is that of the screen's indexes.
    screen->predefindedPopups.clear();
    screen->loginPanelIndex = 0;
    screen->selectLocationPanelIndex = 1;
    screen->pinCreatePanelIndex = 2;
    screen->enterPinPanelIndex = 3;
    screen->forgotPinPanelIndex = 4;
    screen->resetLocationsPanelIndex = 5;
    parts.loginPanel = AddPopup<LoginPanel>(screen, services, "loginPanel");
    parts.selectLocationPanel = AddPopup<SelectLocationPanel>(screen, services, "selectLocationPanel");
    parts.pinCreatePanel = AddPopup<PinCreatePanel>(screen, services, "pinCreatePanel");
    parts.enterPinPanel = AddPopup<EnterPinPanel>(screen, services, "enterPinPanel");
    parts.forgotPinPanel = AddPopup<ForgotPinPanel>(screen, services, "forgotPinPanel");
    parts.resetLocationsPanel = AddPopup<DefaultPopup>(screen, services, "resetLocationsPanel");

    parts.bottomButtons = new LoginBottomPanel(screen);
    parts.bottomButtons->setObjectName(QStringLiteral("loginBottomPanel"));
    screen->bottomButtons = parts.bottomButtons;

    parts.publicApiToggle = new PublicApiToggle(screen);
    parts.publicApiToggle->setObjectName(QStringLiteral("publicApiToggle"));
    parts.publicApiToggle->webExecutor = services.web;
    return parts;
}

ConnectionLostPanel *BuildConnectionLostPanel(Platform::SceneNode *parent, const LoginServices &services)
{
    auto *panel = new ConnectionLostPanel(parent);
    panel->setObjectName(QStringLiteral("connectionLostPanel"));
    panel->services = services;
    panel->SetActive(false);
    return panel;
}

}  // namespace Tobrin::Pelmora::RC

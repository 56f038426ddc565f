// SPDX-License-Identifier: Apache-2.0
// The scene's part for the connection and login flow: the login screen with its popups, the connection-lost panel and
// the settings panel of the main screen.
#include "scene/SceneLogin.h"

#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "login/ConnectionLostPanel.h"
#include "login/LoginPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "navigation/PopupBlockerController.h"
#include "scene/Scene.h"
#include "settings/SettingsPanel.h"

namespace Tobrin::Pelmora::RC {

using namespace Lorvik::SceneNavigation;

void Scene::BuildLogin()
{
    // The start screen; the login flow's panels and popups go under it (WireLogin).
    _loginScreen = new UIScreens::LoginScreen(_root.get());
    _loginScreen->setObjectName(QStringLiteral("LoginScreen"));
    _loginScreen->SetActive(false);
    AddScreenBlocker(_loginScreen);
    // Its popups sit in the login card: the blocker keeps them from the background without dimming it.
    _loginScreen->Blocker()->blockerEnabledColor = Qt::transparent;
    _loginScreen->Blocker()->blockerDisabledColor = Qt::transparent;
}

DefaultPopup *Scene::BuildSettingsPanel()
{
    auto *panel = new UIScreens::Panels::SettingsPanel(_mainScreen);
    panel->setObjectName(QStringLiteral("settingsPopup"));
    panel->SetOverrideOtherPopups(true);
    panel->closeOnBackButton = true;
    panel->coversOtherPopups = true;
    panel->SetActive(false);
    _mainScreen->predefindedPopups.append(panel);
    return panel;
}

void Scene::WireLogin()
{
    const LoginServices services{_appManager,           _webExecutor,          _navigation,
                                 _services.preferences, _services.secureStore, _services.device};
    _login = new LoginScene(this);
    const LoginParts parts = BuildLoginParts(_loginScreen, services);
    _loginScreen->mainScreen = _mainScreen;
    // The demo keeps its PIN in memory on purpose; elsewhere that means the device has no secure store.
    _loginScreen->announceVolatilePin = !_services.demo;
    _appManager->SetLoginScreen(_loginScreen);

    _login->screen = _loginScreen;
    _login->loginPanel = parts.loginPanel;
    if (_services.demo && parts.loginPanel) {
        parts.loginPanel->presetEmail = _services.demoEmail;
        parts.loginPanel->presetPassword = _services.demoPassword;
        parts.loginPanel->SetEmailField(_services.demoEmail);
        parts.loginPanel->SetPasswordField(_services.demoPassword);
    }
    _login->selectLocationPanel = parts.selectLocationPanel;
    _login->pinCreatePanel = parts.pinCreatePanel;
    _login->enterPinPanel = parts.enterPinPanel;
    _login->forgotPinPanel = parts.forgotPinPanel;
    _login->resetLocationsPanel = parts.resetLocationsPanel;
    _login->bottomBar = parts.bottomButtons;
    _login->publicApiToggle = parts.publicApiToggle;
    // The main panel's poll shows it and sets how polling resumes.
    _login->connectionLostPanel = BuildConnectionLostPanel(_mainScreen, services);

    auto *settings = qobject_cast<UIScreens::Panels::SettingsPanel *>(_settingsPopup);
    if (settings) {
        settings->services = services;
        settings->loginScreen = _loginScreen;
        if (_services.quit)
            settings->quitApplication = _services.quit;
    }
    _login->settingsPanel = settings;
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
// The scene's part for the connection and login flow: the login screen with its popups, the connection-lost panel and
// the settings panel of the main screen.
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

UIScreens::Panels::SettingsPanel *Scene::BuildSettingsPanel()
{
    auto *panel = new UIScreens::Panels::SettingsPanel(_mainScreen);
    panel->setObjectName(QStringLiteral("settingsPopup"));
    panel->SetOverrideOtherPopups(true);
    panel->closeOnBackButton = true;
    panel->coversOtherPopups = true;
    panel->SetActive(false);
    _mainScreen->predefinedPopups.append(panel);
    return panel;
}

void Scene::WireLogin()
{
    const LoginServices services{_appManager,           _webExecutor,          _navigation,
                                 _services.preferences, _services.secureStore, _services.device};
    _login = new LoginScene(this);
    BuildLoginParts(*_login, _loginScreen, services);
    _loginScreen->mainScreen = _mainScreen;
    // The demo keeps its PIN in memory on purpose; elsewhere that means the device has no secure store.
    _loginScreen->announceVolatilePin = !_services.demo;
    _appManager->SetLoginScreen(_loginScreen);

    if (UIScreens::Panels::LoginPanel *panel = _login->loginPanel; _services.demo && panel) {
        panel->presetEmail = _services.demoEmail;
        panel->presetPassword = _services.demoPassword;
        panel->SetEmailField(_services.demoEmail);
        panel->SetPasswordField(_services.demoPassword);
    }
    // The main panel's poll shows it and sets how polling resumes.
    BuildConnectionLostPanel(*_login, _mainScreen, services);

    _settingsPanel->services = services;
    _settingsPanel->loginScreen = _loginScreen;
    if (_services.quit)
        _settingsPanel->quitApplication = _services.quit;
}

}  // namespace Tobrin::Pelmora::RC

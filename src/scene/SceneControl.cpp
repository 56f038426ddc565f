// SPDX-License-Identifier: Apache-2.0
// The scene's part for the live class: the main panel's poll and everything it drives, the class popups, teams,
// rider visibility and the gauge style.
#include "scene/SceneControl.h"

#include "app/MainScreen.h"
#include "control/AutoEndSessionPopup.h"
#include "control/BottomButtons.h"
#include "control/ButtonsControllerCompetition.h"
#include "control/ButtonsControllerProfile.h"
#include "control/GaugeSelectPanel.h"
#include "control/HcpPopup.h"
#include "control/HideShowUsersPanel.h"
#include "control/MainPanelUpdate.h"
#include "control/NextIntervalColorsIndicator.h"
#include "control/ScriptPopup.h"
#include "control/TeamBikesPopup.h"
#include "login/ConnectionLostPanel.h"
#include "login/LoginSetup.h"
#include "mirror/ShowSecondScreenPanel.h"
#include "scene/Scene.h"
#include "scene/SceneMirror.h"
#include "widgets/InfoPanel.h"

namespace Tobrin::Pelmora::RC {

using namespace Lorvik::SceneNavigation;

namespace {

// Creates the nodes of the live class under the main screen and later connects them to the
// services and to each other. BuildControl runs while the main screen is built and only creates;
// WireControl runs once the manager and web client exist and fills in references and callbacks.
// The main panel is the hub: the main screen starts and stops its polling, and the connection-lost
// panel can resume or stop it. MainPopup builds popups that the screen keeps in its list, Node
// builds other parts that are only its children.
template <class T> T *MainPopup(DefaultScreen *screen, const char *name, bool closeOnBack = true)
{
    auto *popup = new T(screen);
    popup->setObjectName(QString::fromLatin1(name));
    // Set like the scene's other popups; in addition, these are marked as covering other popups.
    popup->SetOverrideOtherPopups(true);
    popup->closeOnBackButton = closeOnBack;
    popup->coversOtherPopups = true;
    popup->SetActive(false);
    screen->predefinedPopups.append(popup);
    return popup;
}

template <class T> T *Node(Platform::SceneNode *parent, const char *name, bool active = true)
{
    // The parent node owns the new one, so the pointer kept in ControlScene must not be deleted
    // separately.
    auto *node = new T(parent);
    node->setObjectName(QString::fromLatin1(name));
    node->SetActive(active);
    return node;
}

}  // namespace

void Scene::BuildControl()
{
    // Belongs to the scene, not to the node tree, and only holds pointers to the nodes.
    _control = new ControlScene(this);
    ControlScene &c = *_control;
    c.mainPanel = Node<MainPanelUpdate>(_mainScreen, "mainPanel");
    // Both button sets start inactive, unlike the main panel and the bottom buttons.
    c.profileButtons = Node<ButtonsControllerProfile>(_mainScreen, "profileButtons", false);
    c.competitionButtons = Node<ButtonsControllerCompetition>(_mainScreen, "competitionButtons", false);
    c.bottomButtons = Node<BottomButtons>(_mainScreen, "bottomButtons");
    c.nextIntervalColors = Node<NextIntervalColorsIndicator>(_mainScreen, "nextIntervalColors");
    // Made with Node despite its name, so it is not entered in the screen's predefined popups.
    c.scriptPopup = Node<ScriptPopup>(_mainScreen, "scriptPopup", false);

    c.confirmEndProfile = MainPopup<DefaultPopup>(_mainScreen, "confirmEndProfile");
    c.confirmEndCompetition = MainPopup<DefaultPopup>(_mainScreen, "confirmEndCompetition");
    // This popup and videoFailedPopup pass false, so the back button doesn't close them.
    c.autoEndPopup = MainPopup<AutoEndSessionPopup>(_mainScreen, "autoEndPopup", false);
    c.videoFailedPopup = MainPopup<DefaultPopup>(_mainScreen, "videoFailedPopup", false);
    c.hcpPopup = MainPopup<HcpPopup>(_mainScreen, "hcpPopup");
    c.teamsPopup = MainPopup<TeamBikesPopup>(_mainScreen, "teamsPopup");
    c.ridersPanel = MainPopup<HideShowUsersPanel>(_mainScreen, "ridersPopup");
    c.gaugePanel = MainPopup<GaugeSelectPanel>(_mainScreen, "gaugeStylePopup");
}

void Scene::WireControl()
{
    ControlScene &c = *_control;
    // Reads the manager and web client at this moment; wiring any earlier would hand out null
    // pointers.
    const ControlServices services{_appManager, _webExecutor, _mainScreen, c.mainPanel};
    // The casts give both panels one common pointer type, which the braced list needs.
    for (ButtonController *panel :
         {static_cast<ButtonController *>(c.profileButtons), static_cast<ButtonController *>(c.competitionButtons)})
        panel->services = services;
    c.scriptPopup->services = services;
    c.autoEndPopup->services = services;
    c.hcpPopup->services = services;
    c.teamsPopup->services = services;
    c.ridersPanel->services = services;
    c.gaugePanel->services = services;

    // The callbacks capture the scene and look up their popup when called, not the local reference
    // c, which ends with this function.
    c.profileButtons->openEndConfirmation = [this] { _mainScreen->TogglePopup(_control->confirmEndProfile); };
    // The mirror's panel is read on each call, so it doesn't matter that WireMirror runs after
    // this function.
    c.profileButtons->openSecondScreen = [this] { _mainScreen->TogglePopup(_mirror->panel); };
    c.competitionButtons->openEndConfirmation = [this] { _mainScreen->TogglePopup(_control->confirmEndCompetition); };
    c.competitionButtons->teamPopup = c.teamsPopup;
    c.competitionButtons->hcpPopup = c.hcpPopup;
    // The popup gets its commands from the competition buttons instead of making its own.
    c.hcpPopup->commands = c.competitionButtons->Commands();

    c.autoEndPopup->confirmEndProfile = c.confirmEndProfile;
    c.autoEndPopup->confirmEndCompetition = c.confirmEndCompetition;

    MainPanelUpdate &panel = *c.mainPanel;
    panel.services = services;
    panel.intensityProfileButtons = c.profileButtons;
    panel.competitionButtons = c.competitionButtons;
    panel.bottomButtons = c.bottomButtons;
    panel.infoPanel = _infoPanel;
    panel.nextIntervalColors = c.nextIntervalColors;
    panel.gaugePanel = c.gaugePanel;
    panel.scriptPopup = c.scriptPopup;
    panel.autoEndSessionPopup = c.autoEndPopup;
    panel.videoFailedPopup = c.videoFailedPopup;
    // Without a login object the panel has no connection-lost panel, and the callbacks below are
    // skipped.
    panel.connectionLost = _login ? _login->connectionLostPanel : nullptr;
    if (panel.connectionLost) {
        panel.connectionLost->resumePolling = [this] { _control->mainPanel->UnpauseUpdating(); };
        // Stopping also lifts the pause, and does so last, when polling has already been told to
        // stop. Resuming above only lifts the pause and does not call StartUpdating.
        panel.connectionLost->stopPolling = [this] {
            _control->mainPanel->StopUpdating();
            _control->mainPanel->UnpauseUpdating();
        };
    }
    // The main screen knows nothing of the main panel here; it drives polling only through these
    // two callbacks.
    _mainScreen->startPolling = [this] { _control->mainPanel->StartUpdating(); };
    _mainScreen->stopPolling = [this] { _control->mainPanel->StopUpdating(); };
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
// The scene's part for the studio display mirror: the second-screen panel of the main screen and what it drives, fed
// by the main panel's poll with the interval texts and the zoom flag.
#include "scene/SceneMirror.h"

#include "app/MainScreen.h"
#include "control/MainPanelUpdate.h"
#include "mirror/MirrorSetup.h"
#include "navigation/ScreenNavigationManager.h"
#include "scene/Scene.h"
#include "scene/SceneControl.h"

namespace Tobrin::Pelmora::RC {

using UIScreens::Panels::ShowSecondScreenPanel;

void Scene::BuildMirror()
{
    const MirrorParts parts = BuildSecondScreenPanel(_mainScreen);
    _mainScreen->predefinedPopups.append(parts.panel);
    _mirror = new MirrorScene(this);
    ShowSecondScreenPanel *p = parts.panel;
    _mirror->panel = p;
    _mirror->gauges = p->gauges;
    _mirror->chart = p->chart;
    _mirror->zoomedChart = p->zoomedChart;
    _mirror->guidelines = p->guidelines;
    _mirror->target = p->target;
    _mirror->subintervalProgress = p->subintervalProgress;
    _mirror->cyclist = p->cyclistAnimation;
    _mirror->countdown = p->countdown;
    _mirror->ftpResults = p->ftpResultsScreen;
    _mirror->ftpAutoscroll = parts.ftpAutoscroll;
}

void Scene::WireMirror()
{
    ShowSecondScreenPanel *p = _mirror->panel;
    p->web = _webExecutor;
    p->appManager = _appManager;
    p->notify = [this](const QString &message) { _navigation->ShowNotificationPopup(message); };
    if (_control && _control->mainPanel) {
        auto &hooks = _control->mainPanel->secondScreen;
        hooks.SetTimers = [p](const QString &thisInterval, const QString &nextInterval, bool isSubIntervalVisible,
                              const QString &subInterval) {
            p->SetTimers(thisInterval, nextInterval, isSubIntervalVisible, subInterval);
        };
        hooks.SetZoom = [p](bool zoomed) { p->SetZoom(zoomed); };
    }
}

}  // namespace Tobrin::Pelmora::RC

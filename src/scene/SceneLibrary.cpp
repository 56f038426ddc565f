// SPDX-License-Identifier: Apache-2.0
// The scene's part for the content library: the instructor list, the three content panels and the update popup, all
// popups of the main screen.
#include "scene/SceneLibrary.h"

#include "app/MainScreen.h"
#include "library/SelectInstructorPanel.h"
#include "library/SelectRoutePanel.h"
#include "library/SelectVideoPanel.h"
#include "library/UpdateResultPanel.h"
#include "platform/Logging.h"
#include "scene/Scene.h"

namespace Tobrin::Pelmora::RC {

using namespace UIScreens::Panels;
using Lorvik::SceneNavigation::DefaultPopup;

namespace {

template <class T>
T *AddLibraryPopup(Lorvik::SceneNavigation::DefaultScreen *screen, const char *name, bool overrideOthers = true)
{
    auto *popup = new T(screen);
    popup->setObjectName(QString::fromLatin1(name));
    popup->SetOverrideOtherPopups(overrideOthers);
    popup->SetActive(false);
    screen->predefindedPopups.append(popup);
    return popup;
}

}  // namespace

void LibraryScene::OpenContent(int kind)
{
    if (!instructorPanel)
        return;
    DefaultPopup *panel = nullptr;
    switch (kind) {
    case SelectInstructorPanel::Route:
        instructorPanel->SelectForRoute();
        panel = routePanel;
        break;
    case SelectInstructorPanel::Video:
        instructorPanel->SelectForVideo();
        panel = videoPanel;
        break;
    case SelectInstructorPanel::Music:
        instructorPanel->SelectForMusic();
        panel = musicPanel;
        break;
    default:
        qCWarning(Platform::lcLibrary) << "No content of kind" << kind;
        return;
    }
    instructorPanel->InitializeButton(panel);
    if (auto *screen = instructorPanel->HolderScreen(); screen && !instructorPanel->activeSelf())
        screen->TryToShowPopup(instructorPanel);
}

void Scene::BuildLibrary()
{
    const LibraryServices services{_appManager, _webExecutor, _images.get()};
    _library = new LibraryScene(this);

    auto *instructors = AddLibraryPopup<SelectInstructorPanel>(_mainScreen, "selectInstructorPopup");
    instructors->closeOnBackButton = true;
    instructors->services = services;
    auto *routes = AddLibraryPopup<SelectRoutePanel>(_mainScreen, "selectRoutePopup");
    auto *videos = AddLibraryPopup<SelectVideoPanel>(_mainScreen, "selectVideoPopup");
    auto *music = AddLibraryPopup<SelectMusicPanel>(_mainScreen, "selectMusicPopup");
    // Stacks over the content panel it was started from, so that panel stays shown and reloads after the update.
    auto *update = AddLibraryPopup<UpdateResultPanel>(_mainScreen, "updateResultPopup", false);
    update->services = services;
    update->selectInstructorPanel = instructors;
    update->selectRoutePanel = routes;
    update->selectVideoPanel = videos;
    update->selectMusicPanel = music;

    instructors->routeSelectPopup = routes;
    instructors->refresh = [update] { update->SendUpdateAllRequest(); };
    routes->refresh = [update] { update->SendUpdateRoutesRequest(); };
    videos->refresh = [update] { update->SendUpdateVideosRequest(); };
    music->refresh = [update] { update->SendUpdateMusicRequest(); };
    for (ContentPanel *panel : std::initializer_list<ContentPanel *>{routes, videos, music}) {
        panel->services = services;
        panel->selectInstructorPanel = instructors;
        panel->previousScreen = instructors;
        instructors->SearchFields << panel;
    }

    _library->instructorPanel = instructors;
    _library->routePanel = routes;
    _library->videoPanel = videos;
    _library->musicPanel = music;
    _library->updatePanel = update;
}

}  // namespace Tobrin::Pelmora::RC

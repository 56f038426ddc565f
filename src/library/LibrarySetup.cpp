// SPDX-License-Identifier: Apache-2.0
#include "library/LibrarySetup.h"

#include "library/SelectInstructorPanel.h"
#include "library/SelectRoutePanel.h"
#include "library/SelectVideoPanel.h"
#include "library/UpdateResultPanel.h"
#include "navigation/DefaultScreen.h"
#include "platform/Logging.h"

namespace Tobrin::Pelmora::RC {

using namespace UIScreens::Panels;
using Lorvik::SceneNavigation::DefaultPopup;
using Lorvik::SceneNavigation::DefaultScreen;

namespace {

// Creates the library's popups, links them to one another and opens them for a kind of content.
// BuildLibraryParts makes each one through AddPopup, wires services and refresh actions, and
// stores the pointers in LibraryScene. OpenContent relies on those pointers: it tells the
// instructor list which content panel comes next and shows that list if it is not up yet.
template <class T> T *AddPopup(DefaultScreen *screen, const char *name, bool overrideOthers = true)
{
    auto *popup = new T(screen);
    popup->setObjectName(QString::fromLatin1(name));
    popup->SetOverrideOtherPopups(overrideOthers);
    popup->SetActive(false);
    screen->predefinedPopups.append(popup);
    return popup;
}

}  // namespace

void BuildLibraryParts(LibraryScene &library, DefaultScreen *screen, const LibraryServices &services,
                       const BottomButtonTitles &titles)
{
    auto *instructors = AddPopup<SelectInstructorPanel>(screen, "selectInstructorPopup");
    instructors->closeOnBackButton = true;
    instructors->services = services;
    instructors->bottomButtons = titles;
    auto *routes = AddPopup<SelectRoutePanel>(screen, "selectRoutePopup");
    auto *videos = AddPopup<SelectVideoPanel>(screen, "selectVideoPopup");
    auto *music = AddPopup<SelectMusicPanel>(screen, "selectMusicPopup");
    // Stacks over the content panel it was started from, so that panel stays shown and reloads after the update.
    auto *update = AddPopup<UpdateResultPanel>(screen, "updateResultPopup", false);
    update->services = services;
    update->selectInstructorPanel = instructors;
    update->selectRoutePanel = routes;
    update->selectVideoPanel = videos;
    update->selectMusicPanel = music;

    instructors->routeSelectPopup = routes;
    // The refresh lambdas hold a plain pointer to update, which has the same parent screen as the
    // popups that call them.
    instructors->refresh = [update] { update->SendUpdateAllRequest(); };
    routes->refresh = [update] { update->SendUpdateRoutesRequest(); };
    videos->refresh = [update] { update->SendUpdateVideosRequest(); };
    music->refresh = [update] { update->SendUpdateMusicRequest(); };
    // Each content panel gets its own copy of services, so later changes to the caller's do not
    // reach it. Being in SearchFields lets the instructor list empty the panel's search whenever
    // that list is shown.
    for (ContentPanel *panel : std::initializer_list<ContentPanel *>{routes, videos, music}) {
        panel->services = services;
        panel->selectInstructorPanel = instructors;
        panel->previousScreen = instructors;
        instructors->SearchFields << panel;
    }
    library.instructorPanel = instructors;
    library.routePanel = routes;
    library.videoPanel = videos;
    library.musicPanel = music;
    library.updatePanel = update;
}

bool LibraryScene::OpenContent(int kind)
{
    SelectInstructorPanel *instructors = instructorPanel;
    if (!instructors)
        return false;
    DefaultPopup *panel = nullptr;
    switch (kind) {
    case SelectInstructorPanel::Route:
        instructors->SelectForRoute();
        panel = routePanel;
        break;
    case SelectInstructorPanel::Video:
        instructors->SelectForVideo();
        panel = videoPanel;
        break;
    case SelectInstructorPanel::Music:
        instructors->SelectForMusic();
        panel = musicPanel;
        break;
    // Returns before InitializeButton, so an unknown kind leaves the instructor list's target as
    // it was.
    default:
        qCWarning(Platform::lcLibrary) << "No content of kind" << kind;
        return false;
    }
    // Set before the list is shown, since a tap there toggles the popup stored last. This also
    // requests the instructors if none were read and no request is running.
    instructors->InitializeButton(panel);
    // A list that is already up is not shown a second time; it just has its new target.
    if (DefaultScreen *screen = instructors->HolderScreen(); screen && !instructors->activeSelf())
        screen->TryToShowPopup(instructors);
    return true;
}

}  // namespace Tobrin::Pelmora::RC

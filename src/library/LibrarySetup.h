// SPDX-License-Identifier: Apache-2.0
// Builds and wires the popups of the content library; the scene and the tests use the same set-up.
#pragma once

#include "library/LibraryServices.h"

namespace Lorvik::SceneNavigation {
class DefaultScreen;
}
namespace UIScreens::Panels {
class SelectInstructorPanel;
class SelectRoutePanel;
class SelectVideoPanel;
class SelectMusicPanel;
class UpdateResultPanel;
}  // namespace UIScreens::Panels

namespace Tobrin::Pelmora::RC {

struct LibraryParts {
    UIScreens::Panels::SelectInstructorPanel *instructors = nullptr;
    UIScreens::Panels::SelectRoutePanel *routes = nullptr;
    UIScreens::Panels::SelectVideoPanel *videos = nullptr;
    UIScreens::Panels::SelectMusicPanel *music = nullptr;
    UIScreens::Panels::UpdateResultPanel *update = nullptr;
};

// The five popups, inactive, appended to the screen's popups; the content panels go back to the instructor list,
// their refresh controls start the matching update. Call before the scene starts.
LibraryParts BuildLibraryParts(Lorvik::SceneNavigation::DefaultScreen *screen, const LibraryServices &services,
                               const BottomButtonTitles &titles = {});

// A content button of the main screen: the instructor list for kind (0 profile or route, 1 video, 2 music), which
// then opens that kind's panel. False for another kind.
bool OpenContent(const LibraryParts &parts, int kind);

}  // namespace Tobrin::Pelmora::RC

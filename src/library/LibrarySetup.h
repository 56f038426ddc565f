// SPDX-License-Identifier: Apache-2.0
// Builds and wires the popups of the content library; the scene and the tests use the same set-up.
#pragma once

#include "library/LibraryServices.h"

#include <QObject>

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

// The content library's popups: what its views bind to (Scene.library).
class LibraryScene : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("library/SelectInstructorPanel.h")
    Q_MOC_INCLUDE("library/SelectRoutePanel.h")
    Q_MOC_INCLUDE("library/SelectVideoPanel.h")
    Q_MOC_INCLUDE("library/UpdateResultPanel.h")
    Q_PROPERTY(UIScreens::Panels::SelectInstructorPanel *instructorPanel MEMBER instructorPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::SelectRoutePanel *routePanel MEMBER routePanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::SelectVideoPanel *videoPanel MEMBER videoPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::SelectMusicPanel *musicPanel MEMBER musicPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::UpdateResultPanel *updatePanel MEMBER updatePanel CONSTANT)
  public:
    using QObject::QObject;

    UIScreens::Panels::SelectInstructorPanel *instructorPanel = nullptr;
    UIScreens::Panels::SelectRoutePanel *routePanel = nullptr;
    UIScreens::Panels::SelectVideoPanel *videoPanel = nullptr;
    UIScreens::Panels::SelectMusicPanel *musicPanel = nullptr;
    UIScreens::Panels::UpdateResultPanel *updatePanel = nullptr;

    // What a content button of the main screen does: opens the instructor list for its kind (0 profile or route,
    // 1 video, 2 music), which then opens that kind's panel. False for another kind.
    Q_INVOKABLE bool OpenContent(int kind);
};

// Fills library with the five popups, inactive, appended to the screen's popups; the content panels go back to the
// instructor list, their refresh controls start the matching update. Call before the scene starts.
void BuildLibraryParts(LibraryScene &library, Lorvik::SceneNavigation::DefaultScreen *screen,
                       const LibraryServices &services, const BottomButtonTitles &titles = {});

}  // namespace Tobrin::Pelmora::RC

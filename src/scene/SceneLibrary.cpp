// SPDX-License-Identifier: Apache-2.0
// The scene's part for the content library: the instructor list, the three content panels and the update popup, all
// popups of the main screen, opened by the main screen's content buttons, whose titles they set.
#include "app/MainScreen.h"
#include "control/BottomButtons.h"
#include "library/LibrarySetup.h"
#include "navigation/ScreenNavigationManager.h"
#include "scene/Scene.h"
#include "scene/SceneControl.h"

namespace Tobrin::Pelmora::RC {

using Lorvik::SceneNavigation::ScreenNavigationManager;

void Scene::BuildLibrary()
{
    _library = new LibraryScene(this);
    BottomButtonTitles titles;
    QPointer<BottomButtons> bottom = _control ? _control->bottomButtons : nullptr;
    if (bottom) {
        auto title = [bottom](void (BottomButtons::*set)(const QString &)) {
            return [bottom, set](const QString &text) {
                if (bottom)
                    (bottom.data()->*set)(text);
            };
        };
        titles.SetProfileTitle = title(&BottomButtons::SetProfileTitle);
        titles.SetVideoTitle = title(&BottomButtons::SetVideoTitle);
        titles.SetMusicTitle = title(&BottomButtons::SetMusicTitle);
    }
    const LibraryServices services{
        _appManager, _webExecutor, _images.get(),
        [navigation = QPointer<ScreenNavigationManager>(_navigation)](const QString &message) {
            if (navigation)
                navigation->ShowNotificationPopup(message);
        }};
    BuildLibraryParts(*_library, _mainScreen, services, titles);
    if (bottom)
        bottom->onContentButton = [library = _library](int kind) { library->OpenContent(kind); };
}

}  // namespace Tobrin::Pelmora::RC

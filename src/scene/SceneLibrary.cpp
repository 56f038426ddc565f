// SPDX-License-Identifier: Apache-2.0
// The scene's part for the content library: the instructor list, the three content panels and the update popup, all
// popups of the main screen.
#include "scene/SceneLibrary.h"

#include "app/MainScreen.h"
#include "scene/Scene.h"

namespace Tobrin::Pelmora::RC {

void LibraryScene::OpenContent(int kind)
{
    Tobrin::Pelmora::RC::OpenContent(parts, kind);
}

void Scene::BuildLibrary()
{
    _library = new LibraryScene(this);
    const LibraryParts parts =
        BuildLibraryParts(_mainScreen, LibraryServices{_appManager, _webExecutor, _images.get()});
    _library->parts = parts;
    _library->instructorPanel = parts.instructors;
    _library->routePanel = parts.routes;
    _library->videoPanel = parts.videos;
    _library->musicPanel = parts.music;
    _library->updatePanel = parts.update;
}

}  // namespace Tobrin::Pelmora::RC

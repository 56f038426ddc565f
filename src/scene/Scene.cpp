// SPDX-License-Identifier: Apache-2.0
#include "scene/Scene.h"

#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "login/LoginScreen.h"
#include "navigation/DefaultPopup.h"
#include "navigation/DefaultScreen.h"
#include "navigation/NotificationPopup.h"
#include "navigation/PopupBlockerController.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/ImageStore.h"
#include "platform/Logging.h"
#include "platform/SceneNode.h"
#include "web/WebExecutor.h"
#include "widgets/ExitButton.h"
#include "widgets/InfoPanel.h"

#include <QJSEngine>
#include <QQmlEngine>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Tobrin::Pelmora::RC {

using namespace Lorvik::SceneNavigation;

// Builds the tree of screens, popups and controls under one root node, connects them and offers
// the result to QML. The constructor creates nodes first, then the manager and web client, then
// the wiring that needs both; Start brings the finished tree to life. The nodes belong to the
// root, so the scene's plain pointers to them are valid only while it lives. SetCurrent must name
// a scene before QML asks create for the singleton.
QPointer<Scene> Scene::_current;

// The order matters: BuildShell lists the login and main screens, so both must exist, and the
// later steps use the manager and web client. The argument is moved from, so the body reads
// _services.
Scene::Scene(SceneServices services, QObject *parent)
    : QObject(parent), _services(std::move(services)), _images(std::make_unique<Platform::ImageStore>()),
      _root(std::make_unique<Platform::SceneNode>())
{
    // The web client below dereferences the transport; the check itself vanishes in builds without
    // asserts.
    Q_ASSERT(_services.transport);
    _root->setObjectName(QStringLiteral("Scene"));
    BuildLogin();
    BuildMain();
    BuildShell();

    // Wired last: the manager's creation tells the navigation to show the start screen.
    _appManager = new AppManager(_root.get());
    _appManager->setObjectName(QStringLiteral("AppManager"));
    _webExecutor = new Web::WebExecutor(
        *_services.transport,
        _services.proxyBaseUrl.isEmpty() ? QStringLiteral(PELMORA_PROXY_URL) : _services.proxyBaseUrl,
        _services.cloudBaseUrl.isEmpty() ? QStringLiteral(PELMORA_CLOUD_URL) : _services.cloudBaseUrl, _appManager);
    _appManager->ScreenNavigationManager = _navigation;
    _appManager->NavigationInit = [this] { _navigation->Init(); };
    WireLogin();
    WireControl();
    WireMirror();
    BuildBooking();
    BuildLibrary();
}

Scene::~Scene()
{
    // Cleared before the nodes go, so that Current() no longer returns this scene while its tree
    // is being destroyed.
    if (_current == this)
        _current = nullptr;
    // Nodes first, while the services they use still exist.
    _root.reset();
}

void Scene::BuildShell()
{
    _navigation = new ScreenNavigationManager(_root.get());
    _navigation->setObjectName(QStringLiteral("ScreenNavigationManager"));

    _notificationBlocker = new PopupBlockerController(_root.get());
    _notificationBlocker->setObjectName(QStringLiteral("NotificationBlocker"));
    _notificationBlocker->SetActive(false);
    auto notification = [this](const char *name) {
        auto *popup = new NotificationPopup(_root.get());
        popup->setObjectName(QString::fromLatin1(name));
        popup->defaultAppearancePosition = DefaultHolder::AppearancePosition::Top;
        popup->SetActive(false);
        return popup;
    };
    _notificationPopup = notification("NotificationPopup");
    _connectionErrorPopup = notification("ConnectionErrorPopup");

    _navigation->screensList = {_loginScreen, _mainScreen};
    // These indices point into screensList above: 0 is the login screen, 1 the main screen.
    // Reordering the list means changing them too.
    _navigation->startScreenIndex = 0;
    _navigation->mainScreenIndex = 1;
    _navigation->blockerController = _notificationBlocker;
    _navigation->notificationPopup = _notificationPopup;
    _navigation->connectionErrorPopup = _connectionErrorPopup;

    _exitButton = new ExitButton(_root.get());
    _exitButton->setObjectName(QStringLiteral("ExitButton"));
    _exitButton->quit = _services.quit;
}

void Scene::BuildMain()
{
    _mainScreen = new UIScreens::MainScreen(_root.get());
    _mainScreen->setObjectName(QStringLiteral("MainScreen"));
    // Inactive from the start, since the navigation begins with the login screen.
    _mainScreen->SetActive(false);
    AddScreenBlocker(_mainScreen);

    _infoPanel = new InfoPanel(_services.device, _mainScreen);
    _infoPanel->setObjectName(QStringLiteral("InfoPanel"));
    // The panels of the top bar; each later takes the component of its own subsystem.
    BuildMirror();
    BuildControl();
    _settingsPanel = BuildSettingsPanel();
}

DefaultScreen *Scene::AddScreenBlocker(DefaultScreen *screen)
{
    auto *blocker = new PopupBlockerController(screen);
    // The name derives from the screen's, as in MainScreenBlocker, so the screen must be named
    // before this call.
    blocker->setObjectName(screen->objectName() + QStringLiteral("Blocker"));
    blocker->SetActive(false);
    screen->SetBlocker(blocker);
    return screen;
}

DefaultPopup *Scene::AddPopup(DefaultScreen *screen, const QString &name)
{
    auto *popup = new DefaultPopup(screen);
    popup->setObjectName(name);
    popup->SetOverrideOtherPopups(true);
    popup->closeOnBackButton = true;
    popup->SetActive(false);
    // The popup is a child of the screen, which owns it, and is also entered in the screen's own
    // list.
    screen->predefinedPopups.append(popup);
    return popup;
}

void Scene::Start()
{
    if (_started)
        return;
    // Set before the start, so a call made from within a node's start-up returns at once instead
    // of starting the tree again.
    _started = true;
    Platform::SceneNode::StartScene(_root.get());
}

void Scene::OnApplicationQuit()
{
    if (_quitHandled)
        return;
    // A repeated quit notice reaches the main screen only once.
    _quitHandled = true;
    if (_mainScreen)
        _mainScreen->OnApplicationQuit();
}

void Scene::ReleaseFreedMemory()
{
#ifdef __GLIBC__
    // glibc keeps what a view freed inside its arenas, resident, until it is asked to give it back.
    malloc_trim(0);
#endif
}

QList<DefaultPopup *> Scene::Popups() const
{
    // The search is recursive and matches subclasses too, so popups of derived types at any depth
    // are found.
    return _root->findChildren<DefaultPopup *>();
}

Scene *Scene::Current()
{
    return _current;
}

void Scene::SetCurrent(Scene *scene)
{
    // Takes no ownership. The pointer is guarded, so it turns null if the scene is deleted.
    _current = scene;
}

Scene *Scene::create(QQmlEngine *, QJSEngine *)
{
    Scene *scene = _current;
    if (!scene) {
        qCCritical(Platform::lcScene) << "No scene is current; the views have nothing to show";
        return nullptr;
    }
    // QML would otherwise own what a singleton factory returns and delete it with the engine,
    // though the scene belongs to C++.
    QJSEngine::setObjectOwnership(scene, QJSEngine::CppOwnership);
    return scene;
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace Platform {
class DeviceFacts;
class HttpTransport;
class PreferenceStore;
class ImageStore;
class SceneNode;
class SecureStore;
}  // namespace Platform
namespace Lorvik::SceneNavigation {
class DefaultHolder;
class DefaultPopup;
class DefaultScreen;
class NotificationPopup;
class PopupBlockerController;
class ScreenNavigationManager;
}  // namespace Lorvik::SceneNavigation
namespace UIScreens {
class LoginScreen;
class MainScreen;
namespace Panels {
class SettingsPanel;
}
}  // namespace UIScreens
namespace Tobrin::Pelmora::RC {
class AppManager;
class BookingScene;
class ControlScene;
class ExitButton;
class InfoPanel;
class LibraryScene;
class LoginScene;
class MirrorScene;
namespace Web {
class WebExecutor;
}

// What the scene needs from outside: the network, the stores, the device. The app passes the real ones, the demo its
// own stores and the simulator's addresses, tests fakes. Every pointer must outlive the scene.
struct SceneServices {
    Platform::HttpTransport *transport = nullptr;
    Platform::PreferenceStore *preferences = nullptr;
    Platform::SecureStore *secureStore = nullptr;
    Platform::DeviceFacts *device = nullptr;
    QString cloudBaseUrl;  // empty: the build setting
    QString proxyBaseUrl;  // empty: the build setting
    bool demo = false;
    QString demoHint;   // shown on the login screen in the demo (the demo login)
    QString demoEmail;  // the demo's sign-in, filled into the cloud login
    QString demoPassword;
    std::function<void()> quit;  // how the exit control quits; empty: the application's event loop ends
};

// The one place that builds every component of both screens, wires their references and publishes them to QML as
// the singleton Scene (import Pelmora.Scene). Build it, then Start() it; the login screen shows.
//
// Adding a subsystem: its folder declares the object its views bind to and a Build...Parts function that fills it;
// a file per subsystem in this folder calls it, wires what crosses subsystems, and the object is published once as a
// property here.
class Scene : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("navigation/ScreenNavigationManager.h")
    Q_MOC_INCLUDE("navigation/NotificationPopup.h")
    Q_MOC_INCLUDE("navigation/PopupBlockerController.h")
    Q_MOC_INCLUDE("app/MainScreen.h")
    Q_MOC_INCLUDE("app/AppManager.h")
    Q_MOC_INCLUDE("widgets/InfoPanel.h")
    Q_MOC_INCLUDE("widgets/ExitButton.h")
    Q_MOC_INCLUDE("login/LoginScreen.h")
    Q_MOC_INCLUDE("login/LoginSetup.h")
    Q_MOC_INCLUDE("booking/BookingSetup.h")
    Q_MOC_INCLUDE("settings/SettingsPanel.h")
    Q_MOC_INCLUDE("scene/SceneControl.h")
    Q_MOC_INCLUDE("scene/SceneMirror.h")
    Q_MOC_INCLUDE("library/LibrarySetup.h")
    Q_PROPERTY(Lorvik::SceneNavigation::ScreenNavigationManager *navigation READ navigation CONSTANT)
    Q_PROPERTY(UIScreens::LoginScreen *loginScreen READ loginScreen CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::LoginScene *login READ login CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::LibraryScene *library READ library CONSTANT)
    Q_PROPERTY(UIScreens::MainScreen *mainScreen READ mainScreen CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ControlScene *control READ control CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::MirrorScene *mirror READ mirror CONSTANT)
    Q_PROPERTY(Lorvik::SceneNavigation::NotificationPopup *notificationPopup READ notificationPopup CONSTANT)
    Q_PROPERTY(Lorvik::SceneNavigation::NotificationPopup *connectionErrorPopup READ connectionErrorPopup CONSTANT)
    Q_PROPERTY(Lorvik::SceneNavigation::PopupBlockerController *notificationBlocker READ notificationBlocker CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::AppManager *appManager READ appManager CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::InfoPanel *infoPanel READ infoPanel CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ExitButton *exitButton READ exitButton CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::BookingScene *booking READ booking CONSTANT)
    Q_PROPERTY(UIScreens::Panels::SettingsPanel *settingsPanel READ settingsPanel CONSTANT)
    Q_PROPERTY(bool demo READ demo CONSTANT)
    Q_PROPERTY(QString demoHint READ demoHint CONSTANT)
  public:
    explicit Scene(SceneServices services, QObject *parent = nullptr);
    ~Scene() override;

    // Brings the scene to life (Awake, OnEnable, Start of every node); the navigation shows the login screen.
    void Start();
    // The platform's notice that the app is about to quit.
    void OnApplicationQuit();
    // Hands the heap's free pages back to the system; the views call it once a large view is gone.
    Q_INVOKABLE void ReleaseFreedMemory();

    // The instance QML sees; the app and the tests make their scene current before loading any view.
    static Scene *Current();
    static void SetCurrent(Scene *scene);
    static Scene *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Platform::SceneNode *Root() const { return _root.get(); }
    const SceneServices &Services() const { return _services; }
    Web::WebExecutor *WebExecutor() const { return _webExecutor; }
    // The pictures the views show (image://<provider>/...), shared by every component.
    Platform::ImageStore *Images() const { return _images.get(); }
    // Every popup of the tree (screens' popups and notifications), in tree order.
    QList<Lorvik::SceneNavigation::DefaultPopup *> Popups() const;

    Lorvik::SceneNavigation::ScreenNavigationManager *navigation() const { return _navigation; }
    UIScreens::LoginScreen *loginScreen() const { return _loginScreen; }
    LoginScene *login() const { return _login; }
    LibraryScene *library() const { return _library; }
    UIScreens::MainScreen *mainScreen() const { return _mainScreen; }
    ControlScene *control() const { return _control; }
    MirrorScene *mirror() const { return _mirror; }
    Lorvik::SceneNavigation::NotificationPopup *notificationPopup() const { return _notificationPopup; }
    Lorvik::SceneNavigation::NotificationPopup *connectionErrorPopup() const { return _connectionErrorPopup; }
    Lorvik::SceneNavigation::PopupBlockerController *notificationBlocker() const { return _notificationBlocker; }
    AppManager *appManager() const { return _appManager; }
    InfoPanel *infoPanel() const { return _infoPanel; }
    ExitButton *exitButton() const { return _exitButton; }
    BookingScene *booking() const { return _booking; }
    UIScreens::Panels::SettingsPanel *settingsPanel() const { return _settingsPanel; }
    bool demo() const { return _services.demo; }
    QString demoHint() const { return _services.demoHint; }

  private:
    void BuildShell();
    void BuildLogin();
    // The connection and login flow (SceneLogin.cpp): the settings panel while the main screen is built, the rest
    // once the manager and the web client exist.
    UIScreens::Panels::SettingsPanel *BuildSettingsPanel();
    void WireLogin();
    void BuildMain();
    // The booking flow (SceneBooking.cpp), once the manager and the web client exist.
    void BuildBooking();
    // The live class (SceneControl.cpp): its nodes while the main screen is built, their wiring once the manager,
    // the web client and the connection-lost panel exist.
    void BuildControl();
    void WireControl();
    // The studio display mirror (SceneMirror.cpp): its panel while the main screen is built, its wiring after the
    // live class's.
    void BuildMirror();
    void WireMirror();
    // The content library's popups of the main screen (SceneLibrary.cpp), once the web client exists.
    void BuildLibrary();
    Lorvik::SceneNavigation::DefaultScreen *AddScreenBlocker(Lorvik::SceneNavigation::DefaultScreen *screen);
    Lorvik::SceneNavigation::DefaultPopup *AddPopup(Lorvik::SceneNavigation::DefaultScreen *screen,
                                                    const QString &name);

    SceneServices _services;
    std::unique_ptr<Platform::ImageStore> _images;
    std::unique_ptr<Platform::SceneNode> _root;
    Lorvik::SceneNavigation::ScreenNavigationManager *_navigation = nullptr;
    UIScreens::LoginScreen *_loginScreen = nullptr;
    LoginScene *_login = nullptr;
    LibraryScene *_library = nullptr;
    UIScreens::MainScreen *_mainScreen = nullptr;
    ControlScene *_control = nullptr;
    MirrorScene *_mirror = nullptr;
    Lorvik::SceneNavigation::NotificationPopup *_notificationPopup = nullptr;
    Lorvik::SceneNavigation::NotificationPopup *_connectionErrorPopup = nullptr;
    Lorvik::SceneNavigation::PopupBlockerController *_notificationBlocker = nullptr;
    AppManager *_appManager = nullptr;
    Web::WebExecutor *_webExecutor = nullptr;
    InfoPanel *_infoPanel = nullptr;
    ExitButton *_exitButton = nullptr;
    BookingScene *_booking = nullptr;
    UIScreens::Panels::SettingsPanel *_settingsPanel = nullptr;
    bool _started = false;
    bool _quitHandled = false;

    static QPointer<Scene> _current;
};

}  // namespace Tobrin::Pelmora::RC

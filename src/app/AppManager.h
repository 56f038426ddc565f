// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace Tobrin::Pelmora::RC::Web {
class WebExecutor;
}
namespace Lorvik::SceneNavigation {
class ScreenNavigationManager;
}
namespace UIScreens {
class LoginScreen;
}

namespace Tobrin::Pelmora::RC {

// The drag threshold adapted to the screen density: the larger of threshold and trunc(dpi * threshold / 160);
// a density of 0 or less leaves threshold.
int AdaptedDragThreshold(int threshold, double dpi);

// The one application-wide object: the connection state that several screens share and the long-lived components.
// Create it with SceneNode::Instantiate or as part of a scene brought to life by SceneNode::StartScene. On coming alive
// (Awake) it becomes Instance(), or, when a live manager already exists, logs "Destroyed duplicated AppManager" and
// destroys itself with its children, touching nothing else. Init then keeps the WebExecutor found among its children
// and runs the navigation manager's Init through NavigationInit. Start applies the drag-threshold rule.
class AppManager : public Platform::SceneNode {
    Q_OBJECT
    // The token itself is deliberately not a QML property: a view has no business showing it.
    Q_PROPERTY(bool hasToken READ HasToken NOTIFY tokenChanged)
    Q_PROPERTY(
        QString lastSavedLocation READ LastSavedLocation WRITE SetLastSavedLocation NOTIFY lastSavedLocationChanged)
    Q_PROPERTY(QString lastSavedLocationID READ LastSavedLocationID WRITE SetLastSavedLocationID NOTIFY
                   lastSavedLocationIDChanged)
    Q_PROPERTY(
        bool isImperialLocation READ IsImperialLocation WRITE SetIsImperialLocation NOTIFY isImperialLocationChanged)
  public:
    explicit AppManager(QObject *parent = nullptr);
    ~AppManager() override;

    // The live manager, or null.
    static AppManager *Instance();

    QString Token() const { return _token; }
    void SetToken(const QString &token);
    bool HasToken() const { return !_token.isEmpty(); }
    QString LastSavedLocation() const { return _lastSavedLocation; }
    void SetLastSavedLocation(const QString &name);
    QString LastSavedLocationID() const { return _lastSavedLocationID; }
    void SetLastSavedLocationID(const QString &id);
    bool IsImperialLocation() const { return _isImperialLocation; }
    void SetIsImperialLocation(bool imperial);

    Web::WebExecutor *WebExecutor() const { return _webExecutor; }
    UIScreens::LoginScreen *LoginScreen() const { return _loginScreen; }

    // Scene set-up.
    void SetLoginScreen(UIScreens::LoginScreen *loginScreen) { _loginScreen = loginScreen; }
    Lorvik::SceneNavigation::ScreenNavigationManager *ScreenNavigationManager = nullptr;
    // Runs the navigation manager's Init (the scene sets it, typically to call ScreenNavigationManager->Init()).
    std::function<void()> NavigationInit;
    // The current drag threshold (in pixels) and the one to apply at Start; the defaults use QStyleHints and the
    // primary screen's density. Tests replace them.
    std::function<int()> ReadDragThreshold;
    std::function<void(int)> WriteDragThreshold;
    std::function<double()> ReadScreenDpi;

  Q_SIGNALS:
    void tokenChanged();
    void lastSavedLocationChanged();
    void lastSavedLocationIDChanged();
    void isImperialLocationChanged();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Init();

    QString _token;
    QString _lastSavedLocation;
    QString _lastSavedLocationID;
    bool _isImperialLocation = false;
    UIScreens::LoginScreen *_loginScreen = nullptr;
    Web::WebExecutor *_webExecutor = nullptr;
    bool _isDuplicate = false;

    static AppManager *_instance;
};

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "navigation/DefaultScreen.h"
#include "navigation/NotificationPopup.h"
#include "navigation/PopupBlockerController.h"
#include "platform/SceneNode.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace Lorvik::SceneNavigation {

// Switches screens, shows notifications and passes the back key to the active screens.
class ScreenNavigationManager : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(Lorvik::SceneNavigation::DefaultScreen *currentScreen READ CurrentScreen NOTIFY currentScreenChanged)
  public:
    using SceneNode::SceneNode;

    static constexpr double NotificationAutoHideSeconds = 2.0;

    QList<DefaultScreen *> screensList;
    int startScreenIndex = 0;
    int mainScreenIndex = 1;
    PopupBlockerController *blockerController = nullptr;
    NotificationPopup *notificationPopup = nullptr;
    NotificationPopup *connectionErrorPopup = nullptr;
    QObject *dialogPopup = nullptr;

    // Shows the start screen at once.
    void Init();
    void SetNextScreen(DefaultScreen *screen, double duration);
    Q_INVOKABLE void ShowNotificationPopup(const QString &message);
    Q_INVOKABLE void ShowNotificationPopup();
    Q_INVOKABLE void ShowConnectionErrorPopup(const QString &message);
    // A failure (a refused sign-in or PIN) in the notification popup, marked as an error.
    Q_INVOKABLE void ShowErrorNotification(const QString &message);
    // The back key (Escape) went down: every active screen hears it.
    Q_INVOKABLE void OnBackKey();

    // A message as the user reads it: an address in it is shortened to its host (and port), and "<failure>: <address>"
    // reads "<failure> from <host>".
    static QString ShownMessage(const QString &message);

    DefaultScreen *CurrentScreen() const { return _currentScreen; }
    NotificationPopup *CurrentPopup() const { return _currentPopup; }

  Q_SIGNALS:
    void currentScreenChanged();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ShowNotification(NotificationPopup *popup, const QString &message, bool error = false);

    QPointer<DefaultScreen> _currentScreen;
    QPointer<NotificationPopup> _currentPopup;
};

}  // namespace Lorvik::SceneNavigation

// SPDX-License-Identifier: Apache-2.0
#include "navigation/ScreenNavigationManager.h"

#include "navigation/DefaultScreen.h"
#include "navigation/NotificationPopup.h"
#include "navigation/PopupBlockerController.h"
#include "platform/Logging.h"

#include <QRegularExpression>
#include <QUrl>

namespace Lorvik::SceneNavigation {

// Moves the app from screen to screen, shows notices and hands the back key to the screens active
// in the scene. Awake prepares the blocker's colours, and Start opens the start screen through
// SetNextScreen. The notice methods differ in popup and error mark but share ShowNotification,
// which shortens addresses with ShownMessage and records the popup in _currentPopup until its
// slide-out ends.
void ScreenNavigationManager::Awake()
{
    if (blockerController)
        blockerController->Init();
}

void ScreenNavigationManager::Start()
{
    Init();
}

void ScreenNavigationManager::Init()
{
    if (startScreenIndex < 0 || startScreenIndex >= screensList.size()) {
        qCWarning(Platform::lcNavigation) << "No start screen at index" << startScreenIndex;
        return;
    }
    SetNextScreen(screensList.at(startScreenIndex), 0);
}

void ScreenNavigationManager::SetNextScreen(DefaultScreen *screen, double duration)
{
    if (!screen)
        return;
    if (_currentScreen && !_currentScreen->IsInTransition())
        _currentScreen->Hide();
    if (_currentScreen != screen) {
        _currentScreen = screen;
        Q_EMIT currentScreenChanged();
    }
    qCInfo(Platform::lcNavigation) << "Next screen:" << screen->objectName();
    screen->Show(DefaultHolder::AppearancePosition::Default, duration, false);
}

void ScreenNavigationManager::ShowNotificationPopup(const QString &message)
{
    ShowNotification(notificationPopup, message);
}

void ScreenNavigationManager::ShowNotificationPopup()
{
    ShowNotification(notificationPopup, QStringLiteral("___"));
}

void ScreenNavigationManager::ShowConnectionErrorPopup(const QString &message)
{
    ShowNotification(connectionErrorPopup, message, true);
}

void ScreenNavigationManager::ShowErrorNotification(const QString &message)
{
    ShowNotification(notificationPopup, message, true);
}

QString ScreenNavigationManager::ShownMessage(const QString &message)
{
    // Group 1 is an optional ": " before the address and group 2 the address itself. Its last
    // character may not be closing punctuation, so the full stop that ends a sentence stays in the
    // text.
    static const QRegularExpression address(QStringLiteral("(: )?\\b(https?://\\S*[^\\s.,;:!?)])"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString shown;
    qsizetype from = 0;
    for (auto it = address.globalMatch(message); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QUrl url(match.captured(2), QUrl::StrictMode);
        // What does not parse as an address with a host is left alone: from does not move, so the
        // next copy includes this text unchanged.
        if (!url.isValid() || url.host().isEmpty())
            continue;
        QString host = url.host(QUrl::FullyEncoded);
        // A colon in the host means an IPv6 address, which QUrl returns without its brackets; they
        // are put back so that a port added after it can be told apart.
        if (host.contains(u':'))
            host = u'[' + host + u']';
        // port() is -1 when the address names none.
        if (url.port() >= 0)
            host += u':' + QString::number(url.port());
        shown += QStringView(message).mid(from, match.capturedStart() - from);
        // "Timed out: " followed by an address on host example with port 8080 reads "Timed out
        // from example:8080". Without the ": " the host and port simply replace the address.
        shown += match.capturedLength(1) > 0 ? QStringLiteral(" from ") + host : host;
        from = match.capturedEnd();
    }
    shown += QStringView(message).mid(from);
    return shown;
}

void ScreenNavigationManager::ShowNotification(NotificationPopup *popup, const QString &message, bool error)
{
    if (!popup)
        return;
    // Set on every call, because ordinary notices and failures can share a popup and the mark of
    // an earlier failure would otherwise remain.
    popup->SetError(error);
    QPointer<ScreenNavigationManager> self(this);
    // The 2 seconds asked for are below MinimumShownSeconds, so the wait is in effect the text's
    // ReadingSeconds, 4 seconds or more.
    popup->Show(ShownMessage(message), blockerController, NotificationAutoHideSeconds,
                DefaultHolder::AppearancePosition::Default, DefaultHolder::UseDefaultAnimationDuration, true, {}, {},
                [self] {
                    if (self)
                        self->_currentPopup = nullptr;
                });
    _currentPopup = popup;
}

void ScreenNavigationManager::OnBackKey()
{
    // Loops over a copy, so a screen that changes screensList while it handles the key does not
    // upset the iteration.
    const QList<DefaultScreen *> screens = screensList;
    for (DefaultScreen *screen : screens)
        if (screen && screen->activeInHierarchy())
            screen->OnBackButtonPressed();
}

}  // namespace Lorvik::SceneNavigation

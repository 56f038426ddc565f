// SPDX-License-Identifier: Apache-2.0
#include "control/ControlServices.h"

#include "app/AppManager.h"
#include "navigation/DefaultScreen.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/Logging.h"

namespace Tobrin::Pelmora::RC {

// Lets the class controls reach the token, popups and notifications without testing the app
// pointers themselves: with no app manager the token is empty, and with no screen a toggle or
// notice does nothing.
QString ControlServices::Token() const
{
    return appManager ? appManager->Token() : QString();
}

void ControlServices::Toggle(Lorvik::SceneNavigation::DefaultPopup *popup) const
{
    if (mainScreen)
        mainScreen->TogglePopup(popup);
}

void ControlServices::Notify(const QString &message) const
{
    if (appManager && appManager->ScreenNavigationManager)
        appManager->ScreenNavigationManager->ShowNotificationPopup(message);
}

void LogAnswer(const char *what, const QString &answer, bool ok)
{
    // The answer is cut to 200 characters so that a long reply does not flood the log.
    qCDebug(Platform::lcControl).noquote() << what << (ok ? "answered:" : "failed:") << answer.left(200);
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace Lorvik::SceneNavigation {
class DefaultPopup;
class DefaultScreen;
}  // namespace Lorvik::SceneNavigation
namespace Tobrin::Pelmora::RC {
class AppManager;
class MainPanelUpdate;
namespace Web {
class WebExecutor;
}

// What the class controls use of the app: the token, the web client and the main screen that opens and closes their
// popups. The scene fills it in, tests with fakes.
struct ControlServices {
    AppManager *appManager = nullptr;
    Web::WebExecutor *web = nullptr;
    Lorvik::SceneNavigation::DefaultScreen *mainScreen = nullptr;
    // The poll whose states end the pending marks of commands.
    MainPanelUpdate *mainPanel = nullptr;

    QString Token() const;
    // Tells the user through the notification banner.
    void Notify(const QString &message) const;
    // Toggles a popup on the main screen (shows a hidden one, slides out a shown one).
    void Toggle(Lorvik::SceneNavigation::DefaultPopup *popup) const;
};

// Logs the answer of a request whose answer changes nothing by itself: the next poll shows its effect.
void LogAnswer(const char *what, const QString &answer, bool ok);

}  // namespace Tobrin::Pelmora::RC

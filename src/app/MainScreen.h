// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "navigation/DefaultScreen.h"

#include <functional>

namespace UIScreens {

// The screen of the live class. Each time it becomes active it starts the main panel's polling, and each time it is
// hidden it stops it; when the app quits while it is active it says "disconnect" to the studio machine.
class MainScreen : public Lorvik::SceneNavigation::DefaultScreen {
    Q_OBJECT
  public:
    using DefaultScreen::DefaultScreen;

    // How long the quit waits for the "disconnect" answer before the process ends.
    static constexpr double QuitDisconnectSeconds = 1.0;

    // Switches the main panel's polling on and starts the loop (set in the scene).
    std::function<void()> startPolling;
    std::function<void()> stopPolling;

    // On the platform's notice that the app is about to quit: while this screen is active, sends "disconnect" with
    // the current token and waits for its answer (only logged) at most waitSeconds, running the event loop meanwhile.
    // Returns whether a "disconnect" was sent.
    bool OnApplicationQuit(double waitSeconds = QuitDisconnectSeconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UIScreens

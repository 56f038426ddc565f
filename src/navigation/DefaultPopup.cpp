// SPDX-License-Identifier: Apache-2.0
#include "navigation/DefaultPopup.h"

#include "navigation/DefaultScreen.h"
#include "platform/Logging.h"

namespace Lorvik::SceneNavigation {

// Ties a popup to the screen that holds it and turns back and close requests into toggles on that
// screen. The screen is found by walking up the scene tree and kept in _holderScreen, which
// HolderScreen fills on first use and CustomInit refreshes. Without a holder screen, closing falls
// back to a plain Hide.
DefaultScreen *DefaultPopup::HolderScreen() const
{
    if (!_holderScreen)
        _holderScreen = FindAncestor<DefaultScreen>();
    return _holderScreen;
}

void DefaultPopup::CustomInit()
{
    DefaultScreen *screen = FindAncestor<DefaultScreen>();
    if (screen != _holderScreen) {
        _holderScreen = screen;
        Q_EMIT holderScreenChanged();
    }
}

void DefaultPopup::MoveToPreviousScreen()
{
    if (IsInTransition()) {
        qCDebug(Platform::lcNavigation) << "Back button is dissabled during the transition";
        return;
    }
    DefaultScreen *screen = HolderScreen();
    if (closeOnBackButton) {
        // The popup can be inactive here: a screen may keep its last popup as current after it has
        // gone, and still passes it the back key.
        if (activeSelf()) {
            if (screen)
                screen->TogglePopup(this);
            else
                Hide();
        } else {
            qCDebug(Platform::lcNavigation) << objectName() << "is already inactive";
        }
        return;
    }
    // This is a toggle, so a previous popup that is already shown and at rest slides out.
    if (previousScreen && screen)
        screen->TogglePopup(previousScreen);
}

void DefaultPopup::ShowLoadingAnimation(bool show)
{
    if (loading)
        loading->SetActive(show);
}

void DefaultPopup::RequestClose()
{
    if (DefaultScreen *screen = HolderScreen())
        screen->TogglePopup(this);
    else
        Hide();
}

}  // namespace Lorvik::SceneNavigation

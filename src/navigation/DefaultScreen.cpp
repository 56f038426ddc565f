// SPDX-License-Identifier: Apache-2.0
#include "navigation/DefaultScreen.h"

#include "navigation/DefaultPopup.h"
#include "navigation/PopupBlockerController.h"
#include "platform/Logging.h"

namespace Lorvik::SceneNavigation
{

// Shows one current popup at a time over a screen and keeps the blocker's fades in step with it.
// TogglePopup sends a hidden popup to TryToShowPopup, which settles what happens to the popup
// already there, then starts the blocker and the slide-in together. Callbacks given to that
// slide-in later fade and switch off the blocker.
void DefaultScreen::Awake()
{
    if (_blocker) {
        _blocker->blockerDisabledColor = _blocker->blockerEnabledColor;
        _blocker->blockerDisabledColor.setAlphaF(0);
    }
}

bool DefaultScreen::TryToShowPopup(int popupIndex)
{
    return TryToShowPopup(predefindedPopups.at(popupIndex), Action{});
}

bool DefaultScreen::TryToShowPopup(DefaultPopup *popup, Action onHidedAction)
{
    if (!popup)
        return false;
    if (_currentPopup && _currentPopup != popup) {
        if (!popup->OverrideOtherPopups()) {
            // Nothing gets hidden on this path, so the action runs at once instead of waiting for
            // a slide-out.
            if (onHidedAction)
                onHidedAction();
            popup->Show(AppearancePosition::Default, UseDefaultAnimationDuration, false);
            qCDebug(Platform::lcNavigation) << "Trying to show popup which does not override previous";
            return false;
        }
        if (!_currentPopup->IsInTransition())
            _currentPopup->Hide(std::move(onHidedAction));
    }

    if (_currentPopup != popup) {
        _currentPopup = popup;
        Q_EMIT currentPopupChanged();
    }
    popup->SetActive(true);
    if (_blocker)
        _blocker->StartShowingBlocker(popup->animDuration);

    // The callbacks run when the popup hides, possibly after the screen or popup is gone, so they
    // hold weak pointers.
    QPointer<DefaultScreen> self(this);
    QPointer<DefaultPopup> shown(popup);
    popup->Show(
        AppearancePosition::Default, UseDefaultAnimationDuration, false, {},
        [self, shown] {
            if (!self || !self->_blocker)
                return;
            const DefaultPopup *current = self->_currentPopup ? self->_currentPopup.data() : shown.data();
            self->_blocker->StartHidingBlocker(current ? current->animDuration : 0.0);
        },
        [self, shown] {
            // A popup that replaced this one keeps the blocker it is shown over.
            if (!self || !self->_blocker)
                return;
            const DefaultPopup *current = self->_currentPopup;
            // With popup B active in place of A, the end of A's slide-out leaves the blocker on;
            // it goes off when A is still current.
            if (!current || current == shown || !current->activeSelf())
                self->_blocker->SetActive(false);
        });
    return true;
}

void DefaultScreen::TogglePopup(DefaultPopup *popup)
{
    if (!popup)
        return;
    if (!popup->activeSelf())
        TryToShowPopup(popup, Action{});
    else if (!popup->IsInTransition())
        popup->Hide();
}

void DefaultScreen::OnBackButtonPressed()
{
    if (_currentPopup)
        _currentPopup->MoveToPreviousScreen();
}

}  // namespace Lorvik::SceneNavigation

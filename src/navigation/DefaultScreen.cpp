// SPDX-License-Identifier: Apache-2.0
#include "navigation/DefaultScreen.h"

#include "navigation/DefaultPopup.h"
#include "navigation/PopupBlockerController.h"
#include "platform/Logging.h"

#include <utility>

namespace Lorvik::SceneNavigation {

// Decides which popup of a screen is current and keeps the dimming blocker in step with it.
// TryToShowPopup makes a popup current, puts the old current one in _covered when the new one
// covers it, slides a popup in without making it current, or parks it in _deferred. The callbacks
// it passes to Show run when that popup leaves: they fade the blocker and call Uncover, which
// brings back the popup covered last and then asks for the parked one.
void DefaultScreen::Awake()
{
    if (_blocker) {
        // The two colours differ in opacity alone, so the fade does not shift the hue.
        _blocker->blockerDisabledColor = _blocker->blockerEnabledColor;
        _blocker->blockerDisabledColor.setAlphaF(0);
    }
}

bool DefaultScreen::TryToShowPopup(int popupIndex)
{
    return TryToShowPopup(predefinedPopups.at(popupIndex), Action{});
}

bool DefaultScreen::TryToShowPopup(DefaultPopup *popup, Action onHidedAction)
{
    if (!popup)
        return false;
    DefaultPopup *current = _currentPopup;
    if (current && current != popup && current->activeSelf() && current->coversOtherPopups &&
        !popup->coversOtherPopups && AnyCoveredShown()) {
        // The covered flow moves on (an answer arrived): its next popup waits until the covering one has gone.
        if (onHidedAction)
            onHidedAction();
        // There is room for one parked popup: a later request replaces an earlier one. The caller
        // gets false although the popup may still be shown later by Uncover.
        _deferred = popup;
        qCDebug(Platform::lcNavigation) << popup->objectName() << "waits under" << current->objectName();
        return false;
    }
    // A current popup that is inactive or already sliding out cannot be covered; the request then
    // depends on OverrideOtherPopups.
    const bool covering =
        current && current != popup && popup->coversOtherPopups && current->activeSelf() && !current->IsHiding();
    if (covering) {
        if (!_covered.contains(current))
            _covered.append(current);
        // Nothing slides out in this case, so the action meant to follow a hide runs at once.
        if (onHidedAction)
            onHidedAction();
    } else if (current && current != popup) {
        if (!popup->OverrideOtherPopups()) {
            if (onHidedAction)
                onHidedAction();
            popup->Show(AppearancePosition::Default, UseDefaultAnimationDuration, false);
            qCDebug(Platform::lcNavigation) << "Trying to show popup which does not override previous";
            return false;
        }
        // The action goes with the slide-out when one can start; with the current popup inactive
        // or in transition it runs now, so the caller is still answered.
        if (current->activeSelf() && !current->IsInTransition())
            current->Hide(std::move(onHidedAction));
        else if (onHidedAction)
            onHidedAction();
    }
    // A popup about to be current must not also wait in _covered or _deferred, or Uncover could
    // pick it again.
    _covered.removeAll(popup);
    if (_deferred == popup)
        _deferred = nullptr;

    // Set before Show, because the callbacks below compare their own popup with _currentPopup to
    // tell whether another has taken its place.
    SetCurrentPopup(popup);
    popup->SetActive(true);
    // Over a covered popup the dimming is already there: it stays as it is.
    if (_blocker && !(covering && _blocker->activeSelf()))
        _blocker->StartShowingBlocker(popup->animDuration);

    // The callbacks can run after the screen or the popup has been destroyed; a QPointer turns
    // null then, where a plain pointer would dangle.
    QPointer<DefaultScreen> self(this);
    QPointer<DefaultPopup> shown(popup);
    popup->Show(
        AppearancePosition::Default, UseDefaultAnimationDuration, false, {},
        [self, shown] {
            if (!self || !self->_blocker)
                return;
            // The blocker stays for a popup shown in this one's place or waiting under it.
            const DefaultPopup *now = self->_currentPopup;
            if (now && now != shown && now->activeSelf())
                return;
            if (now == shown && self->AnyCoveredShown())
                return;
            self->_blocker->StartHidingBlocker(now ? now->animDuration : (shown ? shown->animDuration : 0.0));
        },
        [self, shown] {
            if (!self)
                return;
            // Another active popup that is now current needs the blocker, so nothing is done.
            // Uncover is for the case where this popup is still the current one, or none is.
            const DefaultPopup *now = self->_currentPopup;
            if (now && now != shown && now->activeSelf())
                return;
            if (now == shown || !now)
                self->Uncover();
            else if (self->_blocker)
                self->_blocker->SetActive(false);
        });
    return true;
}

QList<DefaultPopup *> DefaultScreen::CoveredPopups() const
{
    QList<DefaultPopup *> popups;
    // Entries of destroyed popups have turned null and are left out of the result.
    for (const auto &popup : _covered)
        if (popup)
            popups.append(popup);
    return popups;
}

void DefaultScreen::SetCurrentPopup(DefaultPopup *popup)
{
    if (_currentPopup == popup)
        return;
    _currentPopup = popup;
    Q_EMIT currentPopupChanged();
}

bool DefaultScreen::AnyCoveredShown() const
{
    for (const auto &popup : _covered)
        if (popup && popup->activeSelf() && !popup->IsHiding())
            return true;
    return false;
}

void DefaultScreen::Uncover()
{
    DefaultPopup *back = nullptr;
    // Takes from the end, so the popup covered last comes back first, and drops entries that are
    // destroyed, inactive or sliding out. With A then B covered and B inactive, B is dropped and A
    // becomes current.
    while (!_covered.isEmpty() && !back) {
        DefaultPopup *popup = _covered.takeLast();
        if (popup && popup->activeSelf() && !popup->IsHiding())
            back = popup;
    }
    // Emptied before the request at the end, which may park the same popup again when the one
    // brought back is itself covering another.
    const QPointer<DefaultPopup> next = std::exchange(_deferred, nullptr);
    if (back) {
        SetCurrentPopup(back);
        if (_blocker && !_blocker->activeSelf())
            _blocker->StartShowingBlocker(back->animDuration);
    } else if (_blocker && !(next && next->activeSelf())) {
        _blocker->SetActive(false);
    }
    if (next && !next->activeSelf())
        TryToShowPopup(next, Action{});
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

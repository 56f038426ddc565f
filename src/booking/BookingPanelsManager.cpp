// SPDX-License-Identifier: Apache-2.0
#include "booking/BookingPanelsManager.h"

#include "booking/BikeChoosePanel.h"
#include "booking/BookingPanel.h"
#include "navigation/DefaultPopup.h"
#include "navigation/DefaultScreen.h"
#include "platform/Logging.h"

namespace UIScreens::Panels {

// Opens and closes the booking popups on the main screen and decides when their blocker is
// visible. The blocker shows only while two flags agree: the one set by EnableBlocker and the one
// UpdateFlowShown derives from the popups given to SetFlowPopups. Both methods compare the
// combined value before and after, so views are notified only of a real change. A separate lock
// makes CheckForBookingLock bring back the bike plan instead of dropping the blocker.
void BookingPanelsManager::ShowBooking()
{
    if (bookingPanel && bookingPanel->activeSelf()) {
        CloseFlow();
        return;
    }
    if (mainScreen && bookingPanel)
        mainScreen->TogglePopup(bookingPanel);
    EnableBlocker(true);
}

void BookingPanelsManager::CloseFlow()
{
    if (mainScreen) {
        if (auto *current = mainScreen->CurrentPopup(); current && current->activeSelf() && !current->IsInTransition())
            current->Hide();
    }
    EnableBlocker(false);
}

void BookingPanelsManager::SetLock(bool isLocked)
{
    qCDebug(Platform::lcBooking) << "Booking panel is Locked = " << isLocked;
    if (isLocked == _isLocked)
        return;
    _isLocked = isLocked;
    Q_EMIT isLockedChanged();
}

// While locked, this returns before the blocker is touched, so the blocker stays up behind the
// bike plan.
void BookingPanelsManager::CheckForBookingLock()
{
    if (_isLocked) {
        if (mainScreen && bikeChoosePanel)
            mainScreen->TryToShowPopup(bikeChoosePanel);
        return;
    }
    EnableBlocker(false);
    qCDebug(Platform::lcBooking) << "No Lock on Booking panels";
}

void BookingPanelsManager::EnableBlocker(bool isActive)
{
    if (isActive == _blockerVisible)
        return;
    // Setting the flag while no flow popup is shown leaves the combined value false, so no signal
    // goes out until UpdateFlowShown sees a popup.
    const bool was = blockerVisible();
    _blockerVisible = isActive;
    if (blockerVisible() != was)
        Q_EMIT blockerVisibleChanged();
}

// Popups of the earlier list are disconnected first, so they can no longer drive the blocker. The
// closing update is needed because a new popup may already be active.
void BookingPanelsManager::SetFlowPopups(const QList<Lorvik::SceneNavigation::DefaultPopup *> &popups)
{
    for (const auto &popup : std::as_const(_flowPopups))
        if (popup)
            disconnect(popup, nullptr, this, nullptr);
    _flowPopups.clear();
    for (auto *popup : popups) {
        _flowPopups.append(popup);
        connect(popup, &Platform::SceneNode::activeInHierarchyChanged, this, &BookingPanelsManager::UpdateFlowShown);
    }
    UpdateFlowShown();
}

void BookingPanelsManager::UpdateFlowShown()
{
    // With no popups registered the flow counts as shown, so the blocker then follows
    // EnableBlocker alone.
    bool shown = _flowPopups.isEmpty();
    for (const auto &popup : std::as_const(_flowPopups))
        shown = shown || (popup && popup->activeInHierarchy());
    if (shown == _flowShown)
        return;
    const bool was = blockerVisible();
    _flowShown = shown;
    // A flow ended by something else is over: its blocker does not come back with the next popup of the flow.
    if (!shown)
        _blockerVisible = false;
    if (blockerVisible() != was)
        Q_EMIT blockerVisibleChanged();
}

void BookingPanelsManager::ClearBikesInBackground()
{
    if (bikeChoosePanel)
        bikeChoosePanel->ClearBikes(this);
}

}  // namespace UIScreens::Panels

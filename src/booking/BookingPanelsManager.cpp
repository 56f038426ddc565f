// SPDX-License-Identifier: Apache-2.0
#include "booking/BookingPanelsManager.h"

#include "booking/BikeChoosePanel.h"
#include "booking/BookingPanel.h"
#include "navigation/DefaultScreen.h"
#include "platform/Logging.h"

namespace UIScreens::Panels {

// Opens and closes the booking flow and switches the blocker along with it. ShowBooking acts as a
// toggle on the session list, and CloseFlow hides whichever popup is current. While the lock is
// set, CheckForBookingLock leads back to the bike plan instead of releasing the blocker.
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
        // A popup that is already sliding is left to finish its transition.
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

void BookingPanelsManager::CheckForBookingLock()
{
    if (_isLocked) {
        if (mainScreen && bikeChoosePanel)
            mainScreen->TryToShowPopup(bikeChoosePanel);
        // Returns with the blocker unchanged, because the flow continues.
        return;
    }
    EnableBlocker(false);
    qCDebug(Platform::lcBooking) << "No Lock on Booking panels";
}

void BookingPanelsManager::EnableBlocker(bool isActive)
{
    if (isActive == _blockerVisible)
        return;
    _blockerVisible = isActive;
    Q_EMIT blockerVisibleChanged();
}

void BookingPanelsManager::ClearBikesInBackground()
{
    // This manager is passed as owner, so the removal does not depend on the hidden plan.
    if (bikeChoosePanel)
        bikeChoosePanel->ClearBikes(this);
}

}  // namespace UIScreens::Panels

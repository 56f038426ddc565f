// SPDX-License-Identifier: Apache-2.0
// The scene's part for the booking flow: its popups on the main screen, wired to each other.
#include "scene/SceneBooking.h"

#include "app/MainScreen.h"
#include "booking/BookingPanel.h"
#include "booking/BookingSetup.h"
#include "control/MainPanelUpdate.h"
#include "scene/Scene.h"
#include "scene/SceneControl.h"

namespace Tobrin::Pelmora::RC {

// Gathers what the booking flow needs, has its panels built on the main screen, and copies the
// resulting pointers into the object the views bind to. It reads the manager, web client,
// navigation and control scene, so it runs after all of them are built.
void Scene::BuildBooking()
{
    BookingServices services;
    services.appManager = _appManager;
    services.web = _webExecutor;
    services.navigation = _navigation;
    services.device = _services.device;
    // A guarded pointer, because the callback below may outlive the panel. With no panel, whether
    // never built or already destroyed, the callback gives no value instead of false, so callers
    // can tell "unknown" from "not imperial".
    QPointer<MainPanelUpdate> mainPanel = _control ? _control->mainPanel : nullptr;
    services.mainPanelImperial = [mainPanel]() -> std::optional<bool> {
        if (!mainPanel)
            return std::nullopt;
        return mainPanel->IsImperial();
    };
    const BookingParts parts = BuildBookingParts(_mainScreen, services);
    _booking = new BookingScene(this);
    _booking->manager = parts.manager;
    _booking->bookingPanel = parts.bookingPanel;
    _booking->detailsPanel = parts.detailsPanel;
    _booking->schedulePanel = parts.schedulePanel;
    _booking->bikeChoosePanel = parts.bikeChoosePanel;
    _booking->phonePanel = parts.phonePanel;
    _booking->heartRateQuestionPanel = parts.heartRateQuestionPanel;
    _booking->selectHRSensorPanel = parts.selectHRSensorPanel;
    _booking->maxHRPanel = parts.maxHRPanel;
    _booking->weightPanel = parts.weightPanel;
    _booking->ftpPanel = parts.ftpPanel;
    _booking->estimateFTPPanel = parts.estimateFTPPanel;
    _booking->estimateMaxHRPanel = parts.estimateMaxHRPanel;
    _booking->confirmPanel = parts.confirmPanel;
    _bookingPopup = parts.bookingPanel;
}

}  // namespace Tobrin::Pelmora::RC

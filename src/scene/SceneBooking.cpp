// SPDX-License-Identifier: Apache-2.0
// The scene's part for the booking flow: its popups on the main screen, wired to each other.
#include "app/MainScreen.h"
#include "booking/BookingSetup.h"
#include "control/MainPanelUpdate.h"
#include "scene/Scene.h"
#include "scene/SceneControl.h"

namespace Tobrin::Pelmora::RC {

void Scene::BuildBooking()
{
    BookingServices services;
    services.appManager = _appManager;
    services.web = _webExecutor;
    services.navigation = _navigation;
    services.device = _services.device;
    QPointer<MainPanelUpdate> mainPanel = _control ? _control->mainPanel : nullptr;
    services.mainPanelImperial = [mainPanel]() -> std::optional<bool> {
        if (!mainPanel)
            return std::nullopt;
        return mainPanel->IsImperial();
    };
    _booking = new BookingScene(this);
    BuildBookingParts(*_booking, _mainScreen, services);
}

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
#include "login/SelectLocationPanel.h"

#include "login/LocationButton.h"
#include "login/LoginScreen.h"
#include "platform/DeviceFacts.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

#include <QPointer>

namespace UIScreens::Panels {

// Turns a list of locations into LocationButton nodes and handles the press of one. The list is
// only stored while the panel is inactive, and CustomInit builds the buttons from it later. A
// press requests remote access and selects the location on the screen without waiting for the
// reply.
void SelectLocationPanel::InitializeLocations(const QList<LocationItem> &locations)
{
    _locations = locations;
    // A list already on screen shows the new locations at once.
    if (activeSelf())
        RebuildEntries();
}

void SelectLocationPanel::CustomInit()
{
    DefaultPopup::CustomInit();
    RebuildEntries();
}

void SelectLocationPanel::RebuildEntries()
{
    for (auto *entry : std::as_const(_entries))
        entry->Destroy();
    _entries.clear();
    // The button callbacks hold a guarded pointer, so a press that arrives after the panel is
    // deleted does nothing.
    QPointer<SelectLocationPanel> self(this);
    for (const LocationItem &location : std::as_const(_locations)) {
        auto *entry = Platform::SceneNode::Instantiate<UIElements::LocationButton>(
            this, location, [self](const LocationItem &chosen) {
                if (self)
                    self->ButtonClickFunction(chosen);
            });
        if (entry)
            _entries.append(entry);
    }
    Q_EMIT entriesChanged();
}

void SelectLocationPanel::ButtonClickFunction(const LocationItem &location)
{
    // Guarded because the reply may come after the screen is gone.
    QPointer<UIScreens::LoginScreen> screen(loginScreen);
    if (services.web && screen) {
        const QString deviceId = services.device ? services.device->UniqueDeviceId() : QString();
        services.web->RequestRemoteControlAccess(
            screen->GetSavedEmail(), deviceId, location.Id, screen, [screen, location](const QString &, bool ok) {
                // A refusal is only logged; the selection below does not depend on it. Only a
                // granted location is handed over for saving.
                if (!ok) {
                    qCWarning(Platform::lcLogin) << "Remote-control access not granted for" << location.Name;
                    return;
                }
                qCInfo(Platform::lcLogin) << "Remote-control access granted for" << location.Name;
                if (screen)
                    screen->AddLocationToSave(location);
            });
    }
    // Runs without services.web too, so a location can be selected when no request was sent.
    if (screen)
        screen->OnLocationSelected(location);
}

}  // namespace UIScreens::Panels

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingServices.h"

namespace Lorvik::SceneNavigation {
// Declares the one call that creates and links the booking panels, and the bundle of pointers it
// returns. Forward declarations are enough here because the bundle holds pointers only; code that
// calls into a panel must include that panel's own header.
class DefaultScreen;
}

namespace UIScreens::Panels {
class BikeChoosePanel;
class BookingDetailsPanel;
class BookingPanel;
class BookingPanelsManager;
class ConfirmPanel;
class EnterPhoneNumberPanel;
class EstimateFTPPanel;
class EstimateMaxHRPanel;
class FTPPanel;
class HeartRateQuestionPanel;
class MaxHRPanel;
class SchedulePanel;
class SelectHRSensorPanel;
class WeightPanel;
}  // namespace UIScreens::Panels

namespace Tobrin::Pelmora::RC {

// The result of BuildBookingParts, which sets each of these pointers; in a default-constructed
// value they are all null. The struct has no destructor and deletes nothing, so copying or
// dropping it leaves the panels as they are.
struct BookingParts {
    // The one entry that is not added to the screen's popups.
    UIScreens::Panels::BookingPanelsManager *manager = nullptr;
    UIScreens::Panels::BookingPanel *bookingPanel = nullptr;
    UIScreens::Panels::BookingDetailsPanel *detailsPanel = nullptr;
    UIScreens::Panels::SchedulePanel *schedulePanel = nullptr;
    UIScreens::Panels::BikeChoosePanel *bikeChoosePanel = nullptr;
    UIScreens::Panels::EnterPhoneNumberPanel *phonePanel = nullptr;
    UIScreens::Panels::HeartRateQuestionPanel *heartRateQuestionPanel = nullptr;
    UIScreens::Panels::SelectHRSensorPanel *selectHRSensorPanel = nullptr;
    UIScreens::Panels::MaxHRPanel *maxHRPanel = nullptr;
    UIScreens::Panels::WeightPanel *weightPanel = nullptr;
    UIScreens::Panels::FTPPanel *ftpPanel = nullptr;
    UIScreens::Panels::EstimateFTPPanel *estimateFTPPanel = nullptr;
    UIScreens::Panels::EstimateMaxHRPanel *estimateMaxHRPanel = nullptr;
    // Shared by the other steps as the place where the booking's values are collected.
    UIScreens::Panels::ConfirmPanel *confirmPanel = nullptr;
};

// Builds the booking flow's popups on the screen and wires them to each other, as the scene and the tests use it.
BookingParts BuildBookingParts(Lorvik::SceneNavigation::DefaultScreen *screen, const BookingServices &services);

}  // namespace Tobrin::Pelmora::RC

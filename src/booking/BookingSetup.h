// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingServices.h"

#include <QObject>

namespace Lorvik::SceneNavigation {
// Holds the parts of the booking flow in one object that views can bind to, and declares the
// function that fills it. The members start null and are set by BuildBookingParts, which has to
// run before a view reads them. The class never deletes what it points to; the builder parents the
// parts to the screen.
class DefaultScreen;
}

namespace UIScreens::Panels {
// Forward declarations are enough for the pointer members, but the generated meta-object code
// needs the full types, hence the Q_MOC_INCLUDE lines in the class. A new panel property needs
// both.
class BikeChoosePanel;
class BookingDetailsPanel;
class BookingFlow;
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

// The booking flow's popups, its manager and the flow between the panels: what its views bind to (Scene.booking).
class BookingScene : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("booking/BookingPanelsManager.h")
    Q_MOC_INCLUDE("booking/BookingPanel.h")
    Q_MOC_INCLUDE("booking/BookingDetailsPanel.h")
    Q_MOC_INCLUDE("booking/SchedulePanel.h")
    Q_MOC_INCLUDE("booking/BikeChoosePanel.h")
    Q_MOC_INCLUDE("booking/EnterPhoneNumberPanel.h")
    Q_MOC_INCLUDE("booking/ConfirmPanel.h")
    Q_MOC_INCLUDE("booking/FitnessPanels.h")
    Q_MOC_INCLUDE("booking/EstimatePanels.h")
    Q_PROPERTY(UIScreens::Panels::BookingPanelsManager *manager MEMBER manager CONSTANT)
    Q_PROPERTY(UIScreens::Panels::BookingPanel *bookingPanel MEMBER bookingPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::BookingDetailsPanel *detailsPanel MEMBER detailsPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::SchedulePanel *schedulePanel MEMBER schedulePanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::BikeChoosePanel *bikeChoosePanel MEMBER bikeChoosePanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::EnterPhoneNumberPanel *phonePanel MEMBER phonePanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::HeartRateQuestionPanel *heartRateQuestionPanel MEMBER heartRateQuestionPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::SelectHRSensorPanel *selectHRSensorPanel MEMBER selectHRSensorPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::MaxHRPanel *maxHRPanel MEMBER maxHRPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::WeightPanel *weightPanel MEMBER weightPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::FTPPanel *ftpPanel MEMBER ftpPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::EstimateFTPPanel *estimateFTPPanel MEMBER estimateFTPPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::EstimateMaxHRPanel *estimateMaxHRPanel MEMBER estimateMaxHRPanel CONSTANT)
    Q_PROPERTY(UIScreens::Panels::ConfirmPanel *confirmPanel MEMBER confirmPanel CONSTANT)
  public:
    using QObject::QObject;

    // The properties are CONSTANT and have no change signal, so a binding evaluated before the
    // build would keep its null value.
    UIScreens::Panels::BookingPanelsManager *manager = nullptr;
    // Entry of the flow: the manager toggles this popup, and closes the flow when it is already
    // active.
    UIScreens::Panels::BookingPanel *bookingPanel = nullptr;
    // Returns to bookingPanel through its previousScreen, as schedulePanel does.
    UIScreens::Panels::BookingDetailsPanel *detailsPanel = nullptr;
    UIScreens::Panels::SchedulePanel *schedulePanel = nullptr;
    // Shared by the flow and the manager, which shows it again while the lock is set and runs its
    // clearing.
    UIScreens::Panels::BikeChoosePanel *bikeChoosePanel = nullptr;
    UIScreens::Panels::EnterPhoneNumberPanel *phonePanel = nullptr;
    UIScreens::Panels::HeartRateQuestionPanel *heartRateQuestionPanel = nullptr;
    // Reached from the summary through LendBelt, as the flow's Belts step.
    UIScreens::Panels::SelectHRSensorPanel *selectHRSensorPanel = nullptr;
    UIScreens::Panels::MaxHRPanel *maxHRPanel = nullptr;
    UIScreens::Panels::WeightPanel *weightPanel = nullptr;
    UIScreens::Panels::FTPPanel *ftpPanel = nullptr;
    // Passes its estimate to the flow on confirmation rather than to ftpPanel directly;
    // estimateMaxHRPanel works the same way.
    UIScreens::Panels::EstimateFTPPanel *estimateFTPPanel = nullptr;
    UIScreens::Panels::EstimateMaxHRPanel *estimateMaxHRPanel = nullptr;
    // Its changed signal is also fired by the flow's draftChanged, so the summary follows the
    // draft.
    UIScreens::Panels::ConfirmPanel *confirmPanel = nullptr;
    // The draft and the steps between the panels; no view binds to it.
    UIScreens::Panels::BookingFlow *flow = nullptr;
};

// Builds the booking flow's popups on the screen into booking and wires them, as the scene and the tests use it.
void BuildBookingParts(BookingScene &booking, Lorvik::SceneNavigation::DefaultScreen *screen,
                       const BookingServices &services);

}  // namespace Tobrin::Pelmora::RC

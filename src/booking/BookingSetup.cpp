// SPDX-License-Identifier: Apache-2.0
#include "booking/BookingSetup.h"

#include "booking/BikeChoosePanel.h"
#include "booking/BookingDetailsPanel.h"
#include "booking/BookingFlow.h"
#include "booking/BookingPanel.h"
#include "booking/BookingPanelsManager.h"
#include "booking/ConfirmPanel.h"
#include "booking/EnterPhoneNumberPanel.h"
#include "booking/EstimatePanels.h"
#include "booking/FitnessPanels.h"
#include "booking/SchedulePanel.h"
#include "navigation/DefaultScreen.h"

namespace Tobrin::Pelmora::RC {

using namespace UIScreens::Panels;

// Creates the flow, the manager and the thirteen popups of the booking scene, then connects them
// to each other. The order matters: the flow comes first because the popup helper hands it to each
// panel, and the manager gets its popup list only once the panels exist. Each object receives the
// screen as its parent, while the scene keeps plain pointers to them. Control then runs from the
// panels into the flow, which holds pointers back to the panels it steps between.
void BuildBookingParts(BookingScene &p, Lorvik::SceneNavigation::DefaultScreen *screen, const BookingServices &services)
{
    p.flow = new BookingFlow(screen);
    p.flow->setObjectName(QStringLiteral("BookingFlow"));
    // Gives a new panel its name, services and flow, and registers it with the screen. The
    // template keeps the concrete type, so the result can be stored in the matching scene member.
    auto popup = [&]<class T>(T *panel, const char *name) {
        panel->setObjectName(QString::fromLatin1(name));
        panel->services = services;
        panel->flow = p.flow;
        // Panels start inactive, so the manager finds no popup shown when it receives its list
        // below.
        panel->SetActive(false);
        screen->predefinedPopups.append(panel);
        return panel;
    };
    p.manager = new BookingPanelsManager(screen);
    p.manager->setObjectName(QStringLiteral("BookingPanelsManager"));
    p.bookingPanel = popup(new BookingPanel(screen), "bookingPopup");
    p.detailsPanel = popup(new BookingDetailsPanel(screen), "bookingDetailsPanel");
    p.schedulePanel = popup(new SchedulePanel(screen), "schedulePanel");
    p.bikeChoosePanel = popup(new BikeChoosePanel(screen), "bikeChoosePanel");
    p.phonePanel = popup(new EnterPhoneNumberPanel(screen), "enterPhoneNumberPanel");
    p.heartRateQuestionPanel = popup(new HeartRateQuestionPanel(screen), "heartRateQuestionPanel");
    p.selectHRSensorPanel = popup(new SelectHRSensorPanel(screen), "selectHRSensorPanel");
    p.maxHRPanel = popup(new MaxHRPanel(screen), "maxHRPanel");
    p.weightPanel = popup(new WeightPanel(screen), "weightPanel");
    p.ftpPanel = popup(new FTPPanel(screen), "ftpPanel");
    p.estimateFTPPanel = popup(new EstimateFTPPanel(screen), "estimateFTPPanel");
    p.estimateMaxHRPanel = popup(new EstimateMaxHRPanel(screen), "estimateMaxHRPanel");
    p.confirmPanel = popup(new ConfirmPanel(screen), "confirmPanel");

    p.manager->mainScreen = screen;
    p.manager->bikeChoosePanel = p.bikeChoosePanel;
    p.manager->bookingPanel = p.bookingPanel;
    // A new popup of the flow must be added here too; otherwise the manager does not see it as
    // shown and hides the blocker while it is open.
    p.manager->SetFlowPopups({p.bookingPanel, p.detailsPanel, p.schedulePanel, p.bikeChoosePanel, p.phonePanel,
                              p.heartRateQuestionPanel, p.selectHRSensorPanel, p.maxHRPanel, p.weightPanel, p.ftpPanel,
                              p.estimateFTPPanel, p.estimateMaxHRPanel, p.confirmPanel});

    p.bookingPanel->closeOnBackButton = true;
    p.bookingPanel->bookingPanelsManager = p.manager;
    // Details and schedule both lead back to the session list and are not handed to the flow
    // below.
    p.detailsPanel->previousScreen = p.bookingPanel;
    p.schedulePanel->previousScreen = p.bookingPanel;
    p.bikeChoosePanel->bookingManager = p.manager;

    BookingFlow *flow = p.flow;
    // The struct is copied here and into each panel, so changing the caller's struct afterwards
    // reaches none of them.
    flow->services = services;
    flow->sessions = p.bookingPanel;
    flow->bikes = p.bikeChoosePanel;
    flow->phone = p.phonePanel;
    flow->heartRateQuestion = p.heartRateQuestionPanel;
    flow->belts = p.selectHRSensorPanel;
    flow->maxHR = p.maxHRPanel;
    flow->weight = p.weightPanel;
    flow->ftp = p.ftpPanel;
    flow->estimateFTP = p.estimateFTPPanel;
    flow->estimateMaxHR = p.estimateMaxHRPanel;
    flow->confirm = p.confirmPanel;
    flow->manager = p.manager;
    // Connecting signal to signal makes the summary's bindings read the draft again whenever it
    // changes, even while the panel stays open.
    QObject::connect(flow, &BookingFlow::draftChanged, p.confirmPanel, &ConfirmPanel::changed);
}

}  // namespace Tobrin::Pelmora::RC

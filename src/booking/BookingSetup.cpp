// SPDX-License-Identifier: Apache-2.0
#include "booking/BookingSetup.h"

#include "booking/BikeChoosePanel.h"
#include "booking/BookingDetailsPanel.h"
#include "booking/BookingPanel.h"
#include "booking/BookingPanelsManager.h"
#include "booking/ConfirmPanel.h"
#include "booking/EnterPhoneNumberPanel.h"
#include "booking/EstimatePanels.h"
#include "booking/FitnessPanels.h"
#include "booking/SchedulePanel.h"
#include "navigation/DefaultScreen.h"
#include "widgets/Keypad.h"

namespace Tobrin::Pelmora::RC {

using namespace UIScreens::Panels;

BookingParts BuildBookingParts(Lorvik::SceneNavigation::DefaultScreen *screen, const BookingServices &services)
{
    BookingParts p;
    auto popup = [&]<class T>(T *panel, const char *name) {
        panel->setObjectName(QString::fromLatin1(name));
        panel->services = services;
        panel->SetActive(false);
        screen->predefindedPopups.append(panel);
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
    p.manager->SetFlowPopups({p.bookingPanel, p.detailsPanel, p.schedulePanel, p.bikeChoosePanel, p.phonePanel,
                              p.heartRateQuestionPanel, p.selectHRSensorPanel, p.maxHRPanel, p.weightPanel, p.ftpPanel,
                              p.estimateFTPPanel, p.estimateMaxHRPanel, p.confirmPanel});

    p.bookingPanel->closeOnBackButton = true;
    p.bookingPanel->selectBikePanel = p.bikeChoosePanel;
    p.bookingPanel->bookingPanelsManager = p.manager;
    p.bookingPanel->confirmPanel = p.confirmPanel;
    p.detailsPanel->previousScreen = p.bookingPanel;
    p.schedulePanel->previousScreen = p.bookingPanel;

    BikeChoosePanel *bikes = p.bikeChoosePanel;
    bikes->previousScreen = p.bookingPanel;
    bikes->confirm = p.confirmPanel;
    bikes->nextPanel = p.phonePanel;
    bikes->bookingManager = p.manager;

    EnterPhoneNumberPanel *phone = p.phonePanel;
    phone->previousScreen = bikes;
    phone->nextScreen = p.heartRateQuestionPanel;
    phone->confirmPanel = p.confirmPanel;
    phone->hrSensorPanel = p.selectHRSensorPanel;
    phone->estimateFTP = p.estimateFTPPanel;
    phone->weightKeypad = p.weightPanel->weightKeypad();
    phone->ftpKeypad = p.ftpPanel->ftpKeypad();
    phone->maxHRKeypad = p.maxHRPanel->hrKeypad();

    HeartRateQuestionPanel *question = p.heartRateQuestionPanel;
    question->previousScreen = phone;
    question->selectHRSensorPanel = p.selectHRSensorPanel;
    question->confirmPanel = p.confirmPanel;
    question->maxHrPanel = p.maxHRPanel;
    question->weightPanel = p.weightPanel;

    SelectHRSensorPanel *belts = p.selectHRSensorPanel;
    belts->Confirm = p.confirmPanel;
    belts->maxHR = p.maxHRPanel;
    belts->heartRateQuestionPanel = question;
    belts->enterPhoneNumberPanel = phone;

    p.maxHRPanel->previousScreen = belts;
    p.maxHRPanel->confirm = p.confirmPanel;
    p.maxHRPanel->nextPanel = p.weightPanel;
    p.maxHRPanel->heartRateQuestion = question;
    p.maxHRPanel->estimatePanel = p.estimateMaxHRPanel;

    p.weightPanel->previousScreen = question;
    p.weightPanel->confirm = p.confirmPanel;
    p.weightPanel->nextPanel = p.ftpPanel;
    p.weightPanel->estimatePanel = p.estimateFTPPanel;

    p.ftpPanel->previousScreen = p.weightPanel;
    p.ftpPanel->confirm = p.confirmPanel;
    p.ftpPanel->nextPanel = p.confirmPanel;
    p.ftpPanel->estimatePanel = p.estimateFTPPanel;

    p.estimateFTPPanel->confirm = p.confirmPanel;
    p.estimateFTPPanel->ftpKeypad = p.ftpPanel->ftpKeypad();
    p.estimateFTPPanel->returnPanel = p.ftpPanel;
    p.estimateMaxHRPanel->confirm = p.confirmPanel;
    p.estimateMaxHRPanel->maxHRKeypad = p.maxHRPanel->hrKeypad();
    p.estimateMaxHRPanel->returnPanel = p.maxHRPanel;

    ConfirmPanel *confirm = p.confirmPanel;
    confirm->heartRateQuestionPanel = question;
    confirm->selectHRSensorPanel = belts;
    confirm->maxHRPanel = p.maxHRPanel;
    confirm->weightPanel = p.weightPanel;
    confirm->ftpPanel = p.ftpPanel;
    confirm->bikePanel = bikes;
    confirm->bookingPanelsManager = p.manager;
    confirm->phonePanel = phone;
    confirm->keypads = {p.weightPanel->weightKeypad(), p.ftpPanel->ftpKeypad(), p.maxHRPanel->hrKeypad()};
    return p;
}

}  // namespace Tobrin::Pelmora::RC

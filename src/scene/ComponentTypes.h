// SPDX-License-Identifier: Apache-2.0
// The component classes the views bind to, declared to QML as uncreatable types of Pelmora.Scene: views can type
// their properties with them, and qmllint and the QML compiler know every property and method.
#pragma once

#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "booking/BikeChoosePanel.h"
#include "booking/BookingDetailsPanel.h"
#include "booking/BookingPanel.h"
#include "booking/BookingPanelsManager.h"
#include "booking/BookingSetup.h"
#include "booking/ConfirmPanel.h"
#include "booking/EnterPhoneNumberPanel.h"
#include "booking/EstimatePanels.h"
#include "booking/FitnessPanels.h"
#include "booking/SchedulePanel.h"
#include "booking/SessionElement.h"
#include "control/AutoEndSessionPopup.h"
#include "control/BottomButtons.h"
#include "control/ButtonsControllerCompetition.h"
#include "control/ButtonsControllerProfile.h"
#include "control/GaugeSelectPanel.h"
#include "control/HcpPopup.h"
#include "control/HideShowUsersPanel.h"
#include "control/MainPanelUpdate.h"
#include "control/NextIntervalColorsIndicator.h"
#include "control/ScriptPopup.h"
#include "control/TeamBikeUI.h"
#include "control/TeamBikesPopup.h"
#include "control/TeamButtonUI.h"
#include "library/ButtonListModel.h"
#include "library/ContentPanel.h"
#include "library/IntensityProfileSelectButton.h"
#include "library/LibrarySetup.h"
#include "library/ListPopup.h"
#include "library/SelectInstructorPanel.h"
#include "library/SelectRoutePanel.h"
#include "library/SelectVideoPanel.h"
#include "library/SortableButton.h"
#include "library/UpdateResultPanel.h"
#include "library/VideoButton.h"
#include "login/ConnectionLostPanel.h"
#include "login/EnterPinPanel.h"
#include "login/LocationButton.h"
#include "login/LoginBottomPanel.h"
#include "login/LoginPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "login/PublicApiToggle.h"
#include "login/SelectLocationPanel.h"
#include "mirror/FTPResultsScreen.h"
#include "mirror/ShowSecondScreenPanel.h"
#include "navigation/BlockerScript.h"
#include "navigation/DefaultHolder.h"
#include "navigation/DefaultPanel.h"
#include "navigation/DefaultPopup.h"
#include "navigation/DefaultScreen.h"
#include "navigation/NotificationPopup.h"
#include "navigation/PopupBlockerController.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/SceneNode.h"
#include "scene/SceneControl.h"
#include "scene/SceneMirror.h"
#include "settings/SettingsPanel.h"
#include "widgets/AgeSelector.h"
#include "widgets/DragDetector.h"
#include "widgets/DropdownOption.h"
#include "widgets/ExitButton.h"
#include "widgets/InfoPanel.h"
#include "widgets/Keypad.h"
#include "widgets/ToggleAnimation.h"

#include <QtQml/qqml.h>

// One uncreatable QML type named Name for the C++ class Foreign; a line below for each class a view binds to. Its
// library's metatypes must be extracted (src/scene/CMakeLists.txt).
#define PELMORA_SCENE_TYPE(Foreign, Name)                                                                              \
    struct Name##Type {                                                                                                \
        Q_GADGET                                                                                                       \
        QML_FOREIGN(Foreign)                                                                                           \
        QML_NAMED_ELEMENT(Name)                                                                                        \
        QML_UNCREATABLE("Built by the scene")                                                                          \
    };

namespace Tobrin::Pelmora::RC::SceneTypes {

// Registers C++ classes with QML from outside the classes themselves. Each macro line expands to a
// small gadget struct that carries the QML name, while QML_FOREIGN points the registration at the
// real class. Nothing here runs or keeps state: Qt's build tools read the declarations and
// generate the registration. The struct is named after the QML name, so SceneNode gives
// SceneNodeType, and using a name twice would define the same struct twice. Write the class with
// its full namespace, since the classes come from several, and include its header above.
PELMORA_SCENE_TYPE(Platform::SceneNode, SceneNode)
PELMORA_SCENE_TYPE(Lorvik::SceneNavigation::DefaultHolder, DefaultHolder)
PELMORA_SCENE_TYPE(Lorvik::SceneNavigation::DefaultScreen, DefaultScreen)
PELMORA_SCENE_TYPE(Lorvik::SceneNavigation::DefaultPopup, DefaultPopup)
PELMORA_SCENE_TYPE(Lorvik::SceneNavigation::NotificationPopup, NotificationPopup)
PELMORA_SCENE_TYPE(Lorvik::SceneNavigation::PopupBlockerController, PopupBlockerController)
PELMORA_SCENE_TYPE(Lorvik::SceneNavigation::BlockerScript, BlockerScript)
PELMORA_SCENE_TYPE(Lorvik::SceneNavigation::ScreenNavigationManager, ScreenNavigationManager)
PELMORA_SCENE_TYPE(PanelManager::Panels::DefaultPanel, DefaultPanel)
PELMORA_SCENE_TYPE(PanelManager::Panels::TweenablePanel, TweenablePanel)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::AppManager, AppManager)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::AgeSelector, AgeSelector)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::DragDetector, DragDetector)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::DropdownOption, DropdownOption)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::ExitButton, ExitButton)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::InfoPanel, InfoPanel)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::Keypad, Keypad)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::ToggleAnimation, ToggleAnimation)
PELMORA_SCENE_TYPE(UIScreens::MainScreen, MainScreen)
PELMORA_SCENE_TYPE(UIScreens::LoginScreen, LoginScreen)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::LoginScene, LoginScene)
PELMORA_SCENE_TYPE(UIScreens::Panels::LoginPanel, LoginPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::SelectLocationPanel, SelectLocationPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::PinCreatePanel, PinCreatePanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::EnterPinPanel, EnterPinPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::ForgotPinPanel, ForgotPinPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::LoginBottomPanel, LoginBottomPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::PublicApiToggle, PublicApiToggle)
PELMORA_SCENE_TYPE(UIScreens::Panels::ConnectionLostPanel, ConnectionLostPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::SettingsPanel, SettingsPanel)
PELMORA_SCENE_TYPE(UIElements::LocationButton, LocationButton)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::ControlScene, ControlScene)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::MainPanelUpdate, MainPanelUpdate)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::ButtonController, ButtonController)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::ButtonsControllerProfile, ButtonsControllerProfile)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::ButtonsControllerCompetition, ButtonsControllerCompetition)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::BottomButtons, BottomButtons)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::NextIntervalColorsIndicator, NextIntervalColorsIndicator)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::ScriptPopup, ScriptPopup)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::AutoEndSessionPopup, AutoEndSessionPopup)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::HcpPopup, HcpPopup)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::TeamBikesPopup, TeamBikesPopup)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::TeamBikeUI, TeamBikeUI)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::TeamButtonUI, TeamButtonUI)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::HideShowUsersPanel, HideShowUsersPanel)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::HideShowUserToggle, HideShowUserToggle)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::GaugeSelectPanel, GaugeSelectPanel)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::GaugeButton, GaugeButton)
// The booking flow.
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::BookingScene, BookingScene)
PELMORA_SCENE_TYPE(UIScreens::Panels::BookingPopup, BookingPopup)
PELMORA_SCENE_TYPE(UIScreens::Panels::BookingPanelsManager, BookingPanelsManager)
PELMORA_SCENE_TYPE(UIScreens::Panels::SessionRows, SessionRows)
PELMORA_SCENE_TYPE(UIScreens::Panels::BookingPanel, BookingPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::BookingDetailsPanel, BookingDetailsPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::SchedulePanel, SchedulePanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::BikeChoosePanel, BikeChoosePanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::BikeRebookPopup, BikeRebookPopup)
PELMORA_SCENE_TYPE(UIScreens::Panels::EnterPhoneNumberPanel, EnterPhoneNumberPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::HeartRateQuestionPanel, HeartRateQuestionPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::SelectHRSensorPanel, SelectHRSensorPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::HRSensorButton, HRSensorButton)
PELMORA_SCENE_TYPE(UIScreens::Panels::FitnessValuePanel, FitnessValuePanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::MaxHRPanel, MaxHRPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::WeightPanel, WeightPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::FTPPanel, FTPPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::EstimatePanel, EstimatePanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::EstimateFTPPanel, EstimateFTPPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::EstimateMaxHRPanel, EstimateMaxHRPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::ConfirmPanel, ConfirmPanel)
PELMORA_SCENE_TYPE(UIElements::SessionElement, SessionElement)
PELMORA_SCENE_TYPE(UIElements::SessionDetailsViewer, SessionDetailsViewer)
PELMORA_SCENE_TYPE(UIElements::BikeBookingItem, BikeBookingItem)
PELMORA_SCENE_TYPE(UIElements::ScheduleElement, ScheduleElement)
PELMORA_SCENE_TYPE(UIElements::BikeHolder, BikeHolder)

PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::MirrorScene, MirrorScene)
PELMORA_SCENE_TYPE(UIScreens::Panels::ShowSecondScreenPanel, ShowSecondScreenPanel)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::GaugesController, GaugesController)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::SecondScreenGauge, SecondScreenGauge)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::GaugeGraphic, GaugeGraphic)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::GaugeArrow, GaugeArrow)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::SimpleGaugeGraphic, SimpleGaugeGraphic)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::IntensityChartController, IntensityChartController)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::ZoomedIntensityChartController, ZoomedIntensityChartController)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::IntensityZoneGuidelineController, IntensityZoneGuidelineController)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::TargetIntensity, TargetIntensity)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::SubintervalProgressBar, SubintervalProgressBar)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::CyclistAnimation, CyclistAnimation)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::Countdown, Countdown)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::FTPResultsScreen, FTPResultsScreen)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::FTPResultsAutoscroll, FTPResultsAutoscroll)
PELMORA_SCENE_TYPE(UIElements::FTPResult, FTPResult)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::LibraryScene, LibraryScene)
PELMORA_SCENE_TYPE(Tobrin::Pelmora::RC::ButtonListModel, ButtonListModel)
PELMORA_SCENE_TYPE(UIScreens::Panels::ListPopup, ListPopup)
PELMORA_SCENE_TYPE(UIScreens::Panels::SelectInstructorPanel, SelectInstructorPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::ContentPanel, ContentPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::SelectRoutePanel, SelectRoutePanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::SelectVideoPanel, SelectVideoPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::SelectMusicPanel, SelectMusicPanel)
PELMORA_SCENE_TYPE(UIScreens::Panels::UpdateResultPanel, UpdateResultPanel)
PELMORA_SCENE_TYPE(UIElements::InstructorButton, InstructorButton)
PELMORA_SCENE_TYPE(UIElements::SortableButton, SortableButton)
PELMORA_SCENE_TYPE(UIElements::IntensityProfileSelectButton, IntensityProfileSelectButton)
PELMORA_SCENE_TYPE(UIElements::VideoButton, VideoButton)
PELMORA_SCENE_TYPE(UIElements::MusicButton, MusicButton)

}  // namespace Tobrin::Pelmora::RC::SceneTypes

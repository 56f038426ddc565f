// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

namespace Lorvik::SceneNavigation {
// Gathers the controllers and popups of the live class in one QObject, so that views reach them
// through constant properties. The object holds plain pointers and neither makes nor deletes what
// they point to. They start as null and are filled in from outside. A constant property has no
// change signal, so a pointer assigned after a view has read it does not update that view's
// bindings. Other parts of the scene read the same fields in C++: the library part hooks into the
// bottom buttons, the mirror part into the main panel.
class DefaultPopup;
}
namespace Tobrin::Pelmora::RC {

// The fields are pointers, so these names are enough for whoever includes the header. The code moc
// generates needs the complete classes, so a property of a new type also needs its header in a
// Q_MOC_INCLUDE.
class AutoEndSessionPopup;
class BottomButtons;
class ButtonsControllerCompetition;
class ButtonsControllerProfile;
class GaugeSelectPanel;
class HcpPopup;
class HideShowUsersPanel;
class MainPanelUpdate;
class NextIntervalColorsIndicator;
class ScriptPopup;
class TeamBikesPopup;

// What the views of the live class bind to (Scene.control).
class ControlScene : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("control/AutoEndSessionPopup.h")
    Q_MOC_INCLUDE("control/BottomButtons.h")
    Q_MOC_INCLUDE("control/ButtonsControllerCompetition.h")
    Q_MOC_INCLUDE("control/ButtonsControllerProfile.h")
    Q_MOC_INCLUDE("control/GaugeSelectPanel.h")
    Q_MOC_INCLUDE("control/HcpPopup.h")
    Q_MOC_INCLUDE("control/HideShowUsersPanel.h")
    Q_MOC_INCLUDE("control/MainPanelUpdate.h")
    Q_MOC_INCLUDE("control/NextIntervalColorsIndicator.h")
    Q_MOC_INCLUDE("control/ScriptPopup.h")
    Q_MOC_INCLUDE("control/TeamBikesPopup.h")
    Q_MOC_INCLUDE("navigation/DefaultPopup.h")
    Q_PROPERTY(Tobrin::Pelmora::RC::MainPanelUpdate *mainPanel MEMBER mainPanel CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ButtonsControllerProfile *profileButtons MEMBER profileButtons CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ButtonsControllerCompetition *competitionButtons MEMBER competitionButtons CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::BottomButtons *bottomButtons MEMBER bottomButtons CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::NextIntervalColorsIndicator *nextIntervalColors MEMBER nextIntervalColors CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ScriptPopup *scriptPopup MEMBER scriptPopup CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::AutoEndSessionPopup *autoEndPopup MEMBER autoEndPopup CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::HcpPopup *hcpPopup MEMBER hcpPopup CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::TeamBikesPopup *teamsPopup MEMBER teamsPopup CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::HideShowUsersPanel *ridersPanel MEMBER ridersPanel CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::GaugeSelectPanel *gaugePanel MEMBER gaugePanel CONSTANT)
    Q_PROPERTY(Lorvik::SceneNavigation::DefaultPopup *confirmEndProfile MEMBER confirmEndProfile CONSTANT)
    Q_PROPERTY(Lorvik::SceneNavigation::DefaultPopup *confirmEndCompetition MEMBER confirmEndCompetition CONSTANT)
    Q_PROPERTY(Lorvik::SceneNavigation::DefaultPopup *videoFailedPopup MEMBER videoFailedPopup CONSTANT)
  public:
    using QObject::QObject;

    // Scene::WireMirror puts its timer and zoom hooks into this panel, so it must be set before
    // that call. While it is null the wiring is skipped, and the mirror gets neither the interval
    // texts nor the zoom flag from here.
    MainPanelUpdate *mainPanel = nullptr;
    ButtonsControllerProfile *profileButtons = nullptr;
    ButtonsControllerCompetition *competitionButtons = nullptr;
    // Scene::BuildLibrary reads this once, so it must be set earlier. If it is null then, the
    // library gets no title setters and no content button handler is installed.
    BottomButtons *bottomButtons = nullptr;
    NextIntervalColorsIndicator *nextIntervalColors = nullptr;
    ScriptPopup *scriptPopup = nullptr;
    AutoEndSessionPopup *autoEndPopup = nullptr;
    HcpPopup *hcpPopup = nullptr;
    TeamBikesPopup *teamsPopup = nullptr;
    HideShowUsersPanel *ridersPanel = nullptr;
    GaugeSelectPanel *gaugePanel = nullptr;
    // This popup and the two after it share one class, so the compiler does not notice if they are
    // assigned in the wrong order.
    Lorvik::SceneNavigation::DefaultPopup *confirmEndProfile = nullptr;
    Lorvik::SceneNavigation::DefaultPopup *confirmEndCompetition = nullptr;
    Lorvik::SceneNavigation::DefaultPopup *videoFailedPopup = nullptr;
};

}  // namespace Tobrin::Pelmora::RC

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The main screen: the top bar, the timers, the control grid of the running mode, the volume at the right edge and
// the content buttons along the bottom; over them the script note and the class popups. In portrait the grid stacks
// under the timers.
HolderView {
    id: screen
    objectName: "mainScreen"
    holder: Scene.mainScreen
    readonly property bool portrait: height > width
    readonly property bool narrow: width < 760
    readonly property MainPanelUpdate panel: Scene.control.mainPanel
    readonly property ButtonController activePanel: panel.mode === MainPanelUpdate.Competition ? Scene.control.competitionButtons
                                                                     : Scene.control.profileButtons

    // What the popups cover: while a modal view is shown it is out of the focus chain and takes no keys.
    Item {
        id: page
        objectName: "mainPage"
        anchors.fill: parent
        enabled: ModalViews.top === null
        // Read by assistive technology as not showing while covered.
        readonly property bool coveredByModal: !enabled

        Rectangle {
            anchors.fill: parent
            color: Theme.background
        }

        TopBar {
            id: topBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
        }

        GridLayout {
            id: body
            anchors {
                left: parent.left; right: volume.left; top: topBar.bottom; bottom: contentButtons.top
                leftMargin: screen.narrow ? Theme.spacing * 2 : Theme.margin
                rightMargin: Theme.spacing * 2
                topMargin: screen.narrow ? Theme.spacing * 2 : Theme.margin
                bottomMargin: screen.narrow ? Theme.spacing * 2 : Theme.margin
            }
            columns: screen.portrait ? 1 : 2
            columnSpacing: Theme.margin
            rowSpacing: screen.narrow ? Theme.spacing * 2 : Theme.margin

            Timers {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                // Beside the grid the card takes its height, the timers in its middle.
                Layout.fillHeight: !screen.portrait
                Layout.preferredWidth: screen.portrait ? -1 : 2
                Layout.maximumHeight: screen.portrait ? implicitHeight : body.height
            }
            ControlGrid {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: screen.portrait ? -1 : 3
            }
        }

        Rectangle {
            id: volume
            objectName: "volumePanel"
            anchors {
                right: parent.right; top: topBar.bottom; bottom: contentButtons.top
                rightMargin: screen.narrow ? Theme.spacing * 2 : Theme.margin
                topMargin: screen.narrow ? Theme.spacing * 2 : Theme.margin
                bottomMargin: screen.narrow ? Theme.spacing * 2 : Theme.margin
            }
            width: screen.narrow ? 64 : 80
            radius: Theme.radius
            color: Theme.surface
            ColumnLayout {
                anchors { fill: parent; margins: Theme.spacing }
                spacing: Theme.spacing
                IconGlyph {
                    Layout.alignment: Qt.AlignHCenter
                    text: Icons.volume
                }
                VolumeSlider {
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    panel: screen.panel.mode === MainPanelUpdate.NoClass ? null : screen.activePanel
                }
                TabularLabel {
                    objectName: "volumeLevel"
                    Layout.alignment: Qt.AlignHCenter
                    text: Math.round((screen.panel.mode === MainPanelUpdate.NoClass ? 0 : screen.activePanel.volume) * 100)
                    pixelSize: Theme.captionSize
                    description: qsTr("Music volume in percent")
                }
            }
        }

        ContentButtons {
            id: contentButtons
            anchors {
                left: parent.left; right: parent.right; bottom: parent.bottom
                margins: screen.narrow ? Theme.spacing * 2 : Theme.margin
            }
            height: screen.narrow ? Theme.rowHeight + 24 : Theme.rowHeight + 8
            compact: screen.narrow
        }

        ViewSlot {
            node: Scene.control.scriptPopup
            ScriptNoteView { topInset: topBar.height }
        }
    }

    BlockerView {
        objectName: "mainBlocker"
        blocker: Scene.mainScreen.blocker
    }

    // Each view over the screen exists while it is shown.
    ViewSlot {
        node: Scene.mirror.panel
        releasesMemory: true
        MirrorView {}
    }
    ViewSlot {
        node: Scene.control.ridersPanel
        RidersPopupView {}
    }
    ViewSlot {
        node: Scene.control.gaugePanel
        GaugeStylePopupView {}
    }
    BookingFlowView {}
    ViewSlot {
        node: Scene.settingsPanel
        SettingsPanelView {}
    }
    ViewSlot {
        node: Scene.control.confirmEndProfile
        EndClassConfirmView {}
    }
    ViewSlot {
        node: Scene.control.confirmEndCompetition
        EndRaceConfirmView {}
    }
    ViewSlot {
        node: Scene.control.autoEndPopup
        AutoEndView {}
    }
    ViewSlot {
        node: Scene.control.videoFailedPopup
        VideoFailedView {}
    }
    ViewSlot {
        node: Scene.control.hcpPopup
        HcpPopupView {}
    }
    ViewSlot {
        node: Scene.control.teamsPopup
        TeamsPopupView {}
    }

    ViewSlot {
        node: Scene.library.instructorPanel
        SelectInstructorView {}
    }
    ViewSlot {
        node: Scene.library.routePanel
        SelectRouteView {}
    }
    ViewSlot {
        node: Scene.library.videoPanel
        SelectVideoView {}
    }
    ViewSlot {
        node: Scene.library.musicPanel
        SelectMusicView {}
    }
    ViewSlot {
        wanted: Scene.library.videoPanel.pendingChoice.length > 0 || Scene.library.musicPanel.pendingChoice.length > 0
        ChoicePendingView {}
    }
    ViewSlot {
        node: Scene.library.updatePanel
        UpdateResultView {}
    }

    ViewSlot {
        node: Scene.login.connectionLostPanel
        ConnectionLostView {}
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The main screen: the top bar, the timers, the control grid, the volume at the right edge and the content buttons
// along the bottom. In portrait the grid stacks under the timers. The class panels bind their state into the slots
// below; until a poll answer arrives every class control is disabled.
HolderView {
    id: screen
    objectName: "mainScreen"
    holder: Scene.mainScreen
    readonly property bool portrait: height > width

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
            margins: Theme.margin
        }
        columns: screen.portrait ? 1 : 2
        columnSpacing: Theme.margin
        rowSpacing: Theme.margin

        Timers {
            Layout.fillWidth: true
            Layout.fillHeight: !screen.portrait
            Layout.preferredWidth: 1
        }
        ControlGrid {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
        }
    }

    Rectangle {
        id: volume
        objectName: "volumePanel"
        anchors { right: parent.right; top: topBar.bottom; bottom: contentButtons.top; margins: Theme.margin }
        width: 72
        radius: Theme.radius
        color: Theme.surface
        ColumnLayout {
            anchors { fill: parent; margins: Theme.spacing }
            IconGlyph {
                Layout.alignment: Qt.AlignHCenter
                text: Icons.volume
            }
            Slider {
                objectName: "volumeSlider"
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignHCenter
                orientation: Qt.Vertical
                enabled: false
                Accessible.name: qsTr("Music volume")
            }
        }
    }

    RowLayout {
        id: contentButtons
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.margin }
        height: screen.width < 760 ? Theme.rowHeight + 16 : Theme.rowHeight
        spacing: Theme.spacing
        Repeater {
            model: [
                { name: "profileButton", glyph: Icons.profileOverview, title: "ADD PROFILE/ROUTE" },
                { name: "videoButton", glyph: Icons.video, title: "SELECT VIDEO" },
                { name: "musicButton", glyph: Icons.music, title: "SELECT MUSIC" }
            ]
            delegate: ActionButton {
                required property var modelData
                objectName: modelData.name
                // Three equal thirds, whatever their titles.
                Layout.preferredWidth: (contentButtons.width - 2 * contentButtons.spacing) / 3
                Layout.preferredHeight: contentButtons.height
                primary: false
                compact: screen.width < 760
                glyph: modelData.glyph
                text: modelData.title
                enabled: false
            }
        }
    }

    BlockerView {
        blocker: Scene.mainScreen.blocker
    }

    PlaceholderPopup {
        objectName: "mirrorPopup"
        holder: Scene.mirrorPopup
        title: qsTr("Studio display")
    }
    PlaceholderPopup {
        objectName: "ridersPopup"
        holder: Scene.ridersPopup
        title: qsTr("Riders")
    }
    PlaceholderPopup {
        objectName: "gaugeStylePopup"
        holder: Scene.gaugeStylePopup
        title: qsTr("Gauge style")
    }
    PlaceholderPopup {
        objectName: "bookingPopup"
        holder: Scene.bookingPopup
        title: qsTr("Booking")
    }
    SettingsPanelView {}

    SelectInstructorView {}
    SelectRouteView {}
    SelectVideoView {}
    SelectMusicView {}
    UpdateResultView {}

    ConnectionLostView {}
}

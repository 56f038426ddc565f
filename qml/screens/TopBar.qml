// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The main screen's top bar: location, connection, clock and battery, and the panels it opens. On a narrow screen
// the panel buttons take a row of their own.
Rectangle {
    id: bar
    readonly property bool narrow: width < 760
    implicitHeight: layout.implicitHeight + 2 * Theme.spacing
    color: Theme.surface

    GridLayout {
        id: layout
        anchors {
            left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
            leftMargin: Theme.margin; rightMargin: Theme.margin
        }
        columns: bar.narrow ? 1 : 2
        rowSpacing: 0
        columnSpacing: Theme.margin

        RowLayout {
            Layout.fillWidth: true
            Layout.minimumHeight: Theme.topBarHeight - 2 * Theme.spacing
            spacing: Theme.spacing
            // Connected: a green disc. No fresh state: an amber ring with a dot in it. Not connected: a red ring.
            Rectangle {
                objectName: "connectionDot"
                readonly property bool connected: Scene.appManager.hasToken && !Scene.control.mainPanel.connectionLost
                readonly property bool stale: connected && Scene.control.mainPanel.stale
                width: 14
                height: 14
                radius: 7
                color: connected && !stale ? Theme.connected : "transparent"
                border.width: 2
                border.color: stale ? Theme.warning : connected ? Theme.connected : Theme.danger
                Accessible.role: Accessible.Indicator
                Accessible.name: stale ? qsTr("No fresh state from the studio machine")
                                       : connected ? qsTr("Connected") : qsTr("Not connected")
                // Its words on a tap or a press, not on hover: a hover handler on the class screen has Qt deliver
                // hover on every frame while the pointer rests in the window.
                TapHandler {
                    onTapped: parent.ToolTip.show(parent.Accessible.name, 3000)
                    onLongPressed: parent.ToolTip.show(parent.Accessible.name, 3000)
                }
                Rectangle {
                    anchors.centerIn: parent
                    visible: parent.stale
                    width: 4
                    height: 4
                    radius: 2
                    color: Theme.warning
                }
            }
            AppLabel {
                objectName: "locationName"
                Layout.fillWidth: true
                text: Scene.appManager.lastSavedLocation
                font.pixelSize: Theme.titleSize
                font.weight: Font.DemiBold
                Accessible.description: qsTr("Location")
            }
            InfoBar {
                info: Scene.infoPanel
            }
        }
        RowLayout {
            Layout.alignment: bar.narrow ? Qt.AlignHCenter : Qt.AlignRight
            spacing: Theme.spacing
            Repeater {
                model: [
                    { name: "openMirror", glyph: Icons.mirror, label: qsTr("Open mirror"), popup: Scene.mirror.panel },
                    { name: "openRiders", glyph: Icons.riders, label: qsTr("Rider visibility"), popup: Scene.control.ridersPanel },
                    { name: "openGaugeStyle", glyph: Icons.gaugeStyle, label: qsTr("Gauge style"), popup: Scene.control.gaugePanel },
                    { name: "openBooking", glyph: Icons.booking, label: qsTr("Booking"), popup: Scene.booking.bookingPanel },
                    { name: "openSettings", glyph: Icons.settings, label: qsTr("Studio settings"), popup: Scene.settingsPanel }
                ]
                delegate: IconButton {
                    required property var modelData
                    objectName: modelData.name
                    glyph: modelData.glyph
                    Accessible.name: modelData.label
                    onClicked: modelData.name === "openBooking" ? Scene.booking.manager.ShowBooking()
                                                               : Scene.mainScreen.TogglePopup(modelData.popup)
                }
            }
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.divider
    }
}

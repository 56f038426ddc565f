// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The mirror's top line: this interval, the next one (or the running sub-interval), the time left and the close
// control. On a phone the interval texts take a second line.
Rectangle {
    id: header
    required property ShowSecondScreenPanel panel
    property bool narrow: false
    implicitHeight: grid.implicitHeight + 2 * Theme.spacing
    // The main screen's poll hands the interval texts over while the mirror is closed too: a hidden header leaves them,
    // so that they ask for no layout and no frame.
    color: Theme.surface

    GridLayout {
        id: grid
        anchors {
            left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
            leftMargin: header.narrow ? Theme.margin - Theme.spacing : Theme.margin; rightMargin: Theme.spacing
        }
        columns: header.narrow ? 3 : 5
        columnSpacing: header.narrow ? Theme.spacing : Theme.margin
        rowSpacing: 0

        AppLabel {
            text: qsTr("Studio display")
            font.pixelSize: header.narrow ? Theme.bodySize + 2 : Theme.titleSize
            font.weight: Font.DemiBold
            Layout.fillWidth: header.narrow
            Accessible.role: Accessible.Heading
            Accessible.description: qsTr("Title")
        }
        AppLabel {
            objectName: "mirrorThisInterval"
            visible: !header.narrow
            Layout.fillWidth: true
            text: header.visible ? header.panel.thisIntervalText : ""
            font.pixelSize: Theme.bodySize
            Accessible.description: qsTr("This interval")
        }
        AppLabel {
            objectName: "mirrorNextInterval"
            visible: !header.narrow
            Layout.fillWidth: true
            color: Theme.textSecondary
            text: !header.visible ? "" : header.panel.subIntervalVisible ? header.panel.subIntervalText
                                                                  : header.panel.nextIntervalText
            Accessible.description: header.panel.subIntervalVisible ? qsTr("Sub-interval") : qsTr("Next interval")
        }
        AppLabel {
            objectName: "mirrorTimeLeft"
            text: header.panel.totalText
            font.pixelSize: Theme.titleSize
            font.weight: Font.DemiBold
            Accessible.description: qsTr("Time left in the profile")
        }
        IconButton {
            objectName: "mirrorClose"
            glyph: Icons.close
            Accessible.name: qsTr("Close mirror")
            onClicked: {
                header.panel.OnCloseActions()
                header.panel.RequestClose()
            }
        }
        AppLabel {
            visible: header.narrow
            Layout.columnSpan: 3
            Layout.fillWidth: true
            text: header.visible ? header.panel.thisIntervalText : ""
            Accessible.description: qsTr("This interval")
        }
        AppLabel {
            visible: header.narrow
            Layout.columnSpan: 3
            Layout.fillWidth: true
            color: Theme.textSecondary
            text: !header.visible ? "" : header.panel.subIntervalVisible ? header.panel.subIntervalText
                                                                  : header.panel.nextIntervalText
            Accessible.description: header.panel.subIntervalVisible ? qsTr("Sub-interval") : qsTr("Next interval")
        }
    }
}

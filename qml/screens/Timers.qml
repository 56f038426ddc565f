// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora

// The timers in the centre of the main screen: the countdown, this interval and the next one.
Rectangle {
    id: timers
    property string countdown: "--:--"
    property string thisInterval
    property string nextInterval
    implicitHeight: column.implicitHeight + 2 * Theme.margin
    radius: Theme.radius
    color: Theme.surface

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: Theme.margin }
        spacing: Theme.spacing
        TabularLabel {
            objectName: "countdown"
            Layout.alignment: Qt.AlignHCenter
            text: timers.countdown
            pixelSize: Theme.countdownSize
            weight: Font.Bold
            description: qsTr("Countdown")
        }
        AppLabel {
            objectName: "thisInterval"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: timers.thisInterval.length > 0 ? timers.thisInterval : qsTr("Waiting for the class")
            color: timers.thisInterval.length > 0 ? Theme.text : Theme.textSecondary
            font.pixelSize: Theme.intervalSize
            wrapMode: Text.Wrap
            Accessible.description: qsTr("This interval")
        }
        AppLabel {
            objectName: "nextInterval"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: timers.nextInterval.length > 0
            text: timers.nextInterval
            color: Theme.textSecondary
            font.pixelSize: Theme.intervalSize
            wrapMode: Text.Wrap
            Accessible.description: qsTr("Next interval")
        }
        Item {
            Layout.fillHeight: true
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// Before the profile starts: its name and the time until the start.
Rectangle {
    id: overlay
    objectName: "mirrorCountdown"
    required property Countdown countdown
    property bool narrow: false
    implicitWidth: Math.max(name.implicitWidth, time.implicitWidth) + 2 * Theme.margin
    height: name.height + time.height + 2 * Theme.spacing
    radius: Theme.radius
    color: Qt.rgba(0.06, 0.10, 0.14, 0.9)
    border.color: Theme.divider
    AppLabel {
        id: name
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.spacing }
        width: Math.min(implicitWidth, overlay.width - 2 * Theme.spacing)
        text: overlay.countdown.nameText
        font.pixelSize: Theme.titleSize
        Accessible.description: qsTr("Profile")
    }
    AppLabel {
        id: time
        anchors { horizontalCenter: parent.horizontalCenter; top: name.bottom }
        text: overlay.countdown.countdownText
        font.pixelSize: overlay.narrow ? Theme.countdownSize * 3 / 4 : Theme.countdownSize
        font.weight: Font.Bold
        Accessible.description: qsTr("Countdown")
    }
}

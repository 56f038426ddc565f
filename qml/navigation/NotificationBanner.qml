// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// A notification: a narrow banner at the top of the window with the message as plain text.
HolderView {
    id: banner
    readonly property NotificationPopup notification: holder as NotificationPopup
    anchors.horizontalCenter: parent.horizontalCenter
    y: Theme.spacing
    width: Math.min(720, parent.width - 2 * Theme.spacing)
    height: Math.max(Theme.target + 16, message.implicitHeight + 2 * Theme.margin)

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.surfaceRaised
        border.color: Theme.divider
    }
    Rectangle {
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 10 }
        width: 4
        radius: 2
        color: Theme.defaultColor
    }
    AppLabel {
        id: message
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Theme.margin + 8; rightMargin: Theme.margin }
        text: banner.notification ? banner.notification.text : ""
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        maximumLineCount: 4
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.AlertMessage
        Accessible.description: qsTr("Notification")
    }
}

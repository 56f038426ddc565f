// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// A notification: a narrow banner at the top of the window with the message as plain text. An error (the connection
// errors and the failures the notification reports) differs from information by its colour and its icon.
HolderView {
    id: banner
    readonly property NotificationPopup notification: holder as NotificationPopup
    readonly property bool error: notification !== null && notification.error
    readonly property color accent: error ? Theme.dangerOnDark : Theme.defaultColor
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
        color: banner.accent
    }
    IconGlyph {
        id: icon
        objectName: banner.objectName + "Icon"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: Theme.margin + 4 }
        text: banner.error ? Icons.error : Icons.info
        color: banner.error ? Theme.dangerOnDark : Theme.text
    }
    AppLabel {
        id: message
        anchors { left: icon.right; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Theme.spacing; rightMargin: Theme.margin + icon.width }
        text: banner.notification ? banner.notification.text : ""
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        maximumLineCount: 4
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.AlertMessage
        Accessible.description: banner.error ? qsTr("Error") : qsTr("Notification")
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// A popup: a card over the blocker with a title and a close control; the content goes below the title.
HolderView {
    id: card
    property string title
    property bool closable: true
    modal: true
    Accessible.role: Accessible.Dialog
    Accessible.name: title
    initialFocus: closeButton
    default property alias content: body.data

    anchors.centerIn: parent
    width: Math.min(implicitWidth, parent.width - 2 * Theme.spacing)
    height: Math.min(implicitHeight, parent.height - 2 * Theme.spacing)
    implicitWidth: Theme.cardWidth
    implicitHeight: header.height + body.childrenRect.height + 3 * Theme.margin

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.divider
        MouseArea { anchors.fill: parent }
    }
    RowLayout {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
        spacing: Theme.spacing
        AppLabel {
            Layout.fillWidth: true
            text: card.title
            font.pixelSize: Theme.titleSize
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.description: qsTr("Title")
        }
        IconButton {
            id: closeButton
            objectName: card.objectName + "Close"
            visible: card.closable
            glyph: Icons.close
            Accessible.name: qsTr("Close")
            onClicked: (card.holder as DefaultPopup)?.RequestClose()
        }
    }
    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: Theme.margin }
    }
}

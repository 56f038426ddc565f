// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora

// One popup of the login flow inside the login card: a title and its controls, one under the other.
HolderView {
    id: card
    property string title
    default property alias content: column.data

    anchors { left: parent.left; right: parent.right; top: parent.top }
    implicitHeight: column.implicitHeight

    // The panels slide across the card, not across the window: a slide covers the panel's own width, so that the
    // panel coming in takes the place of the one going out without an empty card between them.
    slideArea: Qt.size(0, 0)

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: Theme.spacing * 2
        AppLabel {
            Layout.fillWidth: true
            visible: card.title.length > 0
            text: card.title
            font.pixelSize: Theme.titleSize
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.description: qsTr("Title")
        }
    }
}

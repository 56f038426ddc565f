// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// What a list says instead of its rows (nothing there, or why it did not load) and, for a failed list, the control
// that asks for it again.
ColumnLayout {
    id: box
    required property ListPopup panel
    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
    visible: panel.message.length > 0 && !panel.loadingVisible
    // A hidden control keeps its keyboard focus unless it gives it up.
    onVisibleChanged: if (!visible && tryAgain.activeFocus) tryAgain.focus = false
    spacing: Theme.spacing * 2

    AppLabel {
        objectName: box.objectName + "Text"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.textSecondary
        text: box.panel.message
        // Why the list did not load is an alert; an empty list is only said.
        Accessible.role: box.panel.failed ? Accessible.AlertMessage : Accessible.StaticText
        Accessible.description: box.panel.failed ? qsTr("Error") : qsTr("Message")
    }
    ActionButton {
        id: tryAgain
        objectName: box.objectName + "TryAgain"
        Layout.alignment: Qt.AlignHCenter
        visible: box.panel.failed
        glyph: Icons.refresh
        text: qsTr("Try again")
        onClicked: box.panel.TryAgain()
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora

// A popup whose panel arrives with its subsystem: the card, the title and the close control.
PopupCard {
    id: popup
    implicitHeight: 280

    AppLabel {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        wrapMode: Text.Wrap
        color: Theme.textSecondary
        text: qsTr("Nothing to show yet.")
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora

// A popup that asks one thing: what leads in (a countdown, say), the message, a failure when there is one, and its
// answers side by side in answerColumns columns.
PopupCard {
    id: card
    property string message
    property string failure
    property int answerColumns: 2
    // What stands centred above the message.
    property alias lead: leadColumn.data
    property alias failureLabel: failureText
    default property alias answers: answerGrid.data

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: Theme.margin
        ColumnLayout {
            id: leadColumn
            Layout.alignment: Qt.AlignHCenter
            visible: children.length > 0
            spacing: Theme.margin
        }
        AppLabel {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            color: Theme.textSecondary
            text: card.message
        }
        AppLabel {
            id: failureText
            Layout.fillWidth: true
            visible: text.length > 0
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            color: Theme.warning
            text: card.failure
            Accessible.role: Accessible.AlertMessage
        }
        GridLayout {
            id: answerGrid
            Layout.fillWidth: true
            columns: card.answerColumns
            columnSpacing: Theme.spacing
            rowSpacing: Theme.spacing
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// A keypad panel of the rider's data (maximum heart rate, weight, FTP), with an estimate when there is one.
BookingCard {
    id: card
    required property FitnessValuePanel panel
    property string hint
    property bool canEstimate: false
    signal estimate
    popup: panel
    initialFocus: pad

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing * 2
        AppLabel {
            Layout.fillWidth: true
            visible: card.hint.length > 0
            wrapMode: Text.Wrap
            color: Theme.textSecondary
            text: card.hint
        }
        AppLabel {
            objectName: card.objectName + "Range"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            // Below the range the confirm button stays off; this says why.
            text: qsTr("From %1").arg(card.panel.rangeText)
            color: card.panel.confirmInteractable ? Theme.textSecondary : Theme.warning
            font.pixelSize: Theme.captionSize
            Accessible.description: qsTr("Values taken")
        }
        KeypadView {
            id: pad
            objectName: card.objectName + "Keypad"
            Layout.alignment: Qt.AlignHCenter
            keypad: card.panel.keypad
            label: card.title
            focus: true
            onSubmitted: card.panel.ConfirmButtonPressed()
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            ActionButton {
                objectName: card.objectName + "Estimate"
                Layout.fillWidth: true
                visible: card.canEstimate
                primary: false
                text: qsTr("Estimate")
                onClicked: card.estimate()
            }
            ActionButton {
                objectName: card.objectName + "Confirm"
                Layout.fillWidth: true
                glyph: Icons.check
                text: qsTr("Confirm")
                enabled: card.panel.confirmInteractable
                onClicked: card.panel.ConfirmButtonPressed()
            }
        }
    }
}

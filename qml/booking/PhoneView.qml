// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The rider's phone number, starting with the studio's country code; a registered rider's data comes with it.
BookingCard {
    id: card
    objectName: "enterPhoneNumberPanel"
    readonly property EnterPhoneNumberPanel panel: Scene.booking.phonePanel
    popup: panel
    title: qsTr("Rider's phone number")
    initialFocus: pad

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing * 2
        AppLabel {
            objectName: "phoneBikeText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("For bike %1").arg(Scene.booking.confirmPanel.bikeText)
            color: Theme.textSecondary
            Accessible.description: qsTr("Chosen bike")
        }
        KeypadView {
            id: pad
            objectName: "phoneKeypad"
            Layout.alignment: Qt.AlignHCenter
            keypad: card.panel.phoneNumberKeypad
            label: qsTr("Phone number")
            focus: true
            onSubmitted: card.panel.OnConfirmButtonClicked()
        }
        AppLabel {
            objectName: "phoneNumberErrorText"
            Layout.fillWidth: true
            visible: card.panel.phoneNumberErrorVisible
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.warning
            text: card.panel.phoneNumberErrorText
            Accessible.role: Accessible.AlertMessage
            Accessible.description: qsTr("Error")
        }
        // Side by side where they fit; on a phone, finding the rider on top.
        GridLayout {
            readonly property bool narrow: card.bodyWidth < 420
            Layout.fillWidth: true
            columns: narrow ? 1 : 2
            columnSpacing: Theme.spacing
            rowSpacing: Theme.spacing
            ActionButton {
                objectName: "continueUnregistered"
                Layout.fillWidth: true
                Layout.row: parent.narrow ? 1 : 0
                Layout.column: 0
                primary: false
                text: qsTr("Continue unregistered")
                enabled: !card.panel.loadingVisible
                onClicked: card.panel.OnContinueUnregisteredPressed()
            }
            ActionButton {
                objectName: "confirmPhone"
                Layout.fillWidth: true
                Layout.row: 0
                Layout.column: parent.narrow ? 0 : 1
                glyph: Icons.check
                text: qsTr("Find rider")
                enabled: card.panel.confirmInteractable
                onClicked: card.panel.OnConfirmButtonClicked()
            }
        }
    }
}

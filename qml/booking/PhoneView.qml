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

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing * 2
        KeypadView {
            id: pad
            objectName: "phoneKeypad"
            Layout.alignment: Qt.AlignHCenter
            keypad: card.panel.phoneNumberKeypad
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
            Accessible.description: qsTr("Error")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            ActionButton {
                objectName: "continueUnregistered"
                Layout.fillWidth: true
                primary: false
                compact: card.bodyWidth < 420
                text: qsTr("Continue unregistered")
                enabled: !card.panel.loadingVisible
                onClicked: card.panel.OnContinueUnregisteredPressed()
            }
            ActionButton {
                objectName: "confirmPhone"
                Layout.fillWidth: true
                compact: card.bodyWidth < 420
                glyph: Icons.check
                text: qsTr("Find rider")
                enabled: card.panel.confirmInteractable
                onClicked: card.panel.OnConfirmButtonClicked()
            }
        }
    }
}

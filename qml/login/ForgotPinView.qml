// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// A new PIN after a fresh cloud login. The current PIN is never shown; the status says whether one is set.
LoginPanelCard {
    id: view
    objectName: "forgotPinPanel"
    initialFocus: pin
    readonly property ForgotPinPanel panel: Scene.login.forgotPinPanel
    holder: panel
    title: qsTr("Choose a new PIN")

    AppLabel {
        objectName: "pinStatus"
        Layout.fillWidth: true
        visible: text.length > 0
        text: view.panel.currentPin
        color: Theme.warning
        Accessible.description: qsTr("PIN status")
    }
    LoginField {
        id: pin
        objectName: "changePinField"
        Layout.fillWidth: true
        placeholderText: qsTr("New PIN")
        secret: true
        digits: true
        text: view.panel.pinEnterField
        onTextEdited: view.panel.pinEnterField = text
        onAccepted: confirm.forceActiveFocus()
    }
    LoginField {
        id: confirm
        objectName: "changePinConfirmField"
        Layout.fillWidth: true
        placeholderText: qsTr("Repeat the new PIN")
        secret: true
        digits: true
        text: view.panel.pinConfirmField
        onTextEdited: view.panel.pinConfirmField = text
        onAccepted: view.panel.PinChangeButtonPressed()
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing
        ActionButton {
            objectName: "changePinBack"
            Layout.fillWidth: true
            primary: false
            glyph: Icons.back
            text: qsTr("Back")
            onClicked: view.panel.BackButtonPressed()
        }
        ActionButton {
            objectName: "changePinButton"
            Layout.fillWidth: true
            glyph: Icons.check
            text: qsTr("Save PIN")
            onClicked: view.panel.PinChangeButtonPressed()
        }
    }
}

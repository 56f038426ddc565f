// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The first PIN of this device, typed twice; it guards every connection from now on.
LoginPanelCard {
    id: view
    objectName: "pinCreatePanel"
    readonly property PinCreatePanel panel: Scene.login.pinCreatePanel
    holder: panel
    title: qsTr("Create a PIN")
    initialFocus: pin

    AppLabel {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: Theme.textSecondary
        text: qsTr("The PIN protects every connection from this device.")
    }
    LoginField {
        id: pin
        objectName: "newPinField"
        Layout.fillWidth: true
        placeholderText: qsTr("PIN")
        secret: true
        digits: true
        text: view.panel.pinInputField
        onTextEdited: view.panel.pinInputField = text
        onAccepted: confirm.forceActiveFocus()
    }
    LoginField {
        id: confirm
        objectName: "confirmPinField"
        Layout.fillWidth: true
        placeholderText: qsTr("Repeat the PIN")
        secret: true
        digits: true
        text: view.panel.pinConfirmField
        onTextEdited: view.panel.pinConfirmField = text
        onAccepted: view.panel.PinCreateButtonPressed()
    }
    ActionButton {
        id: createButton
        objectName: "createPinButton"
        Layout.fillWidth: true
        glyph: Icons.check
        text: qsTr("Save and connect")
        enabled: !Scene.login.screen.connecting
        onClicked: view.panel.PinCreateButtonPressed()
    }
    LoginBusy {
        objectName: "pinCreateBusy"
        Layout.fillWidth: true
        busy: Scene.login.screen.connecting
        text: qsTr("Connecting to the studio machine...")
    }
}

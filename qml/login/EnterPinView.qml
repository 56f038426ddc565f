// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The PIN before a connection: the location's name, the masked PIN and the connect control.
LoginPanelCard {
    id: view
    objectName: "enterPinPanel"
    readonly property EnterPinPanel panel: Scene.login.enterPinPanel
    holder: panel
    title: qsTr("Enter your PIN")
    initialFocus: pinField

    AppLabel {
        objectName: "pinLocation"
        Layout.fillWidth: true
        text: view.panel.locationLabel
        color: Theme.textSecondary
        Accessible.description: qsTr("Location")
    }
    LoginField {
        id: pinField
        objectName: "pinField"
        Layout.fillWidth: true
        placeholderText: qsTr("PIN")
        secret: true
        digits: true
        text: view.panel.pinInputField
        onTextEdited: view.panel.pinInputField = text
        onAccepted: view.panel.PinEnterButtonPressed()
    }
    ActionButton {
        objectName: "connectButton"
        Layout.fillWidth: true
        glyph: Icons.lock
        text: qsTr("Connect")
        enabled: view.panel.connectEnabled && !Scene.login.screen.connecting
        onClicked: view.panel.PinEnterButtonPressed()
    }
    LoginBusy {
        objectName: "pinUpdating"
        Layout.fillWidth: true
        busy: !view.panel.connectEnabled || Scene.login.screen.connecting
        text: view.panel.connectEnabled ? qsTr("Connecting to the studio machine...")
                                        : qsTr("Updating the location's addresses...")
    }
}

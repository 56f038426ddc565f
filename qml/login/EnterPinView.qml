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

    AppLabel {
        objectName: "pinLocation"
        Layout.fillWidth: true
        text: view.panel.locationLabel
        color: Theme.textSecondary
        Accessible.description: qsTr("Location")
    }
    LoginField {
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
        enabled: view.panel.connectEnabled
        onClicked: view.panel.PinEnterButtonPressed()
    }
    AppLabel {
        objectName: "pinUpdating"
        Layout.fillWidth: true
        visible: !view.panel.connectEnabled
        text: qsTr("Updating the location's addresses\u2026")
        font.pixelSize: Theme.captionSize
        color: Theme.textSecondary
        Accessible.description: qsTr("Status")
    }
}

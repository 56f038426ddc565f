// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// After a fresh cloud login: forget the saved locations, or erase everything the app keeps on this device.
LoginPanelCard {
    id: view
    objectName: "resetLocationsPanel"
    // The keyboard starts on the choice that loses nothing.
    initialFocus: cancelButton
    holder: Scene.login.resetLocationsPanel
    title: qsTr("Reset this device")

    AppLabel {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: Theme.textSecondary
        text: qsTr("Forgetting the locations keeps your PIN and e-mail. Erasing all stored data also removes the PIN.")
    }
    ActionButton {
        objectName: "forgetLocationsButton"
        Layout.fillWidth: true
        glyph: Icons.reset
        text: qsTr("Forget the saved locations")
        onClicked: Scene.login.screen.DeleteLocationsFromDevice()
    }
    ActionButton {
        objectName: "eraseAllButton"
        Layout.fillWidth: true
        glyph: Icons.close
        fill: Theme.danger
        text: qsTr("Erase all stored data")
        onClicked: Scene.login.screen.ClearData()
    }
    ActionButton {
        id: cancelButton
        objectName: "resetCancelButton"
        Layout.fillWidth: true
        primary: false
        text: qsTr("Cancel")
        onClicked: Scene.login.screen.BackToLoginStart()
    }
}

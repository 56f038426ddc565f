// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The end-of-class confirmation of an intensity-profile class.
ConfirmCard {
    id: popup
    objectName: "confirmEndProfile"
    holder: Scene.control.confirmEndProfile
    title: qsTr("End the class?")
    // The command its confirm sends belongs to the panel's end control.
    readonly property string command: "end"
    message: qsTr("The studio machine stops the class for every rider and shows the results.")

    ActionButton {
        objectName: "cancelEndProfile"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        primary: false
        text: qsTr("Keep riding")
        onClicked: Scene.control.confirmEndProfile.RequestClose()
    }
    ActionButton {
        objectName: "confirmEndProfileButton"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        fill: Theme.danger
        glyph: Icons.end
        text: qsTr("End class")
        pending: Scene.control.profileButtons.pending[popup.command] === true
        onClicked: {
            Scene.control.profileButtons.ConfirmEndPressed()
            Scene.control.confirmEndProfile.RequestClose()
        }
    }
}

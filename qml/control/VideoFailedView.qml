// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// Shown while the studio machine reports that the video failed to play; it closes when the machine says so.
ConfirmCard {
    id: popup
    objectName: "videoFailedPopup"
    holder: Scene.control.videoFailedPopup
    title: qsTr("The video does not play")
    closable: false
    initialFocus: okay
    message: qsTr("The studio machine could not play the chosen video. Choose another one with the video button, or go on without video.")

    // The one answer at the right.
    Item {
        Layout.fillWidth: true
    }
    ActionButton {
        id: okay
        objectName: "videoFailedOkay"
        Layout.alignment: Qt.AlignRight
        text: qsTr("OK")
        Accessible.name: qsTr("Acknowledge the video failure")
        onClicked: Scene.control.mainPanel.VideoFailedPopupOkay()
    }
}

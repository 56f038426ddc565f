// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The studio machine's notice that the class ends by itself, with its countdown.
ConfirmCard {
    id: popup
    objectName: "autoEndPopup"
    readonly property AutoEndSessionPopup panel: Scene.control.autoEndPopup
    holder: panel
    title: qsTr("The class ends by itself")
    closable: false
    property string chosen  // the answer on its way, for its pending look
    // The choice that keeps the class: a key pressed as the notice appears ends nothing.
    initialFocus: cancel
    message: qsTr("End the class now, or keep it going and end it yourself.")
    failure: panel.failure
    failureLabel.objectName: "autoEndFailure"

    lead: RowLayout {
        spacing: Theme.spacing
        TabularLabel {
            objectName: "autoEndCountdown"
            text: popup.panel.countdownText
            pixelSize: Theme.countdownSize
            weight: Font.Bold
            description: qsTr("Seconds until the class ends")
        }
        AppLabel {
            Layout.alignment: Qt.AlignBottom
            text: popup.panel.countdownText === "1" ? qsTr("second") : qsTr("seconds")
            color: Theme.textSecondary
            Accessible.ignored: true
        }
    }

    ActionButton {
        id: cancel
        objectName: "autoEndCancel"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        primary: false
        text: qsTr("Not now")
        Accessible.name: qsTr("Not now: keep the class going")
        pending: popup.panel.answering && popup.chosen === "cancel"
        onClicked: { popup.chosen = "cancel"; popup.panel.AutoEndCancelButton() }
    }
    ActionButton {
        id: confirm
        objectName: "autoEndConfirm"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        fill: Theme.danger
        glyph: Icons.end
        text: qsTr("End now")
        Accessible.name: qsTr("End the class now")
        pending: popup.panel.answering && popup.chosen === "confirm"
        onClicked: { popup.chosen = "confirm"; popup.panel.AutoEndConfirmButton() }
    }
}

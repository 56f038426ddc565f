// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The studio machine's notice that the class ends by itself, with its countdown.
PopupCard {
    id: popup
    objectName: "autoEndPopup"
    readonly property AutoEndSessionPopup panel: Scene.control.autoEndPopup
    holder: panel
    title: qsTr("The class ends by itself")
    closable: false
    initialFocus: confirm

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: Theme.margin
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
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
                text: qsTr("seconds")
                color: Theme.textSecondary
                Accessible.ignored: true
            }
        }
        AppLabel {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            color: Theme.textSecondary
            text: qsTr("End the class now, or keep it going and end it yourself.")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            ActionButton {
                objectName: "autoEndCancel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                primary: false
                text: qsTr("Not now")
                Accessible.name: qsTr("Do not end the class now")
                onClicked: popup.panel.AutoEndCancelButton()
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
                onClicked: popup.panel.AutoEndConfirmButton()
            }
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The FTP of a race's handicap mode: three presets and a stepper.
PopupCard {
    id: popup
    objectName: "hcpPopup"
    readonly property HcpPopup panel: Scene.control.hcpPopup
    holder: panel
    title: qsTr("Handicap level")
    // Its confirm marks the panel's HCP control pending.
    readonly property string command: "hcp"
    implicitWidth: 560

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: Theme.margin
        AppLabel {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            color: Theme.textSecondary
            text: qsTr("The FTP the race evens the riders out to.")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            Repeater {
                model: [
                    { name: "hcpAmateur", label: qsTr("Amateur"), watts: 250 },
                    { name: "hcpElite", label: qsTr("Elite"), watts: 400 },
                    { name: "hcpPro", label: qsTr("Pro"), watts: 500 }
                ]
                delegate: ActionButton {
                    required property var modelData
                    objectName: modelData.name
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    primary: popup.panel.selectFtp.age === modelData.watts
                    compact: popup.width < 420
                    // A narrow button breaks the line before the watts, never inside them.
                    text: modelData.label + " " + modelData.watts + "\u00a0W"
                    Accessible.name: qsTr("%1, %2 watts").arg(modelData.label).arg(modelData.watts)
                    onClicked: {
                        if (modelData.watts === 250)
                            popup.panel.CustomFTPAmauter()
                        else if (modelData.watts === 400)
                            popup.panel.CustomFTPElite()
                        else
                            popup.panel.CustomFTPPro()
                    }
                }
            }
        }
        AgeStepper {
            objectName: "hcpFtp"
            Layout.alignment: Qt.AlignHCenter
            selector: popup.panel.selectFtp
            label: qsTr("FTP")
            units: "W"
        }
        ActionButton {
            objectName: "hcpConfirm"
            Layout.fillWidth: true
            glyph: Icons.check
            text: qsTr("Set HCP level")
            pending: Scene.control.competitionButtons.pending[popup.command] === true
            onClicked: popup.panel.OnConfirmButton()
        }
    }
}

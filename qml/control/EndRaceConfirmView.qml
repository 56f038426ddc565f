// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The end-of-race confirmation. While the studio machine asks whether to end the race after the leader's finish, it
// answers that question: end now, or let the race go on until the last rider finishes.
ConfirmCard {
    id: popup
    objectName: "confirmEndCompetition"
    holder: Scene.control.confirmEndCompetition
    readonly property bool machineAsks: Scene.control.autoEndPopup.machineAsks
    // The commands its buttons send belong to the panel's end control.
    readonly property string command: "end"
    title: machineAsks ? qsTr("The leader has finished") : qsTr("End the race?")
    message: machineAsks ? qsTr("End the race now, or let it go on until the last rider finishes.")
                         : qsTr("Ending the race stops it for every rider and shows the summary.")
    answerColumns: popup.width < 420 ? 1 : (popup.machineAsks ? 3 : 2)

    ActionButton {
        objectName: "cancelEndCompetition"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        primary: false
        text: qsTr("Cancel")
        onClicked: Scene.control.confirmEndCompetition.RequestClose()
    }
    ActionButton {
        objectName: "confirmPopupCancelButton"
        visible: popup.machineAsks
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        primary: false
        text: qsTr("Let all finish")
        pending: Scene.control.competitionButtons.pending[popup.command] === true
        Accessible.name: qsTr("Let every rider finish")
        onClicked: {
            Scene.control.competitionButtons.ConfirmPopupCancelPressed()
            Scene.control.confirmEndCompetition.RequestClose()
        }
    }
    ActionButton {
        objectName: "confirmEndCompetitionButton"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        fill: Theme.danger
        glyph: Icons.end
        text: qsTr("End race")
        pending: Scene.control.competitionButtons.pending[popup.command] === true
        onClicked: {
            if (popup.machineAsks)
                Scene.control.competitionButtons.ConfirmPopupEndPressed()
            else
                Scene.control.competitionButtons.ConfirmEndPressed()
            Scene.control.confirmEndCompetition.RequestClose()
        }
    }
}

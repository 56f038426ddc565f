// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// Which heart-rate belt the rider wears: their own, one lent by the studio, or none.
BookingCard {
    id: card
    objectName: "heartRateQuestionPanel"
    readonly property HeartRateQuestionPanel panel: Scene.booking.heartRateQuestionPanel
    popup: panel
    title: qsTr("Heart-rate belt")

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing * 2
        AppLabel {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: Theme.textSecondary
            text: qsTr("Does the rider wear a heart-rate belt?")
        }
        ActionButton {
            objectName: "personalBelt"
            Layout.fillWidth: true
            visible: card.panel.personalHRSensorButtonVisible
            glyph: Icons.belt
            text: qsTr("Own belt")
            onClicked: card.panel.PersonalSensorButtonPressed()
        }
        ActionButton {
            objectName: "lendingBelt"
            Layout.fillWidth: true
            glyph: Icons.belt
            text: qsTr("Lend a studio belt")
            onClicked: card.panel.LendingSensorButtonPressed()
        }
        ActionButton {
            objectName: "noBelt"
            Layout.fillWidth: true
            primary: false
            text: qsTr("No belt")
            onClicked: card.panel.NoHrSensorButtonPressed()
        }
    }
}

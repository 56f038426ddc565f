// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// A maximum heart rate estimate from the rider's age.
BookingCard {
    id: card
    objectName: "estimateMaxHRPanel"
    readonly property EstimateMaxHRPanel panel: Scene.booking.estimateMaxHRPanel
    popup: panel
    title: qsTr("Max. heart rate estimate")

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing * 2
        AppLabel {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: Theme.textSecondary
            text: qsTr("220 minus the rider's age.")
        }
        AgeStepper {
            objectName: "hrAge"
            Layout.alignment: Qt.AlignHCenter
            selector: card.panel.ageSelector
            label: qsTr("Age")
            units: qsTr("years")
        }
        AppLabel {
            objectName: "bpmEstimateText"
            Layout.alignment: Qt.AlignHCenter
            text: card.panel.bpmText
            font.pixelSize: Theme.countdownSize / 1.5
            font.weight: Font.Bold
            Accessible.description: qsTr("Estimated maximum heart rate")
        }
        ActionButton {
            objectName: "useBpmEstimate"
            Layout.fillWidth: true
            glyph: Icons.check
            text: qsTr("Use %1").arg(card.panel.bpmText)
            onClicked: card.panel.ConfirmButtonPressed()
        }
    }
}

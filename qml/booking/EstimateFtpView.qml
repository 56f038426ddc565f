// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// An FTP estimate from gender, fitness level, age and the weight entered before.
BookingCard {
    id: card
    objectName: "estimateFTPPanel"
    readonly property EstimateFTPPanel panel: Scene.booking.estimateFTPPanel
    popup: panel
    title: qsTr("Estimate the FTP")

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing * 2
        AppLabel {
            objectName: "ftpEstimateWeight"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: Theme.textSecondary
            text: qsTr("For a rider of %1.").arg(card.panel.weightText)
            Accessible.description: qsTr("Weight the estimate uses")
        }
        RowLayout {
            spacing: Theme.spacing
            ChoiceButton {
                objectName: "genderMale"
                text: qsTr("Male")
                chosen: card.panel.selectedGender === 0
                onClicked: card.panel.SetSelectedGender(0)
            }
            ChoiceButton {
                objectName: "genderFemale"
                text: qsTr("Female")
                chosen: card.panel.selectedGender === 1
                onClicked: card.panel.SetSelectedGender(1)
            }
        }
        AppLabel { text: qsTr("Fitness level"); color: Theme.textSecondary; font.pixelSize: Theme.captionSize }
        RowLayout {
            spacing: Theme.spacing
            Repeater {
                model: 5
                delegate: ChoiceButton {
                    required property int index
                    objectName: "fitnessLevel" + (index + 1)
                    text: String(index + 1)
                    Accessible.name: qsTr("Fitness level %1").arg(index + 1)
                    chosen: card.panel.fitnessLevel === index + 1
                    onClicked: card.panel.SetFitnessLevel(index + 1)
                }
            }
        }
        AppLabel { text: qsTr("Age"); color: Theme.textSecondary; font.pixelSize: Theme.captionSize }
        AgeStepper {
            objectName: "ftpAge"
            selector: card.panel.ageSelector
            label: qsTr("Age")
            units: qsTr("years")
        }
        AppLabel {
            objectName: "ftpEstimateText"
            Layout.alignment: Qt.AlignHCenter
            text: card.panel.ftpText
            font.pixelSize: Theme.countdownSize / 1.5
            font.weight: Font.Bold
            Accessible.description: qsTr("Estimated FTP")
        }
        ActionButton {
            objectName: "useFtpEstimate"
            Layout.fillWidth: true
            glyph: Icons.check
            text: qsTr("Use %1").arg(card.panel.ftpText)
            onClicked: card.panel.ConfirmButtonPressed()
        }
    }
}

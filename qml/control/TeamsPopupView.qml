// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The teams of a race: team buttons in their colours, the bikes as tiles painted with the chosen team, add and
// remove a team, and confirm, which sends the whole assignment.
PopupCard {
    id: popup
    objectName: "teamsPopup"
    readonly property TeamBikesPopup panel: Scene.control.teamsPopup
    holder: panel
    title: qsTr("Teams")
    implicitWidth: 720
    implicitHeight: 620

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.margin

        RowLayout {
            Layout.fillWidth: true
            visible: popup.panel.loadingVisible && popup.panel.failureText.length === 0
            spacing: Theme.spacing
            BusyIndicator {
                objectName: "teamsLoading"
                running: visible
                Accessible.name: qsTr("Loading the teams")
            }
            AppLabel {
                Layout.fillWidth: true
                text: qsTr("Loading the teams from the studio machine…")
                color: Theme.textSecondary
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
        }
        AppLabel {
            objectName: "teamsFailure"
            Layout.fillWidth: true
            visible: popup.panel.failureText.length > 0
            text: popup.panel.failureText
            wrapMode: Text.Wrap
            color: Theme.warning
            Accessible.description: qsTr("Error")
        }

        RowLayout {
            Layout.fillWidth: true
            visible: !popup.panel.loadingVisible || !popup.panel.buttonsInteractable
            spacing: Theme.spacing
            IconButton {
                objectName: "removeTeam"
                glyph: "\ue15b"
                fill: Theme.surfaceRaised
                enabled: popup.panel.canRemoveTeam && popup.panel.buttonsInteractable
                Accessible.name: qsTr("Remove the last team")
                onClicked: popup.panel.RemoveTeam()
            }
            AppLabel {
                objectName: "teamsCount"
                text: popup.panel.teamsCount === "1" ? qsTr("1 team") : qsTr("%1 teams").arg(popup.panel.teamsCount)
                Accessible.description: qsTr("Number of teams")
            }
            IconButton {
                objectName: "addTeam"
                glyph: Icons.add
                fill: Theme.surfaceRaised
                enabled: popup.panel.canAddTeam && popup.panel.buttonsInteractable
                Accessible.name: qsTr("Add a team")
                onClicked: popup.panel.AddTeam()
            }
            Item { Layout.fillWidth: true }
        }

        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacing
            Repeater {
                model: popup.panel.teams
                delegate: AbstractButton {
                    id: teamButton
                    required property TeamButtonUI modelData
                    objectName: "teamButton" + modelData.teamName.replace(" ", "")
                    implicitWidth: 112
                    implicitHeight: Theme.target
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: modelData.teamName
                    Accessible.checked: modelData.isOn
                    onClicked: modelData.Click()
                    Keys.onReturnPressed: clicked()
                    background: Rectangle {
                        radius: Theme.radius
                        color: teamButton.modelData.teamColor
                        border.width: teamButton.modelData.isOn ? 4 : (teamButton.visualFocus ? 2 : 0)
                        border.color: Theme.text
                    }
                    contentItem: AppLabel {
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: (teamButton.modelData.isOn ? "✓ " : "") + teamButton.modelData.teamName
                        color: Theme.onColor(teamButton.modelData.teamColor)
                        font.weight: Font.DemiBold
                        Accessible.ignored: true
                    }
                }
            }
        }
        AppLabel {
            Layout.fillWidth: true
            visible: !popup.panel.loadingVisible
            text: qsTr("Choose a team, then tap the bikes that ride for it. Tap a bike again to take it out.")
            color: Theme.textSecondary
            font.pixelSize: Theme.captionSize
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            Flow {
                width: popup.width - 2 * Theme.margin - 16
                spacing: Theme.spacing
                Repeater {
                    model: popup.panel.bikes
                    delegate: AbstractButton {
                        id: tile
                        required property TeamBikeUI modelData
                        objectName: "bike" + modelData.bikeNumber
                        implicitWidth: 64
                        implicitHeight: 64
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.teamLabel.length > 0
                            ? qsTr("Bike %1, team %2").arg(modelData.bikeNumber).arg(modelData.teamLabel)
                            : qsTr("Bike %1, no team").arg(modelData.bikeNumber)
                        onClicked: modelData.OnClick()
                        Keys.onReturnPressed: clicked()
                        background: Rectangle {
                            radius: 8
                            color: tile.modelData.bikeBackground
                            border.width: tile.visualFocus ? 3 : 1
                            border.color: tile.visualFocus ? Theme.text : Theme.divider
                        }
                        // The bike's number, and under it its team's, so the colour is not the only sign.
                        contentItem: Item {
                            Column {
                                anchors.centerIn: parent
                                AppLabel {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: tile.modelData.bikeNumber
                                    color: Theme.onColor(tile.modelData.bikeBackground)
                                    font.pixelSize: Theme.titleSize
                                    font.weight: Font.Bold
                                    Accessible.ignored: true
                                }
                                AppLabel {
                                    objectName: "bikeTeam" + tile.modelData.bikeNumber
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    visible: text.length > 0
                                    text: tile.modelData.teamLabel.length > 0
                                          ? qsTr("Team %1").arg(tile.modelData.teamLabel) : ""
                                    color: Theme.onColor(tile.modelData.bikeBackground)
                                    font.pixelSize: Theme.captionSize
                                    font.weight: Font.DemiBold
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }
        }

        ActionButton {
            objectName: "confirmTeams"
            Layout.fillWidth: true
            visible: !popup.panel.loadingVisible || !popup.panel.buttonsInteractable
            enabled: popup.panel.buttonsInteractable
            glyph: Icons.check
            text: popup.panel.buttonsInteractable ? qsTr("Save teams") : qsTr("Saving…")
            pending: !popup.panel.buttonsInteractable
            Accessible.name: qsTr("Save teams")
            onClicked: popup.panel.OnConfirmButton()
        }
    }
}

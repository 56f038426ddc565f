// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// Whose library to choose from, for the content kind the popup was opened for; with the stop control of that kind and
// the update of all content.
PopupCard {
    id: card
    objectName: "selectInstructorPopup"
    readonly property SelectInstructorPanel panel: Scene.library.instructorPanel
    readonly property bool narrow: width < 560
    holder: panel
    // On a phone the long title of the profile kind would be cut off; the kind alone says what is being chosen.
    title: narrow ? (panel.kind === 0 ? qsTr("Profile or route") : panel.kind === 1 ? qsTr("Video") : qsTr("Music"))
                  : panel.kind === 0 ? panel.TitleRoute : panel.kind === 1 ? panel.TitleVideo : panel.TitleMusic
    implicitWidth: 640
    implicitHeight: 680

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            // Stopping the profile ends the class for every rider: a second tap within 4 s does it.
            SecondTapButton {
                objectName: "stopProfileButton"
                visible: card.panel.stopProfileVisible
                Layout.fillWidth: true
                compact: card.narrow
                glyph: Icons.end
                label: qsTr("Stop profile / route")
                confirmLabel: qsTr("Tap again to stop")
                Accessible.name: armed ? qsTr("Tap again to stop the profile or route") : label
                onConfirmed: card.panel.StopProfile()
            }
            ActionButton {
                objectName: "stopVideoButton"
                visible: card.panel.stopVideoVisible
                Layout.fillWidth: true
                fill: Theme.danger
                compact: card.narrow
                glyph: Icons.end
                text: qsTr("Stop video")
                onClicked: card.panel.StopVideo()
            }
            ActionButton {
                objectName: "stopMusicButton"
                visible: card.panel.stopMusicVisible
                Layout.fillWidth: true
                fill: Theme.danger
                compact: card.narrow
                glyph: Icons.end
                text: qsTr("Stop music")
                onClicked: card.panel.StopMusic()
            }
            ActionButton {
                objectName: "updateAllButton"
                Layout.fillWidth: true
                primary: false
                compact: card.narrow
                glyph: Icons.refresh
                text: qsTr("Update all content")
                enabled: card.panel.refreshInteractable
                onClicked: card.panel.RefreshPressed()
            }
        }

        AppLabel {
            Layout.fillWidth: true
            text: qsTr("Choose the instructor whose library to use.")
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            Accessible.description: qsTr("Hint")
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ListView {
                id: list
                objectName: "instructorList"
                anchors.fill: parent
                clip: true
                spacing: Theme.spacing
                model: card.panel.buttons
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: AbstractButton {
                    id: entry
                    required property InstructorButton button
                    required property int index
                    objectName: "instructor" + index
                    width: ListView.view.width
                    implicitHeight: Theme.rowHeight
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: button?.name ?? ""
                    onClicked: entry.button.OnClick()
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    background: Rectangle {
                        radius: Theme.radius
                        color: entry.down ? Theme.surfaceRaised : Theme.background
                        border.width: entry.visualFocus ? 2 : 1
                        border.color: entry.visualFocus ? Theme.text : Theme.divider
                    }
                    contentItem: RowLayout {
                        spacing: Theme.spacing * 1.5
                        IconGlyph {
                            Layout.leftMargin: Theme.spacing
                            text: Icons.riders
                            color: Theme.textSecondary
                        }
                        AppLabel {
                            Layout.fillWidth: true
                            text: entry.button?.name ?? ""
                            Accessible.ignored: true
                        }
                        IconGlyph {
                            Layout.rightMargin: Theme.spacing
                            text: Icons.chevron
                            color: Theme.textSecondary
                        }
                    }
                }
            }
            BusyIndicator {
                palette.dark: Theme.text
                objectName: "instructorsLoading"
                anchors.centerIn: parent
                visible: card.panel.loadingVisible
                running: visible
                Accessible.name: qsTr("Loading the instructors")
            }
            ListMessage {
                objectName: "instructorsMessage"
                panel: card.panel
            }
        }
    }
}

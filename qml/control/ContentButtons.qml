// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The three content buttons along the bottom with what the studio machine has chosen; an empty slot shows its
// default title on a background with a white icon. A long title ends in an ellipsis.
RowLayout {
    id: row
    readonly property BottomButtons buttons: Scene.control.bottomButtons
    property bool compact: false
    spacing: Theme.spacing

    Repeater {
        model: [
            { name: "profileButton", kind: 0, glyph: Icons.profileOverview, title: row.buttons.profileTitle, chosen: row.buttons.profileChosen, what: qsTr("Profile or route") },
            { name: "videoButton", kind: 1, glyph: Icons.video, title: row.buttons.videoTitle, chosen: row.buttons.videoChosen, what: qsTr("Video") },
            { name: "musicButton", kind: 2, glyph: Icons.music, title: row.buttons.musicTitle, chosen: row.buttons.musicChosen, what: qsTr("Music") }
        ]
        delegate: AbstractButton {
            id: button
            required property var modelData
            objectName: modelData.name
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            focusPolicy: Qt.StrongFocus
            padding: Theme.spacing
            Accessible.role: Accessible.Button
            Accessible.name: modelData.chosen ? modelData.what + ": " + modelData.title : modelData.title
            onClicked: row.buttons.ContentButtonPressed(modelData.kind)
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            background: Rectangle {
                radius: Theme.radius
                color: button.modelData.chosen ? Theme.surface : Theme.surfaceRaised
                border.width: button.visualFocus ? 2 : 1
                border.color: button.visualFocus ? Theme.text : Theme.divider
            }
            contentItem: GridLayout {
                columns: row.compact ? 1 : 2
                columnSpacing: Theme.spacing
                rowSpacing: 2
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: button.modelData.chosen ? Theme.chosenChip : "transparent"
                    IconGlyph {
                        anchors.centerIn: parent
                        text: button.modelData.glyph
                        color: button.modelData.chosen ? row.buttons.iconTint : row.buttons.iconUnTint
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    AppLabel {
                        Layout.fillWidth: true
                        visible: button.modelData.chosen && !row.compact
                        text: button.modelData.what
                        color: Theme.textSecondary
                        font.pixelSize: Theme.captionSize
                        Accessible.ignored: true
                    }
                    AppLabel {
                        objectName: button.modelData.name + "Title"
                        Layout.fillWidth: true
                        horizontalAlignment: row.compact ? Text.AlignHCenter : Text.AlignLeft
                        text: button.modelData.title
                        font.pixelSize: row.compact ? Theme.captionSize : Theme.bodySize
                        font.weight: Font.DemiBold
                        maximumLineCount: row.compact ? 2 : 1
                        wrapMode: row.compact ? Text.Wrap : Text.NoWrap
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}

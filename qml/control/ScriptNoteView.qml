// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The script note over the main screen: heading, body, its number out of the total and its countdown. It fades in;
// the close control or a fast swipe sends it flying off, turning, and asks the studio machine to close it.
Item {
    id: note
    objectName: "scriptNote"
    readonly property ScriptPopup panel: Scene.control.scriptPopup
    anchors.fill: parent
    visible: panel.activeInHierarchy

    Rectangle {
        id: card
        objectName: "scriptNoteCard"
        width: Math.min(560, note.width - 2 * Theme.spacing)
        height: content.implicitHeight + 2 * Theme.margin
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.rowHeight + 3 * Theme.margin
        opacity: note.panel.opacity
        radius: Theme.radius
        color: Theme.surfaceRaised
        border.color: Theme.warning
        border.width: 2
        transform: [
            Rotation {
                origin.x: card.width / 2
                origin.y: card.height / 2
                angle: -note.panel.rotation
            },
            Translate { x: note.panel.position.x; y: -note.panel.position.y }
        ]

        DragSurface {
            anchors.fill: parent
            detector: note.panel.dragDetector
        }
        ColumnLayout {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
            spacing: Theme.spacing
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing
                IconGlyph {
                    text: Icons.script
                    color: Theme.warning
                }
                AppLabel {
                    objectName: "scriptTitle"
                    Layout.fillWidth: true
                    text: note.panel.title
                    font.pixelSize: Theme.titleSize
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Accessible.role: Accessible.Heading
                    Accessible.description: qsTr("Script note")
                }
                AppLabel {
                    objectName: "scriptsAmount"
                    text: note.panel.scriptsAmount
                    color: Theme.textSecondary
                    Accessible.description: qsTr("Note number")
                }
                IconButton {
                    objectName: "scriptClose"
                    glyph: Icons.close
                    Accessible.name: qsTr("Close the script note")
                    onClicked: note.panel.OnExitButton()
                }
            }
            AppLabel {
                objectName: "scriptContent"
                Layout.fillWidth: true
                text: note.panel.content
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Accessible.description: qsTr("Script text")
            }
            RowLayout {
                spacing: Theme.spacing
                AppLabel {
                    text: qsTr("Closes in")
                    color: Theme.textSecondary
                    font.pixelSize: Theme.captionSize
                    Accessible.ignored: true
                }
                TabularLabel {
                    objectName: "scriptTimer"
                    text: note.panel.timer + " s"
                    weight: Font.DemiBold
                    description: qsTr("Seconds until the note closes")
                }
            }
        }
    }
}

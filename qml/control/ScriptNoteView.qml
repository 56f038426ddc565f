// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The script note over the main screen: heading, body, its number out of the total and its countdown. It fades in;
// the close control or a fast swipe sends it flying off, turning, and asks the studio machine to close it. The card
// has a maximum height and never reaches above topInset (the top bar): a long text scrolls inside it.
Item {
    id: note
    objectName: "scriptNote"
    readonly property ScriptPopup panel: Scene.control.scriptPopup
    property real topInset: Theme.topBarHeight
    anchors.fill: parent
    visible: panel.activeInHierarchy

    Rectangle {
        id: card
        objectName: "scriptNoteCard"
        width: Math.min(560, note.width - 2 * Theme.spacing)
        // At most six tenths of the screen, so the class stays in sight, and never over the top bar.
        height: Math.min(content.implicitHeight + 2 * Theme.margin, note.height * 0.6,
                         note.height - anchors.bottomMargin - note.topInset - Theme.spacing)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.rowHeight + 3 * Theme.margin
        // Swiped away: across the screen to one side, half a turn as it goes.
        property real shift: 0
        property real turn: 0
        radius: Theme.radius
        color: Theme.surfaceRaised
        border.color: Theme.warning
        border.width: 2
        // While it fades in the card is drawn once and then only blended, not painted afresh at each step.
        layer.enabled: note.panel.phase === ScriptPopup.FadingIn
        transform: [
            Rotation {
                origin.x: card.width / 2
                origin.y: card.height / 2
                angle: -card.turn
            },
            Translate { x: card.shift }
        ]
        state: {
            switch (note.panel.phase) {
            case ScriptPopup.FadingIn:
                return "fadingIn"
            case ScriptPopup.Shown:
                return "shown"
            case ScriptPopup.Swiping:
                return "swiping"
            }
            return "hidden"
        }
        states: [
            State { name: "hidden"; PropertyChanges { target: card; opacity: 0; shift: 0; turn: 0 } },
            State { name: "fadingIn"; PropertyChanges { target: card; opacity: 1; shift: 0; turn: 0 } },
            State { name: "shown"; PropertyChanges { target: card; opacity: 1; shift: 0; turn: 0 } },
            State {
                name: "swiping"
                PropertyChanges {
                    target: card
                    opacity: 1
                    shift: note.panel.swipeToLeft ? -note.panel.swipeDistance : note.panel.swipeDistance
                    turn: note.panel.swipeToLeft ? 180 : -180
                }
            }
        ]
        transitions: [
            Transition {
                to: "fadingIn"
                NumberAnimation {
                    target: card
                    property: "opacity"
                    duration: note.panel.fadeMs
                    easing.type: note.panel.easingType
                }
            },
            Transition {
                to: "swiping"
                NumberAnimation {
                    target: card
                    property: "opacity"
                    duration: note.panel.fadeMs
                    easing.type: note.panel.easingType
                }
                NumberAnimation {
                    target: card
                    properties: "shift,turn"
                    duration: note.panel.swipeMs
                    easing.type: note.panel.easingType
                }
            }
        ]

        DragSurface {
            anchors.fill: parent
            detector: note.panel.dragDetector
        }
        ColumnLayout {
            id: content
            anchors { fill: parent; margins: Theme.margin }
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
            Flickable {
                id: body
                objectName: "scriptContentScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Measured at the full width, which does not depend on the scroll bar's room.
                Layout.preferredHeight: fullWidthText.implicitHeight
                contentWidth: width
                contentHeight: bodyText.implicitHeight
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                // Only a text that overflows takes the drag; a short one leaves the whole card to the swipe.
                interactive: fullWidthText.implicitHeight > height
                clip: true
                ScrollBar.vertical: ScrollBar {
                    id: bar
                    policy: body.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    // The style's bar without its fade: on or off only, so that the layout turning it on and off
                    // again while it sizes the note starts no fade of a hidden bar (frames of nothing).
                    contentItem: Rectangle {
                        implicitWidth: bar.interactive ? 6 : 2
                        implicitHeight: bar.interactive ? 6 : 2
                        radius: width / 2
                        color: bar.pressed ? bar.palette.dark : bar.palette.mid
                        opacity: bar.policy === ScrollBar.AlwaysOn ? 0.75 : 0
                    }
                }
                AppLabel {
                    id: bodyText
                    objectName: "scriptContent"
                    width: body.width - (body.interactive ? Theme.spacing * 2 : 0)
                    text: note.panel.content
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Accessible.description: qsTr("Script text")
                    onTextChanged: body.contentY = 0
                }
                AppLabel {
                    id: fullWidthText
                    width: body.width
                    visible: false
                    text: bodyText.text
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Accessible.ignored: true
                }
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

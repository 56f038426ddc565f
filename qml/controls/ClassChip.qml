// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora

// A class control whose look comes from the polled state: "Default" a filled chip in the default colour, "Active" in
// the active colour with an outline, "Pressed" (the current cue or layout) a light chip with a check mark,
// "Disabled" dimmed and untappable. Over it the tap's own feedback: darker and a little smaller while the finger or
// key is down, and a turning mark with a pulsing outline while its command is on its way.
AbstractButton {
    id: control
    // Nothing here shows hover: no hover events to deliver on every frame while the pointer rests.
    hoverEnabled: false
    property string glyph
    property string buttonState: "Default"
    // The command of this control is on its way to the studio machine.
    property bool pending: false
    // A cue or layout: one of a group, the chosen one "Pressed".
    property bool choice: false
    // Return or Enter held down: pressed as by a finger, the tap on release.
    property bool keyDown: false
    readonly property bool looksDown: down || keyDown
    readonly property bool isActive: buttonState === "Active"
    readonly property bool isChosen: buttonState === "Pressed"
    // Dark on the light chips ("Active" green, the chosen one), light on the others: both above 4.5:1.
    readonly property color contentColor: isActive || isChosen ? Theme.background : Theme.text
    readonly property color fill: isActive ? Theme.activeColor
                                : isChosen ? Theme.chosenChip
                                : buttonState === "Disabled" ? Theme.surfaceRaised
                                : Theme.defaultColor

    implicitWidth: Math.max(Theme.classTarget * 1.5, implicitContentWidth + 2 * Theme.spacing)
    implicitHeight: Theme.classTarget + (text.length > 0 ? 22 : 0)
    enabled: buttonState !== "Disabled"
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: choice
    Accessible.checked: choice && isChosen
    Accessible.pressed: looksDown
    Accessible.description: pending ? qsTr("Sending…") : ""
    // Dimmed for its own state only: covered by a popup, it looks as the machine reports it under the scrim.
    opacity: buttonState !== "Disabled" ? 1 : Theme.disabledOpacity

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 2
            IconGlyph {
                Layout.alignment: Qt.AlignHCenter
                text: control.glyph
                color: control.contentColor
                font.pixelSize: 30
            }
            AppLabel {
                Layout.alignment: Qt.AlignHCenter
                visible: control.text.length > 0
                text: control.text
                color: control.contentColor
                font.pixelSize: Theme.captionSize
                font.weight: Font.DemiBold
                Accessible.ignored: true
            }
        }
    }
    background: Item {
        // The chip gives a little under the finger; the focus rings stay where they are.
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            scale: control.looksDown ? 0.96 : 1
            color: control.looksDown ? Qt.darker(control.fill, 1.25) : control.fill
            border.width: control.isActive ? 3 : 0
            border.color: Theme.text
        }
        // The chosen one carries a check mark, so that the state is not told by colour alone.
        IconGlyph {
            visible: control.isChosen && !control.pending
            anchors { left: parent.left; top: parent.top; margins: 6 }
            text: Icons.check
            color: Theme.background
            font.pixelSize: 18
            Accessible.ignored: true
        }
        // Pending: a pulsing outline and a turning mark on a dark badge, readable on every chip.
        Rectangle {
            objectName: control.objectName + "Pending"
            visible: control.pending
            anchors.fill: parent
            radius: Theme.radius
            color: "transparent"
            border.width: 3
            border.color: control.isActive || control.isChosen ? Theme.background : Theme.text
            SequentialAnimation on border.color {
                running: control.pending
                loops: Animation.Infinite
                ColorAnimation { to: Theme.divider; duration: 600 }
                ColorAnimation { to: control.isActive || control.isChosen ? Theme.background : Theme.text; duration: 600 }
            }
            Rectangle {
                anchors { right: parent.right; top: parent.top; margins: 4 }
                width: 30
                height: 30
                radius: 15
                color: Theme.background
                BusyMark {
                    anchors.fill: parent
                    anchors.margins: 3
                    running: control.pending
                    Accessible.ignored: true
                }
            }
        }
        // Focus: a light ring on the chip's edge against the page (15:1) and a dark one inside it against the chip
        // (3.4:1 and more on every chip colour); inside the chip, so that a scrolling grid never cuts it off.
        Rectangle {
            visible: control.visualFocus
            anchors.fill: parent
            radius: Theme.radius
            color: "transparent"
            border.width: 3
            border.color: Theme.text
            Rectangle {
                anchors { fill: parent; margins: 3 }
                radius: Theme.radius - 3
                color: "transparent"
                border.width: 2
                border.color: Theme.background
            }
        }
    }
    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
            keyDown = true
            event.accepted = true
        }
    }
    Keys.onReleased: event => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && keyDown && !event.isAutoRepeat) {
            keyDown = false
            event.accepted = true
            clicked()
        }
    }
    onActiveFocusChanged: if (!activeFocus) keyDown = false
}

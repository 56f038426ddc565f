// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The numeric keypad over a Keypad component: its text on top, digits and delete below. For the keyboard and
// assistive technology it is one named control in the focus chain that takes digits and Backspace (the keys on
// screen are for the finger); Enter submits a valid value.
FocusScope {
    id: view
    required property Keypad keypad
    // What is entered ("Phone number"): the control's accessible name.
    property string label
    // Enter on a valid value: the panel's confirm.
    signal submitted

    activeFocusOnTab: true
    Accessible.role: Accessible.EditableText
    Accessible.name: label
    // What is entered, read with the name; digits and Backspace change it.
    Accessible.description: view.keypad.validValue ? view.keypad.text
                                                   : qsTr("%1, not in the range taken").arg(view.keypad.text)
    Accessible.focusable: true
    Accessible.focused: activeFocus

    implicitWidth: 3 * 88 + 2 * Theme.spacing
    implicitHeight: display.height + 4 * 72 + 4 * Theme.spacing
    Keys.onPressed: event => {
        // A digit by its key or, from an input method, by its text.
        const digit = event.key >= Qt.Key_0 && event.key <= Qt.Key_9 ? event.key - Qt.Key_0
                    : event.text.length === 1 && event.text >= "0" && event.text <= "9" ? Number(event.text) : -1
        if (digit >= 0) {
            view.keypad.DigitPressed(digit)
            event.accepted = true
        } else if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) {
            view.keypad.DeletePressed()
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (view.keypad.validValue)
                view.submitted()
            event.accepted = true
        }
    }

    Rectangle {
        id: display
        width: parent.width
        height: 64
        radius: Theme.radius
        color: Theme.background
        // The focus ring: where typed digits go.
        border.color: view.activeFocus ? Theme.text : view.keypad.validValue ? Theme.divider : Theme.warning
        border.width: view.activeFocus ? 2 : 1
        AppLabel {
            objectName: "keypadText"
            anchors.centerIn: parent
            text: view.keypad.text
            font.pixelSize: Theme.intervalSize
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
    }
    Grid {
        anchors { top: display.bottom; topMargin: Theme.spacing; horizontalCenter: parent.horizontalCenter }
        columns: 3
        spacing: Theme.spacing
        Repeater {
            model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "del"]
            delegate: AbstractButton {
                id: key
                required property string modelData
                objectName: modelData === "del" ? "keyDelete" : "key" + modelData
                width: 88
                height: 72
                // The blank key keeps its cell so 0 sits under 8.
                opacity: modelData.length > 0 ? 1 : 0
                enabled: modelData.length > 0
                Accessible.ignored: modelData.length === 0
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.Button
                Accessible.name: modelData === "del" ? qsTr("Delete last digit") : modelData
                onClicked: modelData === "del" ? view.keypad.DeletePressed() : view.keypad.DigitPressed(Number(modelData))
                background: Rectangle {
                    radius: Theme.radius
                    color: key.down ? Theme.divider : Theme.surfaceRaised
                }
                contentItem: Item {
                    AppLabel {
                        anchors.centerIn: parent
                        visible: key.modelData !== "del"
                        text: key.modelData
                        font.pixelSize: Theme.intervalSize
                        Accessible.ignored: true
                    }
                    IconGlyph {
                        anchors.centerIn: parent
                        visible: key.modelData === "del"
                        text: Icons.backspace
                    }
                }
            }
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Templates as T
import Pelmora

// A text input of the login flow. Secrets (password, PIN) are masked and never offered to the input method's memory.
// Drawn here in full (the placeholder, the frame), so that the login needs no Qt Quick Controls style.
T.TextField {
    id: field
    property bool secret: false
    property bool digits: false

    implicitWidth: Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Theme.target + 8
    padding: 6
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.text
    placeholderTextColor: Theme.textSecondary
    selectionColor: Theme.defaultColor
    selectedTextColor: Theme.white
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    leftPadding: Theme.spacing * 2
    rightPadding: Theme.spacing * 2
    echoMode: secret ? TextInput.Password : TextInput.Normal
    passwordCharacter: "\u2022"
    inputMethodHints: (digits ? Qt.ImhDigitsOnly : Qt.ImhNone) | (secret ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone)
    validator: RegularExpressionValidator { regularExpression: field.digits ? /[0-9]{0,12}/ : /.*/ }
    Accessible.name: placeholderText
    Accessible.passwordEdit: secret

    // The cursor blinks for a while after each edit or move, then stays on, so a field waiting for input does not
    // wake the app twice a second.
    cursorDelegate: Rectangle {
        id: cursor
        property int blinks: 0
        width: 2
        color: field.color
        visible: field.cursorVisible && blinks % 2 === 0
        Timer {
            running: field.activeFocus && cursor.blinks < 20
            interval: 500
            repeat: true
            onTriggered: ++cursor.blinks
        }
        Connections {
            target: field
            function onCursorPositionChanged() { cursor.blinks = 0 }
            function onTextChanged() { cursor.blinks = 0 }
            function onActiveFocusChanged() { cursor.blinks = 0 }
        }
    }

    Text {
        id: placeholder
        x: field.leftPadding
        y: field.topPadding
        width: field.width - (field.leftPadding + field.rightPadding)
        height: field.height - (field.topPadding + field.bottomPadding)
        text: field.placeholderText
        font: field.font
        color: field.placeholderTextColor
        verticalAlignment: field.verticalAlignment
        visible: !field.length && !field.preeditText && (!field.activeFocus || field.horizontalAlignment !== Qt.AlignHCenter)
        elide: Text.ElideRight
        renderType: field.renderType
    }

    background: Rectangle {
        radius: Theme.radius
        color: Theme.background
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.defaultColor : Theme.divider
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import Pelmora

// A text input of the login flow. Secrets (password, PIN) are masked and never offered to the input method's memory.
TextField {
    id: field
    property bool secret: false
    property bool digits: false

    implicitHeight: Theme.target + 8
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

    background: Rectangle {
        radius: Theme.radius
        color: Theme.background
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.defaultColor : Theme.divider
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Templates as T
import Pelmora

// A round icon button; Accessible.name says the action in plain words.
T.AbstractButton {
    id: control
    // Nothing here shows hover: no hover events to deliver on every frame while the pointer rests.
    hoverEnabled: false
    property string glyph
    property color glyphColor: Theme.text
    property color fill: "transparent"
    property int size: Theme.target

    implicitWidth: size
    implicitHeight: size
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    opacity: enabled ? 1 : Theme.disabledOpacity

    contentItem: IconGlyph {
        text: control.glyph
        color: control.glyphColor
    }
    background: Rectangle {
        radius: width / 2
        color: control.down ? Theme.surfaceRaised : control.fill
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.text
    }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}

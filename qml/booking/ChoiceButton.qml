// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import Pelmora

// One option of a choice: filled and ticked when chosen, outlined otherwise.
AbstractButton {
    id: control
    property bool chosen: false
    implicitHeight: Theme.target
    implicitWidth: Math.max(Theme.target, implicitContentWidth + 2 * Theme.margin)
    focusPolicy: Qt.StrongFocus
    // The control's own checked state too (never toggled by a tap), which it reports once assistive technology starts.
    checked: chosen
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: chosen
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    background: Rectangle {
        radius: Theme.radius
        color: control.chosen ? Theme.defaultColor : (control.down ? Theme.surfaceRaised : "transparent")
        border.width: control.visualFocus ? 2 : 1
        border.color: control.chosen || control.visualFocus ? Theme.text : Theme.divider
    }
    contentItem: AppLabel {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: (control.chosen ? "✓ " : "") + control.text
        font.weight: control.chosen ? Font.DemiBold : Font.Normal
        Accessible.ignored: true
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora

// A class control whose look comes only from the polled state: "Default" a filled chip in the default colour,
// "Active" in the active colour with an outline, "Pressed" flat, "Disabled" dimmed and untappable.
AbstractButton {
    id: control
    property string glyph
    property string buttonState: "Default"
    readonly property bool isActive: buttonState === "Active"
    // Dark on the light green of "Active", light on everything else: both above 4.5:1.
    readonly property color contentColor: isActive ? Theme.background : Theme.text

    implicitWidth: Math.max(Theme.classTarget * 1.5, implicitContentWidth + 2 * Theme.spacing)
    implicitHeight: Theme.classTarget + (text.length > 0 ? 22 : 0)
    enabled: buttonState !== "Disabled"
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checked: isActive
    opacity: enabled ? 1 : Theme.disabledOpacity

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
    background: Rectangle {
        radius: Theme.radius
        color: control.buttonState === "Active" ? Theme.activeColor
             : control.buttonState === "Pressed" ? "transparent"
             : control.buttonState === "Disabled" ? Theme.surfaceRaised
             : Theme.defaultColor
        border.width: control.isActive ? 3 : (control.visualFocus ? 2 : (control.buttonState === "Pressed" ? 1 : 0))
        border.color: control.isActive ? Theme.text : Theme.divider
    }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import Pelmora

// The sort choice of a content list, in the app's colours.
ComboBox {
    id: box
    implicitHeight: Theme.target
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    palette.button: Theme.background
    palette.buttonText: Theme.text
    palette.window: Theme.surfaceRaised
    palette.windowText: Theme.text
    palette.base: Theme.surfaceRaised
    palette.text: Theme.text
    palette.highlight: Theme.defaultColor
    palette.highlightedText: Theme.white
    palette.light: Theme.surfaceRaised
    palette.midlight: Theme.surfaceRaised
    palette.mid: Theme.divider
    palette.dark: Theme.text
    background: Rectangle {
        radius: Theme.radius
        color: Theme.background
        border.width: box.visualFocus ? 2 : 1
        border.color: box.visualFocus ? Theme.defaultColor : Theme.divider
    }
    contentItem: AppLabel {
        leftPadding: Theme.spacing * 2
        verticalAlignment: Text.AlignVCenter
        text: qsTr("Sort: %1").arg(box.displayText)
        Accessible.ignored: true
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import Pelmora

// The sort choice of a content list, in the app's colours.
ComboBox {
    id: box
    // The list is in an order that no option names (its first order, favourites first).
    property bool favouritesFirst: false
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
    // The up and down arrows of the icon font: the style's own picture is recoloured into a copy, which leaves the
    // original to Qt Quick's image cache and wakes the app once more, half a minute later, to drop it.
    indicator: IconGlyph {
        x: box.mirrored ? box.padding : box.width - width - box.padding
        y: box.topPadding + (box.availableHeight - height) / 2
        width: 40
        text: Icons.unfold
        font.pixelSize: 30
        opacity: box.enabled ? 1 : Theme.disabledOpacity
    }
    contentItem: AppLabel {
        leftPadding: Theme.spacing * 2
        verticalAlignment: Text.AlignVCenter
        text: box.favouritesFirst ? qsTr("Sort: favourites") : qsTr("Sort: %1").arg(box.displayText)
        Accessible.ignored: true
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Pelmora

// A labelled button: filled in the default colour (primary) or outlined (secondary), optional leading glyph. Compact
// puts the glyph over a smaller label for narrow screens.
T.AbstractButton {
    id: control
    // Nothing here shows hover: no hover events to deliver on every frame while the pointer rests.
    hoverEnabled: false
    property string glyph
    property bool primary: true
    property bool compact: false
    property color fill: Theme.defaultColor
    // Its command is on its way: a turning mark in the glyph's place.
    property bool pending: false

    implicitHeight: Theme.target
    implicitWidth: compact ? Theme.target * 2 : Math.max(Theme.target * 2, implicitContentWidth + 2 * Theme.margin)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: pending ? qsTr("Sending…") : ""
    opacity: enabled ? 1 : Theme.disabledOpacity

    // The layout sits centred at its own width, shrinking only when the button is narrower.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        GridLayout {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            columns: control.compact ? 1 : 2
            columnSpacing: Theme.spacing
            rowSpacing: 2
            IconGlyph {
                Layout.alignment: Qt.AlignHCenter
                visible: control.glyph.length > 0 && !control.pending
                text: control.glyph
                font.pixelSize: 24
            }
            BusyMark {
                objectName: control.objectName + "Pending"
                Layout.alignment: Qt.AlignHCenter
                visible: control.pending
                implicitWidth: 24
                implicitHeight: 24
                Accessible.ignored: true
            }
            AppLabel {
                Layout.fillWidth: true
                // Whole pixels: the layout rounds its cells, and a label a fraction narrower than its text elides.
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
                Layout.alignment: Qt.AlignHCenter
                horizontalAlignment: Text.AlignHCenter
                text: control.text
                font.weight: Font.DemiBold
                font.pixelSize: control.compact ? Theme.captionSize : Theme.bodySize
                wrapMode: control.compact ? Text.Wrap : Text.NoWrap
                maximumLineCount: 2
                Accessible.ignored: true
            }
        }
    }
    background: Rectangle {
        radius: Theme.radius
        color: control.primary ? (control.down ? Qt.darker(control.fill, 1.3) : control.fill)
                               : (control.down ? Theme.surfaceRaised : "transparent")
        border.width: control.primary ? (control.visualFocus ? 2 : 0) : (control.visualFocus ? 2 : 1)
        // The focus ring stands out from the card in both kinds; the outline at rest stays quiet.
        border.color: control.primary || control.visualFocus ? Theme.text : Theme.divider
    }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}

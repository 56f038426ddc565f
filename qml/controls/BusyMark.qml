// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora

// A wait in progress: a turning arrow in the text colour, which stands out from every card (over 10:1).
Item {
    id: mark
    property bool running: visible
    property string text
    property color color: Theme.text

    implicitWidth: 40
    implicitHeight: 40
    Accessible.role: Accessible.Indicator
    Accessible.name: mark.text

    IconGlyph {
        id: glyph
        anchors.centerIn: parent
        text: Icons.spinner
        color: mark.color
        font.pixelSize: Math.min(mark.width, mark.height)
        Accessible.ignored: true
    }
    RotationAnimator {
        target: glyph
        from: 0
        to: 360
        duration: 1200
        loops: Animation.Infinite
        running: mark.running
    }
}

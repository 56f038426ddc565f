// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora

// The busy indicator of the booking flow: a turning glyph while something is on its way.
IconGlyph {
    id: busy
    text: Icons.spinner
    color: Theme.textSecondary
    Accessible.ignored: !visible
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("Loading")
    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1200
        loops: Animation.Infinite
        running: busy.visible
    }
}

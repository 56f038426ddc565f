// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// A loading spinner over a Rotate component: turns about the vertical axis while its component is active.
IconGlyph {
    id: spinner
    required property Rotate rotator

    visible: rotator.activeInHierarchy
    text: Icons.spinner
    font.pixelSize: 40
    Accessible.ignored: false
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("Loading")
    transform: Rotation {
        origin.x: spinner.width / 2
        origin.y: spinner.height / 2
        axis { x: 0; y: 1; z: 0 }
        angle: spinner.rotator.angle.y
    }
}

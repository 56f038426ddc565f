// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora

// Faint lines between the zones' bands of equal height.
Item {
    id: bands
    property int zones: 0
    Repeater {
        model: Math.max(0, bands.zones - 1)
        delegate: Rectangle {
            required property int index
            width: bands.width
            height: 1
            y: Math.round(bands.height * (index + 1) / bands.zones)
            color: Theme.divider
        }
    }
}

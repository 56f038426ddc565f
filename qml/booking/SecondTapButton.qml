// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora

// A button that undoes a rider's booking or a planned class: the first tap asks, a second tap within a few seconds
// does it, so a stray thumb never loses anything.
ActionButton {
    id: button
    property string label
    property string confirmLabel
    property bool armed: false
    signal confirmed

    primary: armed
    fill: Qt.darker(Theme.danger, 1.2)
    text: armed ? confirmLabel : label
    onClicked: {
        if (!armed) {
            armed = true
            return
        }
        armed = false
        confirmed()
    }
    onEnabledChanged: armed = false
    onVisibleChanged: armed = false
    Timer {
        running: button.armed
        interval: 4000
        onTriggered: button.armed = false
    }
}

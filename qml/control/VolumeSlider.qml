// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import Pelmora
import Pelmora.Scene

// The music volume, tall at the right edge: the filled part grows from the bottom with the level, so 0 looks empty
// and 1 full. Holding it keeps polled values off; the release sends the level once.
Slider {
    id: slider
    required property ButtonController panel
    objectName: "volumeSlider"
    // The panel's name for the slider's command.
    readonly property string command: "volume"
    orientation: Qt.Vertical
    from: 0
    to: 1
    value: panel ? panel.volume : 0
    enabled: panel !== null
    focusPolicy: Qt.StrongFocus
    Accessible.name: qsTr("Music volume")
    readonly property bool pending: panel !== null && panel.pending[command] === true
    Accessible.description: pending ? qsTr("%1 percent, sending…").arg(Math.round(value * 100))
                                    : qsTr("%1 percent").arg(Math.round(value * 100))

    onPressedChanged: {
        if (pressed)
            panel.OnVolumeSliderTouchDown()
        else
            panel.OnVolumeSliderTouchUp(value)
    }
    onMoved: panel.OnVolumeSliderMoved(value)
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            panel.OnVolumeSliderTouchDown()
            panel.OnVolumeSliderTouchUp(value)
        }
    }

    background: Rectangle {
        x: (slider.width - width) / 2
        y: slider.topPadding
        width: 28
        height: slider.availableHeight
        radius: width / 2
        color: Theme.surfaceRaised
        border.width: slider.visualFocus ? 2 : 1
        border.color: slider.visualFocus ? Theme.text : Theme.divider
        Rectangle {
            objectName: "volumeFill"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.height * slider.position
            radius: parent.radius
            color: Theme.defaultColor
        }
    }
    handle: Rectangle {
        x: (slider.width - width) / 2
        y: slider.topPadding + (1 - slider.position) * (slider.availableHeight - height)
        width: 44
        height: 20
        radius: 10
        color: slider.pressed ? Theme.activeColor : Theme.text
        border.color: Theme.background
        // The level released is on its way.
        BusyMark {
            objectName: "volumePending"
            anchors.centerIn: parent
            width: 18
            height: 18
            visible: slider.pending
            color: Theme.background
            Accessible.ignored: true
        }
    }
}

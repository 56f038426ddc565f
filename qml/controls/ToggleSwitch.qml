// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Templates as T
import Pelmora
import Pelmora.Scene

// An on/off switch over a ToggleAnimation component: the knob slides to its side over the component's duration.
T.AbstractButton {
    id: control
    // Nothing here shows hover: no hover events to deliver on every frame while the pointer rests.
    hoverEnabled: false
    required property ToggleAnimation toggle
    readonly property int knobSize: 26

    implicitWidth: 64
    implicitHeight: Theme.target
    checkable: false
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: toggle.isOn
    onClicked: toggle.SetValue(!toggle.isOn)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: control.width
        height: 32
        radius: height / 2
        color: control.toggle.isOn ? Theme.activeColor : Theme.divider
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.text
        Rectangle {
            objectName: control.objectName + "Knob"
            width: control.knobSize
            height: control.knobSize
            radius: control.knobSize / 2
            anchors.verticalCenter: parent.verticalCenter
            // On is drawn to the right.
            x: control.toggle.isOn ? parent.width - width - 4 : 4
            Behavior on x {
                NumberAnimation { duration: control.toggle.durationMs; easing.type: control.toggle.easingType }
            }
            color: Theme.white
        }
    }
    contentItem: Item {}
}

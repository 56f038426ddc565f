// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The dimming layer behind popups; it takes every tap while shown so nothing behind it reacts.
Rectangle {
    id: view
    required property PopupBlockerController blocker

    anchors.fill: parent
    visible: blocker !== null && blocker.activeInHierarchy
    color: blocker ? blocker.color : "transparent"
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
}

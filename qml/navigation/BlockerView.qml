// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The dimming layer behind popups; it takes every tap while shown so nothing behind it reacts. A blocker that only
// dims (behind a notification) lets the taps through: the notification goes by itself and nothing waits for it.
Rectangle {
    id: view
    required property PopupBlockerController blocker
    property bool takesTaps: true

    anchors.fill: parent
    visible: blocker !== null && blocker.activeInHierarchy
    color: blocker ? blocker.color : "transparent"
    MouseArea {
        anchors.fill: parent
        enabled: view.takesTaps
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
}

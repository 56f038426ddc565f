// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The dimming layer behind popups; it takes every tap while shown so nothing behind it reacts. A blocker that only
// dims (behind a notification) lets the taps through: the notification goes by itself and nothing waits for it.
// Its colour fades on the blocker's phase, over the blocker's duration.
Rectangle {
    id: view
    required property PopupBlockerController blocker
    property bool takesTaps: true

    anchors.fill: parent
    visible: blocker !== null && blocker.activeInHierarchy
    color: "transparent"
    state: {
        switch (blocker ? blocker.phase : -1) {
        case PopupBlockerController.Clear:
            return "clear"
        case PopupBlockerController.FadingIn:
            return "fadingIn"
        case PopupBlockerController.Dimmed:
            return "dimmed"
        case PopupBlockerController.FadingOut:
            return "fadingOut"
        }
        return ""
    }
    states: [
        State { name: "clear"; PropertyChanges { target: view; color: view.blocker.disabledColor } },
        State { name: "fadingIn"; PropertyChanges { target: view; color: view.blocker.enabledColor } },
        State { name: "dimmed"; PropertyChanges { target: view; color: view.blocker.enabledColor } },
        State { name: "fadingOut"; PropertyChanges { target: view; color: view.blocker.disabledColor } }
    ]
    transitions: [
        Transition {
            to: "fadingIn"
            ColorAnimation { from: view.blocker.disabledColor; duration: view.blocker.fadeMs }
        },
        Transition {
            to: "fadingOut"
            ColorAnimation { duration: view.blocker.fadeMs }
        }
    ]
    MouseArea {
        anchors.fill: parent
        enabled: view.takesTaps
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
}

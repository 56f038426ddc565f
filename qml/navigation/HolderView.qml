// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The view of a screen or popup: shown while its holder is active, slid in and out on the holder's phase from the
// side it names, over its duration and with its easing. A slide from the left starts at x = -(W + w), from the right
// at W + w, from the top at y = -(H + h), from the bottom at H + h (w, h: the view; W, H: slideArea, the window by
// default); it rests at 0.
// initialFocus takes the keyboard focus once the view has finished showing (a modal view takes it as it appears);
// when the view is hidden, a focus inside it is given up, so that it never rests on a hidden control.
ModalScope {
    id: view
    required property DefaultHolder holder
    readonly property bool settled: visible && holder !== null && !holder.inTransition
    property size slideArea: Qt.size(view.Window.width, view.Window.height)
    // Where a slide from that side starts, relative to the resting place.
    function offsetX(side: int): real {
        if (side === DefaultHolder.Left)
            return -(slideArea.width + width)
        return side === DefaultHolder.Right ? slideArea.width + width : 0
    }
    function offsetY(side: int): real {
        if (side === DefaultHolder.Top)
            return -(slideArea.height + height)
        return side === DefaultHolder.Bottom ? slideArea.height + height : 0
    }

    visible: holder !== null && holder.activeInHierarchy
    // The modal view shown last is drawn over the others, a covering popup over the flow it waits on.
    z: modal && isTop ? 1 : 0
    transform: Translate {
        id: slide
    }
    state: {
        switch (holder ? holder.phase : DefaultHolder.Hidden) {
        case DefaultHolder.Entering:
            return "entering"
        case DefaultHolder.Shown:
            return "shown"
        case DefaultHolder.Leaving:
            return "leaving"
        }
        return "hidden"
    }
    states: [
        State {
            name: "entering"
            PropertyChanges { target: slide; x: 0; y: 0 }
        },
        State {
            name: "shown"
            PropertyChanges { target: slide; x: 0; y: 0 }
        },
        State {
            name: "leaving"
            PropertyChanges { target: slide; x: view.offsetX(view.holder.exitSide); y: view.offsetY(view.holder.exitSide) }
        }
    ]
    transitions: [
        Transition {
            to: "entering"
            NumberAnimation {
                target: slide
                property: "x"
                from: view.offsetX(view.holder.side)
                to: 0
                duration: view.holder.durationMs
                easing.type: view.holder.easingType
            }
            NumberAnimation {
                target: slide
                property: "y"
                from: view.offsetY(view.holder.side)
                to: 0
                duration: view.holder.durationMs
                easing.type: view.holder.easingType
            }
        },
        Transition {
            to: "leaving"
            NumberAnimation {
                target: slide
                properties: "x,y"
                duration: view.holder.durationMs
                easing.type: view.holder.easingType
            }
        }
    ]
    // A modal view waiting under another one is dimmed as the screen behind it is.
    Rectangle {
        objectName: view.objectName + "Dimmed"
        anchors.fill: parent
        z: 100
        visible: view.modal && view.registered && !view.isTop
        radius: Theme.radius
        color: Theme.blocker
    }

    onSettledChanged: {
        // As if tabbed to: the control shows its focus ring, so a keyboard user sees where Enter goes.
        if (!settled || !initialFocus || !initialFocus.visible)
            return
        if (modal ? isTop && view.Window.activeFocusItem === view : !holdsFocus())
            initialFocus.forceActiveFocus(Qt.TabFocusReason)
    }
    onVisibleChanged: {
        // Focus scopes inside the view (a list) would take it back: give it up until none inside holds it.
        for (let i = 0; i < 8 && !visible && holdsFocus(); ++i)
            view.Window.activeFocusItem.focus = false
    }
}

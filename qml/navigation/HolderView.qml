// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The view of a screen or popup: shown while its holder is active, moved by the holder's tweened anchored position
// (y up, as the holder computes it). The view's own size flows back to the holder for the slide distances.
// initialFocus takes the keyboard focus once the view has finished showing (a modal view takes it as it appears);
// when the view is hidden, a focus inside it is given up, so that it never rests on a hidden control.
ModalScope {
    id: view
    required property DefaultHolder holder
    readonly property bool settled: visible && holder !== null && !holder.inTransition

    visible: holder !== null && holder.activeInHierarchy
    // The modal view shown last is drawn over the others, a covering popup over the flow it waits on.
    z: modal && isTop ? 1 : 0
    transform: Translate {
        x: view.holder ? view.holder.anchoredPosition.x : 0
        y: view.holder ? -view.holder.anchoredPosition.y : 0
    }
    // A modal view waiting under another one is dimmed as the screen behind it is.
    Rectangle {
        objectName: view.objectName + "Dimmed"
        anchors.fill: parent
        z: 100
        visible: view.modal && view.registered && !view.isTop
        radius: Theme.radius
        color: Theme.blocker
    }
    Binding {
        target: view.holder
        property: "size"
        value: Qt.size(view.width, view.height)
        when: view.holder !== null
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

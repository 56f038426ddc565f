// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The view of a screen or popup: shown while its holder is active, moved by the holder's tweened anchored position
// (y up, as the holder computes it). The view's own size flows back to the holder for the slide distances.
// initialFocus takes the keyboard focus once the view has finished showing; when the view is hidden, a focus inside
// it is given up, so that it never rests on a hidden control.
Item {
    id: view
    required property DefaultHolder holder
    property Item initialFocus: null
    // Tab stays within the view (an open popup) instead of running on into the controls behind it.
    property bool trapsTab: false
    readonly property bool settled: visible && holder !== null && !holder.inTransition

    visible: holder !== null && holder.activeInHierarchy
    transform: Translate {
        x: view.holder ? view.holder.anchoredPosition.x : 0
        y: view.holder ? -view.holder.anchoredPosition.y : 0
    }
    Binding {
        target: view.holder
        property: "size"
        value: Qt.size(view.width, view.height)
        when: view.holder !== null
    }

    function holdsFocus(): bool {
        for (let item = view.Window.activeFocusItem; item; item = item.parent) {
            if (item === view)
                return true
        }
        return false
    }
    function tab(forward: bool) {
        let next = view.Window.activeFocusItem
        for (let i = 0; i < 200 && next; ++i) {
            next = next.nextItemInFocusChain(forward)
            let inside = false
            for (let item = next; item; item = item.parent) {
                if (item === view) {
                    inside = true
                    break
                }
            }
            if (inside && next.visible && next.enabled) {
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return
            }
        }
    }

    onSettledChanged: {
        if (settled && initialFocus && initialFocus.visible && !holdsFocus())
            initialFocus.forceActiveFocus()
    }
    onVisibleChanged: {
        // Focus scopes inside the view (a list) would take it back: give it up until none inside holds it.
        for (let i = 0; i < 8 && !visible && holdsFocus(); ++i)
            view.Window.activeFocusItem.focus = false
    }
    Keys.onTabPressed: (event) => {
        event.accepted = view.trapsTab
        if (view.trapsTab)
            view.tab(true)
    }
    Keys.onBacktabPressed: (event) => {
        event.accepted = view.trapsTab
        if (view.trapsTab)
            view.tab(false)
    }
}

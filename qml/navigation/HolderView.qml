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
    // The controls inside the view that Tab reaches, in the order of the item tree (the focus chain's order).
    function tabStops(item: Item, stops: var): var {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible || child === startGuard || child === endGuard)
                continue
            if (child.activeFocusOnTab && child.enabled)
                stops.push(child)
            view.tabStops(child, stops)
        }
        return stops
    }
    function focusEnd(first: bool) {
        const stops = view.tabStops(view, [])
        if (stops.length > 0)
            stops[first ? 0 : stops.length - 1].forceActiveFocus(first ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    // A control takes Tab itself (it moves along the window's focus chain), so the keys never reach the view: two
    // guards at either end of the view's part of the chain send the focus round to the other end instead.
    Item {
        id: startGuard
        activeFocusOnTab: view.trapsTab
        onActiveFocusChanged: if (activeFocus) view.focusEnd(false)
    }
    Item {
        id: endGuard
        activeFocusOnTab: view.trapsTab
        onActiveFocusChanged: if (activeFocus) view.focusEnd(true)
    }
    // The content of the types built on this one comes after the guards: the end guard moves behind it.
    Component.onCompleted: {
        endGuard.parent = null
        endGuard.parent = view
    }

    onSettledChanged: {
        // As if tabbed to: the control shows its focus ring, so a keyboard user sees where Enter goes.
        if (settled && initialFocus && initialFocus.visible && !holdsFocus())
            initialFocus.forceActiveFocus(Qt.TabFocusReason)
    }
    onVisibleChanged: {
        // Focus scopes inside the view (a list) would take it back: give it up until none inside holds it.
        for (let i = 0; i < 8 && !visible && holdsFocus(); ++i)
            view.Window.activeFocusItem.focus = false
    }
}

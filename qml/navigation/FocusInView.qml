// SPDX-License-Identifier: Apache-2.0
import QtQuick

// Scrolls a Flickable so that the control inside it that takes the keyboard focus (Tab moving along its rows) is in
// view, with a margin around it. A control that a tap gives the focus stays where it is: the list does not move under
// the finger.
Connections {
    id: keeper
    required property Flickable flickable
    property real margin: 8

    target: flickable.Window
    // False for a control that a tap (not the keyboard) gave the focus.
    function byKeyboard(item: var): bool {
        return item.visualFocus !== false
    }
    function onActiveFocusItemChanged() {
        const item = flickable.Window.activeFocusItem
        if (!item || !byKeyboard(item) || !flickable.visible || flickable.height <= 0)
            return
        let inside = false
        for (let p = item.parent; p && !inside; p = p.parent)
            inside = p === flickable.contentItem
        if (!inside)
            return
        const r = item.mapToItem(flickable.contentItem, 0, 0, item.width, item.height)
        let y = flickable.contentY
        if (r.y - margin < y)
            y = r.y - margin
        else if (r.y + r.height + margin > y + flickable.height)
            y = r.y + r.height + margin - flickable.height
        flickable.contentY = Math.max(0, Math.min(y, flickable.contentHeight - flickable.height))
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora

// A focus scope that, when modal, takes the keyboard while it is shown: it takes the focus as it appears (its
// initialFocus, as if tabbed to, so the focus ring shows where Enter goes) and, being the last modal part shown
// (ModalViews), is the only enabled part of the window, so Tab cycles inside it. When it goes, the focus returns to
// the control that had it when the scope appeared or, when that one is gone, to the control that opened the view
// that control was in.
FocusScope {
    id: scope
    property bool modal: false
    property Item initialFocus: null
    readonly property bool isModalScope: true
    readonly property bool isTop: ModalViews.top === scope
    // Where the focus goes back to, the nearest first, and the focus reason of each.
    property var returnItems: []
    property var returnReasons: []
    property bool registered: false
    // Made with its view already shown: it opens once it is complete and in its window.
    property bool completed: false

    enabled: !modal || isTop
    // Under a modal view shown later: assistive technology reads it as not showing.
    readonly property bool coveredByModal: modal && registered && !isTop

    function holdsFocus(): bool {
        return contains(scope.Window.activeFocusItem)
    }
    function contains(item: Item): bool {
        for (; item; item = item.parent) {
            if (item === scope)
                return true
        }
        return false
    }
    // The focus goes to initialFocus when it is shown, else to the first control of the scope's focus chain.
    function takeFocus() {
        if (initialFocus && initialFocus.visible && initialFocus.enabled) {
            initialFocus.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        const first = scope.nextItemInFocusChain(true)
        if (first && first !== scope && contains(first))
            first.forceActiveFocus(Qt.TabFocusReason)
        else
            scope.forceActiveFocus(Qt.OtherFocusReason)
    }
    function usable(item: Item): bool {
        return item !== null && item !== undefined && item.visible && item.enabled
    }
    function rememberOpener() {
        let items = []
        let reasons = []
        const focused = scope.Window.activeFocusItem
        if (focused && focused.parent && focused !== scope.Window.contentItem && !holdsFocus()) {
            items = [focused]
            reasons = [focused.visualFocus === true ? Qt.TabFocusReason : Qt.OtherFocusReason]
            // The control was in another modal view: where that one gives the focus back comes next.
            for (let item = focused.parent; item; item = item.parent) {
                if (item.isModalScope === true && item.modal) {
                    items = items.concat(item.returnItems)
                    reasons = reasons.concat(item.returnReasons)
                    break
                }
            }
        }
        returnItems = items
        returnReasons = reasons
    }
    function open() {
        if (registered)
            return
        rememberOpener()
        registered = true
        ModalViews.add(scope)
        takeFocus()
    }
    function close(restore: bool) {
        if (!registered)
            return
        const wasTop = isTop
        const items = returnItems
        const reasons = returnReasons
        registered = false
        returnItems = []
        returnReasons = []
        ModalViews.remove(scope)
        // A view that goes from under another one leaves the focus where it is.
        if (!restore || !wasTop)
            return
        for (let i = 0; i < items.length; ++i) {
            if (usable(items[i])) {
                items[i].forceActiveFocus(reasons[i])
                return
            }
        }
        if (ModalViews.top)
            ModalViews.top.takeFocus()
    }
    function follow() {
        if (!modal || !completed)
            return
        if (visible)
            open()
        else
            close(true)
    }
    onVisibleChanged: follow()
    onModalChanged: follow()
    Component.onCompleted: {
        completed = true
        follow()
    }
    Component.onDestruction: close(false)

    // A control of the top scope that is hidden while it has the focus hands the focus on.
    Connections {
        target: scope.isTop ? scope.Window.activeFocusItem : null
        function onVisibleChanged() {
            if (scope.isTop && !scope.Window.activeFocusItem.visible && scope.holdsFocus())
                scope.takeFocus()
        }
    }
}

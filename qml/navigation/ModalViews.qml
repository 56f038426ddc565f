// SPDX-License-Identifier: Apache-2.0
pragma Singleton
import QtQuick

// The modal parts of the window that are shown (popups, the mirror, the connection-lost panel), in the order in which
// they were shown. The last one is the only part of the window that is enabled, so the focus chain, the keys and
// assistive technology reach nothing behind it.
QtObject {
    property var shown: []
    readonly property Item top: shown.length > 0 ? shown[shown.length - 1] : null

    function add(view: Item) {
        if (shown.indexOf(view) < 0)
            shown = shown.concat([view])
    }
    function remove(view: Item) {
        if (shown.indexOf(view) >= 0)
            shown = shown.filter(v => v !== view)
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The view of a screen or popup: shown while its holder is active, moved by the holder's tweened anchored position
// (y up, as the holder computes it). The view's own size flows back to the holder for the slide distances.
Item {
    id: view
    required property DefaultHolder holder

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
}

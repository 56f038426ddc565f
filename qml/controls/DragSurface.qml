// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// Feeds a DragDetector component from the pointer: press, drag and release in window coordinates, and the
// detector's own place. Put it over the part of a popup that can be grabbed.
MouseArea {
    id: surface
    required property DragDetector detector

    preventStealing: true
    function windowPoint(mouse) {
        return surface.mapToItem(null, mouse.x, mouse.y)
    }
    onPressed: mouse => {
        surface.detector.position = surface.mapToItem(null, 0, 0)
        surface.detector.OnPointerDown(windowPoint(mouse))
    }
    onPositionChanged: mouse => {
        if (pressed)
            surface.detector.OnDrag(windowPoint(mouse))
    }
    onReleased: mouse => surface.detector.OnPointerUP(windowPoint(mouse))
    onCanceled: surface.detector.OnPointerUP(surface.mapToItem(null, surface.mouseX, surface.mouseY))
}

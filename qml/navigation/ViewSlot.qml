// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// Holds a view only while it is wanted: while its component is active, for a popup from the start of its slide in to
// the end of its slide out. The view is made when it is wanted (when asynchronous, in slices between frames, with a busy mark when that
// takes long) and destroyed once it is no longer wanted, after it has hidden and handed the focus back. The slot
// fills its parent and stands in the view's place among its siblings (their order and, for a view on top, its z).
Item {
    id: slot
    property SceneNode node: null
    property bool wanted: node !== null && node.activeInHierarchy
    // Made at once by default: a view made in the same turn as its holder turns active sees the whole slide in.
    property bool asynchronous: false
    // A large view: once it is gone, what it held goes back to the system.
    property bool releasesMemory: false
    default property Component view
    // Or the view's file (resolved: Qt.resolvedUrl), taken up only when the view is first wanted.
    property url source
    // The view while it exists.
    readonly property Item item: made
    // Still being made after the busy mark's delay.
    readonly property bool slow: incubating && waitedLong

    property Item made: null
    property var incubation: null
    readonly property bool incubating: incubation !== null
    property bool waitedLong: false
    property bool making: false

    anchors.fill: parent
    z: made ? made.z : 0
    // An empty slot stays out of the scene the renderer walks each frame.
    visible: made !== null || making || incubating

    function make() {
        if (!view && String(source).length > 0)
            view = Qt.createComponent(source)
        if (made || incubation || !view)
            return
        making = true
        const started = view.incubateObject(slot, {}, asynchronous ? Qt.Asynchronous : Qt.Synchronous)
        if (started && started.status !== Component.Loading) {
            finish(started)
        } else if (started) {
            incubation = started
            waitedLong = false
            busyDelay.restart()
            started.onStatusChanged = function() { slot.finish(started) }
        }
        making = false
    }
    // The view is placed before the incubation is let go, so that the slot stays shown throughout.
    function finish(done: var) {
        if (done.status === Component.Ready) {
            if (wanted)
                made = done.object
            else
                done.object.destroy()
        }
        if (incubation === done) {
            incubation = null
            busyDelay.stop()
            waitedLong = false
        }
    }
    // Deferred, so that the view has seen its holder go (and given the focus back) first.
    function releaseUnwanted() {
        if (wanted || !made)
            return
        const gone = made
        made = null
        gone.destroy()
        if (releasesMemory)
            releaseMemoryLater.restart()
    }

    onWantedChanged: {
        if (wanted)
            make()
        else
            releaseLater.restart()
    }
    Component.onCompleted: {
        if (wanted)
            make()
    }

    Timer {
        id: releaseLater
        interval: 0
        onTriggered: slot.releaseUnwanted()
    }
    FreedMemoryRelease {
        id: releaseMemoryLater
    }
    Timer {
        id: busyDelay
        interval: 150
        onTriggered: slot.waitedLong = true
    }
    Loader {
        anchors.centerIn: parent
        active: slot.slow && slot.wanted
        visible: active
        // By address: the Controls' indicator is loaded only when a view is slow to come.
        source: "ViewMakingMark.qml"
    }
}

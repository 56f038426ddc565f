// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora.Scene

// Started once a large view is gone: a second later (its deferred deletion and the frames after it done), what it
// held goes back to the system, the views' garbage first, then the heap's free pages.
Timer {
    interval: 1000
    onTriggered: {
        gc()
        Scene.ReleaseFreedMemory()
    }
}

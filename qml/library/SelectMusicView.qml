// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

ContentListView {
    objectName: "selectMusicPopup"
    panel: Scene.library.musicPanel
    title: narrow ? qsTr("Music") : qsTr("Music of %1").arg(Scene.library.musicPanel.instructor)
    updateLabel: qsTr("Update music")
    // The music panel numbers its options 0 name, 1 date.
    sortOptions: [qsTr("Name"), qsTr("Date")]
}

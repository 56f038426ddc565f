// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

ContentListView {
    objectName: "selectVideoPopup"
    panel: Scene.library.videoPanel
    title: narrow ? qsTr("Videos") : qsTr("Videos of %1").arg(Scene.library.videoPanel.instructor)
    updateLabel: qsTr("Update videos")
}

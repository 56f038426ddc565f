// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

ContentListView {
    objectName: "selectRoutePopup"
    panel: Scene.library.routePanel
    title: narrow ? qsTr("Profiles and routes") : qsTr("Profiles and routes of %1").arg(Scene.library.routePanel.instructor)
    updateLabel: qsTr("Update profiles")
    placeholderGlyph: Icons.profileOverview
    blockerText: qsTr("Loading the profile on the studio machine\u2026")
}

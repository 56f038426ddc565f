// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The wait for a chosen video or music once its panel has closed: a strip above the content buttons until the studio
// machine answers the choice. (A chosen profile waits inside its own panel.)
Item {
    id: view
    objectName: "choicePending"
    readonly property ContentPanel videoPanel: Scene.library.videoPanel
    readonly property ContentPanel musicPanel: Scene.library.musicPanel
    readonly property string pending: videoPanel.pendingChoice.length > 0 && !videoPanel.activeInHierarchy
                                      ? qsTr("Starting the video \u201c%1\u201d\u2026").arg(videoPanel.pendingChoice.trim())
                                      : musicPanel.pendingChoice.length > 0 && !musicPanel.activeInHierarchy
                                        ? qsTr("Starting the music \u201c%1\u201d\u2026").arg(musicPanel.pendingChoice.trim())
                                        : ""
    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 112 }
    height: strip.implicitHeight
    visible: pending.length > 0

    Rectangle {
        id: strip
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(row.implicitWidth + 4 * Theme.spacing, parent.width - 4 * Theme.spacing)
        implicitHeight: Math.max(Theme.target, row.implicitHeight + 2 * Theme.spacing)
        radius: Theme.radius
        color: Theme.surfaceRaised
        border.color: Theme.divider

        RowLayout {
            id: row
            anchors { fill: parent; leftMargin: Theme.spacing * 2; rightMargin: Theme.spacing * 2 }
            spacing: Theme.spacing
            BusyIndicator {
                palette.dark: Theme.text
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                running: view.visible
                Accessible.name: view.pending
            }
            AppLabel {
                objectName: "choicePendingText"
                Layout.fillWidth: true
                text: view.pending
                wrapMode: Text.Wrap
                maximumLineCount: 3
                Accessible.description: qsTr("Status")
            }
        }
    }
}

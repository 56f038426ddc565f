// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The class controls of the mode the studio machine runs, in rows. When they do not fit, the grid scrolls, shown by
// a scroll bar and a fade at the edge that has more, and Tab scrolls the control it moves to into view.
Flickable {
    id: grid
    objectName: "controlGrid"
    readonly property MainPanelUpdate panel: Scene.control.mainPanel
    readonly property bool moreBelow: contentHeight > height && contentY + height < contentHeight - 1
    contentHeight: rows.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        objectName: "controlGridScrollBar"
        policy: ScrollBar.AlwaysOn
        visible: grid.contentHeight > grid.height + 1
    }
    FocusInView {
        flickable: grid
        // The fade at the bottom edge does not hide the control.
        margin: 32
    }

    ColumnLayout {
        id: rows
        width: grid.width - 14  // room for the scroll bar
        // The rows share the height the grid has; the controls grow up to a limit of their own.
        height: Math.max(grid.height, implicitHeight)
        spacing: Theme.margin

        AppLabel {
            objectName: "noClass"
            Layout.fillWidth: true
            visible: grid.panel.mode === MainPanelUpdate.NoClass
            text: qsTr("No class is loaded on the studio machine. Choose a profile or route below.")
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        ProfileControls {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            visible: grid.panel.mode !== MainPanelUpdate.Competition
        }
        CompetitionControls {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            visible: grid.panel.mode === MainPanelUpdate.Competition
        }
    }

    Rectangle {
        objectName: "moreControls"
        visible: grid.moreBelow
        parent: grid
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 32
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.background }
        }
    }
}

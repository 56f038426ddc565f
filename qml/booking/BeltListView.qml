// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The studio's belts to lend.
BookingCard {
    id: card
    objectName: "selectHRSensorPanel"
    readonly property SelectHRSensorPanel panel: Scene.booking.selectHRSensorPanel
    popup: panel
    title: qsTr("Choose a belt")
    tall: true
    refreshable: true
    onRefresh: panel.Refresh()

    AppLabel {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: card.panel.noBeltsVisible
        wrapMode: Text.Wrap
        color: Theme.textSecondary
        text: qsTr("The studio has no belts to lend.")
    }
    GridView {
        id: grid
        objectName: "beltList"
        anchors.fill: parent
        clip: true
        readonly property int columns: Math.max(1, Math.floor(width / 220))
        cellWidth: width / columns
        cellHeight: Theme.rowHeight + Theme.spacing
        model: card.panel.buttons
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: cell
            required property HRSensorButton modelData
            required property int index
            readonly property HRSensorButton belt: modelData
            width: grid.cellWidth
            height: grid.cellHeight
            ActionButton {
                objectName: "belt" + cell.index
                anchors { fill: parent; rightMargin: Theme.spacing; bottomMargin: Theme.spacing }
                primary: false
                glyph: Icons.belt
                text: cell.belt.text
                onClicked: cell.belt.OnClick()
            }
        }
    }
}

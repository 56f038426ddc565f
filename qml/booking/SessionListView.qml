// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The sessions that can be booked; a tap starts the booking at the bike plan.
BookingCard {
    id: card
    objectName: "bookingPopup"
    readonly property BookingPanel panel: Scene.booking.bookingPanel
    popup: panel
    title: qsTr("Book a rider")
    tall: true
    refreshable: true
    onRefresh: panel.Refresh()

    RowLayout {
        id: tools
        width: parent.width
        spacing: Theme.spacing
        ActionButton {
            objectName: "openDayOverview"
            primary: false
            compact: card.bodyWidth < 440
            glyph: Icons.booking
            text: qsTr("Day overview")
            onClicked: Scene.mainScreen.TryToShowPopup(Scene.booking.detailsPanel)
        }
        ActionButton {
            objectName: "openSchedules"
            primary: false
            compact: card.bodyWidth < 440
            glyph: Icons.script
            text: qsTr("Schedules")
            onClicked: Scene.mainScreen.TryToShowPopup(Scene.booking.schedulePanel)
        }
        Item { Layout.fillWidth: true }
    }
    AppLabel {
        objectName: "noSessionsText"
        anchors { top: tools.bottom; topMargin: Theme.margin; left: parent.left; right: parent.right }
        visible: card.panel.noSessionsVisible
        wrapMode: Text.Wrap
        color: Theme.textSecondary
        text: qsTr("There are no sessions to book. Sessions planned on the studio machine appear here.")
    }
    ListView {
        objectName: "sessionList"
        anchors { top: tools.bottom; topMargin: Theme.spacing * 2; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: card.panel.viewportVisible
        clip: true
        spacing: Theme.spacing
        model: card.panel.sessionElements
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: SessionRow {
            required property SessionElement modelData
            width: ListView.view.width
            session: modelData
        }
    }
}

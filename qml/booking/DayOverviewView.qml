// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// One day's sessions with who is booked; each booking can be cancelled.
BookingCard {
    id: card
    objectName: "bookingDetailsPanel"
    readonly property BookingDetailsPanel panel: Scene.booking.detailsPanel
    popup: panel
    title: qsTr("Day overview")
    tall: true
    refreshable: true
    onRefresh: panel.Refresh()

    RowLayout {
        id: day
        width: parent.width
        spacing: Theme.spacing
        IconButton {
            objectName: "previousDay"
            glyph: "\ue408"
            Accessible.name: qsTr("Previous day")
            onClicked: card.panel.ChangeDate(-1)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            AppLabel {
                objectName: "dateText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: card.panel.dateText
                font.weight: Font.DemiBold
                Accessible.description: qsTr("Day shown")
            }
            AppLabel {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: card.panel.locationName
                color: Theme.textSecondary
                font.pixelSize: Theme.captionSize
                Accessible.description: qsTr("Location")
            }
        }
        IconButton {
            objectName: "nextDay"
            glyph: "\ue409"
            Accessible.name: qsTr("Next day")
            onClicked: card.panel.ChangeDate(1)
        }
    }
    AppLabel {
        anchors { top: day.bottom; topMargin: Theme.margin; left: parent.left; right: parent.right }
        visible: !card.panel.viewportVisible
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textSecondary
        text: qsTr("No sessions on this day.")
    }
    ListView {
        objectName: "daySessionList"
        anchors { top: day.bottom; topMargin: Theme.spacing * 2; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: card.panel.viewportVisible
        clip: true
        spacing: Theme.spacing
        model: card.panel.sessionElements
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: SessionRow {
            required property SessionElement modelData
            width: ListView.view.width
            namePrefix: "daySession"
            session: modelData
        }
    }
}

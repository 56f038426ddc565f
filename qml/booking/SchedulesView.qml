// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The classes planned on the studio machine, soonest first; each can be deleted.
BookingCard {
    id: card
    objectName: "schedulePanel"
    readonly property SchedulePanel panel: Scene.booking.schedulePanel
    popup: panel
    title: qsTr("Schedules")
    tall: true
    refreshable: true
    onRefresh: panel.UpdateScheduleElements()

    ListView {
        objectName: "scheduleList"
        anchors.fill: parent
        clip: true
        spacing: Theme.spacing
        model: card.panel.rows
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            id: row
            required property ScheduleElement modelData
            required property int index
            readonly property ScheduleElement schedule: modelData
            // On a phone the route and video go under the time and the delete button, with the whole width.
            readonly property bool narrow: width < 480
            width: ListView.view.width
            height: Math.max(Theme.rowHeight + 8, line.implicitHeight + 2 * Theme.spacing)
            radius: Theme.radius
            color: Theme.surfaceRaised
            GridLayout {
                id: line
                anchors {
                    fill: parent; leftMargin: Theme.spacing * 2; rightMargin: Theme.spacing
                    topMargin: Theme.spacing; bottomMargin: Theme.spacing
                }
                columnSpacing: Theme.spacing * 2
                rowSpacing: Theme.spacing / 2
                ColumnLayout {
                    Layout.row: 0
                    Layout.column: 0
                    Layout.fillWidth: row.narrow
                    Layout.preferredWidth: row.narrow ? -1 : 150
                    spacing: 0
                    AppLabel {
                        text: row.schedule.timeText
                        font.pixelSize: Theme.titleSize
                        font.weight: Font.DemiBold
                        Accessible.description: qsTr("Start time")
                    }
                    AppLabel {
                        Layout.fillWidth: true
                        text: row.schedule.weekDayText
                        color: Theme.textSecondary
                        font.pixelSize: Theme.captionSize
                        Accessible.description: qsTr("Date")
                    }
                }
                ColumnLayout {
                    Layout.row: row.narrow ? 1 : 0
                    Layout.column: row.narrow ? 0 : 1
                    Layout.columnSpan: row.narrow ? 2 : 1
                    Layout.fillWidth: true
                    spacing: 0
                    AppLabel {
                        Layout.fillWidth: true
                        text: row.schedule.routeText
                        font.weight: Font.DemiBold
                        Accessible.description: qsTr("Profile or route")
                    }
                    AppLabel {
                        Layout.fillWidth: true
                        text: row.schedule.typeText + (row.schedule.videoText.length > 0 ? "  ·  " + row.schedule.videoText : "")
                        color: Theme.textSecondary
                        font.pixelSize: Theme.captionSize
                        Accessible.description: qsTr("Type and video")
                    }
                }
                SecondTapButton {
                    Layout.row: 0
                    Layout.column: row.narrow ? 1 : 2
                    objectName: "deleteSchedule" + row.index
                    compact: true
                    glyph: "\ue872"
                    label: qsTr("Delete")
                    confirmLabel: qsTr("Sure?")
                    enabled: row.schedule.deleteInteractable
                    Accessible.name: armed ? qsTr("Tap again to delete schedule %1").arg(row.schedule.routeText)
                                           : qsTr("Delete schedule %1").arg(row.schedule.routeText)
                    onConfirmed: row.schedule.DeleteSchedule()
                }
            }
        }
    }
    AppLabel {
        anchors.centerIn: parent
        visible: !card.panel.loadingVisible && card.panel.rows.length === 0
        color: Theme.textSecondary
        text: qsTr("No classes are scheduled.")
    }
}

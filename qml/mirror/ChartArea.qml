// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The profile: the zone legend, the chart (whole or zoomed to the running interval), the target on its zone colour,
// and in the zoomed view the riding figure and the sub-interval bar. The countdown covers the chart before the start.
Rectangle {
    id: area
    required property MirrorScene mirror
    required property ShowSecondScreenPanel panel
    property bool narrow: false
    color: Theme.surface
    radius: Theme.radius

    RowLayout {
        anchors { fill: parent; margins: Theme.spacing }
        spacing: Theme.spacing

        ZoneLegend {
            id: zoneLegend
            Layout.fillHeight: true
            Layout.preferredWidth: zoneLegend.legendWidth
            legend: area.mirror.guidelines
        }
        Item {
            id: plot
            Layout.fillWidth: true
            Layout.fillHeight: true

            ProfileChart {
                anchors.fill: parent
                chart: area.mirror.chart
                zones: area.mirror.guidelines.count
                visible: area.panel.chartVisible
            }
            ZoomedChart {
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: zoomBar.top; bottomMargin: zoomBar.visible ? Theme.spacing : 0 }
                chart: area.mirror.zoomedChart
                zones: area.mirror.guidelines.count
                visible: area.panel.zoomedChartVisible
            }
            Rectangle {
                id: zoomBar
                objectName: "subintervalProgress"
                visible: area.panel.subintervalProgressVisible
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: visible ? 12 : 0
                radius: 6
                color: Theme.divider
                Accessible.role: Accessible.ProgressBar
                Accessible.name: qsTr("Sub-interval progress")
                Rectangle {
                    width: parent.width * area.mirror.subintervalProgress.fill
                    height: parent.height
                    radius: 6
                    color: Theme.text
                }
            }
            AppLabel {
                anchors.centerIn: parent
                visible: !area.panel.chartVisible && !area.panel.zoomedChartVisible && !area.panel.waiting
                color: Theme.textSecondary
                text: qsTr("No intensity profile is running. Load a profile on the main screen to see it here.")
                width: parent.width - 2 * Theme.spacing
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
        ColumnLayout {
            Layout.fillHeight: true
            Layout.fillWidth: false
            Layout.preferredWidth: area.narrow ? 96 : 148
            spacing: Theme.spacing
            Rectangle {
                objectName: "targetIntensity"
                visible: area.panel.targetVisible
                Layout.fillWidth: true
                Layout.preferredHeight: area.narrow ? 64 : 96
                radius: Theme.radius
                color: area.mirror.target.colorBackground
                Accessible.role: Accessible.StaticText
                Accessible.name: area.mirror.target.targetText
                Accessible.description: qsTr("Target intensity")
                Text {
                    anchors.centerIn: parent
                    text: area.mirror.target.targetText
                    textFormat: Text.PlainText
                    color: Theme.textOnZone(area.mirror.target.colorBackground)
                    font.family: Theme.fontFamily
                    font.weight: Font.Bold
                    font.pixelSize: area.narrow ? 28 : 44
                    Accessible.ignored: true
                }
            }
            IconGlyph {
                objectName: "ridingFigure"
                visible: area.panel.cyclistVisible && area.mirror.cyclist.position !== ""
                Layout.alignment: Qt.AlignHCenter
                font.pixelSize: area.narrow ? 40 : 64
                text: area.mirror.cyclist.sprint ? Icons.sprint
                    : area.mirror.cyclist.standing ? Icons.stand
                    : area.mirror.cyclist.seated ? Icons.seated : Icons.timeTrial
                Accessible.ignored: false
                Accessible.role: Accessible.StaticText
                Accessible.name: area.mirror.cyclist.sprint ? qsTr("Sprint")
                    : area.mirror.cyclist.standing ? qsTr("Standing")
                    : area.mirror.cyclist.seated ? qsTr("Seated") : qsTr("Time trial")
                Accessible.description: qsTr("Riding position")
            }
            Item { Layout.fillHeight: true }
        }
    }

    // Over the whole area, so that it is never cut on a narrow screen.
    CountdownOverlay {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * Theme.spacing)
        countdown: area.mirror.countdown
        narrow: area.narrow
        visible: area.panel.countdownVisible
    }
}

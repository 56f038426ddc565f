// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The running part of the profile, stretched in time and scrolled with it: pieces, start markers with the interval
// number, name, range and length, and the elapsed part dimmed.
Item {
    id: plot
    objectName: "zoomedChart"
    required property ZoomedIntensityChartController chart
    property int zones: 0
    clip: true
    Accessible.role: Accessible.Chart
    Accessible.name: qsTr("Running interval, zoomed")

    Binding {
        target: plot.chart
        property: "width"
        value: plot.width
    }
    // The current moment 200 units from the left, or a third of a narrow view, so that what comes next shows.
    Binding {
        target: plot.chart
        property: "offset"
        value: -Math.min(200, plot.width / 3)
    }
    ZoneBands {
        anchors.fill: parent
        zones: plot.zones
    }
    ChartPieces {
        anchors.fill: parent
        chart: plot.chart
    }
    Rectangle {
        width: Math.max(0, Math.min(plot.width, plot.chart.chartX + plot.chart.progress * plot.chart.chartWidth))
        height: parent.height
        color: Qt.rgba(0.06, 0.10, 0.14, 0.55)
    }
    Repeater {
        model: plot.chart.lines
        delegate: Item {
            id: marker
            required property var modelData
            x: plot.chart.chartX + modelData.start
            width: modelData.width
            height: plot.height
            visible: x + width >= 0 && x <= plot.width
            Rectangle {
                visible: marker.modelData.lineVisible
                width: 2
                height: parent.height
                color: Qt.rgba(0.92, 0.95, 0.97, 0.6)
            }
            Rectangle {
                id: number
                visible: marker.modelData.numberVisible
                x: 6
                y: 6
                width: 28
                height: 28
                radius: 14
                color: Theme.text
                Text {
                    anchors.centerIn: parent
                    text: marker.modelData.zoneNumber
                    color: "#0F1A24"
                    font.family: Theme.fontFamily
                    font.weight: Font.Bold
                    font.pixelSize: Theme.captionSize
                }
            }
            Column {
                visible: marker.modelData.labelVisible
                x: 40
                y: 4
                width: Math.max(0, marker.width - 46)
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: marker.modelData.zoneName
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.weight: Font.DemiBold
                    font.pixelSize: Theme.captionSize
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: marker.modelData.zoneRange + "  " + marker.modelData.zoneDuration
                    textFormat: Text.PlainText
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                }
            }
        }
    }
    // The current moment.
    Rectangle {
        x: Math.max(0, Math.min(plot.width, plot.chart.chartX + plot.chart.progress * plot.chart.chartWidth)) - 1
        width: 2
        height: parent.height
        color: Theme.text
    }
}

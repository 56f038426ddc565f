// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The whole profile: its pieces as one picture, the zone bands behind, the elapsed part dimmed up to a marker line.
Item {
    id: plot
    objectName: "profileChart"
    required property IntensityChartController chart
    property int zones: 0
    Accessible.role: Accessible.Chart
    Accessible.name: qsTr("Intensity profile, %1 % done").arg(Math.round(chart.progress * 100))

    Binding {
        target: plot.chart
        property: "width"
        value: plot.width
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
        width: parent.width * Math.max(0, Math.min(1, plot.chart.progress))
        height: parent.height
        color: Qt.rgba(0.06, 0.10, 0.14, 0.55)
    }
    Rectangle {
        x: parent.width * Math.max(0, Math.min(1, plot.chart.progress)) - 1
        width: 2
        height: parent.height
        color: Theme.text
    }
}

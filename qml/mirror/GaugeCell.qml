// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// One rider's gauge: the dial (or, in the special layout, the bar) drawn as one picture, and the texts over it. Few
// items: the face, the main value, the name and the top and bottom lines with their type icons.
Item {
    id: cell
    required property SecondScreenGauge gauge
    readonly property bool simple: gauge.gaugeGraphic.simple
    readonly property real side: Math.min(width, height)
    readonly property var sideIcons: [Icons.heartRate, Icons.cadence, Icons.power, Icons.averagePower,
                                      Icons.averageHeartRate, Icons.calories, Icons.averageSpeed, Icons.maxSpeed]
    readonly property var midIcons: [Icons.heartRate, Icons.cadence]

    // On the dial the main value and the name stand on the centre disc, in the zone's colour (a dial without zones
    // has no disc).
    readonly property color discText: simple || !gauge.gaugeGraphic.scaled ? Theme.text
                                                                            : Theme.textOnZone(gauge.gaugeGraphic.centerColor)

    Accessible.role: Accessible.StaticText
    Accessible.name: gauge.nameText !== "" ? gauge.nameText : gauge.mainMetricText
    Accessible.description: qsTr("Rider gauge, value %1").arg(gauge.primaryMetricText)

    Rectangle {
        visible: cell.simple
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.surface
    }
    GaugeFace {
        id: face
        graphic: cell.gauge.gaugeGraphic
        x: cell.simple ? cell.side * 0.08 : (cell.width - cell.side) / 2
        y: cell.simple ? cell.height - height - cell.side * 0.1 : (cell.height - cell.side) / 2
        width: cell.simple ? cell.width - 2 * x : cell.side
        height: cell.simple ? cell.side * 0.13 : cell.side
    }

    // The main value in the centre disc (or the middle of the card); its icon beside it.
    Text {
        id: main
        visible: cell.gauge.mainMetricVisible
        anchors.horizontalCenter: parent.horizontalCenter
        y: cell.simple ? cell.side * 0.30 : cell.height / 2 - height * (cell.gauge.nameVisible ? 0.72 : 0.5)
        text: cell.gauge.mainMetricText
        textFormat: Text.PlainText
        color: cell.discText
        font.family: Theme.fontFamily
        font.weight: Font.Bold
        font.pixelSize: Math.max(16, Math.round(cell.side * (cell.simple ? 0.22 : 0.17)))
        Accessible.ignored: true
    }
    Text {
        visible: cell.gauge.midType >= 0 && cell.gauge.mainMetricVisible
        anchors { right: main.left; rightMargin: 2; verticalCenter: main.verticalCenter }
        text: cell.gauge.midType >= 0 ? cell.midIcons[cell.gauge.midType] : ""
        color: main.color
        font.family: Theme.iconFamily
        FontMerging.enabled: false
        font.pixelSize: Math.round(main.font.pixelSize * 0.7)
        Accessible.ignored: true
    }
    Text {
        visible: cell.gauge.nameVisible
        anchors.horizontalCenter: parent.horizontalCenter
        y: cell.simple ? cell.side * 0.08
                       : (cell.gauge.mainMetricVisible ? main.y + main.height - 2 : (cell.height - height) / 2)
        width: cell.simple ? cell.width - cell.side * 0.16 : cell.side * 0.5
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: cell.gauge.nameText
        textFormat: Text.PlainText
        color: cell.simple ? Theme.textSecondary : cell.discText
        font.family: Theme.fontFamily
        font.weight: Font.DemiBold
        font.pixelSize: Math.max(12, Math.round(cell.side * (cell.gauge.mainMetricVisible ? 0.085 : 0.095)))
        Accessible.ignored: true
    }

    component SideLine: Row {
        id: line
        property int type: -1
        property string value
        spacing: 2
        Text {
            visible: line.type >= 0
            anchors.verticalCenter: parent.verticalCenter
            text: line.type >= 0 ? cell.sideIcons[line.type] : ""
            color: Theme.textSecondary
            font.family: Theme.iconFamily
            FontMerging.enabled: false
            font.pixelSize: valueText.font.pixelSize
            Accessible.ignored: true
        }
        Text {
            id: valueText
            text: line.value
            textFormat: Text.PlainText
            color: Theme.text
            font.family: Theme.fontFamily
            font.weight: Font.DemiBold
            font.pixelSize: Math.max(12, Math.round(cell.side * 0.09))
            Accessible.ignored: true
        }
    }
    SideLine {
        visible: cell.gauge.topMetricVisible
        anchors.horizontalCenter: cell.simple ? undefined : parent.horizontalCenter
        x: cell.simple ? cell.side * 0.08 : 0
        y: cell.simple ? cell.height - cell.side * 0.46 : (cell.height - cell.side) / 2 + cell.side * 0.125
        type: cell.gauge.topType
        value: cell.gauge.topMetricText
    }
    SideLine {
        visible: cell.gauge.bottomMetricVisible
        anchors.horizontalCenter: cell.simple ? undefined : parent.horizontalCenter
        x: cell.simple ? cell.width - width - cell.side * 0.08 : 0
        y: cell.simple ? cell.height - cell.side * 0.46 : (cell.height + cell.side) / 2 - cell.side * 0.125 - height
        type: cell.gauge.bottomType
        value: cell.gauge.bottomMetricText
    }
}

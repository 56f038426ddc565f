// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The zone legend, the top zone first: number and colour always, the description while no profile is drawn.
Column {
    id: column
    required property IntensityZoneGuidelineController legend
    readonly property bool texts: legend.count > 0 && legend.guidelines[0].textVisible
    readonly property real legendWidth: texts ? 180 : 36
    width: legendWidth
    spacing: 0

    Repeater {
        model: column.legend.guidelines
        delegate: Item {
            id: row
            required property var modelData
            width: column.width
            height: column.height / Math.max(1, column.legend.count)
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Zone %1").arg(row.modelData.numberText) + (column.texts ? ": " + row.modelData.zoneText : "")
            Rectangle {
                id: bar
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 1 }
                width: 36
                radius: 4
                color: row.modelData.color
                Text {
                    anchors.centerIn: parent
                    text: row.modelData.numberText
                    color: Theme.textOnZone(row.modelData.color)
                    font.family: Theme.fontFamily
                    font.weight: Font.Bold
                    font.pixelSize: Theme.captionSize
                    Accessible.ignored: true
                }
            }
            Text {
                visible: row.modelData.textVisible
                anchors { left: bar.right; leftMargin: Theme.spacing; right: parent.right; verticalCenter: parent.verticalCenter }
                text: row.modelData.zoneText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                Accessible.ignored: true
            }
        }
    }
}

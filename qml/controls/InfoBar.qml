// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The clock and battery read-out over an InfoPanel component; the battery is hidden where there is none.
RowLayout {
    id: bar
    required property InfoPanel info
    spacing: Theme.spacing * 2

    AppLabel {
        objectName: "clockText"
        text: bar.info.timeText
        Accessible.description: qsTr("Clock")
    }
    RowLayout {
        objectName: "battery"
        visible: bar.info.batteryVisible
        spacing: 2
        IconGlyph {
            text: bar.info.batteryLow ? Icons.batteryLow : Icons.battery
            color: bar.info.batteryColor
            font.pixelSize: 22
        }
        AppLabel {
            objectName: "batteryText"
            text: bar.info.batteryText
            color: bar.info.batteryColor
            Accessible.description: qsTr("Battery level")
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora

// The class controls in rows: transport, riding cues, studio-screen layouts. Each control's look is its polled state.
Flickable {
    id: grid
    contentHeight: rows.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: rows
        width: grid.width
        spacing: Theme.margin

        Repeater {
            model: [
                [
                    { name: "previous", glyph: Icons.previous, label: qsTr("Previous") },
                    { name: "start", glyph: Icons.start, label: qsTr("Start") },
                    { name: "next", glyph: Icons.next, label: qsTr("Next") },
                    { name: "end", glyph: Icons.end, label: qsTr("End") }
                ],
                [
                    { name: "stand", glyph: Icons.stand, label: qsTr("Stand") },
                    { name: "seated", glyph: Icons.seated, label: qsTr("Seated") },
                    { name: "sprint", glyph: Icons.sprint, label: qsTr("Sprint") },
                    { name: "timeTrial", glyph: Icons.timeTrial, label: qsTr("TT") }
                ],
                [
                    { name: "onlyGauges", glyph: Icons.onlyGauges, label: qsTr("Gauges") },
                    { name: "gaugesVideo", glyph: Icons.gaugesPlusVideo, label: qsTr("Gauges + video") },
                    { name: "videoOnly", glyph: Icons.video, label: qsTr("Video") },
                    { name: "profileOverview", glyph: Icons.profileOverview, label: qsTr("Profile") },
                    { name: "intervalZoom", glyph: Icons.intervalZoom, label: qsTr("Zoom") },
                    { name: "script", glyph: Icons.script, label: qsTr("Script") }
                ]
            ]
            delegate: Flow {
                required property var modelData
                Layout.fillWidth: true
                spacing: Theme.spacing
                Repeater {
                    model: parent.modelData
                    delegate: ClassChip {
                        required property var modelData
                        objectName: modelData.name
                        glyph: modelData.glyph
                        text: modelData.label
                        buttonState: "Disabled"
                    }
                }
            }
        }
    }
}

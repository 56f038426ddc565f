// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The controls of an intensity-profile class in rows: transport, riding cues, studio-screen layouts.
ColumnLayout {
    id: controls
    objectName: "profileControls"
    readonly property ButtonsControllerProfile panel: Scene.control.profileButtons
    spacing: Theme.margin

    ControlSection {
        count: 4
        ControlChip { panel: controls.panel; name: "prev"; glyph: Icons.previous; text: qsTr("Previous"); accessibleName: qsTr("Previous interval"); onClicked: controls.panel.PrevPressed() }
        ControlChip { panel: controls.panel; name: "start"; visible: controls.panel.startVisible; glyph: Icons.start; text: controls.panel.paused ? qsTr("Resume") : qsTr("Start"); accessibleName: controls.panel.paused ? qsTr("Resume class") : qsTr("Start class"); onClicked: controls.panel.StartPressed() }
        ControlChip { panel: controls.panel; name: "pause"; visible: controls.panel.pauseVisible; buttonState: "Default"; glyph: Icons.pause; text: qsTr("Pause"); accessibleName: qsTr("Pause class"); onClicked: controls.panel.PausePressed() }
        ControlChip { panel: controls.panel; name: "next"; glyph: Icons.next; text: qsTr("Next"); accessibleName: qsTr("Next interval"); onClicked: controls.panel.NextPressed() }
        ControlChip { panel: controls.panel; name: "end"; glyph: Icons.end; text: qsTr("End"); accessibleName: qsTr("End class"); onClicked: controls.panel.EndPressed() }
    }
    ControlSection {
        count: 4
        ControlChip { panel: controls.panel; name: "stand"; choice: true; glyph: Icons.stand; text: qsTr("Stand"); onClicked: controls.panel.StandPressed() }
        ControlChip { panel: controls.panel; name: "seated"; choice: true; glyph: Icons.seated; text: qsTr("Seated"); onClicked: controls.panel.SeatedPressed() }
        ControlChip { panel: controls.panel; name: "sprint"; choice: true; glyph: Icons.sprint; text: qsTr("Sprint"); onClicked: controls.panel.SprintPressed() }
        ControlChip { panel: controls.panel; name: "tt"; choice: true; glyph: Icons.timeTrial; text: qsTr("Time trial"); onClicked: controls.panel.TTPressed() }
    }
    ControlSection {
        count: 7
        ControlChip { panel: controls.panel; name: "onlyGauges"; choice: true; glyph: Icons.onlyGauges; text: qsTr("Gauges"); accessibleName: qsTr("Only gauges"); onClicked: controls.panel.OnlyGaugesPressed() }
        ControlChip { panel: controls.panel; name: "gaugePlusVideo"; choice: true; glyph: Icons.gaugesPlusVideo; text: qsTr("Gauges + video"); accessibleName: qsTr("Gauges and video"); onClicked: controls.panel.GaugePlusVideoPressed() }
        ControlChip { panel: controls.panel; name: "video"; choice: true; glyph: Icons.video; text: qsTr("Video"); accessibleName: qsTr("Video only"); onClicked: controls.panel.VideoPressed() }
        ControlChip { panel: controls.panel; name: "profile"; choice: true; glyph: Icons.profileOverview; text: qsTr("Profile"); accessibleName: qsTr("Profile overview"); onClicked: controls.panel.ProfilePressed() }
        ControlChip { panel: controls.panel; name: "intervalZoom"; choice: true; glyph: Icons.intervalZoom; text: qsTr("Zoom"); accessibleName: qsTr("Interval zoom"); onClicked: controls.panel.IntervalZoomPressed() }
        ControlChip { panel: controls.panel; name: "script"; glyph: Icons.script; text: qsTr("Script"); accessibleName: qsTr("Script note"); onClicked: controls.panel.ScriptPressed() }
        ControlChip { panel: controls.panel; name: "showExternalScreen"; glyph: Icons.studioDisplay; text: qsTr("Display"); accessibleName: qsTr("Open the studio display"); onClicked: controls.panel.ShowExternalScreenPressed() }
    }
}

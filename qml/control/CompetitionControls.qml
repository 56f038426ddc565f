// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The controls of a competition in rows: transport, the race views, the studio-screen layouts, teams and HCP.
ColumnLayout {
    id: controls
    objectName: "competitionControls"
    readonly property ButtonsControllerCompetition panel: Scene.control.competitionButtons
    spacing: Theme.margin

    ControlSection {
        count: 4
        ControlChip { panel: controls.panel; name: "prev"; glyph: Icons.previous; text: qsTr("Previous"); accessibleName: qsTr("Previous segment"); onClicked: controls.panel.PrevPressed() }
        ControlChip { panel: controls.panel; name: "start"; visible: controls.panel.startVisible; glyph: Icons.start; text: controls.panel.paused ? qsTr("Resume") : qsTr("Start"); accessibleName: controls.panel.paused ? qsTr("Resume race") : qsTr("Start race"); onClicked: controls.panel.StartPressed() }
        ControlChip { panel: controls.panel; name: "pause"; visible: controls.panel.pauseVisible; buttonState: "Default"; glyph: Icons.pause; text: qsTr("Pause"); accessibleName: qsTr("Pause race"); onClicked: controls.panel.PausePressed() }
        ControlChip { panel: controls.panel; name: "next"; glyph: Icons.next; text: qsTr("Next"); accessibleName: qsTr("Next segment"); onClicked: controls.panel.NextPressed() }
        ControlChip { panel: controls.panel; name: "end"; glyph: Icons.end; text: qsTr("End"); accessibleName: qsTr("End race"); onClicked: controls.panel.EndPressed() }
    }
    ControlSection {
        count: 4
        ControlChip { panel: controls.panel; name: "race"; choice: true; glyph: Icons.race; text: qsTr("Race"); accessibleName: qsTr("Race view"); onClicked: controls.panel.RacePressed() }
        ControlChip { panel: controls.panel; name: "map"; choice: true; glyph: Icons.map; text: qsTr("Map"); accessibleName: qsTr("Map view"); onClicked: controls.panel.MapPressed() }
        ControlChip { panel: controls.panel; name: "elevationZoom"; choice: true; glyph: Icons.elevation; text: qsTr("Elevation"); accessibleName: qsTr("Elevation zoom"); onClicked: controls.panel.ElevationZoomPressed() }
        ControlChip { panel: controls.panel; name: "summary"; choice: true; glyph: Icons.summary; text: qsTr("Summary"); accessibleName: qsTr("Race summary"); onClicked: controls.panel.SummaryPressed() }
    }
    ControlSection {
        count: 6
        ControlChip { panel: controls.panel; name: "onlyGauges"; choice: true; glyph: Icons.onlyGauges; text: qsTr("Gauges"); accessibleName: qsTr("Only gauges"); onClicked: controls.panel.OnlyGaugesPressed() }
        ControlChip { panel: controls.panel; name: "gaugePlusVideo"; choice: true; glyph: Icons.gaugesPlusVideo; text: qsTr("Gauges + video"); accessibleName: qsTr("Gauges and video"); onClicked: controls.panel.GaugePlusVideoPressed() }
        ControlChip { panel: controls.panel; name: "video"; choice: true; glyph: Icons.video; text: qsTr("Video"); accessibleName: qsTr("Video only"); onClicked: controls.panel.VideoPressed() }
        ControlChip { panel: controls.panel; name: "team"; glyph: Icons.teams; text: qsTr("Teams"); accessibleName: controls.panel.teamsAvailable ? qsTr("Teams") : qsTr("Teams (only before the start)"); onClicked: controls.panel.TeamPressed() }
        ControlChip { panel: controls.panel; name: "hcp"; glyph: Icons.hcp; text: qsTr("HCP"); accessibleName: qsTr("Handicap level"); onClicked: controls.panel.HcpPressed() }
        ControlChip { panel: controls.panel; name: "levelOut"; glyph: Icons.levelOut; text: qsTr("Level out"); onClicked: controls.panel.LevelOutPressed() }
    }
}

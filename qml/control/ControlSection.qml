// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora

// A row of class controls that wraps evenly: the controls fill the width in as few rows as the width allows, and a
// wrapped row is never left with one control alone.
GridLayout {
    id: section
    // How many controls the section holds (the visible children), and how wide one may be at the least.
    property int count: 4
    property real minimumChipWidth: 104
    readonly property int maxColumns: Math.max(1, Math.floor((width + columnSpacing) / (minimumChipWidth + columnSpacing)))
    readonly property int rowCount: Math.ceil(count / Math.min(count, maxColumns))

    Layout.fillWidth: true
    Layout.fillHeight: true
    columns: Math.ceil(count / rowCount)
    columnSpacing: Theme.spacing
    rowSpacing: Theme.spacing
}

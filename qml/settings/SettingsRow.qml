// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora

// One row of the settings: its label, wrapping on a narrow card and never cut, then its control in the second
// column; what else the row holds (a note under both) follows in the grid.
GridLayout {
    property alias label: name.text
    Layout.fillWidth: true
    columns: 2
    columnSpacing: Theme.spacing
    rowSpacing: 4
    AppLabel {
        id: name
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Accessible.ignored: true
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora

// One row of the settings: its label, wrapping on a narrow card and never cut, beside its control at the right;
// under both an optional note. Sized by bindings, so that a label that wraps settles in the same pass.
Item {
    id: row
    property alias label: name.text
    // The control, at the right of the label.
    default property alias control: slot.data
    // Under the label and the control, across the row; it takes room while visible.
    property alias note: noteSlot.data

    Layout.fillWidth: true
    // The label may wrap down to a word a line; the control keeps its width.
    Layout.minimumWidth: Theme.spacing + slot.width
    implicitWidth: name.implicitWidth + Theme.spacing + slot.width
    implicitHeight: Math.max(name.implicitHeight, slot.height) + (noteSlot.height > 0 ? 4 + noteSlot.height : 0)

    AppLabel {
        id: name
        width: row.width - Theme.spacing - slot.width
        y: (Math.max(implicitHeight, slot.height) - implicitHeight) / 2
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Accessible.ignored: true
    }
    Item {
        id: slot
        anchors.right: parent.right
        y: (Math.max(name.implicitHeight, height) - height) / 2
        width: childrenRect.width
        height: childrenRect.height
    }
    // A column has no height while its note is hidden.
    Column {
        id: noteSlot
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
    }
}

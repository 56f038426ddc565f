// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// One class control of a panel: its look is the panel's polled state word for it (before any poll it is disabled), and
// it is pending while the panel has its command on the way.
ClassChip {
    id: chip
    required property ButtonController panel
    required property string name
    property string accessibleName: text

    objectName: name
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.minimumWidth: Theme.classTarget
    Layout.fillHeight: true
    Layout.maximumHeight: implicitHeight * 1.8
    buttonState: panel.looks[name] ?? "Disabled"
    pending: panel.pending[name] === true
    Accessible.name: accessibleName
}

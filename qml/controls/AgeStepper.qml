// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The view of an AgeSelector: minus, the value, plus. The buttons dim at the bounds.
RowLayout {
    id: stepper
    required property AgeSelector selector
    property string label
    property string units
    spacing: Theme.spacing

    IconButton {
        objectName: stepper.objectName + "Decrease"
        glyph: "\ue15b"
        fill: Theme.surfaceRaised
        enabled: stepper.selector.canDecrease
        Accessible.name: qsTr("Decrease %1").arg(stepper.label)
        onClicked: stepper.selector.DecreaseAge()
        autoRepeat: true
    }
    TabularLabel {
        objectName: stepper.objectName + "Value"
        Layout.minimumWidth: 96
        text: stepper.units.length > 0 ? stepper.selector.text + " " + stepper.units : stepper.selector.text
        pixelSize: Theme.titleSize
        weight: Font.DemiBold
        description: stepper.label
    }
    IconButton {
        objectName: stepper.objectName + "Increase"
        glyph: Icons.add
        fill: Theme.surfaceRaised
        enabled: stepper.selector.canIncrease
        Accessible.name: qsTr("Increase %1").arg(stepper.label)
        onClicked: stepper.selector.IncreaseAge()
        autoRepeat: true
    }
}

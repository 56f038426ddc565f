// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The rider's age with a step down and a step up.
RowLayout {
    id: stepper
    required property AgeSelector selector
    spacing: Theme.spacing
    IconButton {
        objectName: "ageDown"
        glyph: "\ue15b"
        fill: Theme.surfaceRaised
        enabled: stepper.selector.canDecrease
        Accessible.name: qsTr("Younger")
        onClicked: stepper.selector.DecreaseAge()
    }
    AppLabel {
        objectName: "ageText"
        Layout.preferredWidth: 88
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("%1 years").arg(stepper.selector.age)
        font.pixelSize: Theme.intervalSize
        Accessible.description: qsTr("Age")
    }
    IconButton {
        objectName: "ageUp"
        glyph: Icons.add
        fill: Theme.surfaceRaised
        enabled: stepper.selector.canIncrease
        Accessible.name: qsTr("Older")
        onClicked: stepper.selector.IncreaseAge()
    }
}

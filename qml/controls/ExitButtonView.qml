// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Templates as T
import Pelmora
import Pelmora.Scene

// The quit control over an ExitButton component. Quitting loses what was typed: the first tap asks, a second tap
// within 4 s quits.
IconButton {
    id: button
    required property ExitButton exitButton
    property bool armed: false

    glyph: Icons.quit
    fill: armed ? Qt.darker(Theme.danger, 1.2) : "transparent"
    Accessible.name: armed ? qsTr("Quit: tap again to quit") : qsTr("Quit")
    onClicked: {
        if (!armed) {
            armed = true
            return
        }
        armed = false
        exitButton.Click()
    }
    onActiveFocusChanged: if (!activeFocus) armed = false

    // The tip itself is Qt Quick Controls' shared one, made when first shown.
    T.ToolTip.visible: armed
    T.ToolTip.text: qsTr("Tap again to quit")
    Timer {
        running: button.armed
        interval: 4000
        onTriggered: button.armed = false
    }
}

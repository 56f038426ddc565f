// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// The quit control over an ExitButton component.
IconButton {
    required property ExitButton exitButton
    glyph: Icons.quit
    Accessible.name: qsTr("Quit")
    onClicked: exitButton.Click()
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora

// One glyph of the icon font; decorative, so screen readers skip it (the control around it carries the name).
Text {
    color: Theme.text
    font.family: Theme.iconFamily
    font.pixelSize: Theme.iconSize
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    Accessible.ignored: true
}

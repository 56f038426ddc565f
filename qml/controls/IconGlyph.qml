// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// One glyph of the icon font; decorative, so screen readers skip it (the control around it carries the name). No other
// font has the icons, so none is merged in.
Text {
    color: Theme.text
    font.family: Theme.iconFamily
    font.pixelSize: Theme.iconSize
    FontMerging.enabled: false
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    Accessible.ignored: true
}

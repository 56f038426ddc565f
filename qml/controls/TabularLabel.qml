// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora

// A changing number (a timer, watts, bpm) in tabular figures: every digit takes the width of the widest one, so the
// text does not jitter as it counts. Plain text; screen readers read the whole text.
Item {
    id: label
    property string text
    property color color: Theme.text
    property int pixelSize: Theme.bodySize
    property int weight: Font.Normal
    property string description

    implicitWidth: row.implicitWidth
    implicitHeight: digit.height
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.description: description

    TextMetrics {
        id: digit
        font.family: Theme.fontFamily
        font.pixelSize: label.pixelSize
        font.weight: label.weight
        text: "0"
    }
    Row {
        id: row
        anchors.centerIn: parent
        Repeater {
            model: label.text.length
            delegate: Text {
                required property int index
                readonly property string glyph: label.text.charAt(index)
                width: glyph >= "0" && glyph <= "9" ? digit.advanceWidth : implicitWidth
                horizontalAlignment: Text.AlignHCenter
                text: glyph
                textFormat: Text.PlainText
                color: label.color
                font: digit.font
                Accessible.ignored: true
            }
        }
    }
}

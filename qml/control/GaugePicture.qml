// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// A small picture of one gauge style of the studio screen: the ring and what its centre shows. Its letters are all in
// the bundled type, so no other font is merged in.
Item {
    id: picture
    property string style
    readonly property var looks: ({
        "Power": { ring: "#F7931E", fill: "transparent", centre: "W", caption: "" },
        "Incognito": { ring: "#8A9BA8", fill: "transparent", centre: "?", caption: "" },
        "Only": { ring: "#0071BC", fill: "transparent", centre: "", caption: "" },
        "ClubDefault": { ring: "#39B54A", fill: "transparent", centre: "W", caption: "CLUB" },
        "Hr": { ring: "#ED1C24", fill: "transparent", centre: "♥", caption: "BPM" },
        "InnerColor": { ring: "#F7C600", fill: "#F7C600", centre: "W", caption: "" },
        "Rpm": { ring: "#00FFFF", fill: "transparent", centre: "RPM", caption: "" },
        "PowerHr": { ring: "#F7931E", fill: "transparent", centre: "W", caption: "BPM" }
    })
    readonly property var look: looks[style] ?? { ring: Theme.divider, fill: "transparent", centre: "", caption: "" }
    implicitWidth: 96
    implicitHeight: 96
    Accessible.role: Accessible.Graphic
    Accessible.name: style

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(picture.width, picture.height)
        height: width
        radius: width / 2
        color: picture.look.fill === "transparent" ? Theme.surfaceRaised : Qt.darker(picture.look.fill, 1.6)
        border.width: width / 10
        border.color: picture.look.ring
        Column {
            anchors.centerIn: parent
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: picture.look.centre
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: picture.width / (picture.look.centre.length > 2 ? 5 : 3.2)
                font.weight: Font.Bold
                FontMerging.enabled: false
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: picture.look.caption.length > 0
                text: picture.look.caption
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: picture.width / 8
                FontMerging.enabled: false
            }
        }
    }
}

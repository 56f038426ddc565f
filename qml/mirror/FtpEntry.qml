// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// One rider's FTP result: name, average watts, FTP and the lock when the FTP is kept. In a narrow column the name
// takes the first line and the figures the second. Without an entry (the last row's right column) nothing shows.
Item {
    id: row
    required property FTPResult entry
    readonly property bool narrow: width < 300
    visible: entry !== null
    Accessible.role: Accessible.StaticText
    Accessible.name: entry ? entry.bikeName : ""
    Accessible.description: entry ? qsTr("Average %1, FTP %2%3").arg(entry.avgWatt).arg(entry.ftp)
                                     .arg(entry.locked ? qsTr(", locked") : "") : ""
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.divider
    }
    Text {
        id: name
        visible: row.narrow
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spacing; topMargin: 4 }
        text: row.entry ? row.entry.bikeName : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        Accessible.ignored: true
    }
    RowLayout {
        anchors {
            left: parent.left; right: parent.right; leftMargin: Theme.spacing; rightMargin: Theme.spacing
            top: row.narrow ? name.bottom : parent.top; bottom: parent.bottom
        }
        spacing: Theme.spacing
        Text {
            visible: !row.narrow
            Layout.fillWidth: true
            text: row.entry ? row.entry.bikeName : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            Accessible.ignored: true
        }
        Text {
            Layout.fillWidth: row.narrow
            text: row.entry ? row.entry.avgWatt : ""
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: row.narrow ? Theme.captionSize : Theme.bodySize
            Accessible.ignored: true
        }
        Text {
            Layout.preferredWidth: row.narrow ? implicitWidth : 64
            horizontalAlignment: Text.AlignRight
            text: row.entry ? row.entry.ftp : ""
            textFormat: Text.PlainText
            color: Theme.text
            font.family: Theme.fontFamily
            font.weight: Font.Bold
            font.pixelSize: row.narrow ? Theme.bodySize + 4 : Theme.intervalSize
            Accessible.ignored: true
        }
        Text {
            Layout.preferredWidth: row.narrow ? 20 : 28
            text: row.entry && row.entry.locked ? Icons.lock : ""
            color: Theme.textSecondary
            font.family: Theme.iconFamily
            FontMerging.enabled: false
            font.pixelSize: row.narrow ? Theme.bodySize : Theme.iconSize
            Accessible.ignored: true
        }
    }
}

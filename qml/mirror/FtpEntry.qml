// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// One rider's FTP result: name, average watts, FTP and the lock when the FTP is kept.
Item {
    id: row
    required property FTPResult entry
    Accessible.role: Accessible.StaticText
    Accessible.name: entry.bikeName
    Accessible.description: qsTr("Average %1, FTP %2%3").arg(entry.avgWatt).arg(entry.ftp)
                            .arg(entry.locked ? qsTr(", locked") : "")
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.divider
    }
    RowLayout {
        anchors { fill: parent; leftMargin: Theme.spacing; rightMargin: Theme.spacing }
        spacing: Theme.spacing
        Text {
            Layout.fillWidth: true
            text: row.entry.bikeName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            Accessible.ignored: true
        }
        Text {
            text: row.entry.avgWatt
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            Accessible.ignored: true
        }
        Text {
            Layout.preferredWidth: 64
            horizontalAlignment: Text.AlignRight
            text: row.entry.ftp
            textFormat: Text.PlainText
            color: Theme.text
            font.family: Theme.fontFamily
            font.weight: Font.Bold
            font.pixelSize: Theme.intervalSize
            Accessible.ignored: true
        }
        Text {
            Layout.preferredWidth: 28
            text: row.entry.locked ? Icons.lock : ""
            color: Theme.textSecondary
            font.family: Theme.iconFamily
            font.pixelSize: Theme.iconSize
            Accessible.ignored: true
        }
    }
}

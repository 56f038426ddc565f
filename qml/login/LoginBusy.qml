// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora

// A wait of the login flow: a spinner and a short text, shown beside the control that started it.
RowLayout {
    id: wait
    property string text
    property bool busy: false

    visible: wait.busy
    spacing: Theme.spacing
    BusyMark {
        Layout.preferredWidth: 32
        Layout.preferredHeight: 32
        running: wait.visible
        text: wait.text
    }
    AppLabel {
        Layout.fillWidth: true
        text: wait.text
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.textSecondary
        Accessible.role: Accessible.StatusBar
    }
}

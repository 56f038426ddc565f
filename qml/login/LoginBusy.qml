// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora

// A wait of the login flow: a spinner and a short text, shown beside the control that started it. Both exist only
// while it waits: a panel shows no wait most of its life, and its fonts and layout are not paid for before then.
RowLayout {
    id: wait
    property string text
    property bool busy: false

    visible: wait.busy
    spacing: Theme.spacing
    Repeater {
        model: wait.busy ? 1 : 0
        delegate: BusyMark {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            running: wait.visible
            text: wait.text
        }
    }
    Repeater {
        model: wait.busy ? 1 : 0
        delegate: AppLabel {
            Layout.fillWidth: true
            text: wait.text
            wrapMode: Text.Wrap
            font.pixelSize: Theme.captionSize
            color: Theme.textSecondary
            Accessible.role: Accessible.StatusBar
        }
    }
}

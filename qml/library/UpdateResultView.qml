// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The content update: covers the screen while the studio machine brings its content up to date, then shows its report.
Item {
    id: view
    objectName: "updateResultPopup"
    readonly property UpdateResultPanel panel: Scene.library.updatePanel
    anchors.fill: parent
    visible: panel.activeInHierarchy

    Rectangle {
        objectName: "updateBlocker"
        anchors.fill: parent
        visible: view.panel.blockerVisible
        color: Theme.blocker
        MouseArea { anchors.fill: parent }
    }

    PopupCard {
        id: card
        holder: view.panel
        title: qsTr("Content update")
        closable: false
        // While the update runs the report holds the focus, so no key reaches the controls under the blocker; the
        // close control takes it when it shows.
        initialFocus: view.panel.closeVisible ? closeButton as Item : resultLabel as Item
        implicitWidth: 520
        implicitHeight: 300

        ColumnLayout {
            anchors.fill: parent
            spacing: Theme.margin
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing * 2
                BusyIndicator {
                    palette.dark: Theme.text
                    objectName: "updateRunning"
                    visible: !view.panel.closeVisible
                    running: visible
                    Accessible.name: qsTr("Updating the content")
                }
                IconGlyph {
                    visible: view.panel.closeVisible
                    text: view.panel.failed ? Icons.close : Icons.check
                    color: view.panel.failed ? Theme.danger : Theme.activeColor
                }
                AppLabel {
                    id: resultLabel
                    objectName: "updateResultText"
                    Layout.fillWidth: true
                    text: view.panel.resultText
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Accessible.description: qsTr("Update report")
                }
            }
            AppLabel {
                Layout.fillWidth: true
                visible: !view.panel.closeVisible
                text: qsTr("This can take several minutes. Keep the app open.")
                color: Theme.textSecondary
                wrapMode: Text.Wrap
                Accessible.description: qsTr("Hint")
            }
            Item { Layout.fillHeight: true }
            ActionButton {
                id: closeButton
                objectName: "updateCloseButton"
                Layout.alignment: Qt.AlignRight
                visible: view.panel.closeVisible
                glyph: Icons.check
                text: qsTr("Close")
                onClicked: view.panel.Close()
                onVisibleChanged: if (visible && card.settled) forceActiveFocus()
            }
        }
    }
}

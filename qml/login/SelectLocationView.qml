// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The locations to choose from; a location without addresses is shown but cannot be chosen.
LoginPanelCard {
    id: view
    objectName: "selectLocationPanel"
    initialFocus: list
    readonly property SelectLocationPanel panel: Scene.login.selectLocationPanel
    holder: panel
    title: qsTr("Choose a location")

    AppLabel {
        objectName: "noLocations"
        Layout.fillWidth: true
        visible: list.count === 0
        wrapMode: Text.Wrap
        color: Theme.textSecondary
        text: qsTr("There is no location for this account.")
    }
    ListView {
        id: list
        objectName: "locationList"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight, 5 * (Theme.rowHeight + Theme.spacing))
        visible: count > 0
        clip: true
        spacing: Theme.spacing
        boundsBehavior: Flickable.StopAtBounds
        model: view.panel.entries
        // The list's current entry holds the focus inside it; Up and Down move it, Enter chooses.
        keyNavigationEnabled: true
        ScrollBar.vertical: ScrollBar {}
        delegate: AbstractButton {
            id: entry
            required property LocationButton modelData
            required property int index
            objectName: "location" + index
            width: ListView.view.width
            height: Theme.rowHeight
            enabled: modelData.interactable
            focusPolicy: Qt.StrongFocus
            focus: ListView.isCurrentItem
            Accessible.role: Accessible.Button
            Accessible.name: modelData.text
            Accessible.description: enabled ? qsTr("Location") : qsTr("Location without an address")
            onClicked: modelData.Press()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            background: Rectangle {
                radius: Theme.radius
                color: entry.down ? Theme.divider : Theme.surfaceRaised
                border.width: entry.visualFocus ? 2 : 0
                border.color: Theme.text
            }
            contentItem: RowLayout {
                spacing: Theme.spacing * 2
                IconGlyph {
                    Layout.leftMargin: Theme.spacing
                    text: Icons.bike
                    opacity: entry.enabled ? 1 : Theme.disabledOpacity
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    AppLabel {
                        Layout.fillWidth: true
                        text: entry.modelData.text
                        opacity: entry.enabled ? 1 : Theme.disabledOpacity
                        Accessible.ignored: true
                    }
                    AppLabel {
                        Layout.fillWidth: true
                        visible: !entry.enabled
                        text: qsTr("No studio machine address")
                        font.pixelSize: Theme.captionSize
                        color: Theme.textSecondary
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}

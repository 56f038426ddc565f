// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// Which riders the studio screen shows: one switch per rider, and show all or hide all.
PopupCard {
    id: popup
    objectName: "ridersPopup"
    readonly property HideShowUsersPanel panel: Scene.control.ridersPanel
    holder: panel
    // The long title would be cut short on a phone.
    title: width < 420 ? qsTr("Riders shown") : qsTr("Riders on the studio screen")
    implicitHeight: 600
    readonly property var commands: ["showAll", "hideAll"]

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            visible: popup.panel.loadingVisible && popup.panel.failureText.length === 0
            spacing: Theme.spacing
            BusyIndicator {
                objectName: "ridersLoading"
                running: visible
                Accessible.name: qsTr("Loading the riders")
            }
            AppLabel {
                Layout.fillWidth: true
                text: qsTr("Loading the riders…")
                color: Theme.textSecondary
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: popup.panel.listed
            spacing: Theme.spacing
            ActionButton {
                objectName: "showAllRiders"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                primary: false
                text: qsTr("Show all")
                pending: popup.panel.pending[popup.commands[0]] === true
                Accessible.name: qsTr("Show all riders")
                onClicked: popup.panel.SendShowAllRequest(true)
            }
            ActionButton {
                objectName: "hideAllRiders"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                primary: false
                text: qsTr("Hide all")
                pending: popup.panel.pending[popup.commands[1]] === true
                Accessible.name: qsTr("Hide all riders")
                onClicked: popup.panel.SendShowAllRequest(false)
            }
        }
        AppLabel {
            objectName: "ridersFailure"
            Layout.fillWidth: true
            visible: popup.panel.failureText.length > 0
            text: popup.panel.failureText
            wrapMode: Text.Wrap
            color: Theme.warning
            Accessible.description: qsTr("Error")
        }
        AppLabel {
            objectName: "noRiders"
            Layout.fillWidth: true
            visible: popup.panel.listed && popup.panel.toggles.length === 0
            text: qsTr("No riders are on the bikes.")
            color: Theme.textSecondary
        }
        // Every rider is a row of the item tree in list order, so Tab reaches each of them in turn, and the list
        // scrolls to the row that has the focus.
        Flickable {
            id: list
            objectName: "riderList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: rows.height
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            FocusInView { flickable: list }

            Column {
                id: rows
                width: list.width
                spacing: 2
                Repeater {
                    model: popup.panel.toggles
                    delegate: AbstractButton {
                        id: row
                        required property HideShowUserToggle modelData
                        required property int index
                        objectName: "rider" + index
                        width: rows.width
                        implicitHeight: Theme.rowHeight
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.CheckBox
                        Accessible.checkable: true
                        Accessible.checked: modelData.isOn
                        Accessible.name: modelData.nickName
                        Accessible.description: modelData.pending ? qsTr("Sending…") : ""
                        onClicked: modelData.Toggle()
                        Keys.onReturnPressed: clicked()
                        background: Rectangle {
                            color: row.index % 2 ? Theme.surface : Theme.surfaceRaised
                            radius: 6
                            border.width: row.visualFocus ? 2 : 0
                            border.color: Theme.text
                        }
                        contentItem: RowLayout {
                            spacing: Theme.spacing
                            AppLabel {
                                Layout.fillWidth: true
                                Layout.leftMargin: Theme.spacing
                                text: row.modelData.nickName
                                Accessible.ignored: true
                            }
                            BusyMark {
                                visible: row.modelData.pending
                                implicitWidth: 24
                                implicitHeight: 24
                                Accessible.ignored: true
                            }
                            AppLabel {
                                text: row.modelData.isOn ? qsTr("Shown") : qsTr("Hidden")
                                color: Theme.textSecondary
                                font.pixelSize: Theme.captionSize
                                Accessible.ignored: true
                            }
                            Rectangle {
                                Layout.rightMargin: Theme.spacing
                                implicitWidth: 56
                                implicitHeight: 30
                                radius: 15
                                color: row.modelData.isOn ? Theme.activeColor : Theme.divider
                                Rectangle {
                                    width: 24
                                    height: 24
                                    radius: 12
                                    y: 3
                                    x: row.modelData.isOn ? parent.width - width - 3 : 3
                                    color: Theme.text
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The studio machine's settings: six switches and four whole numbers, fetched each time the panel opens and sent
// back by Save; and the controls that end the work with the machine.
PopupCard {
    id: card
    objectName: "settingsPopup"
    holder: Scene.settingsPanel
    title: qsTr("Studio settings")
    readonly property SettingsPanel settings: Scene.settingsPanel
    readonly property bool wide: width >= 640

    implicitWidth: 720
    implicitHeight: 64 + content.implicitHeight + 3 * Theme.margin

    // On a phone the card scrolls: Tab brings the focused control into view.
    FocusInView { flickable: scroll.contentItem as Flickable }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            id: content
            width: scroll.availableWidth
            spacing: Theme.spacing * 2

            GridLayout {
                Layout.fillWidth: true
                columns: card.wide ? 2 : 1
                columnSpacing: Theme.margin
                rowSpacing: Theme.spacing

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing
                    Repeater {
                        model: [
                            { name: "automaticBikeLogin", label: qsTr("Automatic login of bikes"), toggle: card.settings.automaticBikeLoginOption },
                            { name: "automaticHrLogin", label: qsTr("Automatic login of heart-rate sensors"), toggle: card.settings.automaticLoginOfHRSensorsOption },
                            { name: "waspOption", label: qsTr("USB receiver"), toggle: card.settings.waspOption },
                            { name: "profileOnBottom", label: qsTr("Intensity profile below the gauges"), toggle: card.settings.intensityProfileOption },
                            { name: "competitionWatt", label: qsTr("Competition in watts"), toggle: card.settings.competitionModeOption },
                            { name: "demoModeOption", label: qsTr("Demo mode"), toggle: card.settings.demoModeOption }
                        ]
                        delegate: SettingsRow {
                            id: option
                            required property var modelData
                            label: modelData.label
                            ToggleSwitch {
                                objectName: option.modelData.name
                                enabled: card.settings.settingsLoaded
                                opacity: enabled ? 1 : 0.5
                                toggle: option.modelData.toggle
                                Accessible.name: option.modelData.label
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing
                    Repeater {
                        model: [
                            { name: "gaugesField", label: qsTr("Random interval, gauges"), property: "gauges" },
                            { name: "mapField", label: qsTr("Random interval, map"), property: "map" },
                            { name: "zoomField", label: qsTr("Random interval, zoom"), property: "zoom" },
                            { name: "maxEmulatedField", label: qsTr("Emulated devices at most"), property: "maxEmulatedDevice" }
                        ]
                        delegate: SettingsRow {
                            id: entry
                            required property var modelData
                            // Why the text cannot be sent; empty while it can.
                            readonly property string error: card.settings.settingsLoaded
                                                            ? card.settings.NumberError(number.text) : ""
                            label: modelData.label
                            TextField {
                                id: number
                                objectName: entry.modelData.name
                                width: 112
                                implicitHeight: Theme.target
                                horizontalAlignment: TextInput.AlignRight
                                inputMethodHints: Qt.ImhFormattedNumbersOnly
                                color: Theme.text
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.bodySize
                                text: card.settings[entry.modelData.property]
                                enabled: card.settings.settingsLoaded
                                opacity: enabled ? 1 : 0.5
                                onTextEdited: card.settings[entry.modelData.property] = text
                                Accessible.name: entry.modelData.label
                                Accessible.description: entry.error
                                background: Rectangle {
                                    radius: Theme.radius
                                    color: Theme.background
                                    border.width: number.activeFocus || entry.error ? 2 : 1
                                    border.color: entry.error ? Theme.warning
                                                              : number.activeFocus ? Theme.defaultColor : Theme.divider
                                }
                            }
                            note: AppLabel {
                                objectName: entry.modelData.name + "Error"
                                width: parent.width
                                visible: entry.error !== ""
                                text: entry.error
                                color: Theme.warning
                                font.pixelSize: Theme.captionSize
                                wrapMode: Text.Wrap
                                Accessible.role: Accessible.AlertMessage
                                Accessible.description: qsTr("Error")
                            }
                        }
                    }
                }
            }

            // The state of the load beside Save; on a narrow card the two rows stack.
            GridLayout {
                Layout.fillWidth: true
                columns: card.wide ? 2 : 1
                columnSpacing: Theme.spacing
                rowSpacing: Theme.spacing
                RowLayout {
                    Layout.fillWidth: true
                    visible: card.wide || card.settings.loadingVisible || card.settings.loadFailed
                    spacing: Theme.spacing
                    BusyMark {
                        objectName: "settingsLoading"
                        visible: card.settings.loadingVisible
                        text: qsTr("Loading the settings")
                    }
                    AppLabel {
                        objectName: "settingsLoadText"
                        Layout.fillWidth: true
                        visible: card.settings.loadingVisible || card.settings.loadFailed
                        text: card.settings.loadFailed ? qsTr("The studio machine did not send its settings.")
                                                       : qsTr("Loading the settings from the studio machine...")
                        color: card.settings.loadFailed ? Theme.warning : Theme.textSecondary
                        wrapMode: Text.Wrap
                    }
                }
                RowLayout {
                    Layout.fillWidth: !card.wide
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    spacing: Theme.spacing
                    ActionButton {
                        objectName: "retrySettingsButton"
                        Layout.fillWidth: !card.wide
                        Layout.preferredWidth: card.wide ? implicitWidth : 1
                        visible: card.settings.loadFailed
                        primary: false
                        glyph: Icons.refresh
                        text: qsTr("Try again")
                        onClicked: card.settings.ReceiveCorrectSettings()
                    }
                    BusyMark {
                        objectName: "settingsSaving"
                        visible: card.settings.savingVisible
                        text: qsTr("Saving the settings")
                    }
                    ActionButton {
                        objectName: "saveSettingsButton"
                        Layout.fillWidth: !card.wide
                        Layout.preferredWidth: card.wide ? 176 : 1
                        glyph: Icons.check
                        text: qsTr("Save")
                        enabled: card.settings.canSave
                        onClicked: card.settings.SendSettings()
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.divider
            }

            GridLayout {
                Layout.fillWidth: true
                columns: card.wide ? 3 : 1
                columnSpacing: Theme.spacing
                rowSpacing: Theme.spacing
                ActionButton {
                    objectName: "logOutButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    primary: false
                    glyph: Icons.logout
                    text: card.settings.loggingOut ? qsTr("Logging out...") : qsTr("Log out")
                    enabled: !card.settings.loggingOut
                    onClicked: card.settings.LogOut()
                    BusyMark {
                        objectName: "logOutBusy"
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.height - 16
                        height: width
                        visible: card.settings.loggingOut
                        text: qsTr("Logging out")
                    }
                }
                // Both end the class for every rider: a second tap within 4 s does it.
                SecondTapButton {
                    objectName: "releaseBikesButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    glyph: Icons.bike
                    label: qsTr("Release the bikes")
                    confirmLabel: qsTr("Tap again to release")
                    Accessible.name: armed ? qsTr("Tap again to release every bike") : label
                    onConfirmed: card.settings.Release()
                }
                SecondTapButton {
                    objectName: "closeAppButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    glyph: Icons.quit
                    label: qsTr("Close the app")
                    confirmLabel: qsTr("Tap again to close")
                    Accessible.name: armed ? qsTr("Tap again to close the app") : label
                    onConfirmed: card.settings.CloseApp()
                }
            }
        }
    }
}

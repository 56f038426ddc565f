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
    holder: Scene.settingsPopup
    title: qsTr("Studio settings")
    readonly property SettingsPanel settings: Scene.login.settingsPanel
    readonly property bool wide: width >= 640

    implicitWidth: 720
    implicitHeight: 64 + content.implicitHeight + 3 * Theme.margin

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
                        delegate: RowLayout {
                            id: option
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: Theme.spacing
                            AppLabel {
                                Layout.fillWidth: true
                                text: option.modelData.label
                                wrapMode: Text.Wrap
                                Accessible.ignored: true
                            }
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
                        delegate: RowLayout {
                            id: entry
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: Theme.spacing
                            AppLabel {
                                Layout.fillWidth: true
                                text: entry.modelData.label
                                wrapMode: Text.Wrap
                                Accessible.ignored: true
                            }
                            TextField {
                                id: number
                                objectName: entry.modelData.name
                                Layout.preferredWidth: 112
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
                                background: Rectangle {
                                    radius: Theme.radius
                                    color: Theme.background
                                    border.width: number.activeFocus ? 2 : 1
                                    border.color: number.activeFocus ? Theme.defaultColor : Theme.divider
                                }
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing
                BusyIndicator {
                    objectName: "settingsLoading"
                    Layout.preferredWidth: Theme.target
                    Layout.preferredHeight: Theme.target
                    visible: card.settings.loadingVisible
                    running: visible
                    palette.dark: Theme.text
                    Accessible.name: qsTr("Loading the settings")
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
                ActionButton {
                    objectName: "retrySettingsButton"
                    visible: card.settings.loadFailed
                    primary: false
                    glyph: Icons.refresh
                    text: qsTr("Try again")
                    onClicked: card.settings.ReceiveCorrectSettings()
                }
                Item {
                    Layout.fillWidth: true
                    visible: !card.settings.loadingVisible && !card.settings.loadFailed
                }
                BusyIndicator {
                    objectName: "settingsSaving"
                    Layout.preferredWidth: Theme.target
                    Layout.preferredHeight: Theme.target
                    visible: card.settings.savingVisible
                    running: visible
                    palette.dark: Theme.text
                    Accessible.name: qsTr("Saving the settings")
                }
                ActionButton {
                    objectName: "saveSettingsButton"
                    Layout.preferredWidth: 176
                    glyph: Icons.check
                    text: qsTr("Save")
                    enabled: card.settings.settingsLoaded && !card.settings.savingVisible
                    onClicked: card.settings.SendSettings()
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
                    BusyIndicator {
                        objectName: "logOutBusy"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.height - 8
                        height: width
                        visible: card.settings.loggingOut
                        running: visible
                        palette.dark: Theme.text
                        Accessible.name: qsTr("Logging out")
                    }
                }
                ActionButton {
                    objectName: "releaseBikesButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    primary: false
                    glyph: Icons.bike
                    text: qsTr("Release the bikes")
                    onClicked: card.settings.Release()
                }
                ActionButton {
                    objectName: "closeAppButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    fill: Theme.danger
                    glyph: Icons.quit
                    text: qsTr("Close the app")
                    onClicked: card.settings.CloseApp()
                }
            }
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The login screen's bottom bar: reset locations, add location, forgot PIN. While it is away (a fresh cloud login is
// asked for) the back control takes its place.
Item {
    id: bar
    readonly property LoginBottomPanel panel: Scene.login.bottomBar
    readonly property bool narrow: width < 560
    clip: true

    Binding { target: bar.panel; property: "barHeight"; value: bar.height }
    Binding { target: bar.panel; property: "backWidth"; value: back.width + Theme.margin }

    RowLayout {
        id: actions
        objectName: "loginActions"
        width: parent.width - 2 * Theme.margin
        height: parent.height
        x: Theme.margin
        // The panel's offset is y-up; the view's axis points down.
        y: -bar.panel.barY
        opacity: bar.panel.opacity
        enabled: bar.panel.buttonsShown
        spacing: Theme.spacing
        Repeater {
            model: [
                { name: "resetLocationsButton", glyph: Icons.reset, label: qsTr("Reset locations"), action: "reset" },
                { name: "addLocationButton", glyph: Icons.add, label: qsTr("Add location"), action: "add" },
                { name: "forgotPinButton", glyph: Icons.lock, label: qsTr("Forgot PIN"), action: "forgot" }
            ]
            delegate: ActionButton {
                required property var modelData
                objectName: modelData.name
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                // On a phone the label goes small under its icon, so the three actions still say what they do.
                Layout.preferredHeight: bar.narrow ? bar.height - 2 * Theme.spacing : implicitHeight
                primary: false
                compact: bar.narrow
                glyph: modelData.glyph
                text: modelData.label
                Accessible.name: modelData.label
                onClicked: {
                    if (modelData.action === "reset")
                        Scene.login.screen.OnResetButton()
                    else if (modelData.action === "add")
                        Scene.login.screen.OnAddLocationButton()
                    else
                        Scene.login.screen.OnForgotPinButton()
                }
            }
        }
    }

    IconButton {
        id: back
        objectName: "loginBackButton"
        anchors.verticalCenter: parent.verticalCenter
        x: Theme.margin + bar.panel.backX
        visible: x + width > 0
        enabled: !bar.panel.buttonsShown
        glyph: Icons.back
        Accessible.name: qsTr("Back")
        onClicked: Scene.login.screen.BackToLoginStart()
    }
}

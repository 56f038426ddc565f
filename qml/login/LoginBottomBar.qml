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

    // The bar slides down out of view and fades; the back control comes in from the left edge.
    state: {
        switch (panel.phase) {
        case LoginBottomPanel.HidingBar:
            return "hidingBar"
        case LoginBottomPanel.BackEntering:
            return "backEntering"
        case LoginBottomPanel.BackShown:
            return "backShown"
        case LoginBottomPanel.ShowingBar:
            return "showingBar"
        }
        return "barShown"
    }
    states: [
        State {
            name: "barShown"
            PropertyChanges { target: actions; y: 0; opacity: 1 }
            PropertyChanges { target: back; x: -back.width }
        },
        State {
            name: "showingBar"
            PropertyChanges { target: actions; y: 0; opacity: 1 }
            PropertyChanges { target: back; x: -back.width }
        },
        State {
            name: "hidingBar"
            PropertyChanges { target: actions; y: bar.height; opacity: 0 }
            PropertyChanges { target: back; x: -back.width }
        },
        State {
            name: "backEntering"
            PropertyChanges { target: actions; y: bar.height; opacity: 0 }
            PropertyChanges { target: back; x: Theme.margin }
        },
        State {
            name: "backShown"
            PropertyChanges { target: actions; y: bar.height; opacity: 0 }
            PropertyChanges { target: back; x: Theme.margin }
        }
    ]
    transitions: [
        Transition {
            to: "hidingBar"
            NumberAnimation {
                target: actions
                properties: "y,opacity"
                duration: bar.panel.durationMs
                easing.type: bar.panel.easingType
            }
        },
        Transition {
            to: "backEntering"
            NumberAnimation {
                target: back
                property: "x"
                duration: bar.panel.durationMs
                easing.type: bar.panel.easingType
            }
        },
        Transition {
            to: "showingBar"
            NumberAnimation {
                target: actions
                properties: "y,opacity"
                duration: bar.panel.durationMs
                easing.type: bar.panel.easingType
            }
            NumberAnimation {
                target: back
                property: "x"
                duration: bar.panel.durationMs
                easing.type: bar.panel.backOutEasingType
            }
        }
    ]

    RowLayout {
        id: actions
        objectName: "loginActions"
        width: parent.width - 2 * Theme.margin
        height: parent.height
        x: Theme.margin
        enabled: bar.panel.buttonsShown
        spacing: Theme.spacing
        BarAction {
            objectName: "resetLocationsButton"
            glyph: Icons.reset
            text: qsTr("Reset locations")
            onClicked: Scene.login.screen.OnResetButton()
        }
        BarAction {
            objectName: "addLocationButton"
            glyph: Icons.add
            text: qsTr("Add location")
            onClicked: Scene.login.screen.OnAddLocationButton()
        }
        BarAction {
            objectName: "forgotPinButton"
            glyph: Icons.lock
            text: qsTr("Forgot PIN")
            onClicked: Scene.login.screen.OnForgotPinButton()
        }
    }

    component BarAction: ActionButton {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        // On a phone the label goes small under its icon, so the three actions still say what they do.
        Layout.preferredHeight: bar.narrow ? bar.height - 2 * Theme.spacing : implicitHeight
        primary: false
        compact: bar.narrow
    }

    IconButton {
        id: back
        objectName: "loginBackButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: x + width > 0
        enabled: !bar.panel.buttonsShown
        glyph: Icons.back
        Accessible.name: qsTr("Back")
        onClicked: Scene.login.screen.BackToLoginStart()
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The popups of the login flow, inside the login card, and the connection path under them. The popups slide
// within the card; the card takes the height of the tallest one shown.
ColumnLayout {
    id: panels
    spacing: Theme.spacing * 2

    Item {
        id: area
        objectName: "loginPanelArea"
        Layout.fillWidth: true
        implicitHeight: Math.max(shownHeight(login), shownHeight(locations), shownHeight(create), shownHeight(enter),
                                 shownHeight(forgot), shownHeight(reset))
        clip: true
        function shownHeight(slot: ViewSlot): real {
            return slot.item && slot.item.visible ? slot.item.implicitHeight : 0
        }

        // Each panel exists while it is shown, made in the turn its holder turns active; those not shown first are
        // taken up by their files when first wanted.
        ViewSlot {
            id: login
            node: Scene.login.loginPanel
            LoginPanelView {}
        }
        ViewSlot {
            id: locations
            node: Scene.login.selectLocationPanel
            source: Qt.resolvedUrl("SelectLocationView.qml")
        }
        ViewSlot {
            id: create
            node: Scene.login.pinCreatePanel
            source: Qt.resolvedUrl("PinCreateView.qml")
        }
        ViewSlot {
            id: enter
            node: Scene.login.enterPinPanel
            source: Qt.resolvedUrl("EnterPinView.qml")
        }
        ViewSlot {
            id: forgot
            node: Scene.login.forgotPinPanel
            source: Qt.resolvedUrl("ForgotPinView.qml")
        }
        ViewSlot {
            id: reset
            node: Scene.login.resetLocationsPanel
            source: Qt.resolvedUrl("ResetLocationsView.qml")
        }
    }

    RowLayout {
        objectName: "publicApiRow"
        Layout.fillWidth: true
        spacing: Theme.spacing * 2
        AppLabel {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Connect through the internet")
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        ToggleSwitch {
            objectName: "publicApiSwitch"
            toggle: Scene.login.publicApiToggle.toggle
            Accessible.name: qsTr("Connect through the internet")
        }
    }
}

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
        implicitHeight: Math.max(login.visible ? login.implicitHeight : 0,
                                 locations.visible ? locations.implicitHeight : 0,
                                 create.visible ? create.implicitHeight : 0,
                                 enter.visible ? enter.implicitHeight : 0,
                                 forgot.visible ? forgot.implicitHeight : 0,
                                 reset.visible ? reset.implicitHeight : 0)
        clip: true

        LoginPanelView { id: login }
        SelectLocationView { id: locations }
        PinCreateView { id: create }
        EnterPinView { id: enter }
        ForgotPinView { id: forgot }
        ResetLocationsView { id: reset }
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

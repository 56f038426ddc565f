// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The cloud login: e-mail and masked password; Enter in either field signs in.
LoginPanelCard {
    id: view
    objectName: "loginPanel"
    readonly property LoginPanel panel: Scene.login.loginPanel
    holder: panel
    title: qsTr("Sign in to your studio")
    initialFocus: email

    AppLabel {
        objectName: "signInReason"
        Layout.fillWidth: true
        visible: view.panel.reason.length > 0
        text: view.panel.reason
        wrapMode: Text.Wrap
        color: Theme.textSecondary
        Accessible.description: qsTr("Why a sign-in is needed")
    }
    LoginField {
        id: email
        objectName: "emailField"
        Layout.fillWidth: true
        placeholderText: qsTr("E-mail")
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        text: view.panel.emailField
        onTextEdited: view.panel.emailField = text
        onAccepted: view.panel.SubmitPressed()
        KeyNavigation.tab: password
    }
    LoginField {
        id: password
        objectName: "passwordField"
        Layout.fillWidth: true
        placeholderText: qsTr("Password")
        secret: true
        text: view.panel.passwordField
        onTextEdited: view.panel.passwordField = text
        onAccepted: view.panel.SubmitPressed()
        KeyNavigation.tab: loginButton
    }
    ActionButton {
        id: loginButton
        objectName: "loginButton"
        Layout.fillWidth: true
        glyph: Icons.cloud
        text: qsTr("Sign in")
        enabled: view.panel.canSignIn
        Accessible.description: view.panel.loginInteractable && !enabled ? qsTr("Enter the e-mail and the password first")
                                                                        : ""
        onClicked: view.panel.LoginPressed()
    }
    LoginBusy {
        objectName: "signInBusy"
        Layout.fillWidth: true
        busy: !view.panel.loginInteractable
        text: qsTr("Signing in...")
    }
}

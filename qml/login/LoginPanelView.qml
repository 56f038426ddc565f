// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The cloud login: e-mail and masked password; Enter in either field signs in.
LoginPanelCard {
    id: view
    objectName: "loginPanel"
    holder: Scene.login.loginPanel
    title: qsTr("Sign in to your studio")

    LoginField {
        id: email
        objectName: "emailField"
        Layout.fillWidth: true
        placeholderText: qsTr("E-mail")
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        text: view.holder.emailField
        onTextEdited: view.holder.emailField = text
        onAccepted: view.holder.SubmitPressed()
        KeyNavigation.tab: password
    }
    LoginField {
        id: password
        objectName: "passwordField"
        Layout.fillWidth: true
        placeholderText: qsTr("Password")
        secret: true
        text: view.holder.passwordField
        onTextEdited: view.holder.passwordField = text
        onAccepted: view.holder.SubmitPressed()
        KeyNavigation.tab: loginButton
    }
    ActionButton {
        id: loginButton
        objectName: "loginButton"
        Layout.fillWidth: true
        glyph: Icons.cloud
        text: qsTr("Sign in")
        enabled: view.holder.loginInteractable
        onClicked: view.holder.LoginPressed()
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The login screen: a centred card on the background. The login flow puts its panels into the card and its actions
// into the bottom bar.
HolderView {
    id: screen
    objectName: "loginScreen"
    holder: Scene.loginScreen
    property alias card: card
    property alias bottomBar: bottomBar

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    // Under the card and the bar: the login's popups live in the card, and the bar stays usable while they show.
    BlockerView {
        blocker: Scene.loginScreen.blocker
    }

    Rectangle {
        id: card
        objectName: "loginCard"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -bottomBar.height / 2
        width: Math.min(Theme.cardWidth, parent.width - 2 * Theme.margin)
        height: Math.min(cardContent.implicitHeight + 2 * Theme.margin, parent.height - bottomBar.height - 2 * Theme.margin)
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.divider

        ColumnLayout {
            id: cardContent
            anchors { fill: parent; margins: Theme.margin }
            spacing: Theme.spacing * 2

            RowLayout {
                spacing: Theme.spacing
                Layout.alignment: Qt.AlignHCenter
                IconGlyph {
                    text: Icons.bike
                    color: Theme.activeColor
                    font.pixelSize: 40
                }
                AppLabel {
                    text: qsTr("Pelmora Remote")
                    font.pixelSize: Theme.titleSize + 4
                    font.weight: Font.Bold
                    Accessible.role: Accessible.Heading
                    Accessible.description: qsTr("App name")
                }
            }
            AppLabel {
                objectName: "loginWelcome"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.textSecondary
                text: qsTr("Run your class from anywhere in the studio.")
                Accessible.description: qsTr("Welcome")
            }
            AppLabel {
                objectName: "demoHint"
                visible: Scene.demo
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: Theme.captionSize
                color: Theme.textSecondary
                text: Scene.demoHint
                Accessible.description: qsTr("Demo login")
            }
            LoginPanels {
                Layout.fillWidth: true
            }
        }
    }

    // Quits the app from the login screen, above the card on every size.
    ExitButtonView {
        objectName: "quitButton"
        anchors { top: parent.top; right: parent.right; margins: Theme.spacing }
        exitButton: Scene.exitButton
    }

    Rectangle {
        id: bottomBar
        objectName: "loginBottomBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Theme.target + 2 * Theme.spacing + 8
        color: Theme.surface
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 1
            color: Theme.divider
        }
        LoginBottomBar {
            anchors.fill: parent
        }
    }
}

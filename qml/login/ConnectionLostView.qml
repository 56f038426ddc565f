// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// Covers the main screen while the studio machine does not answer: retry (with a busy indicator while the recovery
// runs), the message strip that reports each step, and the way back to the login.
ModalScope {
    id: view
    objectName: "connectionLostPanel"
    readonly property ConnectionLostPanel panel: Scene.login.connectionLostPanel
    anchors.fill: parent
    visible: panel.activeInHierarchy
    // The panel covers the screen, popups included: the focus comes off the controls behind it and goes back to them
    // with the panel.
    modal: true
    initialFocus: retry.visible ? retry : backToLogin
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Connection lost")

    Rectangle {
        anchors.fill: parent
        color: Theme.background
        opacity: 0.92
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(Theme.cardWidth, parent.width - 2 * Theme.spacing)
        height: content.implicitHeight + 2 * Theme.margin
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.divider

        ColumnLayout {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
            spacing: Theme.spacing * 2

            RowLayout {
                spacing: Theme.spacing
                IconGlyph {
                    text: Icons.cloud
                    color: Theme.warning
                }
                AppLabel {
                    Layout.fillWidth: true
                    text: qsTr("Connection lost")
                    font.pixelSize: Theme.titleSize
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                    Accessible.description: qsTr("Title")
                }
            }
            AppLabel {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: Theme.textSecondary
                text: qsTr("The studio machine does not answer. Make sure it is on and in \"Remote\" mode, then try again.")
            }

            // The message strip: it opens by growing to its full height and closes by itself, on the panel's phase.
            // A message longer than the strip's height (a narrow card) opens it as far as its text needs.
            Rectangle {
                id: strip
                objectName: "connectionMessageStrip"
                // 0 closed, 1 open
                property real openness: 0
                Layout.fillWidth: true
                Layout.preferredHeight: openness * Math.max(view.panel.messagePanelHeight,
                                                            message.implicitHeight + 2 * Theme.spacing)
                visible: openness * view.panel.messagePanelHeight > 0.5
                state: {
                    switch (view.panel.messagePhase) {
                    case ConnectionLostPanel.Opening:
                        return "opening"
                    case ConnectionLostPanel.Open:
                        return "open"
                    case ConnectionLostPanel.Closing:
                        return "closing"
                    }
                    return "closed"
                }
                states: [
                    State { name: "closed"; PropertyChanges { target: strip; openness: 0 } },
                    State { name: "opening"; PropertyChanges { target: strip; openness: 1 } },
                    State { name: "open"; PropertyChanges { target: strip; openness: 1 } },
                    State { name: "closing"; PropertyChanges { target: strip; openness: 0 } }
                ]
                transitions: [
                    Transition {
                        to: "opening"
                        NumberAnimation {
                            target: strip
                            property: "openness"
                            duration: view.panel.messageDurationMs
                            easing.type: view.panel.messageEasingType
                        }
                    },
                    Transition {
                        to: "closing"
                        NumberAnimation {
                            target: strip
                            property: "openness"
                            duration: view.panel.messageDurationMs
                            easing.type: view.panel.messageEasingType
                        }
                    }
                ]
                clip: true
                radius: Theme.radius
                color: Theme.surfaceRaised
                AppLabel {
                    id: message
                    objectName: "connectionMessage"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                              leftMargin: Theme.margin; rightMargin: Theme.margin }
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    font.pixelSize: Theme.captionSize + 2
                    text: view.panel.messageContent
                    Accessible.role: Accessible.StaticText
                    Accessible.description: qsTr("Connection status")
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing
                ActionButton {
                    id: backToLogin
                    objectName: "backToLoginButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    primary: false
                    glyph: Icons.logout
                    text: qsTr("Back to login")
                    onClicked: view.panel.BackToLogin()
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: Theme.target
                    ActionButton {
                        id: retry
                        objectName: "retryButton"
                        anchors.fill: parent
                        visible: view.panel.retryInteractable
                        glyph: Icons.refresh
                        text: qsTr("Retry")
                        onClicked: view.panel.TryReconnecting()
                        // Retry has the focus when it can be used; while the recovery runs, Back to login holds it.
                        onVisibleChanged: if (visible && view.isTop) retry.forceActiveFocus(Qt.TabFocusReason)
                    }
                    BusyMark {
                        objectName: "reconnectBusy"
                        anchors.centerIn: parent
                        visible: view.panel.loadingVisible
                        text: qsTr("Reconnecting")
                    }
                }
            }
        }
    }
}

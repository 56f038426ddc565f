// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import Pelmora
import Pelmora.Scene

// The window: the two screens, the notifications over them, and the keys. Escape (or a device's back key) is the
// back key.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: Scene.demo ? qsTr("Pelmora Remote (demo)") : qsTr("Pelmora Remote")
    color: Theme.background
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    palette.windowText: Theme.text
    palette.text: Theme.text
    palette.buttonText: Theme.text
    palette.base: Theme.surface
    palette.window: Theme.background

    Binding {
        target: Scene
        property: "screenSize"
        value: Qt.size(window.width, window.height)
    }

    Shortcut {
        sequences: ["Escape", "Back"]
        context: Qt.ApplicationShortcut
        onActivated: Scene.navigation.OnBackKey()
    }

    Item {
        id: screens
        anchors.fill: parent
        LoginScreenView {
            anchors.fill: parent
        }
        MainScreenView {
            anchors.fill: parent
        }
    }

    BlockerView {
        blocker: Scene.notificationBlocker
        takesTaps: false
    }
    NotificationBanner {
        objectName: "notificationBanner"
        holder: Scene.notificationPopup
    }
    NotificationBanner {
        objectName: "connectionErrorBanner"
        holder: Scene.connectionErrorPopup
    }
}

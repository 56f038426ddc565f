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
    // The login screen is made with the window, the main screen once the first frame is shown; true when both are.
    readonly property bool viewsReady: mainScreen.status === Loader.Ready
    property bool firstFrameShown: false

    Connections {
        target: window
        enabled: !window.firstFrameShown
        function onFrameSwapped() { window.firstFrameShown = true }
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
        // Made in slices between frames after the first one, so that the login screen shows sooner; made at once
        // when it is wanted before then.
        Loader {
            id: mainScreen
            anchors.fill: parent
            active: window.firstFrameShown || Scene.mainScreen.activeInHierarchy
            asynchronous: !Scene.mainScreen.activeInHierarchy
            source: "screens/MainScreenView.qml"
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

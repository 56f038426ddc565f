// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Templates as T
import Pelmora
import Pelmora.Scene

// The window: the two screens, the notifications over them, and the keys. Escape (or a device's back key) is the
// back key. Qt Quick Controls are not loaded before the first frame: the window and the login use their templates,
// the main screen loads the Controls when it is made.
T.ApplicationWindow {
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
    // The main screen exists while it is shown, and from when a connection is near (the PIN or the location is
    // asked for, a connect is under way), made in slices between frames so that no tap waits for it.
    readonly property bool mainScreenWanted: Scene.mainScreen.activeInHierarchy
    readonly property bool mainScreenSoon: window.firstFrameShown &&
                                           (Scene.login.enterPinPanel.activeInHierarchy ||
                                            Scene.login.pinCreatePanel.activeInHierarchy ||
                                            Scene.login.selectLocationPanel.activeInHierarchy ||
                                            Scene.login.screen.connecting)
    readonly property bool mainScreenNeeded: mainScreenWanted || mainScreenSoon
    // True when every view the window wants now is made.
    readonly property bool viewsReady: !mainScreen.active || mainScreen.status === Loader.Ready
    property bool firstFrameShown: false
    // Still kept for a turn after it is no longer needed.
    property bool mainScreenKept: false
    onMainScreenNeededChanged: {
        if (mainScreenNeeded)
            mainScreenKept = true
        else
            releaseMainScreen.restart()
    }

    // Deferred, so that the main screen has seen its holder go (and given the focus back) first.
    Timer {
        id: releaseMainScreen
        interval: 0
        onTriggered: {
            if (window.mainScreenNeeded)
                return
            window.mainScreenKept = false
            releaseMemory.restart()
        }
    }
    FreedMemoryRelease {
        id: releaseMemory
    }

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
        Loader {
            id: mainScreen
            anchors.fill: parent
            active: window.mainScreenNeeded || window.mainScreenKept
            asynchronous: !window.mainScreenWanted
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

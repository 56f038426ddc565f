// SPDX-License-Identifier: Apache-2.0
pragma Singleton
import QtQuick

// The look of the whole app: colours, type and sizes.
QtObject {
    readonly property color background: "#0F1A24"
    readonly property color surface: "#172634"
    readonly property color surfaceRaised: "#1F3344"
    readonly property color divider: "#2B4257"
    readonly property color text: "#EAF2F8"
    readonly property color textSecondary: "#9FB3C8"
    readonly property real disabledOpacity: 0.35

    readonly property color defaultColor: "#0071BC"
    readonly property color activeColor: "#39B54A"
    // White text on it reaches 4.5:1; dangerOnDark is the same warning drawn on the dark surfaces.
    readonly property color danger: "#D9191F"
    readonly property color dangerOnDark: "#FF6B70"
    readonly property color warning: "#F7931E"
    readonly property color chosenIcon: "#0E4467"
    readonly property color chosenChip: "#DDEBF5"
    readonly property color white: "#FFFFFF"
    readonly property color blocker: Qt.rgba(0, 0, 0, 0.3)
    readonly property color connected: "#39B54A"

    // Black or white text, whichever reads better on the colour.
    function onColor(background: color): color {
        return 0.299 * background.r + 0.587 * background.g + 0.114 * background.b > 0.55 ? "#000000" : "#FFFFFF"
    }

    // Dark or white text on an intensity-zone colour, whichever contrasts more (relative luminance).
    function textOnZone(background: color): color {
        const linear = c => c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
        const l = 0.2126 * linear(background.r) + 0.7152 * linear(background.g) + 0.0722 * linear(background.b)
        return l > 0.2 ? "#0F1A24" : "#FFFFFF"
    }

    readonly property string fontFamily: "Inter"
    readonly property string iconFamily: "Material Icons"
    readonly property int countdownSize: 72
    readonly property int intervalSize: 28
    readonly property int titleSize: 24
    readonly property int bodySize: 18
    readonly property int captionSize: 14
    readonly property int iconSize: 28

    readonly property int classTarget: 56
    readonly property int target: 48
    readonly property int rowHeight: 64
    readonly property int spacing: 8
    readonly property int margin: 24
    readonly property int radius: 12
    readonly property int cardWidth: 480
    readonly property int topBarHeight: 64
}

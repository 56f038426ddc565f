// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The timers in the centre of the main screen, as the studio machine sends them. An intensity-profile class: the
// countdown, this interval, the sub-interval box when one runs, the next interval with its zone markers. A race: the
// elapsed time, the next sprint and what is left to the finish. A held class is marked "Paused"; with no fresh state the
// timers are dimmed under a notice that says so.
Rectangle {
    id: timers
    readonly property MainPanelUpdate panel: Scene.control.mainPanel
    readonly property bool race: panel.mode === MainPanelUpdate.Competition
    readonly property bool profile: panel.mode === MainPanelUpdate.IntensityProfile
    implicitHeight: column.implicitHeight + 2 * Theme.margin

    // The size at which a line of tabular figures fits the card's width (a figure is about 0.6 em wide); the nominal one
    // before the card is laid out.
    function fit(nominal, text) {
        if (column.width <= 0)
            return nominal
        return Math.max(Theme.captionSize, Math.min(nominal, Math.floor(column.width / Math.max(1, text.length * 0.62))))
    }
    radius: Theme.radius
    color: Theme.surface

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.margin }
        spacing: Theme.spacing

        Rectangle {
            objectName: "staleNotice"
            Layout.fillWidth: true
            visible: timers.panel.stale
            implicitHeight: staleRow.implicitHeight + 2 * Theme.spacing
            radius: Theme.radius / 2
            color: Theme.surfaceRaised
            border.color: Theme.warning
            RowLayout {
                id: staleRow
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.spacing }
                spacing: Theme.spacing
                IconGlyph {
                    text: Icons.error
                    color: Theme.warning
                }
                AppLabel {
                    objectName: "staleText"
                    Layout.fillWidth: true
                    text: qsTr("No fresh state from the studio machine")
                    color: Theme.warning
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Accessible.description: qsTr("Connection state")
                }
            }
        }

        // The machine's last state; dimmed (with the figures still at 4.5:1) while it is not fresh.
        ColumnLayout {
            id: figures
            Layout.fillWidth: true
            spacing: Theme.spacing
            opacity: timers.panel.stale ? 0.55 : 1

            Rectangle {
                objectName: "pausedMark"
                Layout.alignment: Qt.AlignHCenter
                visible: (timers.profile || timers.race) && timers.panel.classPaused
                implicitWidth: pausedRow.implicitWidth + 2 * Theme.spacing
                implicitHeight: pausedRow.implicitHeight + Theme.spacing
                radius: height / 2
                color: Theme.surfaceRaised
                border.color: Theme.textSecondary
                RowLayout {
                    id: pausedRow
                    anchors.centerIn: parent
                    spacing: Theme.spacing / 2
                    IconGlyph {
                        text: Icons.pause
                        font.pixelSize: Theme.bodySize
                    }
                    AppLabel {
                        objectName: "pausedText"
                        text: qsTr("Paused")
                        font.weight: Font.DemiBold
                        Accessible.description: qsTr("Class state")
                    }
                }
            }

            // ---- Intensity profile
            TabularLabel {
                objectName: "countdown"
                Layout.alignment: Qt.AlignHCenter
                visible: !timers.race
                text: timers.profile ? timers.panel.countdownText : "--:--"
                pixelSize: timers.fit(Theme.countdownSize, text)
                weight: Font.Bold
                description: qsTr("Countdown")
            }
            AppLabel {
                objectName: "thisInterval"
                Layout.fillWidth: true
                visible: !timers.race
                horizontalAlignment: Text.AlignHCenter
                text: timers.profile && timers.panel.thisIntervalText.length > 0 ? timers.panel.thisIntervalText
                    : qsTr("Waiting for the class")
                color: timers.profile ? Theme.text : Theme.textSecondary
                font.pixelSize: Theme.intervalSize
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Accessible.description: qsTr("This interval")
            }
            Rectangle {
                objectName: "subIntervalBox"
                Layout.fillWidth: true
                visible: timers.profile && timers.panel.subIntervalBoxVisible
                implicitHeight: subInterval.implicitHeight + 2 * Theme.spacing
                radius: Theme.radius / 2
                color: Theme.surfaceRaised
                AppLabel {
                    id: subInterval
                    objectName: "subInterval"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.spacing }
                    horizontalAlignment: Text.AlignHCenter
                    text: timers.panel.subIntervalText
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Accessible.description: qsTr("Sub-interval")
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: timers.profile && timers.panel.nextIntervalText.length > 0
                spacing: Theme.spacing
                Row {
                    objectName: "nextIntervalColors"
                    // Beside the first line of the next interval, however many lines it wraps to.
                    Layout.preferredHeight: 28
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: Math.max(0, (nextIntervalMetrics.height - 28) / 2)
                    spacing: 4
                    Accessible.role: Accessible.Indicator
                    Accessible.name: qsTr("Zones of the next interval")
                    Repeater {
                        model: Scene.control.nextIntervalColors.indicators
                        delegate: Rectangle {
                            required property var modelData
                            visible: modelData.shown
                            width: 12
                            height: 28
                            radius: 3
                            color: modelData.color
                            border.color: Theme.text
                            border.width: 1
                        }
                    }
                }
                FontMetrics {
                    id: nextIntervalMetrics
                    font: nextInterval.font
                }
                AppLabel {
                    id: nextInterval
                    objectName: "nextInterval"
                    Layout.fillWidth: true
                    text: timers.panel.nextIntervalText
                    color: Theme.textSecondary
                    font.pixelSize: Theme.intervalSize
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Accessible.description: qsTr("Next interval")
                }
            }

            // ---- Race
            // The model holds no texts, so that a new time does not rebuild the rows.
            Repeater {
                model: timers.race ? [
                    { name: "elapsed", label: qsTr("Elapsed"), key: "elapsedText", big: true },
                    { name: "nextSprint", label: qsTr("Next sprint"), key: "nextKomText", big: false },
                    { name: "toFinish", label: qsTr("To finish"), key: "toFinishText", big: false }
                ] : []
                delegate: ColumnLayout {
                    id: entry
                    required property var modelData
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 0
                    AppLabel {
                        Layout.alignment: Qt.AlignHCenter
                        text: entry.modelData.label
                        color: Theme.textSecondary
                        font.pixelSize: Theme.captionSize
                        Accessible.ignored: true
                    }
                    TabularLabel {
                        objectName: entry.modelData.name
                        Layout.alignment: Qt.AlignHCenter
                        text: timers.panel[entry.modelData.key]
                        pixelSize: timers.fit(entry.modelData.big ? Theme.countdownSize : Theme.intervalSize, text)
                        weight: entry.modelData.big ? Font.Bold : Font.DemiBold
                        description: entry.modelData.label
                    }
                }
            }
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The gauge style of the studio screen: the picture of the style the machine shows, and one button per style. A
// swipe either way closes it.
PopupCard {
    id: popup
    objectName: "gaugeStylePopup"
    readonly property GaugeSelectPanel panel: Scene.control.gaugePanel
    readonly property var names: ({
        "Power": qsTr("Power"), "Incognito": qsTr("Incognito"), "Only": qsTr("Gauge only"),
        "ClubDefault": qsTr("Club default"), "Hr": qsTr("Heart rate"), "InnerColor": qsTr("Inner colour"),
        "Rpm": qsTr("Cadence"), "PowerHr": qsTr("Power and heart rate")
    })
    holder: panel
    title: qsTr("Gauge style")
    implicitWidth: 640

    // Over the content only: filling the card's body would make the card as tall as the screen allows.
    DragSurface {
        anchors.fill: content
        detector: popup.panel.dragDetector
    }
    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: Theme.margin
        RowLayout {
            spacing: Theme.margin
            GaugePicture {
                objectName: "gaugeGraphic"
                style: popup.panel.gaugeGraphic
                Accessible.name: qsTr("Current style: %1").arg(popup.names[popup.panel.gaugeGraphic] ?? qsTr("unknown"))
            }
            AppLabel {
                Layout.fillWidth: true
                text: popup.panel.gaugeGraphic.length > 0
                    ? qsTr("The studio screen shows %1.").arg(popup.names[popup.panel.gaugeGraphic] ?? popup.panel.gaugeGraphic)
                    : qsTr("Waiting for the studio machine…")
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                color: Theme.textSecondary
            }
        }
        GridLayout {
            Layout.fillWidth: true
            columns: popup.width < 520 ? 2 : 4
            columnSpacing: Theme.spacing
            rowSpacing: Theme.spacing
            Repeater {
                model: popup.panel.buttons
                delegate: AbstractButton {
                    id: styleButton
                    required property GaugeButton modelData
                    readonly property bool current: modelData.gaugeName === popup.panel.gaugeGraphic
                    readonly property bool pending: popup.panel.pending[modelData.gaugeName] === true
                    objectName: "gauge" + modelData.gaugeName
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 120
                    padding: Theme.spacing / 2
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: popup.names[modelData.gaugeName]
                    Accessible.checkable: true
                    Accessible.checked: current
                    Accessible.description: pending ? qsTr("Sending…") : ""
                    onClicked: modelData.OnClick()
                    Keys.onReturnPressed: clicked()
                    background: Rectangle {
                        radius: Theme.radius
                        color: styleButton.down ? Theme.divider : Theme.surfaceRaised
                        BusyMark {
                            visible: styleButton.pending
                            anchors { right: parent.right; top: parent.top; margins: 4 }
                            width: 24
                            height: 24
                            Accessible.ignored: true
                        }
                        border.width: styleButton.current ? 3 : (styleButton.visualFocus ? 2 : 1)
                        border.color: styleButton.current ? Theme.activeColor : (styleButton.visualFocus ? Theme.text : Theme.divider)
                    }
                    contentItem: ColumnLayout {
                        spacing: 4
                        GaugePicture {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 64
                            implicitHeight: 64
                            style: styleButton.modelData.gaugeName
                            Accessible.ignored: true
                        }
                        AppLabel {
                            Layout.fillWidth: true
                            Layout.maximumWidth: styleButton.availableWidth
                            horizontalAlignment: Text.AlignHCenter
                            text: popup.names[styleButton.modelData.gaugeName]
                            font.pixelSize: Theme.captionSize
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The mirror of the studio's big screen: the interval texts on top, then the gauge grid and the profile chart in the
// order the studio machine decides, the FTP board in place of the gauges while it is up.
HolderView {
    id: view
    objectName: "mirrorPopup"
    holder: Scene.mirror.panel
    anchors.fill: parent
    // It covers the main screen: the keys stay in it.
    modal: true
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Studio display")
    readonly property MirrorScene mirror: Scene.mirror
    readonly property ShowSecondScreenPanel panel: mirror.panel
    // Not before it is laid out: the fonts of the narrow look would load for nothing.
    readonly property bool narrow: width > 0 && width < 760

    Rectangle {
        anchors.fill: parent
        color: Theme.background
        // Taps do not reach the main screen underneath.
        MouseArea { anchors.fill: parent }
    }

    MirrorHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        panel: view.panel
        narrow: view.narrow
    }

    // The gauges stand first (on top) or last, as the studio machine places them.
    Item {
        id: body
        anchors {
            left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom
            margins: Theme.spacing
        }
        readonly property real chartHeight: Math.max(200, Math.round(height * (view.narrow ? 0.42 : 0.38)))
        readonly property real gaugesHeight: height - chartHeight - Theme.spacing

        Item {
            id: gaugesSlot
            objectName: "gaugesArea"
            width: parent.width
            height: body.gaugesHeight
            y: view.panel.gaugesFirst ? 0 : body.chartHeight + Theme.spacing
            GaugeGrid {
                anchors.fill: parent
                controller: view.mirror.gauges
                visible: view.panel.gaugesVisible
            }
            FtpBoard {
                anchors.fill: parent
                board: view.mirror.ftpResults
                autoscroll: view.mirror.ftpAutoscroll
                visible: view.panel.ftpVisible
            }
        }
        ChartArea {
            objectName: "chartArea"
            width: parent.width
            height: body.chartHeight
            y: view.panel.gaugesFirst ? body.gaugesHeight + Theme.spacing : 0
            mirror: view.mirror
            panel: view.panel
            narrow: view.narrow
        }
    }

    BusyIndicator {
        objectName: "mirrorWaiting"
        anchors.centerIn: parent
        running: view.panel.waiting && view.visible
        visible: running
        Accessible.name: qsTr("Loading the studio display")
    }
}

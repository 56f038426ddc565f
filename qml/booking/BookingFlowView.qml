// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// Every popup of the booking flow over the main screen (each exists while it is shown), and the flow's blocker that keeps taps from the screen
// behind while one popup hands over to the next.
Item {
    id: flow
    anchors.fill: parent

    Rectangle {
        objectName: "bookingBlocker"
        anchors.fill: parent
        visible: Scene.booking.manager.blockerVisible
        // The screen's own blocker leaves as the first popup hands over to the next; this one dims the whole flow.
        color: Theme.blocker
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
    }
    ViewSlot {
        node: Scene.booking.bookingPanel
        SessionListView {}
    }
    ViewSlot {
        node: Scene.booking.detailsPanel
        DayOverviewView {}
    }
    ViewSlot {
        node: Scene.booking.schedulePanel
        SchedulesView {}
    }
    ViewSlot {
        node: Scene.booking.bikeChoosePanel
        BikePlanView {}
    }
    ViewSlot {
        node: Scene.booking.phonePanel
        PhoneView {}
    }
    ViewSlot {
        node: Scene.booking.heartRateQuestionPanel
        HeartRateQuestionView {}
    }
    ViewSlot {
        node: Scene.booking.selectHRSensorPanel
        BeltListView {}
    }
    ViewSlot {
        node: Scene.booking.maxHRPanel
        ValuePanelView {
            objectName: "maxHRPanel"
            panel: Scene.booking.maxHRPanel
            title: qsTr("Maximum heart rate")
            hint: qsTr("The rider's highest heart rate, in beats a minute.")
            canEstimate: true
            onEstimate: Scene.booking.maxHRPanel.OpenEstimate()
        }
    }
    ViewSlot {
        node: Scene.booking.weightPanel
        ValuePanelView {
            objectName: "weightPanel"
            panel: Scene.booking.weightPanel
            title: qsTr("Weight")
            hint: qsTr("The rider's weight.")
        }
    }
    ViewSlot {
        node: Scene.booking.ftpPanel
        ValuePanelView {
            objectName: "ftpPanel"
            panel: Scene.booking.ftpPanel
            title: qsTr("FTP")
            hint: qsTr("The power the rider can hold for an hour, in watts.")
            canEstimate: true
            onEstimate: Scene.booking.ftpPanel.OpenEstimate()
        }
    }
    ViewSlot {
        node: Scene.booking.estimateFTPPanel
        EstimateFtpView {}
    }
    ViewSlot {
        node: Scene.booking.estimateMaxHRPanel
        EstimateMaxHrView {}
    }
    ViewSlot {
        node: Scene.booking.confirmPanel
        ConfirmView {}
    }
}

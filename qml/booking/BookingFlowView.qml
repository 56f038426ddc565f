// SPDX-License-Identifier: Apache-2.0
import QtQuick
import Pelmora
import Pelmora.Scene

// Every popup of the booking flow over the main screen, and the flow's blocker that keeps taps from the screen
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
    SessionListView {}
    DayOverviewView {}
    SchedulesView {}
    BikePlanView {}
    PhoneView {}
    HeartRateQuestionView {}
    BeltListView {}
    ValuePanelView {
        objectName: "maxHRPanel"
        panel: Scene.booking.maxHRPanel
        title: qsTr("Maximum heart rate")
        hint: qsTr("The rider's highest heart rate, in beats a minute.")
        canEstimate: true
        onEstimate: Scene.booking.maxHRPanel.OpenEstimate()
    }
    ValuePanelView {
        objectName: "weightPanel"
        panel: Scene.booking.weightPanel
        title: qsTr("Weight")
        hint: qsTr("The rider's weight.")
    }
    ValuePanelView {
        objectName: "ftpPanel"
        panel: Scene.booking.ftpPanel
        title: qsTr("FTP")
        hint: qsTr("The power the rider can hold for an hour, in watts.")
        canEstimate: true
        onEstimate: Scene.booking.ftpPanel.OpenEstimate()
    }
    EstimateFtpView {}
    EstimateMaxHrView {}
    ConfirmView {}
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// One session: its colour mark, time, name, instructor and booked bikes; in the day overview its bookings fold out,
// each with a cancel control.
Column {
    id: row
    required property SessionElement session
    required property int index
    property string namePrefix: "session"
    readonly property SessionDetailsViewer viewer: session.sessionDetailsViewer
    // On a phone the booked bikes go under the time, so the name and the instructor keep the width.
    readonly property bool narrow: width < 480
    spacing: 0

    AbstractButton {
        id: tap
        objectName: row.namePrefix + row.index
        width: row.width
        height: Math.max(Theme.rowHeight + 8, implicitContentHeight + 2 * Theme.spacing)
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: row.session.sessionNameText + ", " + row.session.timeText + ", " + row.session.bikeStatusText
        onClicked: row.session.OnClick()
        Keys.onReturnPressed: clicked()
        background: Rectangle {
            radius: Theme.radius
            color: tap.down ? Theme.divider : Theme.surfaceRaised
            border.width: tap.visualFocus ? 2 : 0
            border.color: Theme.text
        }
        contentItem: RowLayout {
            spacing: Theme.spacing * 2
            Rectangle {
                Layout.preferredWidth: 8
                Layout.fillHeight: true
                Layout.leftMargin: Theme.spacing
                Layout.topMargin: Theme.spacing
                Layout.bottomMargin: Theme.spacing
                radius: 4
                color: row.session.sessionColor
                border.color: Theme.divider
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppLabel {
                    Layout.fillWidth: true
                    text: row.session.sessionNameText
                    font.weight: Font.DemiBold
                    Accessible.description: qsTr("Session")
                }
                AppLabel {
                    Layout.fillWidth: true
                    text: row.session.timeText + (row.session.instructorNameText.length > 0
                                                  ? "  ·  " + row.session.instructorNameText : "")
                    wrapMode: row.narrow ? Text.Wrap : Text.NoWrap
                    maximumLineCount: 2
                    color: Theme.textSecondary
                    font.pixelSize: Theme.captionSize
                    Accessible.description: qsTr("Time and instructor")
                }
                AppLabel {
                    Layout.fillWidth: true
                    visible: row.narrow
                    text: row.session.bikeStatusText
                    font.pixelSize: Theme.captionSize
                    color: Theme.textSecondary
                    Accessible.description: qsTr("Booked bikes")
                }
            }
            AppLabel {
                Layout.rightMargin: Theme.spacing
                visible: !row.narrow
                text: row.session.bikeStatusText
                font.pixelSize: Theme.captionSize
                color: Theme.textSecondary
                Accessible.description: qsTr("Booked bikes")
            }
            IconGlyph {
                Layout.rightMargin: Theme.spacing
                visible: row.viewer.foldable
                text: row.viewer.detailsVisible ? "\ue5ce" : "\ue5cf"
            }
        }
    }
    Column {
        width: row.width
        visible: row.viewer.detailsVisible
        topPadding: Theme.spacing / 2
        spacing: Theme.spacing / 2
        Repeater {
            model: row.viewer.detailsVisible ? row.viewer.bookingsList : []
            delegate: Rectangle {
                id: booking
                required property BikeBookingItem modelData
                required property int index
                readonly property BikeBookingItem item: modelData
                width: row.width
                height: Math.max(Theme.rowHeight, bookingLine.implicitHeight + Theme.spacing * 2)
                radius: Theme.radius
                color: Theme.background
                RowLayout {
                    id: bookingLine
                    anchors { fill: parent; leftMargin: Theme.spacing * 2; rightMargin: Theme.spacing }
                    spacing: Theme.spacing * 2
                    AppLabel {
                        text: "#" + booking.item.bikeNumber
                        font.weight: Font.DemiBold
                        Layout.preferredWidth: 48
                        Accessible.description: qsTr("Bike")
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        AppLabel {
                            Layout.fillWidth: true
                            text: booking.item.bikeNickName
                            Accessible.description: qsTr("Rider")
                        }
                        AppLabel {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: row.narrow ? booking.item.bikePhoneNumber : booking.item.bikeContactText
                            color: Theme.textSecondary
                            font.pixelSize: Theme.captionSize
                            Accessible.description: qsTr("Phone number and booking time")
                        }
                        AppLabel {
                            Layout.fillWidth: true
                            visible: row.narrow && text !== ""
                            text: booking.item.bikeBookedTime
                            color: Theme.textSecondary
                            font.pixelSize: Theme.captionSize
                            Accessible.description: qsTr("Booking time")
                        }
                    }
                    SecondTapButton {
                        objectName: row.namePrefix + row.index + "Cancel" + booking.index
                        compact: row.narrow
                        glyph: Icons.close
                        label: row.narrow ? qsTr("Cancel") : qsTr("Cancel booking")
                        confirmLabel: row.narrow ? qsTr("Sure?") : qsTr("Tap again to cancel")
                        Accessible.name: armed ? qsTr("Tap again to cancel the booking of %1 on bike %2")
                                                 .arg(booking.item.bikeNickName).arg(booking.item.bikeNumber)
                                               : qsTr("Cancel the booking of %1 on bike %2")
                                                 .arg(booking.item.bikeNickName).arg(booking.item.bikeNumber)
                        enabled: booking.item.cancelInteractable
                        onConfirmed: booking.item.CancelBooking()
                    }
                }
            }
        }
    }
}

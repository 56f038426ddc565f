// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The booking as it will be sent; a row can be tapped to change its value.
BookingCard {
    id: card
    objectName: "confirmPanel"
    readonly property ConfirmPanel panel: Scene.booking.confirmPanel
    popup: panel
    title: qsTr("Confirm the booking")
    holdWhileBusy: true

    component SummaryRow: AbstractButton {
        id: row
        property string glyph
        property string caption
        property string value
        property bool changeable: true
        Layout.fillWidth: true
        implicitHeight: Math.max(Theme.rowHeight, implicitContentHeight + Theme.spacing * 2)
        // A row that changes nothing is a line of text, not a button: no focus, no button role.
        enabled: changeable
        focusPolicy: changeable ? Qt.StrongFocus : Qt.NoFocus
        activeFocusOnTab: changeable
        Accessible.role: changeable ? Accessible.Button : Accessible.StaticText
        Accessible.name: caption + ": " + value + (changeable ? qsTr(", change") : "")
        Keys.onReturnPressed: clicked()
        background: Rectangle {
            radius: Theme.radius
            color: row.down ? Theme.divider : Theme.surfaceRaised
            border.width: row.visualFocus ? 2 : 0
            border.color: Theme.text
        }
        contentItem: RowLayout {
            spacing: Theme.spacing * 2
            IconGlyph { Layout.leftMargin: Theme.spacing; text: row.glyph }
            AppLabel {
                text: row.caption
                color: Theme.textSecondary
                Accessible.ignored: true
            }
            AppLabel {
                Layout.fillWidth: true
                Layout.rightMargin: row.changeable ? 0 : Theme.spacing
                horizontalAlignment: Text.AlignRight
                // A long belt name with its id goes onto a second line rather than losing its id.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                text: row.value
                font.weight: Font.DemiBold
                Accessible.ignored: true
            }
            IconGlyph { Layout.rightMargin: Theme.spacing; visible: row.changeable; text: "\ue3c9"; font.pixelSize: 20 }
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing
        AppLabel {
            objectName: "userText"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spacing
            wrapMode: Text.Wrap
            text: card.panel.userText
            font.pixelSize: Theme.intervalSize
            font.weight: Font.DemiBold
            Accessible.description: qsTr("Greeting")
        }
        AppLabel {
            objectName: "bikeCaption"
            Layout.fillWidth: true
            // Where the summary has no bike row, the bike is still named.
            visible: !card.panel.bikeBar
            text: qsTr("Bike %1").arg(card.panel.bikeText)
            color: Theme.textSecondary
            Accessible.description: qsTr("Bike")
        }
        SummaryRow {
            objectName: "bikeRow"
            visible: card.panel.bikeBar
            glyph: Icons.bike
            caption: qsTr("Bike")
            value: card.panel.bikeText
            onClicked: card.panel.ChangeBike()
        }
        SummaryRow {
            objectName: "beltRow"
            visible: card.panel.hrSensorBar
            glyph: Icons.belt
            caption: qsTr("Belt")
            value: card.panel.hrSensorText
            changeable: false
        }
        SummaryRow {
            objectName: "maxHRRow"
            visible: card.panel.maxHRBar
            glyph: "\ue87d"
            caption: qsTr("Max. heart rate")
            value: card.panel.maxHRText
            onClicked: card.panel.ChangeMaxHR()
        }
        SummaryRow {
            objectName: "weightRow"
            visible: card.panel.weightBar
            glyph: "\ueb43"
            caption: qsTr("Weight")
            value: card.panel.weightText
            onClicked: card.panel.ChangeWeight()
        }
        SummaryRow {
            objectName: "ftpRow"
            visible: card.panel.ftpBar
            glyph: "\uea0b"
            caption: qsTr("FTP")
            value: card.panel.ftpText
            onClicked: card.panel.ChangeFTP()
        }
        AppLabel {
            objectName: "confirmError"
            Layout.fillWidth: true
            visible: card.panel.errorBar
            wrapMode: Text.Wrap
            color: Theme.warning
            text: qsTr("A booking on this bike needs a heart-rate belt, and this rider has none on record. Lend one of the studio's belts.")
            Accessible.role: Accessible.AlertMessage
            Accessible.description: qsTr("Error")
        }
        ActionButton {
            objectName: "lendBelt"
            Layout.fillWidth: true
            visible: card.panel.errorBar
            primary: false
            glyph: Icons.belt
            text: qsTr("Lend a studio belt")
            onClicked: card.panel.LendBelt()
        }
        ActionButton {
            objectName: "confirmBooking"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing
            glyph: Icons.check
            text: card.panel.loadingVisible ? qsTr("Booking…") : qsTr("Confirm booking")
            enabled: card.panel.confirmInteractable
            onClicked: card.panel.ConfirmBooking()
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// A popup of the booking flow: back, title, busy indicator and close on top; a strip that says what failed, with
// Refresh when the panel can fetch again; the content below.
HolderView {
    id: card
    required property BookingPopup popup
    property string title
    property bool tall: false      // fills the height (lists and the plan); otherwise as tall as its content
    property bool refreshable: false
    property bool showBack: true
    // Back and close wait for the popup's request (a booking on its way is not left behind).
    property bool holdWhileBusy: false
    readonly property bool held: holdWhileBusy && popup.loadingVisible
    signal refresh
    default property alias content: body.data
    readonly property real bodyWidth: body.width

    holder: popup
    // Keys stay in the card; the keyboard starts on the close control unless a card names a better place.
    modal: true
    Accessible.role: Accessible.Dialog
    Accessible.name: title
    initialFocus: closeButton
    anchors.centerIn: parent
    width: Math.min(tall ? 760 : 560, parent.width - 2 * Theme.spacing)
    height: tall ? parent.height - 2 * Theme.spacing
                 : Math.min(header.height + failure.height + body.childrenRect.height + 3 * Theme.margin,
                            parent.height - 2 * Theme.spacing)

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.divider
        MouseArea { anchors.fill: parent }
    }
    RowLayout {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spacing * 2 }
        spacing: Theme.spacing
        IconButton {
            objectName: card.objectName + "Back"
            visible: card.showBack
            enabled: !card.held
            glyph: Icons.back
            Accessible.name: qsTr("Back")
            onClicked: card.popup.MoveToPreviousScreen()
        }
        AppLabel {
            Layout.fillWidth: true
            text: card.title
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font.pixelSize: Theme.titleSize
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.description: qsTr("Title")
        }
        BusyMark {
            objectName: card.objectName + "Busy"
            Layout.preferredWidth: Theme.iconSize
            Layout.preferredHeight: Theme.iconSize
            visible: card.popup.loadingVisible && card.popup.failureText.length === 0
            text: qsTr("Loading")
            color: Theme.textSecondary
        }
        IconButton {
            id: closeButton
            objectName: card.objectName + "Close"
            glyph: Icons.close
            enabled: !card.held
            Accessible.name: qsTr("Close booking")
            onClicked: Scene.booking.manager.CloseFlow()
        }
    }
    Rectangle {
        id: failure
        objectName: card.objectName + "Failure"
        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: Theme.spacing * 2 }
        visible: card.popup.failureText.length > 0
        height: visible ? Math.max(Theme.target, failureRow.implicitHeight) + Theme.spacing : 0
        radius: Theme.radius
        color: Qt.rgba(0.93, 0.11, 0.14, 0.18)
        RowLayout {
            id: failureRow
            anchors { fill: parent; leftMargin: Theme.spacing * 2; rightMargin: Theme.spacing }
            AppLabel {
                Layout.fillWidth: true
                text: card.popup.failureText
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
                Accessible.description: qsTr("Error")
            }
            ActionButton {
                objectName: card.objectName + "Refresh"
                visible: card.refreshable
                primary: false
                glyph: Icons.refresh
                text: qsTr("Refresh")
                onClicked: card.refresh()
            }
        }
    }
    Item {
        id: body
        anchors {
            left: parent.left; right: parent.right; top: failure.visible ? failure.bottom : header.bottom
            bottom: parent.bottom; margins: Theme.spacing * 2
        }
    }
}

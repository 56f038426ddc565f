// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// The studio's bikes for the chosen session, on its grid: Watt bikes in their colour with a bolt, booked ones
// marked. The lock keeps the flow on this plan after each booking. A booked bike asks before it is rebooked.
BookingCard {
    id: card
    objectName: "bikeChoosePanel"
    readonly property BikeChoosePanel panel: Scene.booking.bikeChoosePanel
    readonly property BikeRebookPopup rebook: panel.rebookPopup
    readonly property string bookedGlyph: "\ue7fd"  // a rider on the bike
    popup: panel
    title: qsTr("Choose a bike")
    tall: true
    refreshable: true
    onRefresh: panel.Refresh()

    // The lock switch and the legend; the legend goes onto a line of its own where both do not fit.
    Flow {
        id: tools
        width: parent.width
        spacing: Theme.spacing * 2
        AbstractButton {
            id: lock
            objectName: "bookingLock"
            implicitHeight: Theme.target
            implicitWidth: implicitContentWidth
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: Scene.booking.manager.IsLocked
            Accessible.name: qsTr("Stay on the bike plan after each booking")
            onClicked: Scene.booking.manager.SetLock(!Scene.booking.manager.IsLocked)
            Keys.onReturnPressed: clicked()
            contentItem: RowLayout {
                spacing: Theme.spacing
                Rectangle {
                    implicitWidth: 56
                    implicitHeight: 30
                    radius: 15
                    color: Scene.booking.manager.IsLocked ? Theme.activeColor : Theme.divider
                    border.width: lock.visualFocus ? 2 : 0
                    border.color: Theme.text
                    Rectangle {
                        width: 24
                        height: 24
                        radius: 12
                        anchors.verticalCenter: parent.verticalCenter
                        x: Scene.booking.manager.IsLocked ? parent.width - width - 3 : 3
                        color: Theme.white
                        Behavior on x { NumberAnimation { duration: 150 } }
                    }
                }
                IconGlyph { text: Icons.lock; font.pixelSize: 22 }
                AppLabel {
                    text: card.bodyWidth > 560 ? qsTr("Stay on the plan after each booking") : qsTr("Stay on the plan")
                    Accessible.ignored: true
                }
            }
            background: Item {}
        }
        Item {
            implicitWidth: legend.implicitWidth
            // As tall as the switch beside it; on a line of its own, as tall as itself.
            implicitHeight: tools.width >= lock.implicitWidth + tools.spacing + legend.implicitWidth ? Theme.target
                                                                                                   : legend.implicitHeight
            Row {
                id: legend
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Watt bikes and other bikes in their own colours; a filled tile with a rider is booked.")
                Rectangle { width: 14; height: 14; radius: 3; color: card.panel.powerBikeColor; anchors.verticalCenter: parent.verticalCenter }
                AppLabel { text: qsTr("Watt bike"); font.pixelSize: Theme.captionSize; Accessible.ignored: true }
                Rectangle { width: 14; height: 14; radius: 3; color: card.panel.otherBikeColor; anchors.verticalCenter: parent.verticalCenter }
                AppLabel { text: qsTr("Bike"); font.pixelSize: Theme.captionSize; Accessible.ignored: true }
                IconGlyph { text: card.bookedGlyph; font.pixelSize: 18; anchors.verticalCenter: parent.verticalCenter }
                AppLabel { text: qsTr("Booked"); font.pixelSize: Theme.captionSize; Accessible.ignored: true }
            }
        }
    }
    AppLabel {
        anchors { top: tools.bottom; topMargin: Theme.margin; left: parent.left; right: parent.right }
        visible: card.panel.noBikesVisible
        wrapMode: Text.Wrap
        color: Theme.textSecondary
        text: qsTr("This session has no bikes on its plan.")
    }
    Flickable {
        id: flick
        objectName: "bikePlan"
        anchors { top: tools.bottom; topMargin: Theme.spacing; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        contentWidth: width
        contentHeight: card.panel.planHeight + Theme.spacing
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Binding {
            target: card.panel
            property: "planWidth"
            value: flick.width
            when: flick.width > 0
        }
        Connections {
            target: card.panel
            function onPlanChanged() { if (flick.contentY !== 0 && card.panel.loadingVisible) flick.contentY = 0 }
        }
        Repeater {
            model: card.panel.bikeButtons
            delegate: AbstractButton {
                id: tile
                required property BikeHolder bike
                objectName: "bike" + bike.bikeNumber
                x: bike.position.x - bike.size / 2
                y: -bike.position.y - bike.size / 2
                width: bike.size
                height: bike.size
                visible: bike.activeSelf
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Bike %1").arg(bike.bikeNumber) + (bike.wattBike ? qsTr(", Watt bike") : "")
                                 + (bike.reserved ? qsTr(", booked") : "")
                onClicked: bike.OnClick()
                Keys.onReturnPressed: clicked()
                background: Rectangle {
                    radius: Theme.radius
                    color: tile.down ? Qt.darker(tile.bike.color, 2.2) : Qt.darker(tile.bike.color, 3.2)
                    border.width: tile.visualFocus ? 4 : 2
                    border.color: tile.visualFocus ? Theme.text : tile.bike.color
                    // The booked mark: the tile filled in the bike's colour.
                    Rectangle {
                        anchors { fill: parent; margins: tile.visualFocus ? 4 : 2 }
                        visible: tile.bike.reserved
                        radius: Theme.radius - 2
                        color: tile.down ? Qt.darker(tile.bike.reservedColor, 1.3) : tile.bike.reservedColor
                    }
                }
                contentItem: Item {
                    IconGlyph {
                        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: tile.height * 0.08 }
                        text: tile.bike.reserved ? card.bookedGlyph : tile.bike.wattBike ? "\uea0b" : Icons.bike
                        color: tile.bike.reserved ? Theme.onColor(tile.bike.color) : tile.bike.color
                        font.pixelSize: Math.max(12, tile.height * 0.3)
                    }
                    AppLabel {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: tile.height * 0.1 }
                        text: tile.bike.bikeNumber
                        color: tile.bike.reserved ? Theme.onColor(tile.bike.color) : Theme.text
                        font.pixelSize: Math.max(12, tile.height * 0.28)
                        font.weight: Font.Bold
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    // The rebook question, over the plan.
    Rectangle {
        objectName: "rebookPopup"
        anchors.fill: parent
        visible: card.rebook.activeSelf
        color: Qt.rgba(0.06, 0.1, 0.14, 0.85)
        radius: Theme.radius
        MouseArea { anchors.fill: parent }
        onVisibleChanged: {
            // The keyboard starts on the answer that loses nothing.
            if (visible)
                rebookNo.forceActiveFocus(Qt.TabFocusReason)
            else if (rebookYes.activeFocus || rebookNo.activeFocus)
                lock.forceActiveFocus()  // never left on a hidden button
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(420, parent.width - 2 * Theme.spacing)
            height: question.implicitHeight + 2 * Theme.margin
            radius: Theme.radius
            color: Theme.surfaceRaised
            border.color: Theme.divider
            ColumnLayout {
                id: question
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
                spacing: Theme.spacing * 2
                AppLabel {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: qsTr("Bike %1 is already booked. Book it for this rider instead?").arg(card.rebook.bikeNumber)
                    Accessible.description: qsTr("Question")
                }
                RowLayout {
                    spacing: Theme.spacing
                    ActionButton {
                        id: rebookYes
                        objectName: "rebookYes"
                        Layout.fillWidth: true
                        text: qsTr("Yes, rebook")
                        onClicked: card.rebook.OnConfirm()
                    }
                    ActionButton {
                        id: rebookNo
                        objectName: "rebookNo"
                        Layout.fillWidth: true
                        primary: false
                        text: qsTr("No")
                        onClicked: card.rebook.OnDiscard()
                    }
                }
            }
        }
    }
}

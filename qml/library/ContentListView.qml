// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// A content panel: back to the instructors, a search field, the sort choice and the content update at the top; the
// instructor's items below, as a list of rows that scrolls.
PopupCard {
    id: card
    required property ContentPanel panel
    property var sortOptions: [qsTr("Name"), qsTr("Type"), qsTr("Date")]
    property string updateLabel
    property string blockerText
    property string placeholderGlyph: Icons.video
    readonly property bool narrow: width < 640

    holder: panel
    implicitWidth: 920
    implicitHeight: 760

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        GridLayout {
            Layout.fillWidth: true
            columns: card.narrow ? 3 : 5
            columnSpacing: Theme.spacing
            rowSpacing: Theme.spacing

            IconButton {
                objectName: card.objectName + "Back"
                glyph: Icons.back
                Accessible.name: qsTr("Back to the instructors")
                onClicked: card.panel.MoveToPreviousScreen()
            }
            AppLabel {
                Layout.fillWidth: true
                Layout.columnSpan: card.narrow ? 1 : 1
                visible: card.narrow
                text: card.panel.instructor
                color: Theme.textSecondary
                Accessible.description: qsTr("Instructor")
            }
            LoginField {
                id: search
                objectName: card.objectName + "Search"
                Layout.fillWidth: true
                Layout.row: card.narrow ? 1 : 0
                Layout.column: card.narrow ? 0 : 1
                Layout.columnSpan: card.narrow ? 3 : 1
                placeholderText: qsTr("Search")
                text: card.panel.searchText
                onTextEdited: card.panel.OnSearchValueChange(text)
            }
            SortChoice {
                id: sort
                objectName: card.objectName + "Sort"
                // Room for "Sort: favourites"; on a phone it takes the row beside the update control.
                Layout.preferredWidth: 216
                Layout.fillWidth: card.narrow
                Layout.row: card.narrow ? 2 : 0
                Layout.column: card.narrow ? 0 : 2
                Layout.columnSpan: card.narrow ? 2 : 1
                model: card.sortOptions
                currentIndex: Math.min(card.panel.sortChoice, card.sortOptions.length - 1)
                favouritesFirst: card.panel.favouritesFirst
                Accessible.name: qsTr("Sort by")
                onActivated: (index) => card.panel.ChooseSortOption(index)
            }
            ActionButton {
                objectName: card.objectName + "Update"
                Layout.row: card.narrow ? 2 : 0
                Layout.column: card.narrow ? 2 : 3
                primary: false
                compact: card.narrow
                glyph: Icons.refresh
                text: card.updateLabel
                enabled: card.panel.refreshInteractable
                onClicked: card.panel.RefreshPressed()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: card.objectName + "List"
                anchors.fill: parent
                clip: true
                spacing: Theme.spacing
                model: card.panel.buttons
                reuseItems: true
                cacheBuffer: 400
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
                delegate: ContentRow {
                    id: row
                    width: ListView.view.width - (list.contentHeight > list.height ? 12 : 0)
                    pending: card.panel.pendingChoice.length > 0 && card.panel.pendingChoice === itemName
                    compact: card.narrow
                    placeholderGlyph: card.placeholderGlyph
                    keyHandler: list.rowKey
                }

                // The keyboard walks the rows in their order on screen (a row, then its star), whichever of them are
                // made yet: Tab, Backtab, the arrows, Page Up and Down, Home and End scroll the list to the row.
                function focusRow(index: int, onStar: bool, reason: int) {
                    list.currentIndex = index
                    list.positionViewAtIndex(index, ListView.Contain)
                    const row = list.itemAtIndex(index) as ContentRow
                    if (!row)
                        return
                    const control = (onStar ? row.star : row) as T.AbstractButton
                    control.forceActiveFocus(reason)
                    // The list may have handed its current item the focus already, with no reason: the ring shows.
                    control.focusReason = reason
                }
                function rowKey(row: ContentRow, event: var) {
                    const last = list.count - 1
                    const onStar = row.star.activeFocus
                    const page = Math.max(1, Math.floor(list.height / (row.height + list.spacing)))
                    let target = -1
                    let star = false
                    let reason = Qt.TabFocusReason
                    const back = event.key === Qt.Key_Backtab
                                 || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))
                    switch (back ? Qt.Key_Backtab : event.key) {
                    case Qt.Key_Tab:
                        if (!onStar)
                            return
                        if (row.index >= last) {
                            card.initialFocus.forceActiveFocus(Qt.TabFocusReason)
                            event.accepted = true
                            return
                        }
                        target = row.index + 1
                        break
                    case Qt.Key_Backtab:
                        if (onStar)
                            return
                        if (row.index === 0) {
                            list.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                            event.accepted = true
                            return
                        }
                        target = row.index - 1
                        star = true
                        reason = Qt.BacktabFocusReason
                        break
                    case Qt.Key_Down: target = Math.min(row.index + 1, last); break
                    case Qt.Key_Up: target = Math.max(row.index - 1, 0); break
                    case Qt.Key_PageDown: target = Math.min(row.index + page, last); break
                    case Qt.Key_PageUp: target = Math.max(row.index - page, 0); break
                    case Qt.Key_Home: target = 0; break
                    case Qt.Key_End: target = last; break
                    default: return
                    }
                    list.focusRow(target, star, reason)
                    event.accepted = true
                }
                // Tab from the controls above enters at the first row, Backtab from below at the last star: not at
                // whichever row item happens to come first among the items made.
                property Item focusBefore: null
                Connections {
                    target: list.Window
                    function onActiveFocusItemChanged() {
                        const item = list.Window.activeFocusItem
                        const before = list.focusBefore
                        list.focusBefore = item
                        if (!item || list.count === 0 || list.holds(before) || !list.holds(item))
                            return
                        const control = item as T.AbstractButton
                        if (!control || control.focusReason === Qt.MouseFocusReason)
                            return
                        // Not while the window is still handing the focus over.
                        if (control.focusReason === Qt.TabFocusReason || control.focusReason === Qt.BacktabFocusReason) {
                            entering.backwards = control.focusReason === Qt.BacktabFocusReason
                            entering.restart()
                        }
                    }
                }
                Timer {
                    id: entering
                    property bool backwards: false
                    interval: 0
                    onTriggered: backwards ? list.focusRow(list.count - 1, true, Qt.BacktabFocusReason)
                                           : list.focusRow(0, false, Qt.TabFocusReason)
                }
                function holds(item: Item): bool {
                    for (; item; item = item.parent) {
                        if (item === list.contentItem)
                            return true
                    }
                    return false
                }
            }
            BusyIndicator {
                palette.dark: Theme.text
                objectName: card.objectName + "Loading"
                anchors.centerIn: parent
                visible: card.panel.loadingVisible
                running: visible
                Accessible.name: qsTr("Loading the list")
            }
            ListMessage {
                objectName: card.objectName + "Message"
                panel: card.panel
            }
            AppLabel {
                anchors.centerIn: parent
                visible: !card.panel.loadingVisible && card.panel.message.length === 0 && list.count === 0
                         && card.panel.searchText.length > 0
                color: Theme.textSecondary
                text: qsTr("Nothing matches \u201c%1\u201d.").arg(card.panel.searchText)
                Accessible.description: qsTr("Message")
            }
        }
    }

    // While a chosen profile loads on the studio machine.
    Rectangle {
        objectName: card.objectName + "Blocker"
        parent: card
        anchors.fill: parent
        radius: Theme.radius
        visible: card.panel.loadingBlockerVisible
        color: Theme.blocker
        MouseArea { anchors.fill: parent }
        // Keys too stop here while the choice loads: the row behind cannot be chosen twice.
        onVisibleChanged: if (visible) forceActiveFocus()
        Keys.onPressed: (event) => { event.accepted = true }
        // The wait on a card of its own, readable over the rows.
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(440, parent.width - 2 * Theme.margin)
            height: wait.implicitHeight + 2 * Theme.margin
            radius: Theme.radius
            color: Theme.surfaceRaised
            border.color: Theme.divider
            ColumnLayout {
                id: wait
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                          margins: Theme.margin }
                spacing: Theme.spacing
                BusyIndicator {
                    palette.dark: Theme.text
                    Layout.alignment: Qt.AlignHCenter
                    running: card.panel.loadingBlockerVisible
                    Accessible.name: card.blockerText
                }
                AppLabel {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: card.blockerText
                    Accessible.description: qsTr("Status")
                }
            }
        }
    }
}

// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import Pelmora
import Pelmora.Scene

// The FTP results in two columns. The page turns by itself; dragging the list pauses that.
Rectangle {
    id: boardView
    objectName: "ftpBoard"
    required property FTPResultsScreen board
    required property FTPResultsAutoscroll autoscroll
    readonly property real rowHeight: Theme.rowHeight
    color: Theme.surface
    radius: Theme.radius

    AppLabel {
        id: title
        anchors { left: parent.left; top: parent.top; margins: Theme.spacing; leftMargin: Theme.margin }
        text: qsTr("FTP results")
        font.pixelSize: Theme.titleSize
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Accessible.description: qsTr("Title")
    }
    // One row of the two columns for each pair of entries (left, right, left, ...); only the rows in view exist, and
    // scrolled out they are reused.
    ListView {
        id: flick
        anchors { left: parent.left; right: parent.right; top: title.bottom; margins: Theme.spacing }
        // Whole rows, so that every page shows its entries uncut.
        height: Math.max(boardView.rowHeight, Math.floor((boardView.height - title.y - title.height - 2 * Theme.spacing)
                                                         / boardView.rowHeight) * boardView.rowHeight)
        readonly property real columnWidth: (width - Theme.spacing) / 2
        clip: true
        cacheBuffer: 0
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        onMovementStarted: boardView.autoscroll.OnBeginDrag()
        onMovementEnded: {
            boardView.board.contentY = contentY
            boardView.autoscroll.OnEndDrag()
        }
        Binding on contentY {
            value: Math.max(0, Math.min(boardView.board.contentY, flick.contentHeight - flick.height))
            when: !flick.moving
        }
        Binding { target: boardView.board; property: "viewportHeight"; value: flick.height }
        Binding { target: boardView.board; property: "contentHeight"; value: flick.contentHeight }
        Binding { target: boardView.board; property: "entryHeight"; value: boardView.rowHeight }

        model: boardView.board.left
        delegate: Row {
            id: pair
            required property int index
            required property FTPResult modelData
            spacing: Theme.spacing
            FtpEntry {
                entry: pair.modelData
                width: flick.columnWidth
                height: boardView.rowHeight
            }
            FtpEntry {
                entry: pair.index < boardView.board.right.length ? boardView.board.right[pair.index] : null
                width: flick.columnWidth
                height: boardView.rowHeight
            }
        }
    }
}

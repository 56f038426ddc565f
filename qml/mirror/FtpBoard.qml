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

    component BoardColumn: Column {
        id: boardColumn
        required property bool rightColumn
        width: (flick.width - Theme.spacing) / 2
        spacing: 0
        Repeater {
            model: boardColumn.rightColumn ? boardView.board.right : boardView.board.left
            delegate: FtpEntry {
                required property FTPResult modelData
                entry: modelData
                width: boardColumn.width
                height: boardView.rowHeight
            }
        }
    }

    AppLabel {
        id: title
        anchors { left: parent.left; top: parent.top; margins: Theme.spacing; leftMargin: Theme.margin }
        text: qsTr("FTP results")
        font.pixelSize: Theme.titleSize
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Accessible.description: qsTr("Title")
    }
    Flickable {
        id: flick
        anchors { left: parent.left; right: parent.right; top: title.bottom; margins: Theme.spacing }
        // Whole rows, so that every page shows its entries uncut.
        height: Math.max(boardView.rowHeight, Math.floor((boardView.height - title.y - title.height - 2 * Theme.spacing)
                                                         / boardView.rowHeight) * boardView.rowHeight)
        clip: true
        contentWidth: width
        contentHeight: columns.height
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

        Row {
            id: columns
            spacing: Theme.spacing
            BoardColumn { rightColumn: false }
            BoardColumn { rightColumn: true }
        }
    }
}

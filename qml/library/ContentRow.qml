// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelmora
import Pelmora.Scene

// One item of a content list: its picture (kept at its own aspect ratio) on the left, its name, kind, length and date
// stamp, and its favourite star. A tap chooses it.
AbstractButton {
    id: row
    required property SortableButton button
    required property int index
    property bool compact: false
    // Shown in the picture's place while there is no picture.
    property string placeholderGlyph: Icons.video
    // This item's choice is on its way to the studio machine.
    property bool pending: false
    readonly property alias star: star
    // Keys pressed on the row or its star go here first (the list's own walk through its rows).
    property var keyHandler: null
    Keys.onPressed: event => { if (row.keyHandler) row.keyHandler(row, event) }

    objectName: "contentRow" + index
    implicitHeight: Math.max(compact ? 76 : 88, texts.implicitHeight + 2 * Theme.spacing)
    contentItem: Item {}
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    // A pooled delegate may outlive its row object, so what it reads of the row is read null-safe.
    readonly property string itemName: button?.name ?? ""
    readonly property string stamp: button?.stampText ?? ""
    readonly property bool favorite: button?.favoriteSwitch ?? false
    readonly property bool hasPictureSlot: button?.hasPictureSlot ?? false
    readonly property bool pictureVisible: button?.pictureVisible ?? false
    Accessible.name: itemName
    Accessible.description: (pending ? qsTr("Sending…") + " " : "") + (button?.detailText ?? "") + ", " + stamp
    onClicked: row.button.OnClick()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: Theme.radius
        color: row.down || row.pending ? Theme.surfaceRaised : (row.hovered ? Qt.lighter(Theme.surface, 1.15) : Theme.surface)
        border.width: row.visualFocus || row.pending ? 2 : 0
        border.color: Theme.text
    }

    RowLayout {
        anchors.fill: parent
        spacing: Theme.spacing * 1.5

        Rectangle {
            id: frame
            visible: row.hasPictureSlot
            // A 16:9 frame of a fixed size: its width never waits on the height the layout gives it.
            readonly property int frameHeight: row.compact ? 48 : 72
            Layout.preferredHeight: frameHeight
            Layout.preferredWidth: Math.round(frameHeight * 16 / 9)
            Layout.leftMargin: Theme.spacing
            radius: 6
            color: Theme.background
            clip: true
            Image {
                id: picture
                anchors.fill: parent
                visible: row.pictureVisible
                source: row.button?.pictureUrl ?? ""
                asynchronous: true
                cache: false
                fillMode: Image.PreserveAspectFit
                sourceSize.width: Math.round(frame.width * 2)
                sourceSize.height: Math.round(frame.height * 2)
                Accessible.ignored: true
            }
            IconGlyph {
                anchors.centerIn: parent
                visible: !row.pictureVisible || picture.status !== Image.Ready
                text: row.placeholderGlyph
                color: Theme.textSecondary
            }
        }
        IconGlyph {
            visible: !row.hasPictureSlot
            Layout.preferredWidth: Theme.target
            Layout.leftMargin: Theme.spacing
            text: Icons.music
            color: Theme.textSecondary
        }

        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            AppLabel {
                Layout.fillWidth: true
                text: row.itemName
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                Accessible.description: qsTr("Name")
            }
            AppLabel {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: row.button?.detailText ?? ""
                color: Theme.textSecondary
                font.pixelSize: Theme.captionSize
                Accessible.description: qsTr("Kind and length")
            }
            AppLabel {
                Layout.fillWidth: true
                // On a phone the machine's stamp ("Time: .../Date: ...") takes two lines rather than be cut off.
                text: row.compact ? row.stamp.replace("/", "/\n") : row.stamp
                color: Theme.textSecondary
                font.pixelSize: Theme.captionSize
                Accessible.description: qsTr("Date stamp")
            }
        }

        BusyMark {
            objectName: "contentRowPending" + row.index
            visible: row.pending
            implicitWidth: 28
            implicitHeight: 28
            Accessible.ignored: true
        }
        IconButton {
            id: star
            objectName: "favourite" + row.index
            Keys.onPressed: event => { if (row.keyHandler) row.keyHandler(row, event) }
            Layout.rightMargin: Theme.spacing
            glyph: row.favorite ? Icons.favourite : Icons.favouriteOff
            glyphColor: row.favorite ? Theme.warning : Theme.textSecondary
            // A switch whose state is the machine's: a tap asks for the change, the star follows the list.
            Accessible.role: Accessible.CheckBox
            Accessible.checked: row.favorite
            Accessible.name: qsTr("Favourite: %1").arg(row.itemName)
            onClicked: row.button.SetFavorite()
        }
    }
}

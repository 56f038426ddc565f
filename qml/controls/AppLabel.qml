// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Templates as T
import Pelmora

// Every text of the app: plain text only, so nothing from the studio machine or the cloud is read as markup.
T.Label {
    color: Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    textFormat: Text.PlainText
    elide: Text.ElideRight
    Accessible.name: text
}

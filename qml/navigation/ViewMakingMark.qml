// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls

// Shown by a view slot over a view that takes long to make.
BusyIndicator {
    objectName: "viewMaking"
    Accessible.name: qsTr("Loading")
}

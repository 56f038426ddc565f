// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import Pelmora
import Pelmora.Scene

// The riders' gauges as a grid of square cells. The controller sizes the cells to fill the area; below a readable
// size the cells keep that size and the grid scrolls.
Flickable {
    id: grid
    required property GaugesController controller
    readonly property real minimumCell: 136
    readonly property real cell: Math.max(controller.cellSide, minimumCell)
    readonly property real innerWidth: width - controller.paddingLeft - controller.paddingRight
    readonly property int fitting: Math.max(1, Math.floor((innerWidth + controller.spacingX) / (cell + controller.spacingX)))
    readonly property int columns: controller.fixedColumnCount && controller.constraintCount > 0
                                   ? Math.min(controller.constraintCount, fitting) : fitting
    readonly property int rows: Math.ceil(controller.count / columns)
    // Centred across the width.
    readonly property real gridLeft: Math.max(controller.paddingLeft,
                                          (width - columns * cell - (columns - 1) * controller.spacingX) / 2)

    clip: true
    contentWidth: width
    contentHeight: Math.max(height, controller.paddingTop + controller.paddingBottom
                            + rows * cell + Math.max(0, rows - 1) * controller.spacingY)
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: grid.contentHeight > grid.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

    Binding {
        target: grid.controller
        property: "size"
        value: Qt.size(grid.width, grid.height)
    }

    Repeater {
        model: grid.controller.gauges
        delegate: GaugeCell {
            required property int index
            required property SecondScreenGauge modelData
            gauge: modelData
            objectName: "gauge" + index
            width: grid.cell
            height: grid.cell
            x: grid.gridLeft + (index % grid.columns) * (grid.cell + grid.controller.spacingX)
            y: grid.controller.paddingTop + Math.floor(index / grid.columns) * (grid.cell + grid.controller.spacingY)
        }
    }
}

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
    readonly property real innerWidth: width - controller.paddingLeft - controller.paddingRight
    // The controller's grid, when its cells are readable and all of them fit the area.
    readonly property int gridColumns: controller.fixedColumnCount && controller.constraintCount > 0
                                       ? controller.constraintCount : Math.max(1, controller.count)
    readonly property bool gridFits: controller.cellSide >= minimumCell
                                     && controller.paddingTop + controller.paddingBottom
                                        + Math.ceil(controller.count / gridColumns) * (controller.cellSide + controller.spacingY)
                                        - controller.spacingY <= height + 1
    // Otherwise as many readable cells across as the width takes, and the grid scrolls.
    readonly property int columns: gridFits
                                   ? Math.max(1, Math.min(gridColumns, Math.floor((innerWidth + controller.spacingX)
                                                                                   / (controller.cellSide + controller.spacingX))))
                                   : Math.max(1, Math.floor((innerWidth + controller.spacingX) / (minimumCell + controller.spacingX)))
    readonly property real cell: gridFits ? controller.cellSide
                                          : Math.max(minimumCell, (innerWidth - (columns - 1) * controller.spacingX) / columns)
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

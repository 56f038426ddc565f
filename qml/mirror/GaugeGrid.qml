// SPDX-License-Identifier: Apache-2.0
import QtQuick
import QtQuick.Controls
import Pelmora
import Pelmora.Scene

// The riders' gauges as a grid of square cells. The controller sizes the cells to fill the area; below a readable
// size the cells keep that size and the grid scrolls. Only the cells in view exist, and scrolled out they are reused.
GridView {
    id: grid
    objectName: "gaugeGrid"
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
    // The view lays out whole slots of the width, exactly as many across as the grid has columns; each cell stands
    // in its slot where the grid places it.
    cellWidth: Math.max(1, Math.floor(width / columns))
    cellHeight: cell + controller.spacingY
    topMargin: controller.paddingTop
    bottomMargin: Math.max(0, controller.paddingBottom - controller.spacingY)
    cacheBuffer: 0
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: grid.contentHeight + grid.topMargin + grid.bottomMargin > grid.height
                                            ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

    Binding {
        target: grid.controller
        property: "size"
        value: Qt.size(grid.width, grid.height)
    }

    model: controller.gauges
    delegate: Item {
        id: slot
        required property int index
        required property SecondScreenGauge modelData
        readonly property int column: index % grid.columns
        width: grid.cellWidth
        height: grid.cellHeight
        GaugeCell {
            gauge: slot.modelData
            objectName: "gauge" + slot.index
            width: grid.cell
            height: grid.cell
            x: grid.gridLeft + slot.column * (grid.cell + grid.controller.spacingX - grid.cellWidth)
        }
    }
}

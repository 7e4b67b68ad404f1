/*
 * Creates the glass class for a grid, with a colour-group variant, and copies the grid's layout
 * into it.
 */
#include "board/GlassFactory.h"

#include "board/GridGeometry.h"
#include "board/RHexagonColorGlass.h"
#include "board/RSquareColorGlass.h"
#include "board/RTriangleColorGlass.h"

// Grids other than hexagon and triangle fall back to the square glasses.
RGlass* NewGlass(int grid, bool colour_groups) {
    switch (grid) {
        case kHexagon:
            return colour_groups ? new RHexagonColorGlass : new RHexagonGlass;
        case kTriangle:
            return colour_groups ? new RTriangleColorGlass : new RTriangleGlass;
        default:
            return colour_groups ? new RSquareColorGlass : new RSquareGlass;
    }
}

void LayOutGlass(RGlass* glass, int grid) {
    const GridLayout& layout = LayoutOfGrid(grid);
    glass->cell_height = layout.cell_height;
    glass->cell_width = layout.cell_width;
    glass->SetSize(layout.width, layout.height);
    glass->origin_x = layout.origin_x;
    glass->origin_y = layout.origin_y;
    // Only hexagon glasses have a column step; the other grids ignore the layout's value.
    if (auto* hexagon = dynamic_cast<RHexagonGlass*>(glass)) {
        hexagon->column_step = layout.column_step;
    }
}

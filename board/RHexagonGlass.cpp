#include "board/RHexagonGlass.h"

// Routes the hexagon glass's removal steps to the shared line helpers, with zig-zag lines allowed,
// and takes its sprites from the source set.
int RHexagonGlass::FindRemovable() {
    return FindLinesWithZigZag();
}

void RHexagonGlass::MarkRemovable() {
    MarkLines();
}

void RHexagonGlass::RemoveMarked() {
    ClearMarkedCells();
}

bool RHexagonGlass::CollapseStep() {
    return CollapseLine();
}

bool RHexagonGlass::LoadSprites() {
    return CopySourceSets();
}

GridPoint RHexagonGlass::CellPixel(int c, int r) const {
    // Unlike the base version, this passes column_step, so columns are placed by that step.
    return ::CellPixel(kHexagon, c, r, origin_x, origin_y, cell_width, cell_height, column_step);
}

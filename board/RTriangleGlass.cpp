/*
 * Forwards the glass's find, mark, remove, collapse and sprite-loading steps to the triangle-grid
 * routines, and places cells through the shared CellPixel.
 */
#include "board/RTriangleGlass.h"

int RTriangleGlass::FindRemovable() {
    return FindLinesWithZigZag();
}

void RTriangleGlass::MarkRemovable() {
    MarkLines();
}

void RTriangleGlass::RemoveMarked() {
    ClearMarkedCells();
}

bool RTriangleGlass::CollapseStep() {
    return CollapseLine();
}

bool RTriangleGlass::LoadSprites() {
    return CopySourceSets();
}

GridPoint RTriangleGlass::CellPixel(int c, int r) const {
    return ::CellPixel(kTriangle, c, r, origin_x, origin_y, cell_width, cell_height, 0);
}

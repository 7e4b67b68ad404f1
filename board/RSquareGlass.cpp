/*
 * Removes lines on the square grid by forwarding each removal hook to the line routines. Cell
 * pixels come from the shared square geometry, using the glass origin and cell size.
 */
#include "board/RSquareGlass.h"

int RSquareGlass::FindRemovable() {
    return FindStraightLines();
}

void RSquareGlass::MarkRemovable() {
    MarkLines();
}

void RSquareGlass::RemoveMarked() {
    ClearMarkedCells();
}

bool RSquareGlass::CollapseStep() {
    return CollapseLine();
}

bool RSquareGlass::LoadSprites() {
    return CopySourceSets();
}

GridPoint RSquareGlass::CellPixel(int c, int r) const {
    return ::CellPixel(kSquare, c, r, origin_x, origin_y, cell_width, cell_height, 0);
}

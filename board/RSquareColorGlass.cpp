/*
 * Removes same-colour groups on the square grid: finding counts groups into group_count, then
 * cells flagged removable are marked, emptied and collapsed by columns.
 */
#include "board/RSquareColorGlass.h"

int RSquareColorGlass::FindRemovable() {
    return FindColourGroups(&group_count);
}

void RSquareColorGlass::MarkRemovable() {
    MarkCellsWithFlag(kCellRemovable);
}

void RSquareColorGlass::RemoveMarked() {
    EmptyCellsWithFlag(kCellRemovable);
}

bool RSquareColorGlass::CollapseStep() {
    return CollapseColumns();
}

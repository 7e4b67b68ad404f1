/*
 * Removes same-colour groups on the triangle grid: groups are counted into group_count, flagged
 * cells are emptied, and triangles collapse.
 */
#include "board/RTriangleColorGlass.h"

int RTriangleColorGlass::FindRemovable() {
    return FindColourGroups(&group_count);
}

void RTriangleColorGlass::MarkRemovable() {
    MarkCellsWithFlag(kCellRemovable);
}

void RTriangleColorGlass::RemoveMarked() {
    EmptyCellsWithFlag(kCellRemovable);
}

bool RTriangleColorGlass::CollapseStep() {
    return CollapseTriangles();
}

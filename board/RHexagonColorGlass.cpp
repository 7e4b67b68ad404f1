#include "board/RHexagonColorGlass.h"

// Counts cells in same-coloured groups of three or more and flags them; the later steps mark,
// empty, then collapse columns.
int RHexagonColorGlass::FindRemovable() {
    return FindColourGroups(&group_count);
}

void RHexagonColorGlass::MarkRemovable() {
    MarkCellsWithFlag(kCellRemovable);
}

void RHexagonColorGlass::RemoveMarked() {
    EmptyCellsWithFlag(kCellRemovable);
}

bool RHexagonColorGlass::CollapseStep() {
    return CollapseColumns();
}

#include "board/RHexagonMosaicFigure.h"

#include "board/GridGeometry.h"

namespace {

const GridLayout& Hexagon() {
    return LayoutOfGrid(kHexagon);
}

}  // namespace

// Placement figures glide over filled cells: only the glass edges, seen
// through the figure's cell box, limit them.

bool RHexagonMosaicFigure::CanMoveDown() const {
    return BoxAboveFloor();
}

bool RHexagonMosaicFigure::CanMoveLeft() const {
    return min_col > 0;
}

bool RHexagonMosaicFigure::CanMoveRight() const {
    return max_col < GlassWidth() - 1;
}

bool RHexagonMosaicFigure::CanMoveUp() const {
    return BoxBelowTop();
}

// A sideways step is half a row up or down: odd columns prefer down, even
// columns up, so the figure stays level unless the board edge forbids it.
void RHexagonMosaicFigure::MoveLeft() {
    y += LevelingStep((col & 1) == 0, Hexagon().cell_height / 2);
    x -= Hexagon().column_step;
}

void RHexagonMosaicFigure::MoveRight() {
    y += LevelingStep((col & 1) == 0, Hexagon().cell_height / 2);
    x += Hexagon().column_step;
}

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
    return max_row < GlassHeight() - 1;
}

bool RHexagonMosaicFigure::CanMoveLeft() const {
    return min_col > 0;
}

bool RHexagonMosaicFigure::CanMoveRight() const {
    return max_col < GlassWidth() - 1;
}

bool RHexagonMosaicFigure::CanMoveUp() const {
    return min_row > kFirstVisibleRow;
}

// A sideways step is half a row up or down; pick the one that keeps the
// figure level, unless the board edge forbids it.
int RHexagonMosaicFigure::LevelingStep() const {
    const int half_row = Hexagon().cell_height / 2;
    if (col & 1) {
        return max_row < GlassHeight() - 1 ? half_row : -half_row;
    }
    return min_row > kFirstVisibleRow ? -half_row : half_row;
}

void RHexagonMosaicFigure::MoveLeft() {
    y += LevelingStep();
    x -= Hexagon().column_step;
}

void RHexagonMosaicFigure::MoveRight() {
    y += LevelingStep();
    x += Hexagon().column_step;
}

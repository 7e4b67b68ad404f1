#include "board/RSquareMosaicFigure.h"

#include "board/GridGeometry.h"

// Placement figures glide over filled cells: only the glass edges, seen
// through the figure's cell box, limit them.

bool RSquareMosaicFigure::CanMoveDown() const {
    return BoxAboveFloor();
}

bool RSquareMosaicFigure::CanMoveLeft() const {
    return min_col > 0;
}

bool RSquareMosaicFigure::CanMoveRight() const {
    return max_col < GlassWidth() - 1;
}

bool RSquareMosaicFigure::CanMoveUp() const {
    return BoxBelowTop();
}

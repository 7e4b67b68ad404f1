#include "board/RTriangleMosaicFigure.h"

#include "board/GridGeometry.h"

// Placement figures glide over filled cells: only the glass edges, seen
// through the figure's cell box, limit them. Sideways a triangle moves a
// whole strip, two columns.

bool RTriangleMosaicFigure::CanMoveDown() const {
    return max_row < GlassHeight() - 1;
}

bool RTriangleMosaicFigure::CanMoveLeft() const {
    return min_col > 1;
}

bool RTriangleMosaicFigure::CanMoveRight() const {
    return max_col < GlassWidth() - 2;
}

bool RTriangleMosaicFigure::CanMoveUp() const {
    return min_row > kFirstVisibleRow;
}

// A strip step is half a row up or down; pick the one that keeps the figure
// level, unless the board edge forbids it.
int RTriangleMosaicFigure::LevelingStep() const {
    if (TriangleCellRaised(col)) {
        return min_row > kFirstVisibleRow ? -kTriangleUnitY : kTriangleUnitY;
    }
    return max_row < GlassHeight() - 1 ? kTriangleUnitY : -kTriangleUnitY;
}

void RTriangleMosaicFigure::MoveLeft() {
    y += LevelingStep();
    x -= kTriangleUnitX;
}

void RTriangleMosaicFigure::MoveRight() {
    y += LevelingStep();
    x += kTriangleUnitX;
}

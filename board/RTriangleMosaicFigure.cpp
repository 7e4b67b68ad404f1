#include "board/RTriangleMosaicFigure.h"

#include "board/GridGeometry.h"

// Placement figures glide over filled cells: only the glass edges, seen
// through the figure's cell box, limit them. Sideways a triangle moves a
// whole strip, two columns.

bool RTriangleMosaicFigure::CanMoveDown() const {
    return BoxAboveFloor();
}

bool RTriangleMosaicFigure::CanMoveLeft() const {
    return min_col > 1;
}

bool RTriangleMosaicFigure::CanMoveRight() const {
    return max_col < GlassWidth() - 2;
}

bool RTriangleMosaicFigure::CanMoveUp() const {
    return BoxBelowTop();
}

// A strip step is half a row up or down: raised cells prefer up, the
// others down, so the figure stays level unless the board edge forbids it.
void RTriangleMosaicFigure::MoveLeft() {
    y += LevelingStep(TriangleCellRaised(col), kTriangleUnitY);
    x -= kTriangleUnitX;
}

void RTriangleMosaicFigure::MoveRight() {
    y += LevelingStep(TriangleCellRaised(col), kTriangleUnitY);
    x += kTriangleUnitX;
}

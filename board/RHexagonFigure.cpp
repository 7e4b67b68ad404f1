/*
 * Supplies the hexagon grid's geometry to the shared figure tree: pixel placement from the hexagon
 * layout, cell lookup from pixels, free-cell tests for each move, and random growth and colouring
 * of children. Even and odd columns sit half a row apart, so a sideways neighbour of an even
 * column lies one row lower than that of an odd one.
 */
#include "board/RHexagonFigure.h"

#include <cstdlib>

#include "board/GridGeometry.h"

namespace {

const GridLayout& Hexagon() {
    return LayoutOfGrid(kHexagon);
}

}  // namespace

// Neighbouring parent and child never share a colour: each child subtree
// draws again until the child differs from its parent.
void RHexagonFigure::RandomizeColor() {
    // Each child's whole subtree is drawn again, as often as needed, until the child's own colour
    // differs from this node's.
    DrawNodeColor();
    for (RHexagonFigure* child : children) {
        if (child == nullptr) continue;
        do {
            child->RandomizeColor();
        } while (child->color == color);
    }
}

void RHexagonFigure::SetPosition(int c, int r) {
    const GridPoint pixel = CellPixel(kHexagon, c, r, OriginX(), OriginY(), Hexagon().cell_width,
                                      Hexagon().cell_height, Hexagon().column_step);
    x = pixel.x;
    y = pixel.y;
}

void RHexagonFigure::Layout() {
    LayoutByDirections(HexagonDirection, Hexagon().image_width, Hexagon().image_height);
}

void RHexagonFigure::UpdateCell() {
    TakeCell(HexagonElementCell(x, y, OriginX(), OriginY(), Hexagon().column_step,
                                Hexagon().cell_height));
}

bool RHexagonFigure::SideTargetPasses(int c, int r) const {
    // A negative row, above the glass, always passes; inside the glass the cell must be free, and
    // a row at GlassHeight or beyond is refused.
    return r < GlassHeight() && (r < 0 || IsFree(c, r));
}

bool RHexagonFigure::CellPassesDown() const {
    return row < GlassHeight() - 1 && IsFree(col, row + 1);
}

bool RHexagonFigure::CellPassesLeft() const {
    // For an even column the target is at row + 1, for an odd column at row itself.
    return col > 0 && SideTargetPasses(col - 1, row + ((col & 1) == 0));
}

bool RHexagonFigure::CellPassesRight() const {
    return col < GlassWidth() - 1 && SideTargetPasses(col + 1, row + ((col & 1) == 0));
}

int RHexagonFigure::RowPitch() const {
    return Hexagon().cell_height;
}

// Sideways steps go to the lower neighbour: half a row down.
void RHexagonFigure::MoveLeft() {
    x -= Hexagon().column_step;
    y += Hexagon().cell_height / 2;
}

void RHexagonFigure::MoveRight() {
    x += Hexagon().column_step;
    y += Hexagon().cell_height / 2;
}

// The stick as built: middle, top, bottom.
void RHexagonFigure::LinkLoadedCycle() {
    if (children[0] != nullptr && children[3] != nullptr) {
        LinkColorCycle(this, children[0], children[3]);
    }
}

RHexagonFigure* RHexagonFigure::AddRandomChild() {
    // With all slots taken no child is added; otherwise the random draw repeats until it hits an
    // empty slot.
    if (CountChildren() == kDirections) {
        return nullptr;
    }
    int direction = rand() % kDirections;
    while (children[direction] != nullptr) {
        direction = rand() % kDirections;
    }
    return AddChild(direction);
}

/*
 * Handles one element of a square-grid figure. Cell coordinates become pixels as the origin plus
 * whole cell sizes, and sideways moves shift by one cell width. Each move test checks that the
 * neighbouring cell lies inside the glass and is free, and a hollow root passes every test.
 */
#include "board/RSquareFigure.h"

#include "board/GridGeometry.h"

namespace {

const GridLayout& Square() {
    return LayoutOfGrid(kSquare);
}

}  // namespace

void RSquareFigure::SetPosition(int c, int r) {
    x = OriginX() + c * Square().cell_width;
    y = OriginY() + r * Square().cell_height;
}

void RSquareFigure::Layout() {
    LayoutByDirections(SquareDirection, Square().image_width, Square().image_height);
}

void RSquareFigure::UpdateCell() {
    TakeCell(
        SquareElementCell(x, y, OriginX(), OriginY(), Square().cell_width, Square().cell_height));
}

bool RSquareFigure::CellPassesDown() const {
    // The bound keeps the test inside the glass; with height 20, row 19 never passes down.
    return IsHollowRoot() || (row < GlassHeight() - 1 && IsFree(col, row + 1));
}

bool RSquareFigure::CellPassesLeft() const {
    // col >= 1 stops a test from reading column -1.
    return IsHollowRoot() || (col >= 1 && IsFree(col - 1, row));
}

bool RSquareFigure::CellPassesRight() const {
    return IsHollowRoot() || (col < GlassWidth() - 1 && IsFree(col + 1, row));
}

int RSquareFigure::RowPitch() const {
    return Square().cell_height;
}

void RSquareFigure::MoveLeft() {
    x -= Square().cell_width;
}

void RSquareFigure::MoveRight() {
    x += Square().cell_width;
}

// The stick as built: top, bottom, then the middle.
void RSquareFigure::LinkLoadedCycle() {
    // With either end missing, no colour cycle is linked.
    if (children[0] != nullptr && children[2] != nullptr) {
        LinkColorCycle(children[0], children[2], this);
    }
}

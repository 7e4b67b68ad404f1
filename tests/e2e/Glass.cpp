/*
 * Reads the game's grid of cells from a screenshot. Fixed geometry maps each cell to a pixel box.
 * A cell counts as a block when the mean, over the box shrunk by 8 pixels on every side, of each
 * pixel's brightest channel is at least 90. Blocks scans rows from kFirstReadableRow down and
 * columns left to right, so cells come out row by row. Moved and Normalised compare shapes apart
 * from their position.
 */
#include "tests/e2e/Glass.h"

#include <algorithm>

namespace e2e {

namespace {

// A block is lit; an empty cell is a dark well. The middle of the cell is
// looked at, away from the grid lines.
constexpr int kInset = 8;
constexpr int kLitLevel = 90;

// Takes the highest of the red, green and blue bytes of a 0xRRGGBB value: 0x204080 gives 0x80,
// which is 128 and counts as lit.
int Brightest(uint32_t rgb) {
    return std::max({static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                     static_cast<int>(rgb & 0xFF)});
}

}  // namespace

Box Glass::Area() {
    // The area starts at the first visible row, so rows above it are left out.
    return {kOriginX, kOriginY + kFirstVisibleRow * kCellSide, kOriginX + kColumns * kCellSide,
            kOriginY + kRows * kCellSide};
}

Box Glass::CellBox(Cell cell) {
    const int left = kOriginX + cell.col * kCellSide;
    const int top = kOriginY + cell.row * kCellSide;
    return {left, top, left + kCellSide, top + kCellSide};
}

Glass::Glass(const Picture& picture) : picture_(picture) {}

bool Glass::Holds(Cell cell) const {
    const Box box = CellBox(cell);
    // A box that reaches outside the picture counts as empty instead of reading past its edges.
    if (box.right > picture_.Width() || box.bottom > picture_.Height() || box.top < 0) return false;
    long total = 0;
    int count = 0;
    for (int y = box.top + kInset; y < box.bottom - kInset; ++y) {
        for (int x = box.left + kInset; x < box.right - kInset; ++x, ++count)
            total += Brightest(picture_.At(x, y));
    }
    // The count check avoids dividing by zero when the inset leaves no pixels to read.
    return count > 0 && total / count >= kLitLevel;
}

std::vector<Cell> Glass::Blocks() const {
    return BlocksFrom(kFirstReadableRow);
}

std::vector<Cell> Glass::BlocksFrom(int first_row) const {
    std::vector<Cell> blocks;
    // Rows above kFirstReadableRow are never scanned, even when a caller asks for them.
    for (int row = std::max(first_row, kFirstReadableRow); row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (Holds({col, row})) blocks.push_back({col, row});
        }
    }
    return blocks;
}

std::vector<Cell> Moved(const std::vector<Cell>& cells, int cols, int rows) {
    std::vector<Cell> moved;
    for (const Cell& cell : cells)
        moved.push_back({cell.col + cols, cell.row + rows});
    return moved;
}

std::vector<Cell> Normalised(const std::vector<Cell>& cells) {
    if (cells.empty()) return {};
    int left = cells.front().col;
    int top = cells.front().row;
    for (const Cell& cell : cells) {
        left = std::min(left, cell.col);
        top = std::min(top, cell.row);
    }
    // Shifting by the smallest column and row puts the shape's top-left at 0,0. Sorting by row,
    // then column, makes equal shapes compare equal whatever order their cells came in.
    std::vector<Cell> normalised = Moved(cells, -left, -top);
    std::sort(normalised.begin(), normalised.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    return normalised;
}

}  // namespace e2e

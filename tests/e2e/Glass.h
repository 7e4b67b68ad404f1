#pragma once

// Reads the square glass of the main game screen off a picture of the
// windowed game: which cells hold a block.

#include <vector>

#include "tests/e2e/Picture.h"

namespace e2e {

struct Cell {
    int col;
    int row;
    bool operator==(const Cell&) const = default;
};

class Glass {
  public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 25;
    static constexpr int kFirstVisibleRow = 5;  // rows above are hidden
    // The displays of score, level and lines cover the first visible row.
    static constexpr int kFirstReadableRow = 6;
    static constexpr int kCellSide = 28;
    static constexpr int kOriginX = 183;
    static constexpr int kOriginY = -120;

    // The visible glass, in game pixels.
    static Box Area();
    static Box CellBox(Cell cell);

    explicit Glass(const Picture& picture);

    bool Holds(Cell cell) const;
    // Every readable cell that holds a block, row by row from the top.
    std::vector<Cell> Blocks() const;
    // Blocks in rows from `first_row` down.
    std::vector<Cell> BlocksFrom(int first_row) const;

  private:
    const Picture& picture_;
};

// The same cells moved by whole cells.
std::vector<Cell> Moved(const std::vector<Cell>& cells, int cols, int rows);
// The cells moved so that their top-left corner is at (0, 0).
std::vector<Cell> Normalised(const std::vector<Cell>& cells);

}  // namespace e2e

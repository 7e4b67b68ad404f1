#pragma once

// Glasses set up as the rules objects set them up, without a screen, and
// small helpers to read figures back as cells.

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "board/GameWide.h"
#include "board/GlassFactory.h"
#include "board/GridGeometry.h"
#include "board/RFigure.h"
#include "board/RGlass.h"
#include "board/RHexagonColorGlass.h"
#include "board/RHexagonFigure.h"
#include "board/RSquareColorGlass.h"
#include "board/RSquareFigure.h"
#include "board/RTriangleColorGlass.h"
#include "board/RTriangleFigure.h"

// Readable failure messages for the geometry value types.
inline void PrintTo(const GridPoint& point, std::ostream* os) {
    *os << "(" << point.x << ", " << point.y << ")";
}
inline void PrintTo(const GridCell& cell, std::ostream* os) {
    *os << "cell(" << cell.col << ", " << cell.row << ")";
}

namespace board_test {

using Cell = std::pair<int, int>;  // (col, row)
using CellList = std::vector<Cell>;

// Resets the game-wide values around every test that touches them.
class GameWideScope {
  public:
    explicit GameWideScope(int kind = kQuadro) {
        g_game_wide.Reset();
        g_game_wide.kind = kind;
    }
    ~GameWideScope() { g_game_wide.Reset(); }
};

inline void SetUpGlass(RGlass* glass, int grid) {
    LayOutGlass(glass, grid);
    glass->Attach(nullptr);
}

inline std::unique_ptr<RGlass> MakeLineGlass(int grid) {
    std::unique_ptr<RGlass> glass;
    if (grid == kHexagon) {
        glass = std::make_unique<RHexagonGlass>();
    } else if (grid == kTriangle) {
        glass = std::make_unique<RTriangleGlass>();
    } else {
        glass = std::make_unique<RSquareGlass>();
    }
    SetUpGlass(glass.get(), grid);
    return glass;
}

inline std::unique_ptr<RGlass> MakeColorGlass(int grid) {
    std::unique_ptr<RGlass> glass;
    if (grid == kHexagon) {
        glass = std::make_unique<RHexagonColorGlass>();
    } else if (grid == kTriangle) {
        glass = std::make_unique<RTriangleColorGlass>();
    } else {
        glass = std::make_unique<RSquareColorGlass>();
    }
    SetUpGlass(glass.get(), grid);
    return glass;
}

inline void FillRow(RGlass* glass, int row, uint8_t colour = 1) {
    for (int c = 0; c < glass->width; ++c)
        glass->SetCellByte(c, row, colour);
}

// Visits every node of a figure tree, root first.
template <class Visit>
void ForEachNode(RFigure* node, Visit visit) {
    if (node == nullptr) return;
    visit(node);
    for (int i = 0; i < node->ChildSlots(); ++i)
        ForEachNode(node->ChildAt(i), visit);
}

// The cells of the block elements (a hollow root has none), sorted.
inline CellList BlockCells(RFigure* figure) {
    CellList cells;
    ForEachNode(figure, [&](RFigure* node) {
        if (!node->IsHollowRoot()) cells.emplace_back(node->col, node->row);
    });
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Block cells relative to the root's cell, sorted.
inline CellList RelativeCells(RFigure* figure) {
    CellList cells = BlockCells(figure);
    for (Cell& cell : cells) {
        cell.first -= figure->col;
        cell.second -= figure->row;
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

inline std::vector<int> Colours(RFigure* figure) {
    std::vector<int> colours;
    ForEachNode(figure, [&](RFigure* node) { colours.push_back(node->color); });
    return colours;
}

}  // namespace board_test

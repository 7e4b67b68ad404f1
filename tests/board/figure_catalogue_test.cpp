// The shape catalogues on all three grids: the cells each entry covers after
// attaching and laying out, and that turning a full circle returns them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "board/FigureFactory.h"
#include "tests/board/BoardFixtures.h"

namespace {

using board_test::Cell;
using board_test::CellList;

// Puts a freshly built figure on an empty glass away from every edge.
void PlaceInMiddle(RFigure* figure, RGlass* glass) {
    // Attaches first, then positions, then runs Layout last so the node cells the tests read
    // reflect the new place; triangle figures are put at row 24 instead of 12.
    figure->AttachToGlass(glass);
    if (dynamic_cast<RTriangleFigure*>(figure) != nullptr) {
        figure->SetPosition(4, 24);
    } else {
        figure->SetPosition(4, 12);
    }
    figure->Layout();
}

// One square-grid catalogue entry: the element count and index handed to BuildSquareEntry, the
// other elements' cells as (col, row) offsets from the root, and whether the root is hollow and
// covers no cell.
struct SquareEntry {
    int count;
    int index;
    CellList cells;  // besides the root
    bool hollow_root;
};

const std::vector<SquareEntry>& SquareCatalogue() {
    // Built once on first call. It holds 27 entries: one each for one and two elements, two for
    // three, seven for four and sixteen for five. The two hollow entries, 5/6 and 5/14, list five
    // offsets because their root adds no cell.
    static const std::vector<SquareEntry> entries = {
        {1, 0, {}, false},
        {2, 0, {{0, -1}}, false},
        {3, 0, {{0, -1}, {0, 1}}, false},
        {3, 1, {{-1, 0}, {0, -1}}, false},
        {4, 0, {{0, -1}, {0, 1}, {0, 2}}, false},
        {4, 1, {{0, -1}, {1, 0}, {1, -1}}, false},
        {4, 2, {{0, -1}, {1, 0}, {-1, -1}}, false},
        {4, 3, {{0, -1}, {-1, 0}, {1, -1}}, false},
        {4, 4, {{0, -1}, {0, 1}, {1, -1}}, false},
        {4, 5, {{0, -1}, {0, 1}, {-1, -1}}, false},
        {4, 6, {{0, -1}, {1, 0}, {-1, 0}}, false},
        {5, 0, {{1, 0}, {0, 1}, {-1, 0}, {-1, 1}}, false},
        {5, 1, {{1, 0}, {0, 1}, {-1, 0}, {1, 1}}, false},
        {5, 2, {{0, -1}, {0, 1}, {0, -2}, {0, 2}}, false},
        {5, 3, {{0, -1}, {0, 1}, {1, -1}, {0, 2}}, false},
        {5, 4, {{0, -1}, {0, 1}, {-1, -1}, {0, 2}}, false},
        {5, 5, {{0, -1}, {0, 1}, {1, 0}, {-1, 0}}, false},
        {5, 6, {{0, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {1, -1}}, true},
        {5, 7, {{0, -1}, {0, 1}, {1, -1}, {-1, -1}}, false},
        {5, 8, {{-1, 0}, {0, 1}, {-1, -1}, {0, 2}}, false},
        {5, 9, {{1, 0}, {0, 1}, {1, -1}, {0, 2}}, false},
        {5, 10, {{0, -1}, {0, 1}, {1, 0}, {0, -2}}, false},
        {5, 11, {{0, -1}, {-1, 0}, {0, 1}, {0, -2}}, false},
        {5, 12, {{0, -1}, {0, 1}, {1, -1}, {-1, 1}}, false},
        {5, 13, {{0, -1}, {0, 1}, {-1, -1}, {1, 1}}, false},
        {5, 14, {{0, -1}, {1, 0}, {-1, 0}, {-1, -1}, {1, -1}}, true},
        {5, 15, {{0, -1}, {1, 0}, {-1, -1}, {1, 1}}, false},
    };
    return entries;
}

TEST(FigureCatalogue, SquareEntriesCoverTheListedCells) {
    auto glass = board_test::MakeLineGlass(kSquare);
    for (const SquareEntry& entry : SquareCatalogue()) {
        RSquareFigure figure;
        BuildSquareEntry(&figure, entry.count, entry.index);
        PlaceInMiddle(&figure, glass.get());
        CellList expected = entry.cells;
        // The root's own cell (0, 0) counts only when it is not hollow, and sorting makes the
        // comparison independent of the order the entry lists cells.
        if (!entry.hollow_root) expected.emplace_back(0, 0);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(board_test::RelativeCells(&figure), expected)
            << entry.count << " elements, entry " << entry.index;
        EXPECT_EQ(figure.IsHollowRoot(), entry.hollow_root);
        // Only entry 4/1 is expected to carry FIGURE_NO_ROTATE.
        EXPECT_EQ(figure.HasFlag(FIGURE_NO_ROTATE), entry.count == 4 && entry.index == 1);
    }
}

// Every catalogue entry of every grid, as a freshly built root.
std::vector<std::pair<int, RFigure*>> AllEntries(int grid) {
    // Returns raw pointers that the caller must wrap and delete.
    std::vector<std::pair<int, RFigure*>> figures;
    const int fours = grid == kSquare    ? kSquareTetrominoes
                      : grid == kHexagon ? kHexagonTetrominoes
                                         : kTriangleTetrominoes;
    const int fives = grid == kSquare    ? kSquarePentominoes
                      : grid == kHexagon ? 1
                                         : kTrianglePentominoes;
    for (int count = 1; count <= 5; ++count) {
        // One entry for one and two elements, two for three on the square grid, and the grid's
        // tetromino or pentomino count for four and five; for example the triangle grid yields 1 +
        // 1 + 1 + kTriangleTetrominoes + kTrianglePentominoes figures.
        const int entries = count == 4                      ? fours
                            : count == 5                    ? fives
                            : count == 3 && grid == kSquare ? 2
                                                            : 1;
        for (int index = 0; index < entries; ++index) {
            RFigure* figure = nullptr;
            if (grid == kSquare) {
                auto* root = new RSquareFigure;
                BuildSquareEntry(root, count, index);
                figure = root;
            } else if (grid == kHexagon) {
                auto* root = new RHexagonFigure;
                BuildHexagonEntry(root, count, index);
                figure = root;
            } else {
                auto* root = new RTriangleFigure;
                BuildTriangleEntry(root, count, index);
                figure = root;
            }
            figures.emplace_back(count, figure);
        }
    }
    return figures;
}

// Flood fill over side neighbours, true when every listed cell is reached from the first; an empty
// list counts as connected.
bool Connected(int grid, const CellList& cells) {
    if (cells.empty()) return true;
    std::set<Cell> left(cells.begin(), cells.end());
    std::vector<Cell> stack = {cells.front()};
    // The start cell is removed from left before the walk so it is never pushed a second time.
    left.erase(cells.front());
    while (!stack.empty()) {
        const Cell cell = stack.back();
        stack.pop_back();
        // Six slots cover the largest neighbour count SideNeighbours can report here, a hexagon's.
        GridCell out[6];
        const int count = SideNeighbours(grid, cell.first, cell.second, out);
        for (int i = 0; i < count; ++i) {
            const auto found = left.find({out[i].col, out[i].row});
            if (found == left.end()) continue;
            stack.push_back(*found);
            // A cell leaves left as soon as it is pushed, so each cell is visited at most once and
            // the loop ends.
            left.erase(found);
        }
    }
    return left.empty();
}

TEST(FigureCatalogue, EveryEntryIsConnectedAndTurnsFullCircle) {
    // A fixed seed makes any use of rand during building or turning repeat from run to run.
    srand(11);
    for (int grid = 0; grid < 3; ++grid) {
        auto glass = board_test::MakeLineGlass(grid);
        // Four quarter turns bring a square figure round; hexagon and triangle figures need six
        // steps.
        const int turns = grid == kSquare ? 4 : 6;
        for (auto [count, raw] : AllEntries(grid)) {
            std::unique_ptr<RFigure> figure(raw);
            PlaceInMiddle(figure.get(), glass.get());
            const CellList cells = board_test::BlockCells(figure.get());
            // A hollow root is a node but not a block, so it is taken off the count.
            const int blocks = figure->CountNodes() - (figure->IsHollowRoot() ? 1 : 0);
            EXPECT_EQ(blocks, count) << "grid " << grid;
            EXPECT_TRUE(Connected(grid, cells)) << "grid " << grid << " count " << count;
            // The clockwise pass starts where the counter-clockwise pass ended, which the first
            // check has just shown is the starting shape.
            for (const bool ccw : {true, false}) {
                for (int i = 0; i < turns; ++i) {
                    if (ccw) {
                        figure->RotateCcw();
                    } else {
                        figure->RotateCw();
                    }
                    figure->Layout();
                }
                EXPECT_EQ(board_test::BlockCells(figure.get()), cells)
                    << "grid " << grid << " count " << count;
            }
        }
    }
}

using LatticePoint = std::pair<int, int>;
using Shape = std::set<std::vector<LatticePoint>>;

// The triangles of a figure as sorted lattice vertex triples, moved so the
// smallest coordinates are 0.
Shape TriangleShape(RFigure* figure, const RGlass& glass) {
    // Each triangle becomes three lattice vertices: its node's pixel position over the unit sizes,
    // relative to the glass origin, plus the two steps TriangleLatticeStep gives for its rotation
    // and the next one.
    std::vector<std::vector<LatticePoint>> triangles;
    // 1 << 20 starts the minima far above any lattice coordinate a placed figure reaches.
    int min_a = 1 << 20;
    int min_b = 1 << 20;
    board_test::ForEachNode(figure, [&](RFigure* node) {
        const auto* t = static_cast<RTriangleFigure*>(node);
        const int a = (t->x - glass.origin_x) / kTriangleUnitX;
        const int b = (t->y - glass.origin_y) / kTriangleUnitY;
        const GridPoint d1 = TriangleLatticeStep(t->rotation);
        const GridPoint d2 = TriangleLatticeStep(t->rotation + 1);
        triangles.push_back({{a, b}, {a + d1.x, b + d1.y}, {a + d2.x, b + d2.y}});
        for (const LatticePoint& p : triangles.back()) {
            min_a = std::min(min_a, p.first);
            min_b = std::min(min_b, p.second);
        }
    });
    // Shifting every vertex by the minima and sorting each triple makes the shape independent of
    // position and of the order nodes are visited, so two figures compare by form alone.
    Shape shape;
    for (auto& triangle : triangles) {
        for (LatticePoint& p : triangle) {
            p.first -= min_a;
            p.second -= min_b;
        }
        std::sort(triangle.begin(), triangle.end());
        shape.insert(triangle);
    }
    return shape;
}

TEST(FigureCatalogue, TriangleShapesAreDistinctAndNeverOverlap) {
    auto glass = board_test::MakeLineGlass(kTriangle);
    std::map<int, std::vector<std::set<Shape>>> orbits;
    for (auto [count, raw] : AllEntries(kTriangle)) {
        std::unique_ptr<RFigure> figure(raw);
        PlaceInMiddle(figure.get(), glass.get());
        const CellList cells = board_test::BlockCells(figure.get());
        // Equal sizes of the set and the list mean no two elements reported the same cell.
        EXPECT_EQ(std::set<Cell>(cells.begin(), cells.end()).size(), cells.size())
            << "two elements share a triangle, count " << count;
        for (const Cell& cell : cells) {
            EXPECT_TRUE(glass->Inside(cell.first, cell.second));
        }
        std::set<Shape> orbit;
        // The orbit collects the shape in all six turns; two entries that are one shape turned
        // have equal orbits and so equal smallest members.
        for (int turn = 0; turn < 6; ++turn) {
            orbit.insert(TriangleShape(figure.get(), *glass));
            figure->RotateCcw();
            figure->Layout();
        }
        for (const auto& other : orbits[count]) {
            EXPECT_NE(*other.begin(), *orbit.begin())
                << "two entries of " << count << " elements are one shape turned";
        }
        orbits[count].push_back(orbit);
    }
    // The triangle catalogue is expected to hold four distinct four-element forms and six distinct
    // five-element forms.
    EXPECT_EQ(orbits[4].size(), 4u);
    EXPECT_EQ(orbits[5].size(), 6u);
}

TEST(FigureCatalogue, HexagonTetrominoesCoverFourCells) {
    auto glass = board_test::MakeLineGlass(kHexagon);
    for (int index = 0; index < kHexagonTetrominoes; ++index) {
        RHexagonFigure figure;
        BuildHexagonEntry(&figure, 4, index);
        PlaceInMiddle(&figure, glass.get());
        const CellList cells = board_test::BlockCells(&figure);
        // Four distinct cells show no two elements of a tetromino overlap.
        EXPECT_EQ(std::set<Cell>(cells.begin(), cells.end()).size(), 4u) << "entry " << index;
    }
    // Entry 7 repeats entry 6.
    RHexagonFigure six;
    RHexagonFigure seven;
    BuildHexagonEntry(&six, 4, 6);
    BuildHexagonEntry(&seven, 4, 7);
    PlaceInMiddle(&six, glass.get());
    PlaceInMiddle(&seven, glass.get());
    EXPECT_EQ(board_test::BlockCells(&six), board_test::BlockCells(&seven));
}

}  // namespace

namespace {

// Every shape, in every turn, fits an empty glass at the entry point with all
// its blocks on cells, as a new figure must.
TEST(FigureCatalogue, EveryShapeFitsAtTheEntryPoint) {
    for (int grid = 0; grid < 3; ++grid) {
        auto glass = board_test::MakeLineGlass(grid);
        // LayoutOfGrid supplies the entry point a new figure starts from on this grid.
        const GridLayout& layout = LayoutOfGrid(grid);
        const int turns = grid == kSquare ? 4 : 6;
        for (auto [count, raw] : AllEntries(grid)) {
            std::unique_ptr<RFigure> figure(raw);
            figure->AttachToGlass(glass.get());
            for (int turn = 0; turn < turns; ++turn) {
                // The position is set again before each Layout so every turn is checked from the
                // same entry point.
                figure->SetPosition(layout.entry_x, layout.entry_y);
                figure->Layout();
                EXPECT_TRUE(figure->Fits())
                    << "grid " << grid << " count " << count << " turn " << turn;
                // No block may sit above the glass's first row, and the figure must still have
                // room to fall.
                EXPECT_GE(figure->min_row, 0);
                EXPECT_TRUE(figure->CanMoveDown());
                figure->RotateCcw();
            }
        }
    }
}

}  // namespace

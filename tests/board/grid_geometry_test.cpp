/*
 * Checks the grid geometry functions the glass uses on the three grid kinds: where a cell is
 * drawn, which cells share a side, which neighbour a triangle block falls into, sprite child
 * indices and zig-zag offsets. It also checks how a triangle element's vertex and rotation map
 * back to a cell and an image corner. LaidOutPixel feeds each grid's GridLayout into CellPixel, so
 * the expected pixels are the ones the glass draws. Several tests check functions against each
 * other, such as pixel-to-cell against cell-to-pixel and neighbour symmetry, not only fixed
 * tables.
 */
#include "board/GridGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/board/BoardFixtures.h"

namespace {

GridPoint LaidOutPixel(int grid, int col, int row) {
    const GridLayout& g = LayoutOfGrid(grid);
    return CellPixel(grid, col, row, g.origin_x, g.origin_y, g.cell_width, g.cell_height,
                     g.column_step);
}

struct PixelCase {
    int grid;
    int col;
    int row;
    GridPoint expected;
};

TEST(GridGeometry, CellPixelsOnAllGrids) {
    // Square rows are 28 pixels apart: row 0 at y -120, row 5 at -120 + 5 * 28 = 20. In hexagon
    // row 5, odd column 1 sits 18 pixels higher than column 0 (20 against 38). Triangle columns
    // share x in pairs, and y alternates 50, 30, 30, 50 across columns 0 to 3.
    const PixelCase cases[] = {
        {kSquare, 0, 0, {183, -120}},    {kSquare, 0, 5, {183, 20}},
        {kSquare, 9, 24, {435, 552}},    {kHexagon, 0, 5, {183, 38}},
        {kHexagon, 1, 5, {213, 20}},     {kHexagon, 8, 19, {423, 542}},
        {kTriangle, 0, 5, {179, 50}},    {kTriangle, 1, 5, {179, 30}},
        {kTriangle, 2, 5, {211, 30}},    {kTriangle, 3, 5, {211, 50}},
        {kTriangle, 17, 17, {435, 510}},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(LaidOutPixel(c.grid, c.col, c.row), c.expected)
            << "grid " << c.grid << " cell " << c.col << "," << c.row;
    }
}

struct NeighbourCase {
    int grid;
    int col;
    int row;
    std::vector<GridCell> expected;  // in flood-fill order
};

TEST(GridGeometry, SideNeighboursInVisitingOrder) {
    // A triangle cell has three neighbours: its two horizontal ones, plus one in the row below
    // when col mod 4 is 0 or 3, or in the row above when it is 1 or 2.
    const NeighbourCase cases[] = {
        {kSquare, 3, 7, {{3, 6}, {3, 8}, {2, 7}, {4, 7}}},
        // Odd hexagon columns touch the row above diagonally, even ones the row below.
        {kHexagon, 1, 6, {{1, 5}, {1, 7}, {0, 6}, {2, 6}, {0, 5}, {2, 5}}},
        {kHexagon, 2, 6, {{2, 5}, {2, 7}, {1, 6}, {3, 6}, {1, 7}, {3, 7}}},
        {kTriangle, 4, 6, {{3, 6}, {5, 6}, {5, 7}}},
        {kTriangle, 5, 6, {{4, 6}, {6, 6}, {4, 5}}},
        {kTriangle, 6, 6, {{5, 6}, {7, 6}, {7, 5}}},
        {kTriangle, 7, 6, {{6, 6}, {8, 6}, {6, 7}}},
    };
    for (const NeighbourCase& c : cases) {
        GridCell out[6];
        // out has room for six cells, the hexagon count, and the return value says how many were
        // written.
        const int count = SideNeighbours(c.grid, c.col, c.row, out);
        EXPECT_EQ(std::vector<GridCell>(out, out + count), c.expected)
            << "grid " << c.grid << " cell " << c.col << "," << c.row;
    }
}

// Sharing a side is mutual on every grid, however lopsided the rule reads.
TEST(GridGeometry, SideNeighboursAreSymmetric) {
    for (int grid = 0; grid < 3; ++grid) {
        for (int c = 0; c < 12; ++c) {
            // Row 0 is skipped so that no neighbour lands in row -1.
            for (int r = 1; r < 12; ++r) {
                GridCell out[6];
                const int count = SideNeighbours(grid, c, r, out);
                for (int i = 0; i < count; ++i) {
                    GridCell back[6];
                    const int back_count = SideNeighbours(grid, out[i].col, out[i].row, back);
                    const GridCell self{c, r};
                    EXPECT_NE(std::find(back, back + back_count, self), back + back_count)
                        << "grid " << grid << " " << c << "," << r;
                }
            }
        }
    }
}

TEST(GridGeometry, TriangleLowerNeighbourIsASideNeighbourBelow) {
    const struct {
        int col;
        GridCell expected;
    } cases[] = {{4, {5, 8}}, {5, {4, 7}}, {6, {7, 7}}, {7, {6, 8}}};
    for (const auto& c : cases) {
        const GridCell lower = TriangleLowerNeighbour(c.col, 7);
        EXPECT_EQ(lower, c.expected) << "col " << c.col;
        GridCell out[3];
        // A triangle cell has exactly three side neighbours, so a three-entry buffer is enough.
        SideNeighbours(kTriangle, c.col, 7, out);
        EXPECT_NE(std::find(out, out + 3, lower), out + 3);
        // The lower neighbour's image lies lower on the screen.
        EXPECT_GT(LaidOutPixel(kTriangle, lower.col, lower.row).y,
                  LaidOutPixel(kTriangle, c.col, 7).y);
    }
}

// SetCell and the pixel-to-cell rule are inverse for every cell and every
// rotation that points the cell's way, and the element's image sits exactly
// where the glass draws that cell.
TEST(GridGeometry, TriangleVertexCellAndImageAgree) {
    const GridLayout& g = LayoutOfGrid(kTriangle);
    for (int c = 0; c < g.width; ++c) {
        for (int r = 0; r < g.height; ++r) {
            // Starting q at c & 1 and stepping by 2 pairs even columns with rotations 0, 2, 4 and
            // odd columns with 1, 3, 5.
            for (int q = c & 1; q < 6; q += 2) {
                const GridPoint vertex = TriangleVertexOfCell(c, r, q);
                ASSERT_EQ((vertex.x + vertex.y) % 2, 0) << "odd lattice vertex";
                // Lattice coordinates scale by kTriangleUnitX and kTriangleUnitY and shift by the
                // origin to give screen pixels.
                const int x = g.origin_x + vertex.x * kTriangleUnitX;
                const int y = g.origin_y + vertex.y * kTriangleUnitY;
                EXPECT_EQ(TriangleElementCell(x, y, q, g.origin_x, g.origin_y), (GridCell{c, r}))
                    << c << "," << r << " q" << q;
                // Scale 1 is the full-size glass; the preview test uses 2.
                EXPECT_EQ(TriangleImageCorner(x, y, q, 1), LaidOutPixel(kTriangle, c, r))
                    << c << "," << r << " q" << q;
            }
        }
    }
}

TEST(GridGeometry, TriangleElementsAboveTheGlassHaveNoCell) {
    const GridLayout& g = LayoutOfGrid(kTriangle);
    // Rotation 0 on the origin row lies wholly above row 0.
    EXPECT_EQ(TriangleElementCell(g.origin_x + 64, g.origin_y, 0, g.origin_x, g.origin_y),
              (GridCell{-1, -1}));
    // Left of the glass.
    EXPECT_EQ(TriangleElementCell(g.origin_x, g.origin_y + 80, 4, g.origin_x, g.origin_y),
              (GridCell{-1, -1}));
    // Rotation 1 on the origin row is the top left-pointing cell.
    EXPECT_EQ(TriangleElementCell(g.origin_x, g.origin_y, 1, g.origin_x, g.origin_y),
              (GridCell{1, 0}));
}

TEST(GridGeometry, PreviewHalvesTriangleImageOffsets) {
    // At scale 2, rotation 0 shifts the corner by (0, -20) and rotation 4 by (-16, -10). At scale
    // 1, rotation 5 shifts it by (-32, -40).
    EXPECT_EQ(TriangleImageCorner(100, 100, 0, 2), (GridPoint{100, 80}));
    EXPECT_EQ(TriangleImageCorner(100, 100, 4, 2), (GridPoint{84, 90}));
    EXPECT_EQ(TriangleImageCorner(100, 100, 5, 1), (GridPoint{68, 60}));
}

TEST(GridGeometry, SpriteChildrenAndZigZagOffsets) {
    EXPECT_EQ(SpriteChild(kSquare, 3, 4, 9), 4);
    EXPECT_EQ(SpriteChild(kHexagon, 3, 4, 9), 4);
    EXPECT_EQ(SpriteChild(kTriangle, 2, 4, 18), 4);
    // Only the triangle child depends on the column: odd column 3 gives 13 against even column 2's
    // 4, a gap of 9, half of the 18 passed.
    EXPECT_EQ(SpriteChild(kTriangle, 3, 4, 18), 13);
    const int hexagon[4] = {0, 1, 0, 1};
    const int triangle[4] = {0, 1, 1, 0};
    // Both offset patterns repeat every four columns, and this loop checks two periods.
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(ZigZagOffset(kSquare, c), 0);
        EXPECT_EQ(ZigZagOffset(kHexagon, c), hexagon[c % 4]);
        EXPECT_EQ(ZigZagOffset(kTriangle, c), triangle[c % 4]);
    }
}

TEST(GridGeometry, PixelToCellOfSquareAndHexagonElements) {
    const GridLayout& s = LayoutOfGrid(kSquare);
    // Three cell widths and seven cell heights of 28 from the square origin must map back to (3,
    // 7).
    EXPECT_EQ(SquareElementCell(183 + 28 * 3, -120 + 28 * 7, s.origin_x, s.origin_y, 28, 28),
              (GridCell{3, 7}));
    const GridLayout& h = LayoutOfGrid(kHexagon);
    // These points are the drawn corners of hexagon cells (0, 5) and (1, 5) from the pixel table,
    // so the calls invert CellPixel.
    EXPECT_EQ(HexagonElementCell(183, 38, h.origin_x, h.origin_y, 30, 36), (GridCell{0, 5}));
    EXPECT_EQ(HexagonElementCell(213, 20, h.origin_x, h.origin_y, 30, 36), (GridCell{1, 5}));
}

}  // namespace

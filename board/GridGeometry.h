#pragma once

// The geometry of the three grids: where cells are drawn, which cells touch,
// where gravity pulls, what a line is, and the lattice the triangle figures
// live on. Pure functions; the glass and the figures supply their fields.

#include "config/Selection.h"

struct GridCell {
    int col = -1;
    int row = -1;
    bool operator==(const GridCell&) const = default;
};

struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

// The fixed parameters of one grid as the rules object sets up its glass.
struct GridLayout {
    int width;
    int height;
    int origin_x;
    int origin_y;
    int cell_height;  // row pitch
    int cell_width;
    int column_step;  // hexagon only; 0 elsewhere
    int image_width;  // element image size
    int image_height;
    int entry_x;  // SetPosition argument of a new figure
    int entry_y;
    const char* full_set;     // sprite set file of the glass and the figures
    const char* preview_set;  // sprite set file of the next-figure preview
};

const GridLayout& LayoutOfGrid(int grid);

// Number of hidden rows above the board; rows from here on are visible.
constexpr int kFirstVisibleRow = 5;

// Sprite set children by cell content.
constexpr int kShadowChild = 7;
constexpr int kMarkerColour = 8;

// Triangle cells of columns 1 and 2 (mod 4) sit half a cell higher.
inline bool TriangleCellRaised(int col) {
    const int m = col & 3;
    return m == 1 || m == 2;
}

// Row offset k(c) of a zig-zag line in column c (square grid: 0).
int ZigZagOffset(int grid, int col);

// Top-left pixel of cell (col, row), written from the glass fields.
GridPoint CellPixel(int grid, int col, int row, int origin_x, int origin_y, int cell_width,
                    int cell_height, int column_step);

// Which child of a sprite set draws `content` in column `col`: the triangle
// sets hold the left-pointing triangles in their second half.
int SpriteChild(int grid, int col, int content, int child_count);

// Side neighbours of a cell in the order the colour flood fill visits them.
// Returns how many were written (4, 6 or 3); cells may lie outside the glass.
int SideNeighbours(int grid, int col, int row, GridCell out[6]);

// The cell a triangle cell falls into across its lower slanted side.
GridCell TriangleLowerNeighbour(int col, int row);

// Square and hexagon child offsets in pixels by direction (full size).
GridPoint SquareDirection(int direction);
GridPoint HexagonDirection(int direction);

// Triangle lattice: directions d0..d5 in lattice units and pixel steps.
GridPoint TriangleLatticeStep(int direction);
constexpr int kTriangleUnitX = 32;
constexpr int kTriangleUnitY = 20;
constexpr int kTriangleCellHeight = 40;

// Top-left corner of the image of triangle element (vertex pixel, rotation).
// `scale` is 2 for a preview figure, else 1.
GridPoint TriangleImageCorner(int x, int y, int rotation, int scale);

// The cell of triangle element (vertex pixel, rotation), or (-1, -1).
GridCell TriangleElementCell(int x, int y, int rotation, int origin_x, int origin_y);

// The lattice vertex of an element of `rotation` that occupies cell (col, row).
GridPoint TriangleVertexOfCell(int col, int row, int rotation);

// The cell of a square or hexagon element at pixel (x, y).
GridCell SquareElementCell(int x, int y, int origin_x, int origin_y, int cell_width,
                           int cell_height);
GridCell HexagonElementCell(int x, int y, int origin_x, int origin_y, int column_step,
                            int cell_height);

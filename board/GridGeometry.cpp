/*
 * Pure geometry of the three grids, indexed by grid number: fixed layouts, cell pixels, flood-fill
 * neighbours, child direction offsets, and conversions between triangle lattice vertices and
 * cells. Callers pass the glass fields in, and only constant tables are held. Every direction or
 * rotation lookup wraps through Mod.
 */
#include "board/GridGeometry.h"

namespace {

const GridLayout kLayouts[3] = {
    {10, 25, 183, -120, 28, 28, 0, 28, 28, 5, 2, "Clp/sq_color.clp", "Clp/sq_small.clp"},
    {9, 20, 183, -142, 36, 40, 30, 40, 36, 4, 2, "Clp/hg_color.clp", "Clp/hg_small.clp"},
    {18, 18, 179, -150, 40, 32, 0, 32, 40, 4, 4, "Clp/tr_color.clp", "Clp/tr_small.clp"},
};

const GridPoint kSquareDirections[4] = {{0, -28}, {28, 0}, {0, 28}, {-28, 0}};
const GridPoint kHexagonDirections[6] = {{0, -36}, {30, -18}, {30, 18},
                                         {0, 36},  {-30, 18}, {-30, -18}};
const GridPoint kTriangleSteps[6] = {{0, -2}, {1, -1}, {1, 1}, {0, 2}, {-1, 1}, {-1, -1}};

// Image corner offsets of a triangle by rotation, in full-size pixels.
const GridPoint kTriangleCorners[6] = {{0, -40}, {0, -20},   {0, 0},
                                       {-32, 0}, {-32, -20}, {-32, -40}};

// The remainder is kept non-negative, e.g. Mod(-1, 6) is 5 where -1 % 6 is -1, so turning back
// from direction 0 reaches the last table entry.
int Mod(int value, int divisor) {
    const int m = value % divisor;
    return m < 0 ? m + divisor : m;
}

}  // namespace

const GridLayout& LayoutOfGrid(int grid) {
    // Grid numbers outside 0..2 fall back to the first layout.
    return kLayouts[grid >= 0 && grid < 3 ? grid : 0];
}

int ZigZagOffset(int grid, int col) {
    if (grid == kHexagon) {
        return col & 1;
    }
    if (grid == kTriangle) {
        return TriangleCellRaised(col) ? 1 : 0;
    }
    return 0;
}

GridPoint CellPixel(int grid, int col, int row, int origin_x, int origin_y, int cell_width,
                    int cell_height, int column_step) {
    switch (grid) {
        case kHexagon:
            // Odd hexagon columns sit half a row higher: with cell_height 36, column 1 row 0 is 18
            // pixels above column 0 row 0.
            return {origin_x + col * column_step,
                    origin_y + row * cell_height - ((col & 1) ? cell_height / 2 : 0)};
        case kTriangle:
            // Columns 2k and 2k+1 share one x, e.g. columns 4 and 5 both sit at origin_x + 2 *
            // cell_width, and raised columns lift half a row.
            return {origin_x + ((col & 1) ? col - 1 : col) * cell_width / 2,
                    origin_y + row * cell_height - (TriangleCellRaised(col) ? cell_height / 2 : 0)};
        default:
            return {origin_x + col * cell_width, origin_y + row * cell_height};
    }
}

int SpriteChild(int grid, int col, int content, int child_count) {
    if (grid == kTriangle && (col & 1)) {
        return content + child_count / 2;
    }
    return content;
}

// The triangle's third neighbour depends on column mod 4, e.g. (4, 3) gives (5, 4) and (5, 3)
// gives (4, 2).
int SideNeighbours(int grid, int col, int row, GridCell out[6]) {
    if (grid == kTriangle) {
        out[0] = {col - 1, row};
        out[1] = {col + 1, row};
        switch (col & 3) {
            case 0:
                out[2] = {col + 1, row + 1};
                break;
            case 1:
                out[2] = {col - 1, row - 1};
                break;
            case 2:
                out[2] = {col + 1, row - 1};
                break;
            default:
                out[2] = {col - 1, row + 1};
                break;
        }
        return 3;
    }
    out[0] = {col, row - 1};
    out[1] = {col, row + 1};
    out[2] = {col - 1, row};
    out[3] = {col + 1, row};
    if (grid != kHexagon) {
        return 4;
    }
    // Odd columns are raised, so their diagonal neighbours share the row above, while even columns
    // reach into the row below.
    const int diagonal_row = (col & 1) ? row - 1 : row + 1;
    out[4] = {col - 1, diagonal_row};
    out[5] = {col + 1, diagonal_row};
    return 6;
}

// Columns 1 and 2 mod 4 keep the row and columns 0 and 3 go one row down, so (6, 3) falls to (7,
// 3) and (4, 3) to (5, 4).
GridCell TriangleLowerNeighbour(int col, int row) {
    switch (col & 3) {
        case 0:
            return {col + 1, row + 1};
        case 1:
            return {col - 1, row};
        case 2:
            return {col + 1, row};
        default:
            return {col - 1, row + 1};
    }
}

GridPoint SquareDirection(int direction) {
    return kSquareDirections[Mod(direction, 4)];
}

GridPoint HexagonDirection(int direction) {
    return kHexagonDirections[Mod(direction, 6)];
}

GridPoint TriangleLatticeStep(int direction) {
    return kTriangleSteps[Mod(direction, 6)];
}

GridPoint TriangleImageCorner(int x, int y, int rotation, int scale) {
    const GridPoint offset = kTriangleCorners[Mod(rotation, 6)];
    return {x + offset.x / scale, y + offset.y / scale};
}

// Pixels become lattice units, and the rotation shifts them to the unit the element fills. Even
// rotations map to column 2a and odd ones to 2a + 1, e.g. origin (0, 0), pixel (64, 80) and
// rotation 0 give a = 2, b = 4 and cell (4, 1).
GridCell TriangleElementCell(int x, int y, int rotation, int origin_x, int origin_y) {
    int a = (x - origin_x) / kTriangleUnitX;
    int b = (y - origin_y) / kTriangleUnitY;
    const int q = Mod(rotation, 6);
    switch (q) {
        case 2:
            b += 2;
            break;
        case 3:
        case 4:
            b += 1;
            a -= 1;
            break;
        case 5:
            a -= 1;
            b -= 1;
            break;
        default:
            break;
    }
    const bool right_pointing = (q & 1) == 0;
    if (a < 0 || b < 0 || (b < 1 && right_pointing)) {
        return {-1, -1};
    }
    if (right_pointing) {
        return {2 * a, (b - 1) / 2};
    }
    return {2 * a + 1, b / 2};
}

// Undoes TriangleElementCell in lattice units: cell (4, 1) at rotation 0 gives a = 2, m = 0 and
// vertex (2, 4), which maps back to cell (4, 1).
GridPoint TriangleVertexOfCell(int col, int row, int rotation) {
    const int a = col >> 1;
    const int m = Mod(col, 4);
    switch (Mod(rotation, 6)) {
        case 0:
            return {a, 2 * row + 2 - (m == 2)};
        case 1:
            return {a, 2 * row + (m == 3)};
        case 2:
            return {a, 2 * row - (m == 2)};
        case 3:
            return {a + 1, 2 * row - (m == 1)};
        case 4:
            return {a + 1, 2 * row + (m == 0)};
        default:
            return {a + 1, 2 * row + 2 - (m == 1)};
    }
}

GridCell SquareElementCell(int x, int y, int origin_x, int origin_y, int cell_width,
                           int cell_height) {
    return {(x - origin_x) / cell_width, (y - origin_y) / cell_height};
}

GridCell HexagonElementCell(int x, int y, int origin_x, int origin_y, int column_step,
                            int cell_height) {
    // Odd columns are raised half a row, so half the pitch is added back before dividing.
    const int c = (x - origin_x) / column_step;
    return {c, (y - origin_y + ((c & 1) ? cell_height / 2 : 0)) / cell_height};
}

#pragma once

// The picture levels: little pictures drawn once in glass coordinates and
// sampled at the cell centres of each grid, so every grid gets the same set.

#include <string>
#include <vector>

struct LevelMatrix {
    int width = 0;
    int height = 0;
    std::string cells;  // width * height letters, row after row; '.' empty
};

constexpr int kGridColumns[3] = {10, 9, 18};
constexpr int kGridVisibleRows[3] = {20, 15, 13};

// Every picture for grid 0 (square), 1 (hexagon) or 2 (triangle).
std::vector<LevelMatrix> PictureLevels(int grid);
int PictureCount();

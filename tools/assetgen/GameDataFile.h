#pragma once

#include <string>

#include "tools/assetgen/AssetOutput.h"

// The text of "main.dat": signature, the 54 selections' tuning and the
// picture levels of every grid.
std::string GameDataText();

// Writes "main.dat" in the stored form under its key.
bool WriteGameData(AssetOutput& out);

// The tuning of one selection.
struct Tuning {
    int fft_start;
    int fft_delta;
    int elems_by_level;
    int points_by_elem;
};
Tuning TuningFor(int difficulty, int kind, int grid);

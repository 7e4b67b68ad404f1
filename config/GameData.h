#pragma once

// The game data file "main.dat": the tuning of every selection and the
// picture levels. The tree lives for the whole run (the picture levels are
// read from it while games are played); both it and the tables belong to the
// caller.

#include <cstdint>
#include <string>

#include "config/Selection.h"

class OConfig;

// Indexed by SelectionIndex(difficulty, kind, grid).
struct GameTables {
    int32_t fft_start[kSelectionCount];       // start fall time, ms
    int32_t fft_delta[kSelectionCount];       // fall rate rise per level, steps per 100 s
    int32_t elems_by_level[kSelectionCount];  // removal units per level
    int32_t points_by_elem[kSelectionCount];  // points per removal unit
};

inline constexpr char kGameDataFile[] = "main.dat";
inline constexpr char kGameDataKey[] = "QWZKQWZK";
inline constexpr char kGameDataSignature[] = "MAIN CONFIG";

// What every selection plays with when the data file does not say otherwise.
void ResetGameTables(GameTables* tables);

// Resets the tables, reads and parses "main.dat" into `tree` and takes every
// "games.<difficulty>.<grid>.<kind>.*" value it gives; -1 counts as absent.
// False when the file is missing or corrupt, does not parse, or lacks the
// signature.
bool LoadGameData(OConfig* tree, GameTables* tables);

// The same from text already read (the tables are reset first too).
bool LoadGameDataText(const std::string& text, OConfig* tree, GameTables* tables);

#pragma once

// The picture kind's levels: pictures of special blocks read from the game
// data file into the visible rows of the glass, and the colour of the
// player's blocks, which must differ from every colour of the picture.

#include <cstdint>

class OConfig;
class RGlass;

// The colour number of a picture letter: R B G Y C M are 1..6, anything
// else is an empty cell.
uint8_t PictureColourOfLetter(char letter);

// Number of pictures for the grid (0 when the data file has none).
int LevelCount(OConfig& game_data, int grid);

// Fills the glass's visible rows with picture n; false when the picture is
// missing or does not have the glass's visible size.
bool LoadLevel(OConfig& game_data, RGlass* glass, int n, int grid);

// A colour 1..6 that occurs nowhere in the glass, drawn at random; 0 when
// all six occur.
int FreePictureColour(const RGlass& glass);

inline constexpr char kTooManyColours[] = "Too many colours in level";
inline constexpr char kLevelsNotFound[] = "Levels not found";
inline constexpr char kErrorInLevelData[] = "Error in level data";

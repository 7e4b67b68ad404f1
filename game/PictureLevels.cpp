/*
 * Reads the picture levels from the game data tree. The count and each picture are looked up under
 * keys chosen by the grid, and each picture letter becomes a cell colour in the glass's visible
 * rows. FreePictureColour then picks, for the player's blocks, a colour the glass does not yet
 * hold.
 */
#include "game/PictureLevels.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/GridGeometry.h"
#include "board/RGlass.h"
#include "config/OConfig.h"

namespace {

// Both tables are indexed by grid 0 to 2, which ValidGrid checks before any lookup.
const char* const kCountKeys[] = {"SquareLevelCount", "HexagonLevelCount", "TriangleLevelCount"};
const char* const kLevelKeyFormats[] = {"SquareLevel%d", "HexagonLevel%d", "TriangleLevel%d"};

bool ValidGrid(int grid) {
    return grid >= 0 && grid < 3;
}

}  // namespace

uint8_t PictureColourOfLetter(char letter) {
    switch (letter) {
        case 'R':
            return 1;
        case 'B':
            return 2;
        case 'G':
            return 3;
        case 'Y':
            return 4;
        case 'C':
            return 5;
        case 'M':
            return 6;
        default:
            return 0;
    }
}

int LevelCount(OConfig& game_data, int grid) {
    if (!ValidGrid(grid)) return 0;
    return game_data.GetInt(kCountKeys[grid], 0);
}

bool LoadLevel(OConfig& game_data, RGlass* glass, int n, int grid) {
    if (!ValidGrid(grid) || n >= LevelCount(game_data, grid)) return false;
    char key[32];
    // For grid 0 and n 2 the key is SquareLevel2.
    std::snprintf(key, sizeof key, kLevelKeyFormats[grid], n);
    int width = 0;
    int height = 0;
    const std::string picture = game_data.GetMatrix(key, &width, &height, '*', "");
    if (picture.empty() || picture[0] == '\0') return false;
    // The picture covers only the visible rows; the rows above kFirstVisibleRow stay untouched.
    if (width != glass->width || height != glass->height - kFirstVisibleRow) return false;
    // A matrix shorter than width times height is refused, so every index in the loop below stays
    // in range.
    if (picture.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            glass->SetCellByte(c, r + kFirstVisibleRow,
                               PictureColourOfLetter(picture[static_cast<size_t>(r * width + c)]));
        }
    }
    return true;
}

int FreePictureColour(const RGlass& glass) {
    bool used[16] = {};
    for (const uint8_t cell : glass.area)
        used[cell & kCellContentMask] = true;
    bool any_free = false;
    for (int colour = 1; colour <= 6; ++colour)
        any_free = any_free || !used[colour];
    // This check keeps the random loop below from spinning forever when all six colours are in
    // use.
    if (!any_free) return 0;
    for (;;) {
        // Draws from 1 to 6 until an unused colour comes up; the check above proves that one
        // exists.
        const int colour = std::rand() % 6 + 1;
        if (!used[colour]) return colour;
    }
}

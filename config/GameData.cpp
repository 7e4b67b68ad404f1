/*
 * Fills GameTables with defaults and then overrides them from the game data file. LoadGameData
 * reads and deciphers the file through ReadConfigFile. LoadGameDataText then parses it into the
 * caller's tree, checks the signature and looks up four values for every difficulty, kind and grid
 * combination.
 */
#include "config/GameData.h"

#include "config/ConfigFile.h"
#include "config/OConfig.h"

namespace {

constexpr int kAbsent = -1;

// The segments run difficulty, grid, kind, then field, which is not the order of the parameters.
std::string TableKey(int difficulty, int kind, int grid, const char* field) {
    std::string key = "games.";
    key.append(kDifficultyKeys[difficulty]).push_back('.');
    key.append(kGridKeys[grid]).push_back('.');
    key.append(kKindKeys[kind]).push_back('.');
    key.append(field);
    return key;
}

void TakeValue(OConfig* tree, const std::string& key, int32_t* entry) {
    // A missing key and a stored -1 both leave the default in place.
    const int value = tree->GetInt(key, kAbsent);
    if (value != kAbsent) *entry = value;
}

}  // namespace

void ResetGameTables(GameTables* tables) {
    for (int index = 0; index < kSelectionCount; ++index) {
        const int kind = KindOfSelection(index);
        tables->fft_start[index] = 1000;
        // kPictris selections get no fall-rate rise per level, and every other kind gets 5.
        tables->fft_delta[index] = kind == kPictris ? 0 : 5;
        tables->elems_by_level[index] = IsColourKind(kind) ? 100 : 10;
        tables->points_by_elem[index] = IsColourKind(kind) ? 1 : 10;
    }
}

bool LoadGameDataText(const std::string& text, OConfig* tree, GameTables* tables) {
    ResetGameTables(tables);
    tree->Parse(text);
    if (tree->status != kConfigOk) return false;
    // The signature must be stored as a quoted string, since GetString drops the value's outer two
    // characters.
    if (tree->GetString("Signature", "") != kGameDataSignature) return false;

    for (int grid = 0; grid < kGridCount; ++grid) {
        for (int kind = 0; kind < kKindCount; ++kind) {
            for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
                const int index = SelectionIndex(difficulty, kind, grid);
                TakeValue(tree, TableKey(difficulty, kind, grid, "fft_start"),
                          &tables->fft_start[index]);
                TakeValue(tree, TableKey(difficulty, kind, grid, "fft_delta"),
                          &tables->fft_delta[index]);
                TakeValue(tree, TableKey(difficulty, kind, grid, "elems_by_level"),
                          &tables->elems_by_level[index]);
                TakeValue(tree, TableKey(difficulty, kind, grid, "points_by_elem"),
                          &tables->points_by_elem[index]);
            }
        }
    }
    return true;
}

bool LoadGameData(OConfig* tree, GameTables* tables) {
    // The reset comes first, so a missing or undecodable file still leaves the defaults.
    ResetGameTables(tables);
    std::string text;
    // sizeof counts the terminating zero, so subtracting one passes the eight key characters
    // alone.
    if (!ReadConfigFile(kGameDataFile, &text, kGameDataKey, sizeof kGameDataKey - 1)) {
        return false;
    }
    return LoadGameDataText(text, tree, tables);
}

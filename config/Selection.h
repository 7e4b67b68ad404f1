#pragma once

// What is played: a difficulty, a kind and a grid. Their indices are stored
// in settings and saved games; their keys name the game data entries.

#include <string_view>

enum Difficulty : int {
    kNovice = 0,
    kExpert = 1,
    kMaster = 2,
};

enum GameKind : int {
    kQuadro = 0,
    kVivoro = 1,
    kColumns = 2,
    kPictris = 3,
    kMosaic = 4,
    kColorMosaic = 5,
};

enum Grid : int {
    kSquare = 0,
    kHexagon = 1,
    kTriangle = 2,
};

constexpr int kDifficultyCount = 3;
constexpr int kKindCount = 6;
constexpr int kGridCount = 3;
// Every per-selection table has one entry per difficulty, kind and grid.
constexpr int kSelectionCount = kDifficultyCount * kKindCount * kGridCount;
// The options keep kind and grid together, the difficulty apart.
constexpr int kGameChoiceCount = kKindCount * kGridCount;

constexpr std::string_view kDifficultyKeys[kDifficultyCount] = {"novice", "expert", "master"};
constexpr std::string_view kKindKeys[kKindCount] = {"quadro",  "vivoro", "columns",
                                                    "pictris", "mosaic", "color_mosaic"};
constexpr std::string_view kGridKeys[kGridCount] = {"square", "hexagon", "triangle"};

constexpr bool IsValidSelection(int difficulty, int kind, int grid) {
    return difficulty >= 0 && difficulty < kDifficultyCount && kind >= 0 && kind < kKindCount &&
           grid >= 0 && grid < kGridCount;
}

// 0..53: difficulty * 18 + kind * 3 + grid.
constexpr int SelectionIndex(int difficulty, int kind, int grid) {
    return (difficulty * kKindCount + kind) * kGridCount + grid;
}

// 0..17, as the options store the chosen game: kind * 3 + grid.
constexpr int GameChoice(int kind, int grid) {
    return kind * kGridCount + grid;
}
constexpr int KindOfChoice(int choice) {
    return choice / kGridCount;
}
constexpr int GridOfChoice(int choice) {
    return choice % kGridCount;
}

constexpr int DifficultyOfSelection(int index) {
    return index / (kKindCount * kGridCount);
}
constexpr int KindOfSelection(int index) {
    return index / kGridCount % kKindCount;
}
constexpr int GridOfSelection(int index) {
    return index % kGridCount;
}

// Kinds whose removal unit is a block of a same-colour group, not a line.
constexpr bool IsColourKind(int kind) {
    return kind == kColumns || kind == kColorMosaic;
}
// Kinds whose figures are placed by click rather than steered as they fall.
constexpr bool IsPlacementKind(int kind) {
    return kind == kMosaic || kind == kColorMosaic;
}

static_assert(SelectionIndex(kNovice, kQuadro, kSquare) == 0);
static_assert(SelectionIndex(kMaster, kColorMosaic, kTriangle) == 53);
static_assert(SelectionIndex(kExpert, kPictris, kSquare) == 27);
static_assert(GameChoice(kPictris, kSquare) == 9);

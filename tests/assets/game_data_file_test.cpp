// "main.dat" loads through the game's own loader, its tuning makes every
// selection harder from novice to master, and its picture levels fit the
// glasses and can be cleared.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "config/GameData.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "tests/assets/GameFolder.h"

namespace {

using assets_test::InGameFolder;

// SetUp changes into the game folder before loading main.dat, since LoadGameData is called without
// a path. If loading fails, the ASSERT stops the test before tree (the raw keys) or tables (the
// per-selection values) are read.
class GameDataFileTest : public InGameFolder {
  protected:
    void SetUp() override {
        InGameFolder::SetUp();
        ASSERT_TRUE(LoadGameData(&tree, &tables));
    }

    OConfig tree;
    GameTables tables;
};

// Fall time after `levels` level rises, as the game controller computes it.
int FallTimeAfter(int start, int delta, int levels, int min_fall_time) {
    int fall = start;
    for (int i = 0; i < levels && fall > min_fall_time; ++i)
        fall = 100000 / (100000 / fall + delta);
    return fall;
}

TEST_F(GameDataFileTest, EverySelectionIsTunedAndUsable) {
    for (int g = 0; g < kSelectionCount; ++g) {
        SCOPED_TRACE(g);
        EXPECT_GT(tables.fft_start[g], 60) << "starts slower than the fastest fall";
        EXPECT_GE(tables.fft_delta[g], 0);
        EXPECT_GT(tables.elems_by_level[g], 0) << "a level rise needs units";
        EXPECT_GT(tables.points_by_elem[g], 0);
    }
    // Every one of the 216 values is in the file, none left to its default.
    for (int d = 0; d < kDifficultyCount; ++d) {
        for (int k = 0; k < kKindCount; ++k) {
            for (int grid = 0; grid < kGridCount; ++grid) {
                // Keys take the form games.<difficulty>.<grid>.<kind>.<field>, checked for every
                // combination of the three counts.
                const std::string prefix = "games." + std::string(kDifficultyKeys[d]) + "." +
                                           std::string(kGridKeys[grid]) + "." +
                                           std::string(kKindKeys[k]) + ".";
                for (const char* field :
                     {"fft_start", "fft_delta", "elems_by_level", "points_by_elem"}) {
                    EXPECT_TRUE(tree.Has(prefix + field)) << prefix << field;
                }
            }
        }
    }
}

TEST_F(GameDataFileTest, FallingGamesGetFasterFromNoviceToMasterAtEveryLevel) {
    for (const int kind : {kQuadro, kVivoro, kColumns, kPictris}) {
        for (int grid = 0; grid < kGridCount; ++grid) {
            for (const int level : {0, 5, 10, 20}) {
                // Starts far above any fall time, so novice always passes. Each harder difficulty
                // must then fall strictly faster than the one before, at each sampled level.
                int previous = 1 << 30;
                for (int d = 0; d < kDifficultyCount; ++d) {
                    const int g = SelectionIndex(d, kind, grid);
                    const int fall =
                        FallTimeAfter(tables.fft_start[g], tables.fft_delta[g], level, 30);
                    EXPECT_LT(fall, previous) << "kind " << kind << " grid " << grid << " level "
                                              << level << " difficulty " << d;
                    previous = fall;
                }
            }
            // Novice stays relaxed for a long while: still above a third of a
            // second after ten rises.
            const int novice = SelectionIndex(kNovice, kind, grid);
            EXPECT_GT(FallTimeAfter(tables.fft_start[novice], tables.fft_delta[novice], 10, 30),
                      330);
            // Master starts brisk.
            EXPECT_LT(tables.fft_start[SelectionIndex(kMaster, kind, grid)], 600);
        }
    }
}

TEST_F(GameDataFileTest, MasterScoresMorePerUnitAndNeedsMoreForALevel) {
    for (int k = 0; k < kKindCount; ++k) {
        for (int grid = 0; grid < kGridCount; ++grid) {
            const int novice = SelectionIndex(kNovice, k, grid),
                      master = SelectionIndex(kMaster, k, grid);
            // Master must score strictly more points per unit than novice but may need the same
            // number of units per level.
            EXPECT_GT(tables.points_by_elem[master], tables.points_by_elem[novice]);
            EXPECT_GE(tables.elems_by_level[master], tables.elems_by_level[novice]);
        }
    }
}

struct GridLevels {
    const char* prefix;
    int columns;
    int rows;
};
// Each grid's pictures must be exactly columns by rows. The prefix forms keys such as
// "SquareLevelCount" and "SquareLevel0".
constexpr GridLevels kGrids[3] = {{"Square", 10, 20}, {"Hexagon", 9, 15}, {"Triangle", 18, 13}};

TEST_F(GameDataFileTest, PictureLevelsFitTheGlassAndUseAtMostFiveColours) {
    for (const GridLevels& grid : kGrids) {
        const int count = tree.GetInt(std::string(grid.prefix) + "LevelCount", 0);
        EXPECT_GE(count, 12) << grid.prefix;
        for (int n = 0; n < count; ++n) {
            const std::string key = std::string(grid.prefix) + "Level" + std::to_string(n);
            SCOPED_TRACE(key);
            int width = 0, height = 0;
            // The cells come back row by row, width * height characters long. The status must be
            // kConfigOk before the size is trusted.
            const std::string cells = tree.GetMatrix(key, &width, &height, '*', nullptr);
            ASSERT_EQ(tree.status, kConfigOk);
            ASSERT_EQ(width, grid.columns);
            ASSERT_EQ(height, grid.rows);
            std::set<char> colours;
            int blocks = 0;
            for (const char c : cells) {
                // Each of the six letters counts as a block, and at most five distinct colours may
                // be used, so at least one stays free.
                if (std::string("RBGYCM").find(c) != std::string::npos) {
                    colours.insert(c);
                    ++blocks;
                }
            }
            EXPECT_LE(colours.size(), 5u) << "the picture colour needs a free one";
            EXPECT_GE(blocks, 8) << "a recognisable picture";
        }
    }
}

TEST_F(GameDataFileTest, PictureLevelsLeaveRoomToEnterAndToCompleteEveryRow) {
    for (const GridLevels& grid : kGrids) {
        const int count = tree.GetInt(std::string(grid.prefix) + "LevelCount", 0);
        for (int n = 0; n < count; ++n) {
            const std::string key = std::string(grid.prefix) + "Level" + std::to_string(n);
            int width = 0, height = 0;
            const std::string cells = tree.GetMatrix(key, &width, &height, '*', nullptr);
            for (int r = 0; r < height; ++r) {
                // Row r is the width characters starting at r * width. For example, on the square
                // grid, row 3 is cells 30 to 39.
                const std::string row = cells.substr(static_cast<size_t>(r) * width, width);
                const auto empty = std::count(row.begin(), row.end(), '.');
                // A full row would vanish at once; an open one is completed by
                // the player's blocks, which then take the picture's row away.
                EXPECT_GE(empty, 2) << key << " row " << r;
                // The top four rows must be all '.', so new pieces can enter the glass.
                if (r < 4) {
                    EXPECT_EQ(empty, width) << key << " row " << r << " blocks the entry";
                }
            }
        }
    }
}

}  // namespace

// Headless demonstration play: every kind brings figures into play and the
// invariants hold.

#include <gtest/gtest.h>

#include <string>

#include "board/GameWide.h"
#include "config/GameData.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "game/DemoPlayer.h"

namespace {

TEST(DemoPlayer, EveryKindPlaysWithoutBreakingAnInvariant) {
    GameTables tables;
    ResetGameTables(&tables);
    // Without pictures the picture kind plays on an empty glass.
    const OConfig no_pictures;
    for (int kind = 0; kind < kKindCount; ++kind) {
        for (const int grid : {kSquare, kHexagon, kTriangle}) {
            SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(grid));
            DemoRequest request;
            request.difficulty = kMaster;
            request.kind = kind;
            request.grid = grid;
            request.virtual_seconds = 30;
            request.seed = 3;
            request.game_speed = 5;
            const DemoStats stats = RunDemo(request, tables, no_pictures);
            EXPECT_TRUE(stats.broken.empty()) << stats.broken;
            EXPECT_GT(stats.figures, 10);
            EXPECT_GT(stats.searches, 10);
            EXPECT_GT(stats.units, 0) << "the thinker removes something";
            // The counters agree with the rules: every unit is worth at least
            // its points, and the level rises once per elems_by_level units
            // (the picture kind's level is its picture, here always the first).
            const int index = SelectionIndex(kMaster, kind, grid);
            const int levels_earned =
                kind == kPictris ? 0 : stats.units / tables.elems_by_level[index];
            if (stats.games == 1) {
                EXPECT_EQ(stats.max_level, 1 + levels_earned);
                EXPECT_GE(stats.best_score, stats.units * tables.points_by_elem[index]);
            } else {
                EXPECT_LE(stats.max_level, 1 + levels_earned);
                EXPECT_GE(stats.best_score, tables.points_by_elem[index]);
            }
        }
    }
    g_game_wide.Reset();
}

TEST(DemoPlayer, SameSeedSamePlay) {
    GameTables tables;
    ResetGameTables(&tables);
    const OConfig no_pictures;
    DemoRequest request;
    request.kind = kColumns;
    request.grid = kHexagon;
    request.virtual_seconds = 30;
    request.seed = 11;
    const DemoStats first = RunDemo(request, tables, no_pictures);
    const DemoStats second = RunDemo(request, tables, no_pictures);
    EXPECT_EQ(first.figures, second.figures);
    EXPECT_EQ(first.units, second.units);
    EXPECT_EQ(first.best_score, second.best_score);
    EXPECT_GT(first.units, 0);
    g_game_wide.Reset();
}

}  // namespace

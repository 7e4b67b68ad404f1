// Headless demonstration play: every kind brings figures into play and the
// invariants hold.

#include <gtest/gtest.h>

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
            DemoRequest request;
            request.difficulty = kMaster;
            request.kind = kind;
            request.grid = grid;
            request.virtual_seconds = 30;
            request.seed = 3;
            request.game_speed = 5;
            const DemoStats stats = RunDemo(request, tables, no_pictures);
            EXPECT_TRUE(stats.broken.empty()) << kind << "/" << grid << ": " << stats.broken;
            EXPECT_GE(stats.games, 1);
            EXPECT_GT(stats.figures, 10) << kind << "/" << grid;
            EXPECT_GT(stats.searches, 10) << kind << "/" << grid;
            EXPECT_GE(stats.max_level, 1);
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

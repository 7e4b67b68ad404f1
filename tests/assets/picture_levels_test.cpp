// Every picture level loads through the game's level loader into a glass of
// its grid and leaves a colour free for the player's blocks; demonstration
// play clears pictures on every grid.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "board/GlassFactory.h"
#include "board/RGlass.h"
#include "config/GameData.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "game/DemoPlayer.h"
#include "game/PictureLevels.h"
#include "tests/assets/GameFolder.h"

namespace {

using assets_test::InGameFolder;

// Builds a glass of the given grid and lays it out, as the game does before a level is loaded into
// it.
std::unique_ptr<RGlass> GlassOf(int grid) {
    std::unique_ptr<RGlass> glass(NewGlass(grid, false));
    LayOutGlass(glass.get(), grid);
    return glass;
}

class PictureLevelsTest : public InGameFolder {
  protected:
    void SetUp() override {
        InGameFolder::SetUp();
        ASSERT_TRUE(LoadGameData(&tree, &tables));
    }

    OConfig tree;
    GameTables tables;
};

TEST_F(PictureLevelsTest, EveryLevelLoadsIntoItsGlassAndLeavesAColourFree) {
    for (int grid = 0; grid < kGridCount; ++grid) {
        const int count = LevelCount(tree, grid);
        EXPECT_GE(count, 12) << "grid " << grid;
        for (int n = 0; n < count; ++n) {
            SCOPED_TRACE("grid " + std::to_string(grid) + " level " + std::to_string(n));
            // A fresh glass for each level, so cells from an earlier picture cannot remain.
            const std::unique_ptr<RGlass> glass = GlassOf(grid);
            ASSERT_TRUE(LoadLevel(tree, glass.get(), n, grid));
            std::set<int> colours;
            int blocks = 0;
            for (int r = 0; r < glass->height; ++r) {
                for (int c = 0; c < glass->width; ++c) {
                    // The low four bits of a cell hold its colour, and 0 is empty.
                    const int colour = glass->Cell(c, r) & 0x0F;
                    if (colour == 0) continue;
                    // Rows 0 to 4 must stay empty.
                    EXPECT_GE(r, 5) << "the hidden rows stay empty";
                    colours.insert(colour);
                    ++blocks;
                }
            }
            EXPECT_GT(blocks, 0);
            EXPECT_LE(colours.size(), 5u);
            EXPECT_NE(FreePictureColour(*glass), 0);
        }
        // One past the last picture is not there.
        const std::unique_ptr<RGlass> glass = GlassOf(grid);
        // Index count is one past the last level, so loading it must fail.
        EXPECT_FALSE(LoadLevel(tree, glass.get(), count, grid));
    }
}

TEST_F(PictureLevelsTest, DemonstrationPlayClearsPicturesOnEveryGrid) {
    for (int grid = 0; grid < kGridCount; ++grid) {
        DemoRequest request;
        request.difficulty = kNovice;
        request.kind = kPictris;
        request.grid = grid;
        request.virtual_seconds = 900;
        // Plays novice Pictris for 900 virtual seconds. A max_level of at least 2 shows that a
        // picture was cleared, and stats.broken must come back empty.
        const DemoStats stats = RunDemo(request, tables, tree);
        EXPECT_TRUE(stats.broken.empty()) << stats.broken;
        EXPECT_GE(stats.max_level, 2) << "grid " << grid << ": no picture was cleared";
    }
}

}  // namespace

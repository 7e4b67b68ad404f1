// The picture kind: level pictures from the game data, the picture colour,
// and how a game moves from picture to picture and ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/OConfig.h"
#include "game/PictureLevels.h"
#include "tests/game/GameFixtures.h"

namespace {

using namespace game_test;

// A square picture (10 by 20) with `rows` at its bottom, blank above.
std::string SquarePicture(const std::vector<std::string>& rows) {
    // Blank rows come first so the given rows sit at the bottom: two rows give 18 blank rows
    // followed by the two.
    std::string text = "{";
    for (size_t r = 0; r < 20 - rows.size(); ++r)
        text += "[..........]";
    for (const std::string& row : rows)
        text += "[" + row + "]";
    return text + "}";
}

class PictureLevelsTest : public ::testing::Test {
  protected:
    // A bare square glass sized from the square grid layout, with a level count of 2 in the data.
    PictureLevelsTest() : glass(std::make_unique<RSquareGlass>()) {
        const GridLayout& layout = LayoutOfGrid(kSquare);
        glass->SetSize(layout.width, layout.height);
        glass->Attach(nullptr);
        data.SetInt("SquareLevelCount", 2);
    }

    GameWideScope scope;
    OConfig data;
    std::unique_ptr<RGlass> glass;
};

// Letters map to colours, R 1, B 2, G 3, Y 4, C 5, M 6, while x and dots are empty; the bottom two
// picture rows land on glass rows 23 and 24 with 7 blocks each, 14 in all.
TEST_F(PictureLevelsTest, LettersBecomeColoursInTheVisibleRows) {
    data.values["SquareLevel1"] = SquarePicture({"RBGYCMx.R.", "R*B*G*Y*C*M*x*.*R*."});
    ASSERT_TRUE(LoadLevel(data, glass.get(), 1, kSquare));
    const std::vector<int> row23 = {1, 2, 3, 4, 5, 6, 0, 0, 1, 0};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(glass->Cell(c, 23), row23[c]) << c;
        EXPECT_EQ(glass->Cell(c, 24), row23[c]) << "stars between cells vanish, " << c;
    }
    EXPECT_EQ(FilledCells(*glass), 14);
}

// A row shorter than the glass width leaves its remaining cells empty.
TEST_F(PictureLevelsTest, ShortRowsArePaddedWithEmptyCells) {
    data.values["SquareLevel0"] = SquarePicture({"RR", "GGGGGGGGGG"});
    ASSERT_TRUE(LoadLevel(data, glass.get(), 0, kSquare));
    EXPECT_EQ(glass->Cell(1, 23), 1);
    EXPECT_EQ(glass->Cell(2, 23), 0);
    EXPECT_EQ(glass->Cell(9, 24), 3);
}

// Row 4 lies outside the rows a picture writes, so its block stays.
TEST_F(PictureLevelsTest, HiddenRowsAreLeftAlone) {
    glass->SetCellByte(3, 4, 6);
    data.values["SquareLevel0"] = SquarePicture({"RRRRRRRRRR"});
    ASSERT_TRUE(LoadLevel(data, glass.get(), 0, kSquare));
    EXPECT_EQ(glass->Cell(3, 4), 6);
}

// Every bad picture is refused before any cell is written.
TEST_F(PictureLevelsTest, BadPicturesAreRefusedAndChangeNothing) {
    std::string tall = SquarePicture({"R"});
    // One more blank row after the opening brace makes 21 rows.
    tall.insert(1, "[..........]");
    const struct {
        const char* name;
        std::string picture;
        int n;
    } cases[] = {
        {"too wide", SquarePicture({"RRRRRRRRRRR"}), 0},
        {"too narrow", "{[R]}", 0},
        {"too tall", tall, 0},
        {"missing", "", 0},
        {"beyond the count", SquarePicture({"R"}), 2},
        {"negative", SquarePicture({"R"}), -1},
    };
    for (const auto& c : cases) {
        OConfig levels;
        levels.SetInt("SquareLevelCount", 2);
        if (!c.picture.empty()) {
            // A negative index is stored under index 0, so the picture exists and only the index
            // is at fault.
            levels.values["SquareLevel" + std::to_string(c.n < 0 ? 0 : c.n)] = c.picture;
        }
        EXPECT_FALSE(LoadLevel(levels, glass.get(), c.n, kSquare)) << c.name;
        EXPECT_EQ(FilledCells(*glass), 0) << c.name;
    }
    // 3 is not a grid kind, and a missing count key gives 0 levels.
    EXPECT_FALSE(LoadLevel(data, glass.get(), 0, 3)) << "no such grid";
    EXPECT_EQ(LevelCount(data, kHexagon), 0);
    EXPECT_EQ(LevelCount(data, kSquare), 2);
}

// With five colours in the glass the sixth is returned whatever the random seed, and a colour
// combined with CELL_MARKED counts as its content.
TEST_F(PictureLevelsTest, PictureColourIsOneThePictureLacks) {
    for (int missing = 1; missing <= 6; ++missing) {
        glass->Attach(nullptr);
        int c = 0;
        for (int colour = 1; colour <= 6; ++colour) {
            // Marked cells count by their content.
            if (colour != missing) glass->SetCellByte(c++, 10, colour | CELL_MARKED);
        }
        std::srand(static_cast<unsigned>(missing));
        EXPECT_EQ(FreePictureColour(*glass), missing);
    }
    glass->SetCellByte(9, 0, 0);
    glass->SetCellByte(9, 1, 0);
    // All six colours present leaves no free colour, so the result is 0.
    for (int colour = 1; colour <= 6; ++colour)
        glass->SetCellByte(colour - 1, 1, colour);
    EXPECT_EQ(FreePictureColour(*glass), 0);
}

// A picture game on the square grid whose pictures are given as rows.
class PictureGameTest : public ::testing::Test {
  protected:
    // Stores the pictures under SquareLevel0 onwards with the given count, which may differ from
    // the number of pictures, then starts a game.
    void Start(const std::vector<std::string>& pictures, int count) {
        game.host.game_data.SetInt("SquareLevelCount", count);
        for (size_t n = 0; n < pictures.size(); ++n)
            game.host.game_data.values["SquareLevel" + std::to_string(n)] = pictures[n];
        game.engine->NewGame();
    }

    // Takes every special block out of the glass, as if the player had.
    void ClearPicture() {
        RGlass* glass = game.engine->glass;
        // Zeroes every cell not in the picture colour, leaving only the player's blocks.
        for (uint8_t& cell : glass->area) {
            if (cell != g_game_wide.PictrisColour) cell = 0;
        }
    }

    GameFixture game{kPictris, kSquare};
};

// The picture lacks C, so colour 5 is free and becomes the colour of both figures.
TEST_F(PictureGameTest, FiveColoursLeaveTheSixthForThePlayer) {
    Start({SquarePicture({"RBG.YM"})}, 1);
    EXPECT_EQ(g_game_wide.PictrisColour, 5);
    EXPECT_TRUE(game.host.messages.empty());
    game.engine->Tick(kTick);
    ASSERT_NE(game.engine->current, nullptr);
    for (RFigure* figure : {game.engine->current, game.engine->next})
        EXPECT_EQ(figure->color, 5) << "figures come in the picture colour";
}

// With no free colour the picture colour falls back to 1 and a message is shown.
TEST_F(PictureGameTest, AllSixColoursFallBackToTheFirstWithAMessage) {
    Start({SquarePicture({"RBGYCM"})}, 1);
    EXPECT_EQ(g_game_wide.PictrisColour, 1);
    EXPECT_EQ(game.host.messages, std::vector<std::string>{"Too many colours in level"});
}

// With no pictures a message is shown and play starts on an empty glass at level 1.
TEST_F(PictureGameTest, NoLevelsIsReportedAndTheEmptyGlassIsPlayed) {
    Start({}, 0);
    EXPECT_EQ(game.host.messages, std::vector<std::string>{"Levels not found"});
    EXPECT_EQ(FilledCells(*game.engine->glass), 0);
    // The game is played on the empty glass.
    game.engine->Tick(kTick);
    EXPECT_EQ(game.engine->state, StateEnter);
    EXPECT_EQ(game.engine->level, 1);
}

// Clearing the picture loads the next one at the check: level 2, its four G blocks in place, both
// figures discarded and made anew on the next tick, and a picture colour other than G.
TEST_F(PictureGameTest, ClearedPictureLoadsTheNextAndMakesTwoFigures) {
    Start({SquarePicture({"R"}), SquarePicture({"GG", "GG"})}, 2);
    game.engine->Tick(kTick);
    ASSERT_NE(game.engine->current, nullptr);
    ClearPicture();
    game.engine->state = StateCheck;
    game.engine->timer = 0;
    game.engine->Tick(kTick);
    EXPECT_EQ(game.engine->level, 2);
    EXPECT_EQ(game.engine->state, StateCheck);
    EXPECT_EQ(game.engine->current, nullptr);
    EXPECT_EQ(game.engine->next, nullptr);
    EXPECT_EQ(game.engine->glass->Cell(0, 23), 3);
    EXPECT_EQ(FilledCells(*game.engine->glass), 4);
    EXPECT_NE(g_game_wide.PictrisColour, 3);
    EXPECT_EQ(game.host.sounds.back(), kSoundLevelUp);
    game.engine->Tick(kTick);
    EXPECT_NE(game.engine->current, nullptr);
    EXPECT_NE(game.engine->next, nullptr);
}

// A full line of picture-colour blocks is removed as one unit, but the R block above it remains,
// so the picture is not cleared and the level stays 1.
TEST_F(PictureGameTest, BlocksOfThePictureColourAloneDoNotWin) {
    Start({SquarePicture({"R.........", "RRRRRRRRR."})}, 1);
    game.engine->Tick(kTick);
    RGlass* glass = game.engine->glass;
    // The bottom line goes; one special block stays above it.
    for (int c = 0; c < 10; ++c)
        glass->SetCellByte(c, 24, static_cast<uint8_t>(g_game_wide.PictrisColour));
    delete game.engine->current;
    game.engine->current = nullptr;
    game.engine->state = StateCheck;
    game.engine->timer = 0;
    game.engine->Tick(kTick);
    EXPECT_EQ(game.engine->state, StateRemove);
    EXPECT_EQ(game.engine->level, 1);
    EXPECT_EQ(game.engine->elem_count, 1);
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateEnter; }, 200));
    EXPECT_EQ(game.engine->level, 1) << "a removed line is no level rise here";
}

// Clearing the only picture raises the level to 2 and ends the game in idle.
TEST_F(PictureGameTest, ClearingTheLastPictureEndsTheGame) {
    Start({SquarePicture({"M"})}, 1);
    game.engine->Tick(kTick);
    ClearPicture();
    game.engine->state = StateCheck;
    game.engine->timer = 0;
    game.engine->Tick(kTick);
    EXPECT_EQ(game.engine->state, StateIdle);
    EXPECT_EQ(game.engine->level, 2);
    EXPECT_EQ(game.engine->current, nullptr);
}

// When the count promises a second picture that is missing, a message is shown and play goes on at
// level 2 on an empty glass.
TEST_F(PictureGameTest, AMissingLaterPictureIsReportedAndPlayGoesOn) {
    Start({SquarePicture({"C"})}, 2);
    game.engine->Tick(kTick);
    ClearPicture();
    game.engine->state = StateCheck;
    game.engine->timer = 0;
    game.engine->Tick(kTick);
    EXPECT_EQ(game.host.messages, std::vector<std::string>{"Error in level data"});
    EXPECT_EQ(game.engine->level, 2);
    EXPECT_EQ(FilledCells(*game.engine->glass), 0);
}

}  // namespace

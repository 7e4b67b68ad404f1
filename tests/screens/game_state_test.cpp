// What the main game screen keeps between runs: the options it starts with,
// the window mode it applies, and the running game that autosave brings back.

#include "board/GameWide.h"
#include "config/PlayerFile.h"
#include "config/PlayerOptions.h"
#include "config/Selection.h"
#include "game/SavedGame.h"
#include "screens/AExitWnd.h"
#include "tests/screens/GameScreenTest.h"

namespace screens_test {
namespace {

namespace vk = platform::vk;
using board_test::RelativeCells;

class StateTest : public GameScreenTest {
  protected:
    // Writes the player's file as the game would, with these options.
    void WriteOptions(const PlayerOptions& options) {
        PlayerFile file(PlayerFilePath().string());
        ASSERT_TRUE(options.SaveOptions(file));
    }

    // Drops the figure in play and runs until the next one can be steered.
    void DropFigure() {
        const RFigure* dropped = controller()->current;
        Key(vk::kSpace);
        ASSERT_TRUE(RunUntil([&] { return controller()->current != dropped; }, 3000));
        ASSERT_TRUE(RunUntilFalling());
    }
};

TEST_F(StateTest, TheExitButtonWithAutosaveEndsAtOnceAndTheGameComesBack) {
    ASSERT_TRUE(StartOnGameScreen());
    game()->autosave = true;
    ASSERT_TRUE(RunUntilFalling());
    FillRowUnderFigure();
    DropFigure();
    DropFigure();
    ASSERT_EQ(game()->score, 10);
    // What the player left: the glass, and the figures as they came into play.
    const std::vector<uint8_t> glass = controller()->glass->area;
    const auto current = RelativeCells(controller()->current);
    const int current_colour = controller()->current->color;
    const auto next = RelativeCells(controller()->next);
    const int count = controller()->elem_count;

    ClickOn(game()->exit_button);
    EXPECT_EQ(app->current_screen, game()) << "no question";
    EXPECT_TRUE(app->quit_request);
    EXPECT_EQ(RunToTheEnd(), 0);

    ASSERT_TRUE(StartOnGameScreen());
    EXPECT_TRUE(game()->autosave);
    EXPECT_EQ(game()->score, 10);
    EXPECT_EQ(controller()->elem_count, count);
    EXPECT_EQ(controller()->glass->area, glass);
    ASSERT_NE(controller()->current, nullptr);
    EXPECT_EQ(RelativeCells(controller()->current), current);
    EXPECT_EQ(controller()->current->color, current_colour);
    EXPECT_EQ(RelativeCells(controller()->next), next);
    // The game goes on from there.
    ASSERT_TRUE(RunUntilFalling());
    DropFigure();
}

TEST_F(StateTest, TheExitButtonWithoutAutosaveAsks) {
    ASSERT_TRUE(StartOnGameScreen());
    ASSERT_FALSE(game()->autosave);
    ClickOn(game()->exit_button);
    EXPECT_EQ(app->current_screen, static_cast<OEngine*>(app->exit_dialog));
    EXPECT_FALSE(app->quit_request);
}

TEST_F(StateTest, WithAutosaveOffANewGameStartsWhateverTheFileHolds) {
    ASSERT_TRUE(StartOnGameScreen());
    game()->autosave = true;
    ASSERT_TRUE(RunUntilFalling());
    DropFigure();
    DropFigure();
    game()->autosave = false;
    Quit();
    ASSERT_TRUE(StartOnGameScreen());
    EXPECT_EQ(game()->score, 0);
    for (const uint8_t cell : controller()->glass->area)
        ASSERT_EQ(cell, 0);
}

TEST_F(StateTest, TheOptionsOfTheFileChooseGameDifficultyAndSound) {
    PlayerOptions options;
    options.game_kind = GameChoice(kColumns, kHexagon);
    options.level = kMaster;
    options.game_speed = 5;
    options.sound = false;
    options.player_name = "Ann";
    WriteOptions(options);
    ASSERT_TRUE(StartOnGameScreen());
    EXPECT_EQ(game()->game_kind, GameChoice(kColumns, kHexagon));
    EXPECT_EQ(game()->difficulty, kMaster);
    EXPECT_EQ(game()->game_speed, 5);
    EXPECT_EQ(game()->player_name, "Ann");
    EXPECT_FALSE(app->sound->IsEnabled());
    EXPECT_EQ(g_game_wide.kind, kColumns);
    EXPECT_EQ(g_game_wide.grid, kHexagon);
    EXPECT_EQ(g_game_wide.difficulty, kMaster);
    EXPECT_EQ(g_game_wide.MinFallTime, 10) << "speed 5";
    RunFor(kTickMs);
    EXPECT_EQ(game()->difficulty_label->current_frame, kMaster);
    EXPECT_EQ(game()->KindButton(GameChoice(kColumns, kHexagon))->current_frame, 1);

    // They go back into the file as they are.
    Quit();
    PlayerFile file(PlayerFilePath().string());
    PlayerOptions read;
    ASSERT_TRUE(read.LoadOptions(file, 0, 0));
    EXPECT_EQ(read.game_kind, options.game_kind);
    EXPECT_EQ(read.level, options.level);
    EXPECT_FALSE(read.sound);
    EXPECT_EQ(read.player_name, "Ann");
}

TEST_F(StateTest, AStoredFullScreenModeIsAppliedWhenTheScreenComesUp) {
    PlayerOptions options;
    options.window_mode = true;
    options.game_kind = GameChoice(kMosaic, kSquare);
    WriteOptions(options);
    ASSERT_TRUE(StartOnGameScreen());
    EXPECT_TRUE(fake.FullScreen());
    EXPECT_TRUE(game()->full_screen);
    EXPECT_EQ(game()->x, 79);

    // The placement marker follows the pointer over the glass where the
    // screen shows it, 79 pixels to the right of its own coordinates.
    ASSERT_TRUE(RunUntilFalling());
    const RGlass& glass = *controller()->glass;
    const GridPoint cell = glass.CellPixel(4, glass.height - 2);
    MoveMouse(game()->x + cell.x + glass.cell_width / 2, cell.y + glass.cell_height / 2);
    RunFor(kTickMs);
    ASSERT_NE(controller()->marker, nullptr);
    const RFigure& marker = *controller()->marker;
    EXPECT_LE(marker.min_col, 4);
    EXPECT_GE(marker.max_col, 4);
    EXPECT_GE(marker.max_row, glass.height - 3);
}

}  // namespace
}  // namespace screens_test

// What the main game screen does with the player's input: dragging the
// window by its top rows, pausing and resuming, choosing games and starting
// new ones with the score thresholds, the door between two games.

#include "board/GameWide.h"
#include "config/Selection.h"
#include "game/RMosaicEngine.h"
#include "screens/ADoor.h"
#include "screens/AHelpWnd.h"
#include "screens/ARestartWnd.h"
#include "tests/screens/GameScreenTest.h"

namespace screens_test {
namespace {

namespace vk = platform::vk;

// Each test starts on the main game screen and waits until the first figure can be steered.
class InputTest : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        ASSERT_TRUE(StartOnGameScreen());
        ASSERT_TRUE(RunUntilFalling());
    }

    // Where the figure in play stands, to see whether time passes for it.
    std::pair<int, int> FigureCell() const {
        const RFigure* figure = controller()->current;
        // (-1, -1) stands for no figure in play, so the comparisons still work between figures.
        return figure ? std::make_pair(figure->col, figure->row) : std::make_pair(-1, -1);
    }

    // The first label being present is taken to mean the pause labels are on screen.
    bool LabelsShown() const { return game()->labels[0] != nullptr; }
};

TEST_F(InputTest, APressInTheTopRowsDragsTheWindowAndReachesNoButton) {
    // A button reaching into the top rows still gets no press from there.
    game()->exit_button->y = 0;
    const platform::Rect before = fake.WindowRect();
    const int x = static_cast<int>(game()->exit_button->x) + 10;
    Press(x, 10);
    EXPECT_TRUE(game()->dragging);
    EXPECT_FALSE(game()->exit_button->pressed);
    // The pointer moves 30 right and 20 down from where it was pressed, at (x, 10), and the window
    // follows by the same amounts after one tick.
    MoveMouse(x + 30, 30);
    RunFor(kTickMs);
    const platform::Rect after = fake.WindowRect();
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    // After the release, one more tick shows that the exit button did not turn the release into a
    // click.
    Release(x + 30, 30);
    EXPECT_FALSE(game()->dragging);
    RunFor(kTickMs);
    EXPECT_EQ(app->current_screen, game()) << "the exit button was not clicked";
    EXPECT_FALSE(app->quit_request);

    // Row 11 is the screen's again.
    Press(x, 11);
    EXPECT_FALSE(game()->dragging);
    EXPECT_TRUE(game()->exit_button->pressed);
    Release(300, 300);
}

TEST_F(InputTest, SwitchingAwayPausesWithBlinkingLabelsAndAKeyOrClickResumes) {
    // Losing the foreground pauses both the screen and the controller within one tick.
    fake.SetForeground(false);
    RunFor(kTickMs);
    ASSERT_TRUE(game()->paused);
    ASSERT_TRUE(LabelsShown());
    EXPECT_TRUE(controller()->paused);
    const auto cell = FigureCell();

    // Both labels blink together, every 600 ms.
    std::vector<uint32_t> toggles;
    bool shown = game()->labels[0]->visible;
    const uint32_t start = fake.Milliseconds();
    for (int i = 0; i < 200; ++i) {
        RunFor(kTickMs);
        EXPECT_EQ(game()->labels[0]->visible, game()->labels[1]->visible);
        if (game()->labels[0]->visible != shown) {
            shown = !shown;
            toggles.push_back(fake.Milliseconds() - start);
        }
    }
    ASSERT_GE(toggles.size(), 3u);
    for (size_t i = 1; i < toggles.size(); ++i)
        EXPECT_NEAR(static_cast<int>(toggles[i] - toggles[i - 1]), 610, 10);
    EXPECT_EQ(FigureCell(), cell) << "no time passes for the game while paused";

    // Coming back does not resume by itself; any key does.
    fake.SetForeground(true);
    RunFor(100);
    EXPECT_TRUE(game()->paused);
    // Any key resumes, and the pause labels are removed, not merely hidden.
    Key('A');
    EXPECT_FALSE(game()->paused);
    EXPECT_FALSE(controller()->paused);
    EXPECT_FALSE(LabelsShown());

    // And so does a click.
    ClickOn(game()->pause_button);
    ASSERT_TRUE(game()->paused);
    // The pause button pauses; a click at (300, 300) resumes, and 2 s later the figure has moved.
    Click(300, 300);
    EXPECT_FALSE(game()->paused);
    RunFor(2000);
    EXPECT_NE(FigureCell(), cell);
}

TEST_F(InputTest, PauseAndEscPauseAndEscWhilePausedStaysPaused) {
    // Both keys pause; Esc while paused keeps the pause, and Left then resumes without reaching
    // the figure.
    for (const int key : {vk::kPause, vk::kEscape}) {
        SCOPED_TRACE(key);
        Key(key);
        EXPECT_TRUE(game()->paused);
        EXPECT_TRUE(LabelsShown());
        Key(vk::kEscape);
        EXPECT_TRUE(game()->paused);
        EXPECT_TRUE(controller()->paused);
        const auto cell = FigureCell();
        Key(vk::kLeft);  // resumes without moving the figure
        EXPECT_FALSE(game()->paused);
        EXPECT_EQ(FigureCell(), cell);
    }
}

TEST_F(InputTest, AnotherGameBelowAHundredStartsBehindTheDoor) {
    FinishSounds();
    const int door_closes = SoundStarts(kSoundDoorClose);
    const int door_opens = SoundStarts(kSoundDoorOpen);
    // 99 is just under the hundred points that would make a new choice ask first, so the kind
    // button closes the door at once and blocks input.
    game()->score = 99;
    ClickOn(game()->KindButton(GameChoice(kMosaic, kHexagon)));
    EXPECT_EQ(app->current_screen, game()) << "no question";
    EXPECT_EQ(game()->door_state, AGameWnd::kDoorClosing);
    EXPECT_TRUE(game()->input_blocked);
    EXPECT_EQ(SoundStarts(kSoundDoorClose), door_closes + 1);

    // While the door moves no time and no key reaches the game.
    const auto cell = FigureCell();
    Key(vk::kLeft);
    RunFor(kTickMs);
    EXPECT_EQ(FigureCell(), cell);

    // Down to 130 at 3 pixels a period, then up to 90; then the new game.
    std::vector<double> door_y;
    // Door positions are gathered every tick until the door is still: the lowest point reached
    // must be the closed position and the last one the open position.
    ASSERT_TRUE(RunUntil(
        [&] {
            door_y.push_back(game()->door->y);
            return game()->door_state == AGameWnd::kDoorStill;
        },
        2000));
    EXPECT_EQ(*std::max_element(door_y.begin(), door_y.end()), AGameWnd::kDoorClosedY);
    EXPECT_EQ(game()->door->y, AGameWnd::kDoorOpenY);
    EXPECT_EQ(SoundStarts(kSoundDoorOpen), door_opens + 1);
    EXPECT_FALSE(game()->input_blocked);
    // Behind the door the chosen kind and grid become the game's, the score goes to 0 and the
    // controller is now a mosaic engine.
    EXPECT_EQ(game()->game_kind, GameChoice(kMosaic, kHexagon));
    EXPECT_EQ(game()->score, 0);
    EXPECT_NE(dynamic_cast<RMosaicEngine*>(controller()), nullptr);
    EXPECT_EQ(g_game_wide.kind, kMosaic);
    EXPECT_EQ(g_game_wide.grid, kHexagon);
}

TEST_F(InputTest, AnotherGameFromAHundredAsksFirst) {
    // At exactly 100 the choice goes to the restart question first; until it is answered neither
    // the kind nor the door changes.
    game()->score = 100;
    ClickOn(game()->KindButton(GameChoice(kColumns, kTriangle)));
    EXPECT_EQ(app->current_screen, app->restart_dialog);
    EXPECT_EQ(game()->game_kind, 0);
    EXPECT_EQ(game()->door_state, AGameWnd::kDoorStill);

    // Declined: the game goes on as it was.
    ASSERT_TRUE(RunUntil([&] { return app->restart_dialog->IsOpen(); }, 2000));
    Key(vk::kEscape);
    ASSERT_TRUE(RunUntil([&] { return app->current_screen == game(); }, 2000));
    RunFor(100);
    EXPECT_EQ(game()->game_kind, 0);
    EXPECT_EQ(game()->score, 100);

    // Confirmed: the door closes and the chosen game starts behind it.
    ClickOn(game()->KindButton(GameChoice(kColumns, kTriangle)));
    ASSERT_TRUE(RunUntil([&] { return app->restart_dialog->IsOpen(); }, 2000));
    // Once the question is confirmed the kind is taken when the game screen is back on top, while
    // the door is still moving; the score is 0 only after the door stands still and one more tick
    // has run.
    Key(vk::kReturn);
    ASSERT_TRUE(RunUntil([&] { return app->current_screen == game(); }, 2000));
    EXPECT_EQ(game()->game_kind, GameChoice(kColumns, kTriangle));
    EXPECT_NE(game()->door_state, AGameWnd::kDoorStill);
    ASSERT_TRUE(RunUntil([&] { return game()->door_state == AGameWnd::kDoorStill; }, 2000));
    RunFor(kTickMs);
    EXPECT_EQ(game()->score, 0);
    EXPECT_EQ(g_game_wide.kind, kColumns);
    EXPECT_EQ(g_game_wide.grid, kTriangle);
}

TEST_F(InputTest, NewGameAsksOnlyWhenThereIsAScore) {
    const RQuadroEngine* engine = controller();
    // With score 0 the new-game button restarts at once in the same controller, which goes back to
    // StateCheck.
    RunFor(300);
    ClickOn(game()->new_game_button);
    EXPECT_EQ(app->current_screen, game()) << "score 0: no question";
    RunFor(kTickMs);
    EXPECT_EQ(controller(), engine) << "same kind and grid: the controller stays";
    EXPECT_EQ(controller()->state, StateCheck) << "a new game";

    ASSERT_TRUE(RunUntilFalling());
    // One point is enough for the question to be asked.
    game()->score = 1;
    ClickOn(game()->new_game_button);
    EXPECT_EQ(app->current_screen, app->restart_dialog);
}

TEST_F(InputTest, NewGameAfterADeclinedChoiceKeepsTheGame) {
    // 150 makes the kind choice ask; after Esc the declined kind must not come back when a new
    // game is confirmed afterwards: kind 0, the door still, the score 0 and the global kind
    // Quadro.
    game()->score = 150;
    ClickOn(game()->KindButton(GameChoice(kVivoro, kSquare)));
    ASSERT_TRUE(RunUntil([&] { return app->restart_dialog->IsOpen(); }, 2000));
    Key(vk::kEscape);
    ASSERT_TRUE(RunUntil([&] { return app->current_screen == game(); }, 2000));

    ClickOn(game()->new_game_button);
    ASSERT_TRUE(RunUntil([&] { return app->restart_dialog->IsOpen(); }, 2000));
    Key(vk::kReturn);
    ASSERT_TRUE(RunUntil([&] { return app->current_screen == game(); }, 2000));
    RunFor(100);
    EXPECT_EQ(game()->game_kind, 0) << "the game declined before must not come back";
    EXPECT_EQ(game()->door_state, AGameWnd::kDoorStill);
    EXPECT_EQ(game()->score, 0);
    EXPECT_EQ(g_game_wide.kind, kQuadro);
}

TEST_F(InputTest, DemoPlaysUntilAKeyThenThePlayerGetsANewGame) {
    // In demonstration play the controller also runs in demo mode, and after 3 s only the second
    // label, the title, is checked to be visible.
    ClickOn(game()->demo_button);
    ASSERT_TRUE(game()->demo);
    EXPECT_TRUE(controller()->demo);
    ASSERT_TRUE(LabelsShown());
    // In demonstration play only the title blinks.
    RunFor(3000);
    EXPECT_TRUE(game()->labels[1]->visible);
    // The demonstration gets up to 120 s to score.
    ASSERT_TRUE(RunUntil([&] { return game()->score > 0; }, 120000)) << "the thinker scores";

    // A key ends the demonstration and removes the labels; on the next tick the player gets a
    // fresh game in StateCheck with score 0, and no game-over screen.
    Key('X');
    EXPECT_FALSE(game()->demo);
    EXPECT_FALSE(LabelsShown());
    RunFor(kTickMs);
    EXPECT_EQ(game()->score, 0);
    EXPECT_FALSE(controller()->demo);
    EXPECT_EQ(controller()->state, StateCheck);
    EXPECT_EQ(app->current_screen, game()) << "no game over for the thinker's game";
}

TEST_F(InputTest, AClickOnTheGlassEndsTheDemoAndAButtonDoesNot) {
    ClickOn(game()->demo_button);
    ASSERT_TRUE(game()->demo);
    // A click on the help button does not end the demonstration; it is still running after help
    // has opened and closed, and only a click at (300, 300) ends it.
    ClickOn(game()->help_button);
    EXPECT_TRUE(game()->demo);
    ASSERT_TRUE(RunUntil([&] { return app->help->IsOpen(); }, 3000));
    Key(vk::kEscape);
    ASSERT_TRUE(RunUntil([&] { return app->current_screen == game(); }, 3000));
    EXPECT_TRUE(game()->demo);
    Click(300, 300);
    EXPECT_FALSE(game()->demo);
}

}  // namespace
}  // namespace screens_test

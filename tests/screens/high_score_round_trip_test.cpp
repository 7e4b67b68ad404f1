// A whole game as a player has it: played to its end by keys, the name typed
// into the game-over dialog, the result at rank one with its score and
// today's date; then the program ends, starts again, and the high scores
// still show it.

#include "board/RFigure.h"
#include "board/RQuadroThinker.h"
#include "game/RQuadroEngine.h"
#include "game/TScoresTable.h"
#include "gfx/OClipButton.h"
#include "gfx/OClipEdit.h"
#include "screens/AGameOverWnd.h"
#include "screens/ATop10Wnd.h"
#include "tests/screens/RunningApp.h"

namespace {

namespace vk = platform::vk;

constexpr int kMostFigures = 400;

class HighScoreRoundTripTest : public RunningAppTest {
  protected:
    RQuadroEngine* Controller() const { return app->game->controller.get(); }

    bool UntilFalling() {
        return RunUntil(
            [this] {
                return app->current_screen != app->game ||
                       (Controller() && Controller()->state == StateFall);
            },
            5000);
    }

    // Turns and moves the figure in play by keys to where the thinker would
    // put it, then drops it.
    void PlayWell() {
        RQuadroEngine* engine = Controller();
        auto* thinker = dynamic_cast<RQuadroThinker*>(engine->thinker);
        ASSERT_NE(thinker, nullptr);
        thinker->figure = engine->current;
        thinker->glass = engine->glass;
        thinker->Search();
        for (int turn = 0; turn < thinker->best_turns; ++turn)
            Press(vk::kUp);
        for (int step = 0; step < 20 && engine->current && engine->current->x > thinker->best_x;
             ++step)
            Press(vk::kLeft);
        for (int step = 0; step < 20 && engine->current && engine->current->x < thinker->best_x;
             ++step)
            Press(vk::kRight);
        Press(vk::kSpace);
    }

    // Plays well until a line has scored, then drops every figure where it
    // appears until the glass is full and the game-over dialog comes.
    void PlayToTheEnd() {
        for (int figure = 0; figure < kMostFigures; ++figure) {
            ASSERT_TRUE(UntilFalling());
            if (app->current_screen != app->game) return;
            if (app->game->score == 0) {
                PlayWell();
            } else {
                Press(vk::kSpace);
            }
        }
        FAIL() << "no game over after " << kMostFigures << " figures";
    }

    void OpenHighScoresFromTheGame() {
        ClickOn(app->game, app->game->high_scores_button);
        UntilOpen(app->top10);
    }
};

TEST_F(HighScoreRoundTripTest, APlayedGameIsEnteredAndKeptForTheNextRun) {
    ASSERT_EQ(app->game->game_kind, 0);
    ASSERT_FALSE(app->game->demo);
    PlayToTheEnd();
    UntilOpen(app->game_over);
    const int final_score = app->game->score;
    ASSERT_GT(final_score, 0);
    SaveFrame("game_over");

    ASSERT_TRUE(app->game_over->AsksForName());
    EXPECT_EQ(app->game_over->name_edit->text, "Anonymous");
    for (int i = 0; i < 9; ++i)
        Press(vk::kBack);
    Type("Ruth");
    Press(vk::kReturn);
    UntilOpen(app->top10);
    SaveFrame("table");

    const std::string today = TScoresTable::DateText(fake.Today());
    const auto expect_first = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<TScoresResult>& shown = app->top10->Shown();
        ASSERT_EQ(shown.size(), 10u);
        EXPECT_EQ(shown[0].record.name, "Ruth");
        EXPECT_EQ(shown[0].score, final_score);
        EXPECT_EQ(shown[0].record.date, today);
        EXPECT_EQ(shown[1].record.name, "NOBODY");
    };
    expect_first("after the game");

    // OK closes the table and the game-over dialog; a new game starts.
    Press(vk::kReturn);
    UntilClosed(app->top10);
    UntilClosed(app->game_over);
    RunFor(100);
    EXPECT_EQ(app->current_screen, app->game);
    EXPECT_EQ(app->game->score, 0);
    EXPECT_FALSE(app->game->IsGameOver());

    Send(platform::SysKeyDown(vk::kF4));
    RunFor(20);
    ASSERT_TRUE(ended);
    app.reset();
    ended = false;

    ASSERT_TRUE(Start());
    ASSERT_TRUE(PassIntro());
    EXPECT_EQ(app->game->player_name, "Ruth");
    OpenHighScoresFromTheGame();
    expect_first("in the next run");
    SaveFrame("table_next_run");
}

}  // namespace

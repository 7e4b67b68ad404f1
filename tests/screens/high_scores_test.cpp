// The game-over dialog and the high-score table over the running
// application: who is asked for a name, what the name field offers, what
// gets entered, which table is shown, and clearing it.

#include "game/TScoresTable.h"
#include "gfx/OClipButton.h"
#include "gfx/OClipEdit.h"
#include "screens/AClearTop10Wnd.h"
#include "screens/AGameOverWnd.h"
#include "screens/ATop10Wnd.h"
#include "screens/ArtCatalog.h"
#include "tests/screens/RunningApp.h"

namespace {

// Id under which the audio fake records the game-over sound; the first test counts its starts by
// this id.
constexpr int kSoundGameOverId = 106;

// Every test starts from an empty high-score table and a fixed day on the fake clock, so place
// counts and stored dates depend only on what the test itself adds.
class HighScoresTest : public RunningAppTest {
  protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        game = app->game;
        game_over = app->game_over;
        top10 = app->top10;
        ASSERT_NE(game_over, nullptr);
        ASSERT_NE(top10, nullptr);
        // With the table empty, any place a test does not fill is shown as a NOBODY entry, which
        // several tests count on.
        game->scores.Clear();
        fake.SetToday({12, 12, 2026});
    }

    // The game on the screen ended with `score`.
    void GameOver(int kind, int difficulty, int score) {
        game->game_kind = kind;
        game->difficulty = difficulty;
        game->score = score;
        // Cleared before the dialog opens, so a raised request can only have come from the dialog.
        app->start_request = false;
        Open(game_over);
    }

    // The game screen on top started a new game at its next tick.
    void ExpectNewGame() {
        // 50 ms is long enough for the game screen's tick to take the start request, so afterwards
        // the request is consumed, the score is back to 0 and the game is running again.
        RunFor(50);
        EXPECT_FALSE(app->start_request);
        EXPECT_EQ(game->score, 0);
        EXPECT_FALSE(game->IsGameOver());
    }

    // Each line is date, name, table key and score, separated by tabs; all `count` lines carry the
    // name Old and the same score.
    void AddResults(const std::string& key, int count, int score) {
        for (int i = 0; i < count; ++i)
            game->scores.AddLine("1-1-120\tOld\t" + key + "\t" + std::to_string(score));
    }

    AMyGame* game = nullptr;
    AGameOverWnd* game_over = nullptr;
    ATop10Wnd* top10 = nullptr;
};

TEST_F(HighScoresTest, GameOverAsksForTheNextGameSavesNothingYetAndSounds) {
    // The count is read before the game ends, so the check holds even if the sound already played
    // earlier; Find gives null before the first play.
    const int starts = audio->Find(kSoundGameOverId) ? audio->Find(kSoundGameOverId)->starts : 0;
    GameOver(0, 0, 250);
    // The dialog raises the request for the next game as soon as it opens, before any name is
    // entered.
    EXPECT_TRUE(app->start_request);
    ASSERT_NE(audio->Find(kSoundGameOverId), nullptr);
    EXPECT_EQ(audio->Find(kSoundGameOverId)->starts, starts + 1);
    SaveFrame("game_over_name");
}

// With score 0 there is no name field, Return closes the dialog without opening the table, and
// table "0" stays empty.
TEST_F(HighScoresTest, AScoreOfNothingNeverAsksForAName) {
    GameOver(0, 0, 0);
    EXPECT_FALSE(game_over->AsksForName());
    Press(platform::vk::kReturn);
    UntilClosed(game_over);
    EXPECT_FALSE(top10->IsActive());
    EXPECT_EQ(app->current_screen, game);
    ExpectNewGame();
    EXPECT_TRUE(game->scores.Results("0").empty());
}

// Eleven results of 500 fill all ten places, so a tie with the tenth place is enough: 499 is not
// asked for a name, while 500 and 501 are.
TEST_F(HighScoresTest, AScoreBelowTheTenBestOfItsGameAsksForNoName) {
    AddResults("0", 11, 500);
    const struct {
        int score;
        bool asks;
    } cases[] = {{499, false}, {500, true}, {501, true}};
    for (const auto& c : cases) {
        GameOver(0, 0, c.score);
        EXPECT_EQ(game_over->AsksForName(), c.asks) << c.score;
        // Escape cancels, so each case opens a fresh dialog on the unchanged table.
        Press(platform::vk::kEscape);
        UntilClosed(game_over);
    }
}

// An empty name and "Zoe " with its trailing space are both offered as Anonymous; only "Zoe" is
// kept, and the offered text is also written back to player_name before any key is pressed.
TEST_F(HighScoresTest, TheNameFieldOffersThePlayersNameOrAnonymous) {
    const struct {
        const char* player;
        const char* offered;
    } cases[] = {{"", "Anonymous"}, {"Zoe ", "Anonymous"}, {"Zoe", "Zoe"}};
    for (const auto& c : cases) {
        game->player_name = c.player;
        GameOver(0, 0, 120);
        ASSERT_TRUE(game_over->AsksForName());
        EXPECT_EQ(game_over->name_edit->text, c.offered);
        EXPECT_TRUE(game_over->name_edit->focused);
        EXPECT_EQ(game->player_name, c.offered);
        Press(platform::vk::kEscape);
        UntilClosed(game_over);
    }
}

TEST_F(HighScoresTest, TheNameEnteredTakesRankOneWithScoreAndDate) {
    AddResults("301", 3, 90);
    game->player_name = "";
    GameOver(3, 1, 1234);
    // Typing goes straight into the field, after what it offers.
    for (int i = 0; i < 9; ++i)
        Press(platform::vk::kBack);
    // Nine Backspaces erase the nine letters of "Anonymous"; of the 20 characters typed, the field
    // keeps the first 15.
    Type("Katharina Berg-Oster");  // 20 characters; the field takes 15
    EXPECT_EQ(game_over->name_edit->text, "Katharina Berg-");
    SaveFrame("game_over_typed");
    Press(platform::vk::kReturn);
    UntilOpen(top10);
    EXPECT_EQ(app->current_screen, top10);
    EXPECT_EQ(game->player_name, "Katharina Berg-");

    const std::vector<TScoresResult>& shown = top10->Shown();
    // Three Old results plus the new one fill places 0 to 3, so places 4 to 9 are NOBODY entries:
    // ten places are shown in all.
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0].score, 1234);
    EXPECT_EQ(shown[0].record.name, "Katharina Berg-");
    // The stored year counts from 1900 (126 here); DateForDisplay turns it into four digits.
    EXPECT_EQ(shown[0].record.date, "12-12-126");
    // The new result's place is the marked one.
    EXPECT_EQ(top10->MarkedRank(), 0);
    EXPECT_EQ(shown[1].record.name, "Old");
    EXPECT_EQ(shown[4].record.name, "NOBODY");
    SaveFrame("top10_after_game");

    // Closing the table closes the game-over dialog too, and a new game follows.
    Press(platform::vk::kReturn);
    UntilClosed(top10);
    // The game-over dialog is checked only after the table has closed, because it stays underneath
    // until then.
    UntilClosed(game_over);
    EXPECT_EQ(app->current_screen, game);
    ExpectNewGame();
}

// Tab leaves the focus in the name field, so the typed "e" is appended to "Jo".
TEST_F(HighScoresTest, TabLeavesTheFocusInTheNameField) {
    game->player_name = "Jo";
    GameOver(0, 0, 50);
    Press(platform::vk::kTab);
    Type("e");
    EXPECT_EQ(game_over->name_edit->text, "Joe");
}

// Two Backspaces empty "Al"; OK with an empty field enters Anonymous and stores it as the player's
// name as well.
TEST_F(HighScoresTest, AnEmptiedNameIsEnteredAsAnonymous) {
    game->player_name = "Al";
    GameOver(0, 0, 50);
    Press(platform::vk::kBack);
    Press(platform::vk::kBack);
    ASSERT_EQ(game_over->name_edit->text, "");
    ClickOn(game_over, game_over->ok_button);
    UntilOpen(top10);
    EXPECT_EQ(top10->Shown()[0].record.name, "Anonymous");
    EXPECT_EQ(game->player_name, "Anonymous");
}

TEST_F(HighScoresTest, CancellingTheNameEntryEntersNothingAndANewGameFollows) {
    AddResults("0", 2, 40);
    // The table's text is taken before the game ends; after Cancel it must match byte for byte,
    // even though "Max" was typed.
    const std::string before = game->scores.ToText();
    GameOver(0, 0, 300);
    ASSERT_TRUE(game_over->AsksForName());
    Type("Max");
    ClickOn(game_over, game_over->cancel_button);
    UntilClosed(game_over);
    EXPECT_FALSE(top10->IsActive());
    EXPECT_EQ(game->scores.ToText(), before);
    EXPECT_EQ(app->current_screen, game);
    ExpectNewGame();
    // Nothing of the name entry is left for the next game over.
    EXPECT_EQ(game_over->name_edit, nullptr);
    EXPECT_EQ(game_over->name_label, nullptr);
}

// The table key is kind times 100 plus difficulty: kind 1 at difficulty 0 is "100", kind 0 at
// difficulty 1 is "1", and kind 3 at difficulty 1 is "301".
TEST_F(HighScoresTest, TheTableShownIsThatOfTheGamesKindGridAndDifficulty) {
    game->scores.AddLine("1-2-126\tSquare\t0\t70");
    game->scores.AddLine("1-2-126\tHexagon\t100\t80");
    game->scores.AddLine("1-2-126\tExpert\t1\t90");
    game->scores.AddLine("1-2-126\tVivoro\t300\t95");
    const struct {
        int kind;
        int difficulty;
        const char* best;
    } cases[] = {
        {0, 0, "Square"}, {1, 0, "Hexagon"}, {0, 1, "Expert"}, {3, 0, "Vivoro"}, {0, 2, "NOBODY"}};
    for (const auto& c : cases) {
        game->game_kind = c.kind;
        game->difficulty = c.difficulty;
        Open(top10);
        ASSERT_EQ(top10->Shown().size(), 10u);
        EXPECT_EQ(top10->Shown()[0].record.name, c.best) << c.kind << " " << c.difficulty;
        EXPECT_EQ(top10->Shown()[1].record.name, "NOBODY");
        Press(platform::vk::kEscape);
        UntilClosed(top10);
    }
}

// Table "0" gets four results and table "1" gets one; clearing while table "0" is shown must empty
// that table only.
TEST_F(HighScoresTest, ClearingAndConfirmingShowsTenEmptyPlacesAtOnce) {
    AddResults("0", 4, 300);
    AddResults("1", 1, 300);
    game->game_kind = 0;
    game->difficulty = 0;
    Open(top10);
    ASSERT_EQ(top10->Shown()[0].record.name, "Old");
    // The first place's score, drawn in the panel, before and after.
    const int table_x = At(top10, art::kScoreTablePos.x);
    const int table_y = AtY(top10, art::kScoreTablePos.y);
    const auto first_row = [&] {
        std::vector<uint32_t> pixels;
        for (int y = 5; y < 30; ++y)
            for (int x = 20; x < 200; ++x)
                pixels.push_back(fake.Pixel(table_x + x, table_y + y));
        return pixels;
    };
    const std::vector<uint32_t> before = first_row();

    ClickOn(top10, top10->clear_button);
    UntilOpen(app->clear_dialog);
    SaveFrame("top10_clear_question");
    // Return answers the question with yes.
    Press(platform::vk::kReturn);  // yes
    UntilClosed(app->clear_dialog);
    EXPECT_EQ(app->current_screen, top10);
    ASSERT_EQ(top10->Shown().size(), 10u);
    for (const TScoresResult& place : top10->Shown()) {
        EXPECT_EQ(place.record.name, "NOBODY");
        EXPECT_EQ(place.score, 0);
    }
    // The pixels differ right after the dialog closes, so the panel was redrawn at once and not
    // only its data changed.
    EXPECT_NE(first_row(), before);
    EXPECT_EQ(game->scores.Results("1")[0].record.name, "Old");  // another game keeps its own
    SaveFrame("top10_cleared");
}

// Escape answers no; both the shown first place and the second stored result keep the name Old.
TEST_F(HighScoresTest, ClearingAndAnsweringNoKeepsThePlaces) {
    AddResults("0", 2, 300);
    Open(top10);
    ClickOn(top10, top10->clear_button);
    UntilOpen(app->clear_dialog);
    Press(platform::vk::kEscape);  // no
    UntilClosed(app->clear_dialog);
    EXPECT_EQ(top10->Shown()[0].record.name, "Old");
    EXPECT_EQ(game->scores.Results("0")[1].record.name, "Old");
}

// The date field has 100000 nines and the name has 100000 W's; the line still loads with score 77
// and its full name in the record, and only the saved frame shows how it is drawn.
TEST_F(HighScoresTest, HugeFieldsFromADamagedFileAreShownCut) {
    const std::string huge(100000, 'W');
    game->scores.AddLine(std::string(100000, '9') + "\t" + huge + "\t0\t77");
    Open(top10);
    ASSERT_EQ(top10->Shown()[0].score, 77);
    EXPECT_EQ(top10->Shown()[0].record.name.size(), huge.size());
    SaveFrame("top10_damaged");
}

// DateForDisplay adds 1900 to a two- or three-digit year (126 becomes 2026, 99 becomes 1999),
// shows an all-zero date as empty, and passes any other text through unchanged.
TEST(HighScoreTableText, DatesAreShownWithTheFullYear) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"12-12-126", "12-12-2026"}, {"1-3-103", "1-3-2003"},
        {"31-12-99", "31-12-1999"},  {"00-00-00", ""},
        {"someday", "someday"},      {"1-2-3x", "1-2-3x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ATop10Wnd::DateForDisplay(c.stored), c.shown) << c.stored;
}

}  // namespace

// The running game kept between runs: what goes into the options tree when
// the options are written, and how the start-up brings it back.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/OConfig.h"
#include "game/SavedGame.h"
#include "tests/game/GameFixtures.h"

namespace {

using namespace game_test;

// The saved-game keys of a tree.
std::map<std::string, std::string> GameKeys(const OConfig& tree) {
    std::map<std::string, std::string> keys;
    for (const auto& [key, value] : tree.values) {
        // A prefix test: rfind with start position 0 can only match at the front, so
        // "game.glass_state" is kept while a key such as "player.game.x" is not.
        if (key.rfind("game.", 0) == 0) keys[key] = value;
    }
    return keys;
}

// A square picture: `row` at the bottom of twenty visible rows.
std::string SquarePicture(const std::string& row) {
    // Nineteen empty rows of ten cells come first, so the given row is the last of the twenty and
    // sits at the bottom of the glass. The row text is used exactly as passed, with no padding.
    std::string text = "{";
    for (int r = 0; r < 19; ++r)
        text += "[..........]";
    return text + "[" + row + "]}";
}

TEST(SavedGameTest, NothingIsStoredWithoutAutosaveOrAfterGameOver) {
    GameFixture game(kQuadro, kSquare);
    ASSERT_TRUE(game.StartAndWaitForFall());
    OConfig options;
    SavedGame saved(game.host.snapshot, options);

    // Each check reads with a default of -1, so a 0 means the flag was written as 0 rather than
    // left absent. Storing without autosave returns false and adds no game keys.
    EXPECT_FALSE(saved.Store(game.engine.get(), false));
    EXPECT_EQ(0, options.GetInt(kGameSavedKey, -1));
    EXPECT_TRUE(GameKeys(options).empty());

    // A null engine fails the same way even with autosave on.
    EXPECT_FALSE(saved.Store(nullptr, true));
    EXPECT_EQ(0, options.GetInt(kGameSavedKey, -1));

    // Once the game is over there is nothing to keep, so autosave does not matter.
    game.engine->EndGame();
    EXPECT_FALSE(saved.Store(game.engine.get(), true));
    EXPECT_EQ(0, options.GetInt(kGameSavedKey, -1));
    EXPECT_TRUE(GameKeys(options).empty());
}

TEST(SavedGameTest, QuittingDuringARemovalStoresTheLastFigureEntry) {
    GameFixture game(kQuadro, kSquare);
    ASSERT_TRUE(game.StartAndWaitForFall());
    // StartAndWaitForFall returns after a figure has entered, so the snapshot now holds the state
    // at that entry.
    const std::map<std::string, std::string> at_entry = GameKeys(game.host.snapshot);
    ASSERT_FALSE(at_entry.empty());

    RGlass* glass = game.engine->glass;
    // Filling the bottom row lets the next landing start a removal, and the test waits until the
    // engine is in that state.
    FillRows(glass, glass->height - 1, glass->height - 1);
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateRemove; }));

    OConfig options;
    SavedGame saved(game.host.snapshot, options);
    // Storing mid-removal writes the snapshot from the last entry, not the half-cleared glass.
    // That is why the keys match at_entry and the stored state reads as StateEnter.
    EXPECT_TRUE(saved.Store(game.engine.get(), true));
    EXPECT_EQ(1, options.GetInt(kGameSavedKey, 0));
    EXPECT_EQ(at_entry, GameKeys(options));
    EXPECT_EQ(StateEnter, options.GetInt("game.glass_state", -1));
}

TEST(SavedGameTest, DemoPlayNeverBecomesTheSavedGame) {
    // The fourth argument makes this a demo game. The counter below goes up each time a different
    // non-null figure becomes current.
    GameFixture game(kQuadro, kSquare, kNovice, true);
    game.engine->NewGame();
    int entries = 0;
    const RFigure* last = nullptr;
    game.TickUntil([&] {
        if (game.engine->current != nullptr && game.engine->current != last) ++entries;
        last = game.engine->current;
        return entries >= 3;
    });
    ASSERT_GE(entries, 3);
    // Three figure entries in demo play still leave the snapshot empty.
    EXPECT_TRUE(game.host.snapshot.values.empty());

    // With no snapshot there is no game of the player's to keep.
    OConfig options;
    SavedGame saved(game.host.snapshot, options);
    EXPECT_FALSE(saved.Store(game.engine.get(), true));
    EXPECT_EQ(0, options.GetInt(kGameSavedKey, -1));
}

TEST(SavedGameTest, TheStartUpResumesTheStoredGame) {
    OConfig options;
    std::map<std::string, std::string> stored;
    int score = 0;
    {
        GameFixture first(kColumns, kHexagon, kExpert);
        ASSERT_TRUE(first.StartAndWaitForFall());
        // Ticking on to the next entry makes the snapshot carry the score that AddRemoved raised.
        first.engine->AddRemoved(4);  // scored, then the next figure enters
        const RFigure* entered = first.engine->current;
        ASSERT_TRUE(first.TickUntil(
            [&] { return first.engine->state == StateEnter && first.engine->current != entered; }));
        score = first.engine->score;
        ASSERT_GT(score, 0);
        SavedGame saved(first.host.snapshot, options);
        ASSERT_TRUE(saved.Store(first.engine.get(), true));
        stored = SavedGameNow(*first.engine);
    }

    GameFixture next_run(kColumns, kHexagon, kExpert);
    // NewGame comes first and Resume then replaces the fresh game, in the same order as the
    // start-up.
    next_run.engine->NewGame();
    SavedGame saved(next_run.host.snapshot, options);
    EXPECT_TRUE(saved.Resume(*next_run.engine));
    EXPECT_EQ(score, next_run.engine->score);
    EXPECT_EQ(score, next_run.host.score) << "the score display follows";
    EXPECT_EQ(StateEnter, next_run.engine->state);
    EXPECT_NE(nullptr, next_run.engine->current);
    EXPECT_NE(nullptr, next_run.engine->next);
    EXPECT_EQ(stored, SavedGameNow(*next_run.engine));
    EXPECT_EQ(stored, next_run.host.snapshot.values) << "the snapshot agrees with the file";

    // A file whose game was not kept leaves the fresh game alone.
    options.SetInt(kGameSavedKey, 0);
    GameFixture fresh(kColumns, kHexagon, kExpert);
    fresh.engine->NewGame();
    SavedGame not_saved(fresh.host.snapshot, options);
    EXPECT_FALSE(not_saved.Resume(*fresh.engine));
    EXPECT_EQ(0, fresh.engine->score);
    EXPECT_EQ(StateCheck, fresh.engine->state);
    EXPECT_TRUE(fresh.host.snapshot.values.empty());
}

TEST(SavedGameTest, ARestoredPictureGameKeepsItsColourAndLevelCount) {
    OConfig options;
    {
        GameFixture first(kPictris, kSquare);
        // The first run's data leads to PictrisColour 5. The second run's data below leads to 6,
        // with a level count of 1.
        first.host.game_data.SetInt("SquareLevelCount", 2);
        first.host.game_data.values["SquareLevel0"] = SquarePicture("RBG.YM");
        ASSERT_TRUE(first.StartAndWaitForFall());
        ASSERT_EQ(5, g_game_wide.PictrisColour);
        SavedGame saved(first.host.snapshot, options);
        ASSERT_TRUE(saved.Store(first.engine.get(), true));
    }

    // Data that would give another colour and count to a new game.
    GameFixture next_run(kPictris, kSquare);
    next_run.host.game_data.SetInt("SquareLevelCount", 1);
    next_run.host.game_data.values["SquareLevel0"] = SquarePicture("RBGCY.");
    next_run.engine->NewGame();
    ASSERT_EQ(6, g_game_wide.PictrisColour);
    SavedGame saved(next_run.host.snapshot, options);
    // Resume brings back the stored colour and level count over the values the new game took from
    // its own data.
    EXPECT_TRUE(saved.Resume(*next_run.engine));
    EXPECT_EQ(5, g_game_wide.PictrisColour);
    EXPECT_EQ(2, next_run.engine->pictris_level_count);
    const RGlass& glass = *next_run.engine->glass;
    // The checked cell holds the value from the first run's picture, not from the picture the
    // second run loaded.
    EXPECT_EQ(6, glass.Cell(5, glass.height - 1)) << "the saved picture is back";
}

}  // namespace

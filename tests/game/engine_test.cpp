// The game controller: its states and ticks, scoring and level rises, the
// speed, demo play, the placement kinds, and saving the running game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/RMosaicThinker.h"
#include "config/GameData.h"
#include "config/OConfig.h"
#include "platform/Platform.h"
#include "tests/game/GameFixtures.h"

namespace {

using namespace game_test;

// Counts the entries equal to id, so a test can check how often a sound played without caring
// about order; an empty list gives 0.
int Count(const std::vector<int>& sounds, int id) {
    int n = 0;
    for (const int s : sounds)
        n += s == id ? 1 : 0;
    return n;
}

// A new game waits in the check state with no figures; the first tick makes both, marks only the
// next one as preview, and starts entering at MinFallTime per row.
TEST(Engine, FirstCheckMakesTwoFiguresAndTheFirstEnters) {
    GameFixture game(kQuadro, kSquare);
    game.engine->NewGame();
    EXPECT_EQ(game.engine->state, StateCheck);
    EXPECT_EQ(game.engine->current, nullptr);
    EXPECT_EQ(game.engine->next, nullptr);
    game.engine->Tick(kTick);
    ASSERT_NE(game.engine->current, nullptr);
    ASSERT_NE(game.engine->next, nullptr);
    EXPECT_FALSE(game.engine->current->HasFlag(FIGURE_PREVIEW));
    EXPECT_TRUE(game.engine->next->HasFlag(FIGURE_PREVIEW));
    EXPECT_EQ(game.engine->state, StateEnter);
    EXPECT_EQ(game.engine->timer, g_game_wide.MinFallTime);
    // It enters row by row until wholly in view, then falls with a sound.
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateFall; }, 20));
    EXPECT_EQ(game.engine->current->min_row, kFirstVisibleRow);
    // With the fixture's tables the first fall step is 1000, and the only sound so far is the
    // ready sound played once the figure is wholly in view.
    EXPECT_EQ(game.engine->timer, 1000);
    EXPECT_EQ(game.host.sounds, std::vector<int>{kSoundFigureReady});
}

TEST(Engine, NewGameStartsFromTheTables) {
    GameFixture game(kColumns, kHexagon, kExpert);
    // Only this selection's start time is set, so a match proves NewGame reads the table entry for
    // its own kind, grid and difficulty.
    game.host.tables.fft_start[game.Selection()] = 640;
    // These values must be reset by NewGame; the host's copies show that the reset reaches the
    // display too.
    game.engine->score = 77;
    game.engine->level = 4;
    game.engine->prev_elem_count = 3;
    game.engine->NewGame();
    EXPECT_EQ(g_game_wide.figure_fall_time, 640);
    EXPECT_EQ(game.host.score, 0);
    EXPECT_EQ(game.host.level, 1);
    EXPECT_EQ(game.host.count, 0);
    EXPECT_EQ(game.engine->prev_elem_count, 0);
    EXPECT_EQ(game.Selection(), 25);
}

// Tick runs at most one handler: 5000 elapsed moves the figure one row and reloads the timer to
// the full 1000, dropping the 4000 excess; 999 then leaves it in place, and the last 1 reaches
// zero.
TEST(Engine, OneHandlerPerTickAndTheOvershootIsLost) {
    GameFixture game(kQuadro, kSquare);
    ASSERT_TRUE(game.StartAndWaitForFall());
    const int row = game.engine->current->min_row;
    game.engine->Tick(5000);
    EXPECT_EQ(game.engine->current->min_row, row + 1);
    EXPECT_EQ(game.engine->timer, 1000);
    game.engine->Tick(999);
    EXPECT_EQ(game.engine->current->min_row, row + 1);
    game.engine->Tick(1);
    EXPECT_EQ(game.engine->current->min_row, row + 2);
}

TEST(Engine, PauseStopsTimeAndInput) {
    GameFixture game(kQuadro, kSquare);
    ASSERT_TRUE(game.StartAndWaitForFall());
    // The pause flag is read through ReloadSettings; while it is set, a huge tick, a move and a
    // drop leave position, timer and state untouched.
    game.host.paused = true;
    game.engine->ReloadSettings();
    const int x = game.engine->current->x;
    const int row = game.engine->current->min_row;
    const int timer = game.engine->timer;
    game.engine->Tick(100000);
    game.engine->KeyDown(platform::vk::kLeft, 0);
    game.engine->KeyDown(platform::vk::kSpace, 0);
    EXPECT_EQ(game.engine->current->x, x);
    EXPECT_EQ(game.engine->current->min_row, row);
    EXPECT_EQ(game.engine->timer, timer);
    EXPECT_EQ(game.engine->state, StateFall);
    game.host.paused = false;
    game.engine->ReloadSettings();
    game.engine->KeyDown(platform::vk::kLeft, 0);
    // Once unpaused and reloaded, one left press moves x by 28.
    EXPECT_EQ(game.engine->current->x, x - 28);
}

// A drop lands the figure: the check state finds it fixed as four blocks, with one accepted sound
// and the landed sound last.
TEST(Engine, LandingFixesTheFigureAndLooksForRemovals) {
    GameFixture game(kQuadro, kSquare);
    ASSERT_TRUE(game.StartAndWaitForFall());
    game.engine->KeyDown(platform::vk::kSpace, 0);
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateCheck; }, 100));
    EXPECT_EQ(game.engine->current, nullptr);
    EXPECT_EQ(FilledCells(*game.engine->glass), 4);
    EXPECT_EQ(Count(game.host.sounds, kSoundAccepted), 1);
    EXPECT_EQ(game.host.sounds.back(), kSoundLanded);
    // The next check brings the next figure in.
    RFigure* next = game.engine->next;
    // The next check makes the old preview object itself the current figure and starts entering
    // it.
    game.engine->Tick(kTick);
    EXPECT_EQ(game.engine->current, next);
    EXPECT_EQ(game.engine->state, StateEnter);
}

TEST(Engine, RemovalRunsThroughMarkRemoveAndCollapse) {
    GameFixture game(kQuadro, kSquare);
    game.engine->NewGame();
    // The figures are made here while still out of view, so they do not touch the rows filled
    // below.
    game.engine->Tick(kTick);  // two figures
    ASSERT_NE(game.engine->current, nullptr);
    RGlass* glass = game.engine->glass;
    // Two full rows plus a single block above them, which should survive and fall two rows once
    // the lines go.
    FillRows(glass, 23, 24);
    glass->SetCellByte(4, 22, 2);
    // Forcing check with a zero timer makes the next tick run the removal search at once.
    game.engine->state = StateCheck;
    game.engine->timer = 0;
    game.host.sounds.clear();
    game.engine->Tick(kTick);
    EXPECT_EQ(game.engine->state, StateRemove);
    EXPECT_EQ(game.engine->timer, g_game_wide.RemoveDelay);
    EXPECT_EQ(game.host.sounds, std::vector<int>{kSoundRemoval});
    // Two lines in one chain: 10 for the first and 20 for the second, with the default points per
    // unit.
    EXPECT_EQ(game.engine->score, 30);  // 10 + 20
    EXPECT_EQ(game.engine->elem_count, 2);
    // The remove delay runs out, the marked lines go, and the collapse lets the lone block fall
    // from row 22 to row 24.
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateCheck; }, 500));
    EXPECT_EQ(FilledCells(*glass), 1);
    EXPECT_EQ(glass->Cell(4, 24), 2) << "the block above fell";
}

// Each removed unit scores points_by_elem times its place in the running chain, so n units give
// n(n+1)/2 points, and the chain carries across calls: 4 then 2 is 1+2+...+6 = 21 points, 147 at 7
// each.
TEST(Engine, ChainScoring) {
    const struct {
        std::vector<int> removals;
        int score_in_points;
    } cases[] = {
        {{1}, 1}, {{2}, 3}, {{3}, 6}, {{4}, 10}, {{4, 2}, 21}, {{1, 1, 1}, 6},
    };
    for (const auto& c : cases) {
        GameFixture game(kVivoro, kTriangle);
        game.host.tables.points_by_elem[game.Selection()] = 7;
        game.engine->NewGame();
        for (const int n : c.removals)
            game.engine->AddRemoved(n);
        EXPECT_EQ(game.engine->score, 7 * c.score_in_points);
        // The host display must match the engine's score in every case.
        EXPECT_EQ(game.host.score, game.engine->score);
    }
}

// One chain runs across a collapse: 4 lines score 1+2+3+4 = 10 units of p, and the 2 zig-zag lines
// that form after the collapse score 5 and 6 more, not 1 and 2.
TEST(Engine, AChainGoesOnAfterTheCollapse) {
    GameFixture game(kQuadro, kHexagon);
    const int p = 7;
    game.host.tables.points_by_elem[game.Selection()] = p;
    game.engine->NewGame();
    game.engine->Tick(kTick);  // the first figures, still in the hidden rows
    RGlass* glass = game.engine->glass;
    // Two straight lines at the bottom, and twice a straight line between two
    // half rows that meet as a zig-zag line once the rows below have gone:
    // 4 lines, then 2 more.
    FillRows(glass, 18, 19);
    // For each of rows 16 and 13: a full line of colour 1, with odd columns adding a block one row
    // below and even columns one row above, in colour 2.
    for (const int line : {16, 13}) {
        for (int c = 0; c < glass->width; ++c) {
            glass->SetCellByte(c, line, 1);
            glass->SetCellByte(c, c % 2 == 1 ? line + 1 : line - 1, 2);
        }
    }
    game.engine->state = StateCheck;
    game.engine->timer = 0;
    std::vector<int> scores;
    ASSERT_TRUE(game.TickUntil(
        [&] {
            // The timer equals RemoveDelay only on the tick that entered the remove state, so the
            // score is sampled once per removal round.
            if (game.engine->state == StateRemove && game.engine->timer == g_game_wide.RemoveDelay)
                scores.push_back(game.engine->score);
            return game.engine->state == StateEnter;
        },
        2000));
    EXPECT_EQ(scores, (std::vector<int>{10 * p, 10 * p + 5 * p + 6 * p}));
    EXPECT_EQ(game.engine->elem_count, 6);
    EXPECT_EQ(Count(game.host.sounds, kSoundRemoval), 2);
    EXPECT_EQ(FilledCells(*glass), 0);
    // Once the next figure enters, the chain count is back at 0.
    EXPECT_EQ(game.engine->prev_elem_count, 0) << "the next figure starts a new chain";
}

// A landing ends the chain: 2 units score 10+20, and after the drop a single unit counts as first
// in a new chain, worth 10.
TEST(Engine, ChainStartsAfreshAfterALanding) {
    GameFixture game(kQuadro, kSquare);
    ASSERT_TRUE(game.StartAndWaitForFall());
    game.engine->AddRemoved(2);
    EXPECT_EQ(game.engine->prev_elem_count, 2);
    game.engine->KeyDown(platform::vk::kSpace, 0);
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateEnter; }, 200));
    EXPECT_EQ(game.engine->prev_elem_count, 0);
    game.engine->AddRemoved(1);
    EXPECT_EQ(game.engine->score, 30 + 10);
}

// Units carry over between levels: 2 of 3 gives no rise, 6 more makes 8, which is two rises with 8
// - 6 = 2 left over, and a level-up sound for each rise.
TEST(Engine, LevelRisesOncePerLUnitsEvenFromOneRemoval) {
    GameFixture game(kMosaic, kHexagon);
    game.host.tables.elems_by_level[game.Selection()] = 3;
    game.engine->NewGame();
    game.engine->AddRemoved(2);
    EXPECT_EQ(game.engine->level, 1);
    game.engine->AddRemoved(6);
    EXPECT_EQ(game.engine->level, 3);
    EXPECT_EQ(game.engine->current_elem_count, 2);
    EXPECT_EQ(game.host.level, 3);
    EXPECT_EQ(Count(game.host.sounds, kSoundLevelUp), 2);
}

// A unit count of zero or below never raises the level; scoring still runs, 4 units giving
// 10+20+30+40 = 100.
TEST(Engine, NoLevelRiseWithoutAPositiveUnitCount) {
    for (const int per_level : {0, -5}) {
        GameFixture game(kQuadro, kSquare);
        game.host.tables.elems_by_level[game.Selection()] = per_level;
        game.engine->NewGame();
        game.engine->AddRemoved(4);
        EXPECT_EQ(game.engine->level, 1);
        EXPECT_EQ(game.engine->score, 100);
    }
}

// LevelUp turns the fall time into a rate, 100000 / time, adds the delta and turns it back, all
// with integer division; a time at or below 30 is left alone, while one just above may end up
// below it.
TEST(Engine, SpeedRisesByTheRateUntilTheFloor) {
    const struct {
        int fall_time, delta, after;
    } cases[] = {
        {1000, 10, 909},                // 100000 / (100 + 10)
        {1000, 0, 1000}, {35, 10, 34},  // 100000 / (2857 + 10)
        {30, 10, 30},                   // at the floor it stays
        {31, 5000, 12},                 // the last rise may pass the floor
        {12, 5000, 12},
    };
    for (const auto& c : cases) {
        GameFixture game(kQuadro, kSquare);
        game.host.tables.fft_delta[game.Selection()] = c.delta;
        game.engine->NewGame();
        // Set after NewGame, because NewGame loads the start time from the tables.
        g_game_wide.figure_fall_time = c.fall_time;
        game.engine->LevelUp();
        EXPECT_EQ(g_game_wide.figure_fall_time, c.after) << c.fall_time << " +" << c.delta;
        EXPECT_EQ(game.engine->level, 2);
    }
}

// ReloadSettings takes the timing from the host's game speed; speeds above 5 act as 5 and negative
// ones as 0, the mosaic step time stays 10 at every speed, and the glide moves as far in x as in
// y.
TEST(Engine, TimingFollowsTheGameSpeed) {
    const struct {
        int speed, min_fall, guide, remove, collapse, glide;
    } cases[] = {
        {0, 60, 180, 800, 120, 3},  {3, 30, 90, 500, 60, 12},
        {5, 10, 30, 300, 20, 18},   {9, 10, 30, 300, 20, 18},  // out of range: the fastest
        {-4, 60, 180, 800, 120, 3},                            // out of range: the slowest
    };
    for (const auto& c : cases) {
        GameFixture game(kQuadro, kSquare);
        game.host.game_speed = c.speed;
        game.engine->ReloadSettings();
        EXPECT_EQ(g_game_wide.MinFallTime, c.min_fall) << c.speed;
        EXPECT_EQ(g_game_wide.GuideStepTime, c.guide);
        EXPECT_EQ(g_game_wide.RemoveDelay, c.remove);
        EXPECT_EQ(g_game_wide.CollapseStepTime, c.collapse);
        EXPECT_EQ(g_game_wide.MosaicStepTime, 10);
        EXPECT_EQ(g_game_wide.mosaic_step_x, c.glide);
        EXPECT_EQ(g_game_wide.mosaic_step_y, c.glide);
    }
}

// A difficulty of 7 is stored as kMaster before the game starts, and the selection index then
// follows the clamped value.
TEST(Engine, AnOutOfRangeDifficultyIsBroughtIntoRange) {
    GameFixture game(kColorMosaic, kTriangle, 7);
    EXPECT_EQ(g_game_wide.difficulty, kMaster);
    game.engine->NewGame();
    EXPECT_EQ(game.Selection(), 53);
}

// In a player game each new figure writes a snapshot of the state and of the figure's presence to
// the host.
TEST(Engine, APlayerGameIsSavedAtEveryNewFigureAndEndsInIdle) {
    GameFixture game(kQuadro, kSquare);
    game.engine->NewGame();
    game.engine->Tick(kTick);
    EXPECT_EQ(game.host.snapshot.GetInt("game.glass_state", -1), StateEnter);
    EXPECT_EQ(game.host.snapshot.GetInt("game.current_figure_present", -1), 1);
    // Every other column filled to the top: no line, and no way in.
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 10; c += 2)
            game.engine->glass->SetCellByte(c, r, 2);
    // The test owns the current figure here: it frees it and clears the pointer so that the forced
    // check tries to bring in the next one.
    delete game.engine->current;
    game.engine->current = nullptr;
    game.engine->state = StateCheck;
    game.engine->timer = 0;
    game.engine->Tick(kTick);
    // With every other column full to the top no line forms and no figure fits, so the game ends
    // in idle with both figures gone.
    EXPECT_EQ(game.engine->state, StateIdle);
    EXPECT_EQ(game.engine->current, nullptr);
    EXPECT_EQ(game.engine->next, nullptr);
}

// The entering figure stops on the blocked row; if it stops wholly above the first visible row the
// game is over and no ready sound plays, while reaching that row lets it fall.
TEST(Engine, AFigureStuckInTheHiddenRowsEndsTheGame) {
    const struct {
        int blocked_row;
        bool over;
    } cases[] = {
        {kFirstVisibleRow, true},       // stops wholly above the view
        {kFirstVisibleRow + 1, false},  // its lowest row reaches the view
    };
    for (const auto& c : cases) {
        GameFixture game(kQuadro, kSquare);
        game.engine->NewGame();
        // No line: the first column stays open.
        FillRows(game.engine->glass, c.blocked_row, c.blocked_row, 3, 0);
        game.engine->Tick(kTick);
        ASSERT_EQ(game.engine->state, StateEnter) << "the figure comes in at the entry";
        ASSERT_TRUE(game.TickUntil([&] { return game.engine->state != StateEnter; }, 20));
        if (c.over) {
            EXPECT_EQ(game.engine->state, StateIdle);
            EXPECT_EQ(game.engine->current, nullptr);
            EXPECT_EQ(game.engine->next, nullptr);
            EXPECT_EQ(Count(game.host.sounds, kSoundFigureReady), 0);
        } else {
            EXPECT_EQ(game.engine->state, StateFall);
            ASSERT_NE(game.engine->current, nullptr);
            EXPECT_EQ(game.engine->current->max_row, kFirstVisibleRow);
            EXPECT_EQ(Count(game.host.sounds, kSoundFigureReady), 1);
        }
    }
}

// Game data that tunes only the novice quadro square selection must leave this columns selection
// on its defaults.
TEST(Engine, ASelectionTheGameDataLeavesOutPlaysWithTheDefaults) {
    GameFixture game(kColumns, kSquare);
    // Game data that tunes another selection only.
    OConfig tuning;
    tuning.SetInt("games.novice.square.quadro.fft_start", 600);
    tuning.SetInt("games.novice.square.quadro.points_by_elem", 50);
    tuning.SetInt("games.novice.square.quadro.elems_by_level", 3);
    OConfig data;
    // The text starts with a signature line ahead of the serialized tuning; loading fills both the
    // config tree and the host's tables.
    ASSERT_TRUE(LoadGameDataText("Signature=\"MAIN CONFIG\"\n" + tuning.Serialize(), &data,
                                 &game.host.tables));
    // This proves the tuning was applied, to the other selection.
    ASSERT_EQ(game.host.tables.points_by_elem[SelectionIndex(kNovice, kQuadro, kSquare)], 50);

    ASSERT_TRUE(game.StartAndWaitForFall());
    EXPECT_EQ(game.engine->timer, 1000) << "the first fall step";
    // Three blocks of one colour: one point, two, three.
    for (int c = 0; c < 3; ++c)
        game.engine->glass->SetCellByte(c, 24, 4);
    game.engine->state = StateCheck;
    game.engine->timer = 0;
    game.engine->Tick(kTick);
    // Three blocks removed as one chain at the default 1 point each: 1+2+3 = 6.
    EXPECT_EQ(game.engine->score, 6);
    EXPECT_EQ(game.engine->level, 1);
    // A level every 100 blocks.
    game.engine->AddRemoved(96);
    EXPECT_EQ(game.engine->level, 1);
    game.engine->AddRemoved(1);
    EXPECT_EQ(game.engine->level, 2);
    EXPECT_EQ(game.engine->current_elem_count, 0);
}

// A demo game never writes a snapshot, and a demo game over starts a new game in the same tick,
// clearing the score and the glass and returning to the check state.
TEST(Engine, DemoNeverSavesAndRestartsAtGameOver) {
    GameFixture game(kQuadro, kSquare, kNovice, true);
    game.engine->NewGame();
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateGuided; }, 50));
    EXPECT_TRUE(game.host.snapshot.values.empty());
    game.engine->SetScore(120);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 10; c += 2)
            game.engine->glass->SetCellByte(c, r, 2);
    game.engine->state = StateCheck;
    game.engine->timer = 0;
    delete game.engine->current;
    game.engine->current = nullptr;
    game.engine->Tick(kTick);
    EXPECT_EQ(game.engine->state, StateCheck) << "a new game at once";
    EXPECT_EQ(game.engine->score, 0);
    EXPECT_EQ(FilledCells(*game.engine->glass), 0);
    EXPECT_TRUE(game.host.snapshot.values.empty());
}

// In demo the figure is guided one row deeper than in a player game and the glass is drawing; the
// guided figure is then dropped and fixed.
TEST(Engine, DemoPlayGuidesEveryFigureThenDrops) {
    GameFixture game(kVivoro, kHexagon, kNovice, true);
    game.engine->NewGame();
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateGuided; }, 50));
    EXPECT_GE(game.engine->current->min_row, kFirstVisibleRow + 1) << "one row deeper in demo";
    EXPECT_TRUE(game.engine->glass->drawing);
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateDrop; }, 50));
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateCheck; }, 100));
    EXPECT_GT(FilledCells(*game.engine->glass), 0);
}

// Placement figures enter and then wait: five hundred ticks leave the state in fall and y
// unchanged.
TEST(MosaicEngine, FigureGlidesIntoViewAndWaits) {
    GameFixture game(kMosaic, kSquare);
    ASSERT_TRUE(game.StartAndWaitForFall());
    RFigure* figure = game.engine->current;
    EXPECT_GE(figure->min_row, kFirstVisibleRow);
    EXPECT_EQ(game.host.sounds, std::vector<int>{kSoundFigureReady});
    const int y = figure->y;
    for (int i = 0; i < 500; ++i)
        game.engine->Tick(kTick);
    EXPECT_EQ(game.engine->state, StateFall);
    EXPECT_EQ(figure->y, y) << "placement figures do not fall";
}

// Moving the pointer makes a marker on the next tick; a click sends the figure gliding there, the
// marker is removed during the glide, and the figure is fixed into the marked cell, ending in
// check with the landed sound.
TEST(MosaicEngine, ClickSendsTheFigureToTheMarkerAndFixesIt) {
    GameFixture game(kMosaic, kSquare);
    ASSERT_TRUE(game.StartAndWaitForFall());
    const int blocks = FilledCells(*game.engine->glass);
    game.engine->PointerMoved(320, 520);
    game.engine->Tick(kTick);
    ASSERT_NE(game.engine->marker, nullptr);
    const int target_col = game.engine->marker->col;
    const int target_row = game.engine->marker->row;
    game.engine->PointerClicked(320, 520);
    EXPECT_EQ(game.engine->state, StateGuided);
    game.engine->Tick(kTick);
    EXPECT_EQ(game.engine->marker, nullptr) << "no marker while the figure glides";
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state != StateGuided; }, 500));
    EXPECT_EQ(game.engine->state, StateCheck);
    EXPECT_EQ(game.engine->current, nullptr);
    EXPECT_GT(FilledCells(*game.engine->glass), blocks);
    EXPECT_NE(game.engine->glass->Cell(target_col, target_row), 0);
    EXPECT_EQ(game.host.sounds.back(), kSoundLanded);
}

// With a glass full of colours that form no group, the thinker reports no placement and the game
// goes idle in one tick.
TEST(MosaicEngine, NoPlacementEndsTheGame) {
    GameFixture game(kColorMosaic, kHexagon, kMaster);
    game.engine->NewGame();
    // Colours that never form a group of three: no removal, no room.
    RGlass* glass = game.engine->glass;
    for (int r = 0; r < glass->height; ++r)
        for (int c = 0; c < glass->width; ++c)
            glass->SetCellByte(c, r, static_cast<uint8_t>(1 + (c + 3 * r) % 6));
    game.engine->Tick(kTick);
    EXPECT_TRUE(game.engine->thinker->no_placement);
    EXPECT_EQ(game.engine->state, StateIdle);
}

// The shape and turn of a figure wherever it stands and however large it is
// drawn: the slots its elements hang in, and on the triangle grid the turn of
// its root.
std::string ShapeOf(const RFigure& figure) {
    // Only slot presence keys and f.rotation are kept, so position and drawn size, which differ
    // between a preview and a figure in play, do not affect the comparison; keys come in the
    // tree's iteration order.
    OConfig tree;
    figure.Save(tree, "f");
    std::string shape;
    for (const auto& [key, value] : tree.values) {
        if (key.ends_with("_present") || key == "f.rotation") shape += key + "=" + value + " ";
    }
    return shape;
}

// The engine's random draws are repeated by hand: for each seed a figure is made and turned rand()
// % turn-count times, twice over; after reseeding, the engine's current and preview figures must
// have those shapes, and the preview keeps its shape once it is in play.
TEST(MosaicEngine, PreviewShowsTheRandomTurnAndTheFigureEntersWithIt) {
    for (const int grid : {kSquare, kHexagon, kTriangle}) {
        // Indexed by the grid value, so each grid constant must be a valid index into these three
        // entries.
        const int turn_choices[] = {4, 6, 3};
        int turned = 0;
        for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            GameFixture game(kMosaic, grid);
            game.engine->NewGame();
            // The same draws as the rules make: a figure, then its turns.
            std::srand(seed);
            std::string first_shape;
            std::string next_shape;
            for (std::string* shape : {&first_shape, &next_shape}) {
                std::unique_ptr<RFigure> figure(CreateFigure(grid, kMosaic));
                figure->AttachToGlass(game.engine->glass);
                const std::string unturned = ShapeOf(*figure);
                const int turns = std::rand() % turn_choices[grid];
                for (int i = 0; i < turns; ++i)
                    figure->RotateCcw();
                *shape = ShapeOf(*figure);
                // Counts the draws whose turn changed the shape, so the later check shows the
                // comparison was not vacuous.
                turned += *shape != unturned ? 1 : 0;
            }
            // Reseeding makes the engine's tick draw the same numbers as the loop above.
            std::srand(seed);
            game.engine->Tick(kTick);  // current and next are made
            ASSERT_NE(game.engine->next, nullptr);
            RFigure* next = game.engine->next;
            ASSERT_TRUE(next->HasFlag(FIGURE_PREVIEW));
            EXPECT_EQ(ShapeOf(*game.engine->current), first_shape) << grid << " seed " << seed;
            EXPECT_EQ(ShapeOf(*next), next_shape) << "in the preview, " << grid << " " << seed;
            // The first figure goes down where it stands; the next comes in.
            ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateFall; }, 100));
            game.engine->KeyDown(platform::vk::kSpace, 0);
            ASSERT_TRUE(game.TickUntil([&] { return game.engine->current == next; }, 100));
            EXPECT_FALSE(next->HasFlag(FIGURE_PREVIEW));
            EXPECT_EQ(ShapeOf(*next), next_shape) << "in play, " << grid << " seed " << seed;
        }
        // More than 3 of the 12 draws per grid must have turned the figure, or the shape checks
        // prove nothing.
        EXPECT_GT(turned, 3) << "the draws turned figures, grid " << grid;
    }
}

// A demo picture game is saved mid-play and loaded into a fresh player game after the shared
// globals are reset, so whatever matches came from the saved tree.
TEST(Engine, SaveAndLoadRestoreTheRunningGame) {
    OConfig tree;
    std::vector<uint8_t> area;
    int score = 0;
    {
        GameFixture game(kPictris, kHexagon, kExpert, true);
        game.host.game_data.SetInt("HexagonLevelCount", 1);
        // A 15-row picture: 12 blank rows above 3 rows of four R, a gap and four G.
        std::string picture = "{";
        for (int r = 0; r < 15; ++r)
            picture += r < 12 ? "[.........]" : "[RRRR.GGGG]";
        game.host.game_data.values["HexagonLevel0"] = picture + "}";
        game.engine->NewGame();
        // Runs the demo well into play before waiting for a figure to enter.
        for (int i = 0; i < 3000; ++i)
            game.engine->Tick(kTick);
        ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateEnter; }, 2000));
        // An extra block makes the saved area differ from anything a new game would load.
        game.engine->glass->SetCellByte(3, 12, 5);
        // Save works in a demo when it is called directly.
        ASSERT_TRUE(game.engine->Save(tree));
        area = game.engine->glass->area;
        score = game.engine->score;
    }
    g_game_wide.Reset();
    GameFixture game(kPictris, kHexagon, kExpert);
    game.engine->NewGame();
    ASSERT_TRUE(game.engine->Load(tree));
    EXPECT_EQ(game.engine->score, score);
    EXPECT_EQ(game.host.score, score);
    EXPECT_EQ(game.engine->state, StateEnter);
    EXPECT_EQ(game.engine->glass->area, area);
    EXPECT_EQ(g_game_wide.PictrisColour, tree.GetInt("game.pictris_color", 0));
    EXPECT_EQ(game.engine->pictris_level_count, 1);
    ASSERT_NE(game.engine->current, nullptr);
    ASSERT_NE(game.engine->next, nullptr);
    EXPECT_TRUE(game.engine->next->HasFlag(FIGURE_PREVIEW));
    // The restored game goes on.
    ASSERT_TRUE(game.TickUntil([&] { return game.engine->state == StateFall; }, 100));
}

// Load brings states that cannot go on back into play: an unknown state becomes check, fall or
// guided without a figure becomes check, and guided with a figure becomes fall; timers end up
// within 0..1000 and a picture colour of 40 becomes 1.
TEST(Engine, LoadBringsAHostileStateBackIntoPlay) {
    const struct {
        int state, timer, figure_present;
        int want_state;
    } cases[] = {
        {99, 10, 1, StateCheck},
        {-3, 10, 1, StateCheck},
        {StateFall, 10, 0, StateCheck},
        {StateGuided, 10, 0, StateCheck},
        {StateGuided, 10, 1, StateFall},
        {StateEnter, 2000000000, 1, StateEnter},
        {StateRemove, -500, 0, StateRemove},
    };
    for (const auto& c : cases) {
        GameFixture game(kQuadro, kSquare);
        ASSERT_TRUE(game.StartAndWaitForFall());
        OConfig tree;
        game.engine->Save(tree);
        tree.SetInt("game.glass_state", c.state);
        tree.SetInt("game.glass_timer", c.timer);
        tree.SetInt("game.current_figure_present", c.figure_present);
        tree.SetInt("game.pictris_color", 40);
        game.engine->Load(tree);
        EXPECT_EQ(game.engine->state, c.want_state) << "state " << c.state;
        EXPECT_GE(game.engine->timer, 0);
        EXPECT_LE(game.engine->timer, 1000);
        EXPECT_EQ(g_game_wide.PictrisColour, 1);
        // Whatever was loaded, play goes on to a falling figure.
        EXPECT_TRUE(game.TickUntil([&] { return game.engine->state == StateFall; }, 500))
            << "state " << c.state;
    }
}

// An empty tree holds no glass, so Load reports failure, yet values whose keys are missing keep
// their current values.
TEST(Engine, LoadKeepsValuesForMissingKeysAndReportsABadGlass) {
    GameFixture game(kQuadro, kSquare);
    ASSERT_TRUE(game.StartAndWaitForFall());
    game.engine->SetScore(55);
    OConfig empty;
    EXPECT_FALSE(game.engine->Load(empty));
    EXPECT_EQ(game.engine->score, 55);
}

}  // namespace

namespace {

// For every kind and grid the next figure's bounding box is centred in the 80 by 90 preview box at
// (525, 110), that is at (565, 155), to within a pixel.
TEST(Engine, NextFigureIsCentredInThePreviewBox) {
    for (const int kind : {kQuadro, kVivoro, kColumns, kMosaic, kColorMosaic}) {
        for (const int grid : {kSquare, kHexagon, kTriangle}) {
            GameFixture game(kind, grid);
            game.engine->NewGame();
            game.engine->Tick(kTick);
            const RFigure* next = game.engine->next;
            ASSERT_NE(next, nullptr);
            // The box is 80 by 90 pixels from (525, 110).
            EXPECT_NEAR((next->left + next->right) / 2.0, 565, 1) << kind << "/" << grid;
            EXPECT_NEAR((next->top + next->bottom) / 2.0, 155, 1) << kind << "/" << grid;
        }
    }
}

}  // namespace

namespace {

// While paused a click is ignored, but the tick still removes the marker once the state becomes
// guided.
TEST(MosaicEngine, TheControllerStillTicksWhilePaused) {
    GameFixture game(kMosaic, kTriangle);
    ASSERT_TRUE(game.StartAndWaitForFall());
    game.engine->PointerMoved(300, 300);
    game.engine->Tick(kTick);
    ASSERT_NE(game.engine->marker, nullptr);
    game.host.paused = true;
    game.engine->ReloadSettings();
    // A click while paused is ignored; the marker still goes with the state.
    game.engine->PointerClicked(300, 300);
    EXPECT_EQ(game.engine->state, StateFall);
    game.engine->state = StateGuided;
    game.engine->Tick(kTick);
    EXPECT_EQ(game.engine->marker, nullptr);
}

}  // namespace

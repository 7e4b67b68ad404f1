// The main game screen as built: every clip and button at its place, the
// eighteen game buttons, the displays, and a game running on the glass.

#include "board/GameWide.h"
#include "board/RSpriteSets.h"
#include "config/Selection.h"
#include "screens/AClipNum.h"
#include "screens/ADoor.h"
#include "screens/ArtCatalog.h"
#include "tests/screens/GameScreenTest.h"

namespace screens_test {
namespace {

using LayoutTest = GameScreenTest;

// Each piece is looked up on the screen built by StartOnGameScreen and compared with its expected
// position, depth and art size; the kind buttons and the digit displays are checked separately
// below.
TEST_F(LayoutTest, EveryPieceSitsAtItsPlaceAndDepth) {
    ASSERT_TRUE(StartOnGameScreen());
    AMyGame& screen = *game();
    // Each row gives a name for failure messages, the clip under test, its x and y on the screen,
    // its drawing depth and the size its art has in the catalog.
    const struct {
        const char* name;
        const OClip* clip;
        int x, y;
        double depth;
        art::Size size;
    } pieces[] = {
        {"frame", screen.screen_frame, 1, 0, -1, art::kBackgroundSize[art::kBgScreenFrame]},
        {"backdrop", screen.middle_backdrop, 179, 0, 5,
         art::kBackgroundSize[art::kBgMiddleBackdrop]},
        {"right panel", screen.right_panel, 467, 0, -1, art::kBackgroundSize[art::kBgRightPanel]},
        {"left panel", screen.left_panel, 39, 128, -3, art::kBackgroundSize[art::kBgLeftPanel]},
        {"foot", screen.middle_foot, 179, 580, -1, art::kBackgroundSize[art::kBgMiddleFoot]},
        {"difficulty", screen.difficulty_label, 500, 223, -5,
         art::kBackgroundSize[art::kBgDifficulty]},
        {"door", screen.door, 40, 90, -2, art::kBackgroundSize[art::kBgDoor]},
        {"new game", screen.new_game_button, 486, 269, -5, art::kButtonSize[art::kButNewGame]},
        {"options", screen.options_button, 558, 269, -5, art::kButtonSize[art::kButOptions]},
        {"high scores", screen.high_scores_button, 558, 316, -5,
         art::kButtonSize[art::kButHighScores]},
        {"demo", screen.demo_button, 486, 316, -5, art::kButtonSize[art::kButDemo]},
        {"exit", screen.exit_button, 497, 19, -5, art::kButtonSize[art::kButExit]},
        {"minimise", screen.minimise_button, 480, 50, -5, art::kButtonSize[art::kButMinimise]},
        {"help", screen.help_button, 518, 52, -5, art::kButtonSize[art::kButHelp]},
        {"window mode", screen.window_mode_button, 488, 101, -5,
         art::kButtonSize[art::kButWindowMode]},
        {"pause", screen.pause_button, art::kPausePos.x, art::kPausePos.y, -5,
         art::kButtonSize[art::kButPause]},
    };
    // SCOPED_TRACE puts the piece's name on every failure inside the loop. A missing clip ends the
    // whole test at the ASSERT, so the pieces after it go unchecked.
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.name);
        ASSERT_NE(piece.clip, nullptr);
        EXPECT_EQ(piece.clip->x, piece.x);
        EXPECT_EQ(piece.clip->y, piece.y);
        // Every expected depth is a small whole number, so exact comparison of the doubles is
        // sound.
        EXPECT_EQ(piece.clip->depth, piece.depth);
        EXPECT_EQ(piece.clip->width, piece.size.width);
        EXPECT_EQ(piece.clip->height, piece.size.height);
        EXPECT_TRUE(piece.clip->visible);
    }
    // Kind buttons: two kinds to a row, the three grids of a kind side by side.
    const int columns[6] = {21, 43, 65, 96, 118, 140};
    // The six columns and three rows cover buttons 0 to 17, filled row by row.
    const int rows[3] = {153, 280, 407};
    // Index i takes column i % 6 and row i / 6, so button 8 sits at x 65, y 280.
    for (int i = 0; i < AGameWnd::kKindButtons; ++i) {
        SCOPED_TRACE(i);
        const OClipButton* button = screen.KindButton(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->x, columns[i % 6]);
        EXPECT_EQ(button->y, rows[i / 6]);
        EXPECT_EQ(button->depth, -5);
        // Only the width is compared with the shared game-button size.
        EXPECT_EQ(button->width, art::kGameButtonSize.width);
    }
    // Buttons are controls, the panels are not.
    EXPECT_EQ(screen.controls.size(), 9u + AGameWnd::kKindButtons);
    // The displays: score of 5 digits, level of 2, count of 4.
    EXPECT_EQ(screen.score_display->DigitCount(), 5);
    // Only the x of place 0 is fixed for each display; the positions of the other digits are not
    // checked here.
    EXPECT_EQ(screen.score_display->Place(0)->x, 182);
    EXPECT_EQ(screen.level_display->DigitCount(), 2);
    EXPECT_EQ(screen.level_display->Place(0)->x, 329);
    EXPECT_EQ(screen.count_display->DigitCount(), 4);
    EXPECT_EQ(screen.count_display->Place(0)->x, 379);
    // All three displays share the same top edge, y 23.
    for (const AClipNum* display :
         {screen.score_display.get(), screen.level_display.get(), screen.count_display.get()}) {
        EXPECT_EQ(display->Place(0)->y, 23);
    }
}

// Clips must come in order of non-increasing depth, so the backdrop at 5 comes before the frame at
// -1, which comes before the buttons at -5. Equal depths may appear in any order.
TEST_F(LayoutTest, ClipsAreDrawnInDepthOrder) {
    ASSERT_TRUE(StartOnGameScreen());
    const std::vector<OClip*>& clips = game()->clips;
    for (size_t i = 1; i < clips.size(); ++i) {
        EXPECT_GE(clips[i - 1]->depth, clips[i]->depth) << "clip " << i;
    }
}

// With no player file yet, choice 0 must map to quadro on the square grid in the shared
// g_game_wide settings.
TEST_F(LayoutTest, AFreshStartPlaysTheFirstGameWithItsButtonChosen) {
    ASSERT_TRUE(StartOnGameScreen());
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(game()->game_kind, 0);
    EXPECT_EQ(g_game_wide.kind, kQuadro);
    EXPECT_EQ(g_game_wide.grid, kSquare);
    EXPECT_FALSE(game()->autosave) << "fresh-start options";
    EXPECT_TRUE(game()->sound_on);
    // The button frames are checked only once a figure is falling, after the screen has had its
    // ticks to update them.
    EXPECT_TRUE(RunUntilFalling());
    // Frame 1 marks the chosen game button; frame 0 is the plain look of the others.
    EXPECT_EQ(game()->KindButton(0)->current_frame, 1);
    for (int i = 1; i < AGameWnd::kKindButtons; ++i)
        EXPECT_EQ(game()->KindButton(i)->current_frame, 0) << i;
    // The label's frame tracks the difficulty value, so a fresh start shows frame 0.
    EXPECT_EQ(game()->difficulty_label->current_frame, 0);
}

}  // namespace
}  // namespace screens_test

// Games played on the screen: every game button starts its game on its grid
// with that grid's cell images, a falling game steered by keys, a placement
// game played by clicks, a cleared line raising the score display.

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "board/GameWide.h"
#include "board/RSpriteSets.h"
#include "config/Selection.h"
#include "game/RMosaicEngine.h"
#include "screens/AClipNum.h"
#include "screens/AGameOverWnd.h"
#include "tests/screens/GameScreenTest.h"

namespace screens_test {
namespace {

namespace vk = platform::vk;
using board_test::BlockCells;
using board_test::Cell;
using board_test::CellList;
using board_test::RelativeCells;

class PlayTest : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        ASSERT_TRUE(StartOnGameScreen());
    }

    // Chooses `choice` with its button and runs until its first figure can
    // be steered.
    void Choose(int choice) {
        ClickOn(game()->KindButton(choice));
        ASSERT_TRUE(RunUntil([&] { return game()->door_state == AGameWnd::kDoorStill; }, 2000));
        ASSERT_EQ(game()->game_kind, choice);
        ASSERT_TRUE(RunUntilFalling());
    }

    // The pixels of the window that a clip of the game screen covers.
    std::vector<uint32_t> Picture(const OClip* clip) const {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < clip->height; ++y) {
            for (int x = 0; x < clip->width; ++x)
                pixels.push_back(fake.Pixel(game()->x + static_cast<int>(clip->x) + x,
                                            game()->y + static_cast<int>(clip->y) + y));
        }
        return pixels;
    }

    // The digit whose resting picture a place of a display shows, or -1.
    static int DigitShown(const OClip* place) {
        const OBitmap* shown = place->CurrentBitmap();
        for (int digit = 0; digit < 10; ++digit) {
            OClip image;
            if (!image.Load(("clp/num" + std::to_string(digit) + ".clp").c_str())) return -1;
            const OBitmap* rest = image.frames.back();
            bool same = rest->Width() == shown->Width() && rest->Height() == shown->Height();
            for (int y = 0; same && y < rest->Height(); ++y) {
                for (int x = 0; same && x < rest->Width(); ++x)
                    same = rest->GetPixel(x, y) == shown->GetPixel(x, y);
            }
            if (same) return digit;
        }
        return -1;
    }
};

TEST_F(PlayTest, EveryGameButtonStartsItsGameWithItsGridsImages) {
    // From the last so that every choice differs from the one before.
    for (int choice = kGameChoiceCount - 1; choice >= 0; --choice) {
        SCOPED_TRACE(choice);
        const int kind = KindOfChoice(choice);
        const int grid = GridOfChoice(choice);
        Choose(choice);
        ASSERT_EQ(g_game_wide.kind, kind);
        ASSERT_EQ(g_game_wide.grid, grid);
        EXPECT_EQ(dynamic_cast<RMosaicEngine*>(controller()) != nullptr, IsPlacementKind(kind));
        EXPECT_EQ(fake.GamepadPointerMode(), IsPlacementKind(kind));
        const RGlass& glass = *controller()->glass;
        EXPECT_EQ(glass.GridIndex(), grid);
        // The cells and the figures show the grid's own images, the next
        // figure its small ones: their pixels are shared with those sets.
        const OClip* full = game()->sprite_sets.Full(grid);
        const OClip* cell = glass.CellSprite(0, glass.height - 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CurrentBitmap()->data,
                  full->children[cell->current_child]->frames[0]->data);
        const OClip* block = controller()->current->sprite;
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->CurrentBitmap()->data,
                  full->children[block->current_child]->frames[0]->data);
        const OClip* preview = game()->sprite_sets.Preview(grid);
        const OClip* next = controller()->next->sprite;
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->CurrentBitmap()->data,
                  preview->children[next->current_child]->frames[0]->data);
        EXPECT_EQ(game()->KindButton(choice)->current_frame, 1);
        // The button chosen before is plain again.
        RunFor(kTickMs);
        if (choice + 1 < kGameChoiceCount) {
            EXPECT_EQ(game()->KindButton(choice + 1)->current_frame, 0);
        }
    }
}

TEST_F(PlayTest, KeysPutTheFigureWhereItLands) {
    std::srand(7);
    app->start_request = true;  // a quadro game on the square grid, seeded
    RunFor(kTickMs);
    ASSERT_TRUE(RunUntilFalling());
    for (int figure = 0; figure < 3; ++figure) {
        SCOPED_TRACE(figure);
        RFigure* current = controller()->current;
        const int col = current->col;
        Key(vk::kLeft);
        Key(vk::kLeft);
        EXPECT_EQ(current->col, col - 2);
        Key(vk::kRight);
        EXPECT_EQ(current->col, col - 1);
        const CellList shape = RelativeCells(current);
        Key(vk::kUp);
        const bool turns = !current->HasFlag(FIGURE_NO_ROTATE) && shape.size() == 4 &&
                           shape != CellList{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        if (turns) {
            EXPECT_NE(RelativeCells(current), shape);
        }
        const int row = current->row;
        Key(vk::kDown);
        EXPECT_EQ(current->row, row + 1);

        const CellList landing = LandingCells();
        const std::vector<uint8_t> before = controller()->glass->area;
        Key(vk::kSpace);
        ASSERT_TRUE(RunUntil([&] { return controller()->current != current; }, 3000));
        const RGlass& glass = *controller()->glass;
        for (const Cell& cell : landing) {
            EXPECT_EQ(before[glass.IndexOf(cell.first, cell.second)], 0);
            EXPECT_NE(glass.Cell(cell.first, cell.second), 0);
        }
        ASSERT_TRUE(RunUntilFalling());
    }
}

TEST_F(PlayTest, APlacementGameIsPlayedByClicks) {
    Choose(GameChoice(kMosaic, kSquare));
    const RGlass& glass = *controller()->glass;
    // Aim at the bottom left corner of the glass.
    const GridPoint corner = glass.CellPixel(1, glass.height - 2);
    const int x = game()->x + corner.x + glass.cell_width / 2;
    const int y = game()->y + corner.y + glass.cell_height / 2;
    MoveMouse(x, y);
    RunFor(kTickMs);
    ASSERT_NE(controller()->marker, nullptr) << "the marker follows the pointer";
    const CellList target = BlockCells(controller()->marker);
    for (const Cell& cell : target)
        EXPECT_GE(cell.second, glass.height - 4);

    const RFigure* placed = controller()->current;
    Click(x, y);
    EXPECT_EQ(controller()->state, StateGuided);
    ASSERT_TRUE(RunUntil([&] { return controller()->current != placed; }, 5000));
    for (const Cell& cell : target)
        EXPECT_NE(glass.Cell(cell.first, cell.second), 0);

    // Moving off the board takes the marker away.
    ASSERT_TRUE(RunUntilFalling());
    MoveMouse(x, y);
    RunFor(kTickMs);
    EXPECT_NE(controller()->marker, nullptr);
    MoveMouse(game()->x + 600, y);
    RunFor(kTickMs);
    EXPECT_EQ(controller()->marker, nullptr);
}

TEST_F(PlayTest, AClearedLineRaisesTheScoreDisplay) {
    ASSERT_TRUE(RunUntilFalling());
    FillRowUnderFigure();
    const std::vector<uint32_t> before = Picture(game()->score_display->Place(3));
    Key(vk::kSpace);
    ASSERT_TRUE(RunUntil([&] { return game()->score > 0; }, 3000));
    EXPECT_EQ(game()->score, 10) << "one line of quadro";
    RunFor(1000);  // the digits roll to rest
    const AClipNum& display = *game()->score_display;
    const int shown[5] = {DigitShown(display.Place(0)), DigitShown(display.Place(1)),
                          DigitShown(display.Place(2)), DigitShown(display.Place(3)),
                          DigitShown(display.Place(4))};
    EXPECT_THAT(shown, testing::ElementsAre(0, 0, 0, 1, 0));
    EXPECT_NE(Picture(display.Place(3)), before) << "the window shows it";
}

// Fills every visible row but its first column, around the figure in play:
// no line is complete, and no further figure can come into view.
void FillTheGlass(RQuadroEngine& engine) {
    RGlass& glass = *engine.glass;
    const CellList figure = BlockCells(engine.current);
    for (int r = kFirstVisibleRow; r < glass.height; ++r) {
        for (int c = 1; c < glass.width; ++c) {
            if (std::find(figure.begin(), figure.end(), Cell{c, r}) == figure.end())
                glass.SetCellByte(c, r, 1);
        }
    }
    glass.Refresh();
}

TEST_F(PlayTest, GameOverHandsTheSettledScoreToTheGameOverDialog) {
    ASSERT_TRUE(RunUntilFalling());
    controller()->SetScore(250);
    FillTheGlass(*controller());
    Key(vk::kSpace);
    ASSERT_TRUE(RunUntil([&] { return app->current_screen == app->game_over; }, 5000));
    EXPECT_TRUE(game()->IsGameOver());
    EXPECT_EQ(game()->score, 250);
    // The digits rest on the final score, as the dialog's picture shows them.
    const AClipNum& display = *game()->score_display;
    for (int place = 0; place < display.DigitCount(); ++place) {
        EXPECT_TRUE(display.Place(place)->stopped) << place;
        EXPECT_EQ(display.Place(place)->current_frame, display.Place(place)->frame_count - 1);
    }
    EXPECT_EQ(DigitShown(display.Place(2)), 2);
    EXPECT_EQ(DigitShown(display.Place(3)), 5);

    // Whatever the player does there, a new game follows.
    ASSERT_TRUE(RunUntil([&] { return app->game_over->IsOpen(); }, 3000));
    Key(vk::kEscape);
    ASSERT_TRUE(RunUntil([&] { return app->current_screen == game(); }, 3000));
    RunFor(kTickMs);
    EXPECT_FALSE(game()->IsGameOver());
    EXPECT_EQ(game()->score, 0);
    ASSERT_TRUE(RunUntilFalling());
}

TEST_F(PlayTest, ADemonstrationThatEndsStartsAgainWithoutTheDialog) {
    ClickOn(game()->demo_button);
    ASSERT_TRUE(RunUntil([&] { return controller()->state == StateGuided; }, 5000));
    FillTheGlass(*controller());
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::vector<uint8_t>& area = controller()->glass->area;
            return std::all_of(area.begin(), area.end(), [](uint8_t cell) { return cell == 0; });
        },
        10000))
        << "the next demonstration on an empty glass";
    RunFor(500);
    EXPECT_EQ(app->current_screen, game());
    EXPECT_TRUE(game()->demo);
    EXPECT_FALSE(game()->IsGameOver());
}

}  // namespace
}  // namespace screens_test

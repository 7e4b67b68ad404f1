// The input controllers: keys to actions, steering a falling figure, putting
// a placement figure down, and the marker that follows the pointer.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <tuple>
#include <vector>

#include "board/GlassFactory.h"
#include "board/RController.h"
#include "board/RMosaicController.h"
#include "board/RMosaicThinker.h"
#include "board/RQuadroController.h"
#include "platform/Platform.h"
#include "tests/game/GameFixtures.h"

namespace {

using namespace game_test;
namespace vk = platform::vk;

// The part of a game controller the input controllers drive, with a line
// glass and a recorder for the sounds.
class TestCore : public RGameCore {
  public:
    // Builds a line glass for `grid`, lays it out and attaches it to no host. The thinker is a
    // mosaic thinker so click tests can cast it back and read its target. The state starts at
    // StateFall because the keys act only while falling or dropping.
    explicit TestCore(int grid = kSquare) {
        glass = NewGlass(grid, false);
        LayOutGlass(glass, grid);
        glass->Attach(nullptr);
        thinker = new RMosaicThinker;
        state = StateFall;
    }
    // The core owns `current`, `marker`, `thinker` and `glass` as raw pointers and deletes all
    // four here.
    ~TestCore() override {
        delete current;
        delete marker;
        delete thinker;
        delete glass;
    }
    // Sounds are kept in order, so tests compare the whole list against the sounds they expect.
    void PlaySound(int id) override { sounds.push_back(id); }

    // Puts `figure` in play at cell (col, row).
    void Play(std::unique_ptr<RFigure> figure, int col, int row) {
        // Any figure already in play is freed before the new one takes its place.
        delete current;
        current = figure.release();
        // Layout runs after positioning so that x and the min/max cell bounds read by the tests
        // match the new cell.
        current->SetPosition(col, row);
        current->Layout();
    }

    std::vector<int> sounds;
};

// Each of the seven mapped keys gives its own action bit; a letter, the zero key and a function
// key all give 0.
TEST(ControllerKeys, EveryKeyHasItsOwnActionAndOthersNone) {
    const struct {
        int key;
        uint32_t action;
    } cases[] = {
        {vk::kUp, kMoveTurn},
        {vk::kDown, kMoveDown},
        {vk::kLeft, kMoveLeft},
        {vk::kRight, kMoveRight},
        {vk::kSpace, kMoveDrop},
        {vk::kReturn, kMoveEnter},
        {vk::kEscape, kMoveEscape},
        {'A', 0u},
        {0, 0u},
        {0x70 /* F1 */, 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActionOfKey(c.key), c.action) << "key " << c.key;
}

// Scope is declared first, so the game-wide values are reset before core and controller are built
// and again after both are destroyed.
class QuadroControllerTest : public ::testing::Test {
  protected:
    QuadroControllerTest() {
        controller.engine = &core;
        core.Play(SquareShape(core.glass, 4, 6), 5, 10);  // T
    }

    GameWideScope scope;
    TestCore core;
    RQuadroController controller;
};

// One step left moves x by one 28-pixel cell. Pressing right while left is held puts right alone
// in `actions` and moves the figure back. Releasing left keeps right, and releasing right clears
// everything.
TEST_F(QuadroControllerTest, LeftThenRightLeavesRightOnly) {
    const int start_x = core.current->x;
    controller.KeyDown(vk::kLeft);
    EXPECT_EQ(core.current->x, start_x - 28);
    controller.KeyDown(vk::kRight);
    EXPECT_EQ(controller.actions, static_cast<uint32_t>(kMoveRight));
    EXPECT_EQ(core.current->x, start_x);
    controller.KeyUp(vk::kLeft);
    EXPECT_EQ(controller.actions, static_cast<uint32_t>(kMoveRight));
    controller.KeyUp(vk::kRight);
    EXPECT_EQ(controller.actions, 0u);
}

// A successful step down resets `timer` to `figure_fall_time`, so with a fall time of 800 the
// timer goes from 37 to 800.
TEST_F(QuadroControllerTest, DownRestartsTheFallTimerAndStopsAtTheFloor) {
    g_game_wide.figure_fall_time = 800;
    core.timer = 37;
    const int start_row = core.current->min_row;
    controller.KeyDown(vk::kDown);
    EXPECT_EQ(core.current->min_row, start_row + 1);
    EXPECT_EQ(core.timer, 800);

    // Moves the figure straight to the floor without the controller; Layout after each step keeps
    // CanMoveDown working on current bounds.
    while (core.current->CanMoveDown()) {
        core.current->MoveDown();
        core.current->Layout();
    }
    core.timer = 12;
    controller.KeyDown(vk::kDown);
    EXPECT_EQ(core.timer, 12) << "a refused step leaves the timer alone";
}

// Space switches to StateDrop, zeroes the timer and clears held actions. It plays exactly one
// accepted sound.
TEST_F(QuadroControllerTest, SpaceDropsWithASound) {
    core.timer = 500;
    controller.KeyDown(vk::kSpace);
    EXPECT_EQ(core.state, StateDrop);
    EXPECT_EQ(core.timer, 0);
    EXPECT_EQ(controller.actions, 0u);
    EXPECT_EQ(core.sounds, std::vector<int>{kSoundAccepted});
}

// Tries every state other than falling and dropping; neither a move nor a drop may change x or the
// state, or play a sound.
TEST_F(QuadroControllerTest, KeysActOnlyWhileFallingOrDropping) {
    const int start_x = core.current->x;
    for (const int state :
         {StateIdle, StateCheck, StateRemove, StateCollapse, StateEnter, StateGuided}) {
        core.state = state;
        controller.KeyDown(vk::kLeft);
        controller.KeyDown(vk::kSpace);
        EXPECT_EQ(core.current->x, start_x) << "state " << state;
        EXPECT_EQ(core.state, state);
    }
    EXPECT_TRUE(core.sounds.empty());
    core.state = StateDrop;
    controller.KeyDown(vk::kLeft);
    EXPECT_EQ(core.current->x, start_x - 28);
}

// A T changes its bounding box when turned. The O is the one catalogue shape whose position and
// top row stay put.
TEST_F(QuadroControllerTest, UpTurnsButNotTheSquareTetromino) {
    const std::array<int, 4> before = {core.current->min_col, core.current->max_col,
                                       core.current->min_row, core.current->max_row};
    controller.KeyDown(vk::kUp);
    const std::array<int, 4> turned = {core.current->min_col, core.current->max_col,
                                       core.current->min_row, core.current->max_row};
    EXPECT_NE(turned, before) << "a T turns";

    core.Play(SquareShape(core.glass, 4, kSquareO), 5, 10);
    const int x = core.current->x;
    const int min_row = core.current->min_row;
    controller.KeyDown(vk::kUp);
    EXPECT_EQ(core.current->x, x);
    EXPECT_EQ(core.current->min_row, min_row);
}

// The stick's colours are set to 1, 2 and 3 so each turn gives a different order. Three presses
// bring the list back to the start.
TEST(ColumnsController, UpCyclesTheColoursOfTheStick) {
    GameWideScope scope;
    g_game_wide.kind = kColumns;
    TestCore core;
    RQuadroController controller;
    controller.engine = &core;
    // Seeding keeps the figure made by CreateSquareFigure the same from run to run.
    std::srand(3);
    std::unique_ptr<RFigure> stick(CreateSquareFigure(kColumns));
    stick->AttachToGlass(core.glass);
    auto* root = static_cast<RSquareFigure*>(stick.get());
    root->SetColor(2);  // also colours the children
    root->children[0]->color = 1;
    root->children[2]->color = 3;
    core.Play(std::move(stick), 5, 10);
    auto colours = [&] {
        auto* figure = static_cast<RSquareFigure*>(core.current);
        return std::vector<int>{figure->children[0]->color, figure->color,
                                figure->children[2]->color};
    };
    const std::vector<int> start = colours();
    controller.KeyDown(vk::kUp);
    const std::vector<int> once = colours();
    EXPECT_NE(once, start);
    controller.KeyDown(vk::kUp);
    controller.KeyDown(vk::kUp);
    EXPECT_EQ(colours(), start) << "three presses bring the stick round";
}

// The kind is set to mosaic in the body, after the scope member has reset the game-wide values.
class MosaicControllerTest : public ::testing::Test {
  protected:
    MosaicControllerTest() {
        g_game_wide.kind = kMosaic;
        controller.engine = &core;
        // A mosaic O at cell (4,8), which four free cells can take.
        core.Play(SquareShape<RSquareMosaicFigure>(core.glass, 4, kSquareO), 4, 8);
    }
    // Clears the controller's pointer to core before the members are destroyed.
    ~MosaicControllerTest() override { controller.engine = nullptr; }

    // The pixel centre of cell (col, row) on the square board.
    static void CellCentre(int col, int row, int* x, int* y) {
        *x = 183 + col * 28 + 14;
        *y = -120 + row * 28 + 14;
    }

    // The tick after each move is where the tests find the marker updated.
    void PointAt(int x, int y) {
        controller.PointerMoved(x, y);
        controller.Tick(kTick);
    }

    GameWideScope scope;
    TestCore core;
    RMosaicController controller;
};

// Putting the O down frees `current` and fills four cells. The state goes to StateCheck with the
// timer at 0, and one landed sound plays.
TEST_F(MosaicControllerTest, SpacePutsTheFigureDownWhereItFits) {
    controller.KeyDown(vk::kSpace);
    EXPECT_EQ(core.current, nullptr);
    EXPECT_EQ(core.state, StateCheck);
    EXPECT_EQ(core.timer, 0);
    EXPECT_EQ(FilledCells(*core.glass), 4);
    EXPECT_EQ(core.sounds, std::vector<int>{kSoundLanded});
}

// Cell (4,8) lies under the O, so the whole placement is refused. Only the preset cell stays
// filled and the figure stays in play.
TEST_F(MosaicControllerTest, SpaceOnFilledCellsIsRefused) {
    core.glass->SetCellByte(4, 8, 2);
    controller.KeyDown(vk::kSpace);
    ASSERT_NE(core.current, nullptr);
    EXPECT_EQ(core.state, StateFall);
    EXPECT_EQ(FilledCells(*core.glass), 1);
    EXPECT_EQ(core.sounds, std::vector<int>{kSoundRefused});
}

// Up moves one row and leaves no held action behind. Repeating it stops at kFirstVisibleRow.
TEST_F(MosaicControllerTest, UpMovesTheFigureUpWithinTheBoard) {
    const int row = core.current->min_row;
    controller.KeyDown(vk::kUp);
    EXPECT_EQ(core.current->min_row, row - 1);
    EXPECT_EQ(controller.actions, 0u);
    while (core.current->CanMoveUp())
        controller.KeyDown(vk::kUp);
    EXPECT_EQ(core.current->min_row, kFirstVisibleRow);
}

TEST_F(MosaicControllerTest, MarkerSitsWhereThePointerPoints) {
    // The O covers its cell and the cells right of and above it, so its box
    // centre is the corner the four share.
    for (const auto& [col, row] : {std::pair{3, 12}, std::pair{0, 6}, std::pair{8, 24}}) {
        int x = 0;
        int y = 0;
        CellCentre(col, row, &x, &y);
        // For cell (3,12) the pointer goes to (295, 216), half a cell right of and above the
        // centre, which is the O's box centre.
        PointAt(x + 14, y - 14);
        ASSERT_NE(core.marker, nullptr);
        EXPECT_EQ(core.marker->col, col);
        EXPECT_EQ(core.marker->row, row);
        EXPECT_EQ(core.marker->color, kMarkerColour);
    }
}

// Each point lies one pixel outside the board. Going out removes the marker and sets `last_x` to
// -1, and coming back restores it. The next loop checks x of 179 and 466 and y of 20 and 579 as
// the inside edges.
TEST_F(MosaicControllerTest, MarkerLeavesWithThePointerAndComesBack) {
    PointAt(300, 300);
    ASSERT_NE(core.marker, nullptr);
    for (const auto& [x, y] :
         {std::pair{178, 300}, std::pair{467, 300}, std::pair{300, 19}, std::pair{300, 580}}) {
        PointAt(x, y);
        EXPECT_EQ(core.marker, nullptr) << x << "," << y;
        EXPECT_EQ(controller.last_x, -1);
        PointAt(300, 300);
        EXPECT_NE(core.marker, nullptr) << "back on the board";
    }
    for (const auto& [x, y] : {std::pair{179, 20}, std::pair{466, 579}}) {
        PointAt(x, y);
        EXPECT_NE(core.marker, nullptr) << "the edges belong to the board";
    }
}

// The marker goes while the figure is guided. Because leaving clears the stored pointer, the same
// pointer position is taken as new on the next falling tick.
TEST_F(MosaicControllerTest, MarkerGoesWhenTheFigureIsNotWaiting) {
    PointAt(300, 300);
    ASSERT_NE(core.marker, nullptr);
    core.state = StateGuided;
    controller.Tick(kTick);
    EXPECT_EQ(core.marker, nullptr);
    core.state = StateFall;
    controller.Tick(kTick);
    EXPECT_NE(core.marker, nullptr) << "the unmoved pointer counts as new";
}

// For cell (2,20) the pointer is at (267, 440). The thinker's target is the cell's pixel corner,
// (183+56, -120+560) = (239, 440).
TEST_F(MosaicControllerTest, ClickOnAFreePlaceStartsTheGlide) {
    int x = 0;
    int y = 0;
    CellCentre(2, 20, &x, &y);
    PointAt(x + 14, y - 14);
    const int figure_x = core.current->x;
    const int figure_y = core.current->y;
    controller.PointerClicked();
    EXPECT_EQ(core.state, StateGuided);
    EXPECT_EQ(core.timer, 0);
    EXPECT_EQ(core.sounds, std::vector<int>{kSoundAccepted});
    auto* thinker = static_cast<RMosaicThinker*>(core.thinker);
    EXPECT_EQ(thinker->figure, core.current);
    // The target is the pixel place of the cell; the figure starts where it was.
    EXPECT_EQ(thinker->cell_col, 183 + 2 * 28);
    EXPECT_EQ(thinker->cell_row, -120 + 20 * 28);
    // The click only starts the glide; the figure has not moved yet.
    EXPECT_EQ(core.current->x, figure_x);
    EXPECT_EQ(core.current->y, figure_y);
}

// With the marker at (2,20), the O would also cover (3,20), (2,19) and (3,19), so the filled cell
// (3,19) blocks it.
TEST_F(MosaicControllerTest, ClickOnAFilledPlaceIsRefused) {
    core.glass->SetCellByte(3, 19, 4);
    int x = 0;
    int y = 0;
    CellCentre(2, 20, &x, &y);
    PointAt(x + 14, y - 14);
    ASSERT_NE(core.marker, nullptr);
    ASSERT_EQ(core.marker->col, 2) << "the marker lies over the filled cell";
    const std::array<int, 4> before = {core.current->x, core.current->y, core.current->col,
                                       core.current->row};
    controller.PointerClicked();
    EXPECT_EQ(core.state, StateFall);
    EXPECT_EQ(core.sounds, std::vector<int>{kSoundRefused});
    // Fifty ticks show that no glide was started by the refused click.
    for (int i = 0; i < 50; ++i)
        controller.Tick(kTick);
    const std::array<int, 4> after = {core.current->x, core.current->y, core.current->col,
                                      core.current->row};
    EXPECT_EQ(after, before) << "the figure stays where it was";
    EXPECT_EQ(FilledCells(*core.glass), 1);
}

// The first click comes before any pointer move, and the second comes after a move to (10,10), off
// the board. Neither has a marker, so neither does anything.
TEST_F(MosaicControllerTest, ClickWithoutMarkerDoesNothing) {
    controller.PointerClicked();
    PointAt(10, 10);
    controller.PointerClicked();
    EXPECT_EQ(core.state, StateFall);
    EXPECT_TRUE(core.sounds.empty());
}

// Seeds 1 and 4 give first triangles pointing opposite ways, and `parities` checks both pointings
// were tried.
TEST(TriangleMarker, KeepsTheColumnParityAndTheShapeOfTheFigure) {
    std::set<int> parities;
    // Seeds whose first figures point both ways.
    for (const unsigned seed : {1u, 4u}) {
        GameWideScope scope;
        g_game_wide.kind = kMosaic;
        TestCore core(kTriangle);
        RMosaicController controller;
        controller.engine = &core;
        std::srand(seed);
        core.current = CreateTriangleFigure(kMosaic);
        core.current->AttachToGlass(core.glass);
        core.current->SetCell(4, 8);
        core.current->Layout();
        const int parity = core.current->col & 1;
        parities.insert(parity);
        // A clone owned by the test, used to lay out the figure at whatever cell the marker
        // picked.
        const std::unique_ptr<RFigure> probe(core.current->Clone());
        std::set<int> columns;
        // The pointer sweeps the board from its top-left bound in steps of 11 pixels across and 31
        // down.
        for (int y = RMosaicController::kBoardTop; y <= RMosaicController::kBoardBottom; y += 31) {
            for (int x = RMosaicController::kBoardLeft; x <= RMosaicController::kBoardRight;
                 x += 11) {
                controller.PointerMoved(x, y);
                controller.Tick(kTick);
                ASSERT_NE(core.marker, nullptr);
                const RFigure& marker = *core.marker;
                // The marker keeps the column parity of the figure at (4,8), so the shape it shows
                // matches the figure.
                EXPECT_EQ(marker.col & 1, parity) << x << "," << y;
                // The figure put at the marker's cell covers what the marker shows.
                probe->SetCell(marker.col, marker.row);
                probe->Layout();
                // The probe laid out at the marker's cell must agree with the marker on cell,
                // pixel corner and cell bounds.
                EXPECT_EQ(std::tuple(probe->col, probe->row, probe->left, probe->top),
                          std::tuple(marker.col, marker.row, marker.left, marker.top));
                EXPECT_EQ(
                    std::tuple(probe->min_col, probe->max_col, probe->min_row, probe->max_row),
                    std::tuple(marker.min_col, marker.max_col, marker.min_row, marker.max_row));
                columns.insert(marker.col);
            }
        }
        EXPECT_GE(columns.size(), 7u) << "the marker went across the board";
    }
    EXPECT_EQ(parities.size(), 2u) << "figures of both pointings were tried";
}

}  // namespace

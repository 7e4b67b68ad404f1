// Moving, turning, colouring, stamping and saving figures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "board/FigureFactory.h"
#include "board/RHexagonMosaicFigure.h"
#include "board/RSquareMosaicFigure.h"
#include "board/RTriangleMosaicFigure.h"
#include "config/OConfig.h"
#include "tests/board/BoardFixtures.h"

namespace {

using board_test::Cell;
using board_test::CellList;

// Builds a square catalogue entry in colour 3, attaches, places and lays it out; the caller owns
// the result.
std::unique_ptr<RSquareFigure> SquareEntry(RGlass* glass, int count, int index, int col, int row) {
    auto figure = std::make_unique<RSquareFigure>();
    BuildSquareEntry(figure.get(), count, index);
    figure->SetColor(3);
    figure->AttachToGlass(glass);
    figure->SetPosition(col, row);
    figure->Layout();
    return figure;
}

// Catalogue indices as the square catalogue test lists them: the straight four, the four-element
// entry with FIGURE_NO_ROTATE, and the first five-element entry with a hollow root.
constexpr int kSquareI = 0;
constexpr int kSquareO = 1;
constexpr int kHollowPentomino = 6;

TEST(FigureTurning, SquareOTetrominoNeverTurns) {
    auto glass = board_test::MakeLineGlass(kSquare);
    auto figure = SquareEntry(glass.get(), 4, kSquareO, 4, 10);
    const CellList before = board_test::BlockCells(figure.get());
    // Both directions are refused, and the cells are compared after Layout to show nothing moved.
    EXPECT_FALSE(figure->TryRotateCcw());
    EXPECT_FALSE(figure->TryRotateCw());
    figure->Layout();
    EXPECT_EQ(board_test::BlockCells(figure.get()), before);
}

TEST(FigureTurning, UprightIAtTheLeftWallKicksRight) {
    auto glass = board_test::MakeLineGlass(kSquare);
    // Built upright with the root on column 0, so a turn to lying would put one cell off the left
    // edge.
    auto figure = SquareEntry(glass.get(), 4, kSquareI, 0, 10);
    ASSERT_TRUE(figure->TryRotateCcw());
    figure->Layout();
    // Lying down it spans columns -1..2 about the root; one kick puts it at 0..3.
    EXPECT_EQ(figure->col, 1);
    EXPECT_EQ(board_test::BlockCells(figure.get()), (CellList{{0, 10}, {1, 10}, {2, 10}, {3, 10}}));
    EXPECT_TRUE(figure->Fits());
}

TEST(FigureTurning, BlockedStraightAboveTheRootFailsAtOnce) {
    auto glass = board_test::MakeLineGlass(kSquare);
    // An I lying on row 10 turned upright needs rows 9..12 of its root's
    // column; a block there cannot be kicked away from.
    auto figure = SquareEntry(glass.get(), 4, kSquareI, 4, 10);
    ASSERT_TRUE(figure->TryRotateCcw());
    figure->Layout();
    // Rows 12 and 9 are filled in every column but 0, blocking the root column above and below
    // without leaving room near it.
    for (int c = 0; c < glass->width; ++c)
        glass->SetCellByte(c, 12, c == 0 ? 0 : 1);
    for (int c = 0; c < glass->width; ++c)
        glass->SetCellByte(c, 9, c == 0 ? 0 : 1);
    const CellList before = board_test::BlockCells(figure.get());
    // Refused with the cells untouched, so a failed turn leaves the figure as it was.
    EXPECT_FALSE(figure->TryRotateCw());
    figure->Layout();
    EXPECT_EQ(board_test::BlockCells(figure.get()), before);
}

TEST(FigureTurning, BlockedOnBothSidesFailsAtOnce) {
    auto glass = board_test::MakeLineGlass(kSquare);
    // Upright with the root at column 5, rows 9 to 12; lying would need columns 4 to 7 of row 10.
    auto figure = SquareEntry(glass.get(), 4, kSquareI, 5, 10);
    // Blocks on both sides of the root's row rule out a kick either way.
    glass->SetCellByte(4, 10, 2);
    glass->SetCellByte(6, 10, 2);
    const CellList before = board_test::BlockCells(figure.get());
    EXPECT_FALSE(figure->TryRotateCcw());
    figure->Layout();
    EXPECT_EQ(board_test::BlockCells(figure.get()), before);
    // The pixel position is unchanged too: column 5 at 28 pixels a column past the glass origin.
    EXPECT_EQ(figure->x, glass->origin_x + 5 * 28);
}

TEST(FigureTurning, HollowRootCountsForTurningButNotForMoving) {
    auto glass = board_test::MakeLineGlass(kSquare);
    // Root at (5, 10) with its own cell empty.
    auto figure = SquareEntry(glass.get(), 5, kHollowPentomino, 5, 10);
    ASSERT_TRUE(figure->IsHollowRoot());
    EXPECT_TRUE(figure->Fits());
    glass->SetCellByte(5, 10, 4);  // under the empty centre
    // A block on the hollow centre makes the figure not fit and blocks turning, so the root counts
    // for both.
    EXPECT_FALSE(figure->Fits());
    EXPECT_FALSE(figure->TryRotateCcw());
    glass->SetCellByte(5, 10, 0);
    glass->SetCellByte(5, 11, 4);  // below the centre: only the pivot would hit it
    EXPECT_TRUE(figure->CanMoveDown());
    // The move is taken, so the block under the pivot did not count for moving down.
    figure->MoveDown();
    figure->Layout();
    EXPECT_EQ(figure->row, 11);
    glass->SetCellByte(5, 11, 0);
    figure->Stamp();
    // The block is cleared first so that this check shows the stamp itself left the pivot cell
    // empty.
    EXPECT_EQ(glass->Cell(5, 11), 0) << "the pivot is never stamped";
    int stamped = 0;
    // Counts the cells holding colour 3, the colour SquareEntry gave; the five blocks are all of
    // them.
    for (uint8_t byte : glass->area)
        stamped += byte == 3 ? 1 : 0;
    EXPECT_EQ(stamped, 5);
}

TEST(FigureMoves, SquareMovesStopAtWallsAndBlocks) {
    auto glass = board_test::MakeLineGlass(kSquare);
    auto figure = SquareEntry(glass.get(), 4, kSquareI, 0, 10);  // rows 9..12
    EXPECT_FALSE(figure->CanMoveLeft());
    EXPECT_TRUE(figure->CanMoveRight());
    glass->SetCellByte(1, 12, 1);
    EXPECT_FALSE(figure->CanMoveRight());
    glass->SetCellByte(0, 13, 1);
    EXPECT_FALSE(figure->CanMoveDown());
    // A single element in the bottom-right cell, column 9 row 24, can go neither down nor right,
    // and up is refused as well.
    auto floor = SquareEntry(glass.get(), 1, 0, 9, 24);
    EXPECT_FALSE(floor->CanMoveDown());
    EXPECT_FALSE(floor->CanMoveRight());
    EXPECT_FALSE(floor->CanMoveUp());
}

TEST(FigureMoves, HexagonSidewaysStepsGoHalfARowDown) {
    auto glass = board_test::MakeLineGlass(kHexagon);
    RHexagonFigure figure;
    figure.AttachToGlass(glass.get());
    figure.SetPosition(4, 10);
    figure.Layout();
    // One step left moves 30 pixels left and 18 down: column 4 row 10 becomes column 3 row 11, and
    // the next step becomes column 2 row 11 at 36 pixels below the start.
    const int x = figure.x;
    const int y = figure.y;
    ASSERT_TRUE(figure.CanMoveLeft());
    figure.MoveLeft();
    figure.Layout();
    EXPECT_EQ(figure.x, x - 30);
    EXPECT_EQ(figure.y, y + 18);
    EXPECT_EQ((GridCell{figure.col, figure.row}), (GridCell{3, 11}));
    figure.MoveLeft();
    figure.Layout();
    EXPECT_EQ(figure.y, y + 36);
    EXPECT_EQ((GridCell{figure.col, figure.row}), (GridCell{2, 11}));
    // The lower-left target of an even column is blocked.
    glass->SetCellByte(1, 12, 5);
    EXPECT_FALSE(figure.CanMoveLeft());
    EXPECT_TRUE(figure.CanMoveRight());
}

TEST(FigureMoves, TriangleSidewaysStepsCrossTheCellBetween) {
    auto glass = board_test::MakeLineGlass(kTriangle);
    RTriangleFigure figure;  // rotation 0: a right-pointing cell
    figure.AttachToGlass(glass.get());
    figure.SetCell(8, 10);
    figure.Layout();
    ASSERT_EQ((GridCell{figure.col, figure.row}), (GridCell{8, 10}));
    glass->SetCellByte(9, 11, 1);  // passed on the way right (c mod 4 = 0)
    EXPECT_FALSE(figure.CanMoveRight());
    EXPECT_TRUE(figure.CanMoveLeft());
    // Moving left crosses the cell between and ends at (6, 11).
    figure.MoveLeft();
    figure.Layout();
    EXPECT_EQ((GridCell{figure.col, figure.row}), (GridCell{6, 11}));
    // Straight down it needs the cell below and its lower neighbour (7, 11).
    glass->SetCellByte(7, 11, 1);
    EXPECT_FALSE(figure.CanMoveDown());
    glass->SetCellByte(7, 11, 0);
    EXPECT_TRUE(figure.CanMoveDown());
}

TEST(FigureMoves, MosaicMovesKeepTheFigureLevel) {
    auto hexagon_glass = board_test::MakeLineGlass(kHexagon);
    board_test::FillRow(hexagon_glass.get(), 10, 2);  // placement figures glide over blocks
    RHexagonMosaicFigure hexagon;
    hexagon.AttachToGlass(hexagon_glass.get());
    hexagon.SetPosition(4, 10);
    hexagon.Layout();
    // Four steps take column 4 to column 0 while the row stays 10, and the wall then stops a
    // fifth.
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(hexagon.CanMoveLeft());
        hexagon.MoveLeft();
        hexagon.Layout();
        EXPECT_EQ(hexagon.row, 10) << "step " << step;
    }
    EXPECT_EQ(hexagon.col, 0);
    EXPECT_FALSE(hexagon.CanMoveLeft());
    // On the top visible row an even column cannot rise, so it goes down.
    hexagon.SetPosition(4, 5);
    hexagon.Layout();
    // From (4, 5) a right step ends on (5, 6), a row lower.
    hexagon.MoveRight();
    hexagon.Layout();
    EXPECT_EQ((GridCell{hexagon.col, hexagon.row}), (GridCell{5, 6}));
    EXPECT_TRUE(hexagon.CanMoveDown());
    EXPECT_TRUE(hexagon.CanMoveUp());

    auto triangle_glass = board_test::MakeLineGlass(kTriangle);
    RTriangleMosaicFigure triangle;
    triangle.AttachToGlass(triangle_glass.get());
    triangle.SetCell(8, 10);
    triangle.Layout();
    // Strip by strip the triangle sways between two heights instead of
    // drifting down.
    const int start_y = triangle.y;
    // Traced: step 0 ends at (10, 11) 20 pixels down, step 1 at (12, 10) back at the start height,
    // then (14, 11) and (16, 10); at 16 the right wall stops it.
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(triangle.CanMoveRight());
        triangle.MoveRight();
        triangle.Layout();
        EXPECT_EQ((GridCell{triangle.col, triangle.row}), (GridCell{10 + 2 * step, 11 - step % 2}));
        EXPECT_EQ(triangle.y, start_y + (step % 2 == 0 ? 20 : 0));
    }
    EXPECT_FALSE(triangle.CanMoveRight());

    auto square_glass = board_test::MakeLineGlass(kSquare);
    RSquareMosaicFigure square;
    square.AttachToGlass(square_glass.get());
    square.SetPosition(3, 5);
    square.Layout();
    // The block under the figure does not stop a mosaic figure going down, and on row 5 it cannot
    // go up.
    square_glass->SetCellByte(3, 6, 1);
    EXPECT_TRUE(square.CanMoveDown());
    EXPECT_FALSE(square.CanMoveUp());
}

TEST(FigureColours, ColumnsSticksCycleBothWaysWithoutTurning) {
    board_test::GameWideScope scope(kColumns);
    srand(5);
    // Indexed by grid: square, hexagon, triangle.
    RFigure* (*factories[])(int) = {CreateSquareFigure, CreateHexagonFigure, CreateTriangleFigure};
    for (int grid = 0; grid < 3; ++grid) {
        auto glass = board_test::MakeLineGlass(grid);
        for (int attempt = 0; attempt < 4; ++attempt) {
            std::unique_ptr<RFigure> stick(factories[grid](kColumns));
            ASSERT_TRUE(stick->HasFlag(FIGURE_COLOR_CYCLE));
            stick->AttachToGlass(glass.get());
            // Triangle sticks are placed lower, at row 16 instead of 10.
            stick->SetPosition(4, grid == kTriangle ? 16 : 10);
            stick->Layout();
            const CellList cells = board_test::BlockCells(stick.get());
            const std::vector<int> colours = board_test::Colours(stick.get());
            // A turn leaves the cells where they are and only reorders the colours among them.
            ASSERT_TRUE(stick->TryRotateCcw());
            stick->Layout();
            EXPECT_EQ(board_test::BlockCells(stick.get()), cells);
            EXPECT_TRUE(std::is_permutation(colours.begin(), colours.end(),
                                            board_test::Colours(stick.get()).begin()));
            // A clockwise turn undoes the counter-clockwise one, and three counter-clockwise turns
            // bring the colours back round.
            ASSERT_TRUE(stick->TryRotateCw());
            EXPECT_EQ(board_test::Colours(stick.get()), colours) << "grid " << grid;
            for (int i = 0; i < 3; ++i)
                stick->TryRotateCcw();
            EXPECT_EQ(board_test::Colours(stick.get()), colours) << "three steps come round";
        }
    }
}

TEST(FigureColours, SquareStickColoursMoveDown) {
    board_test::GameWideScope scope(kColumns);
    std::unique_ptr<RFigure> stick(CreateSquareFigure(kColumns));
    auto* root = static_cast<RSquareFigure*>(stick.get());
    // Colours set top 1, root 2, bottom 3.
    root->children[0]->color = 1;  // top
    root->color = 2;
    root->children[2]->color = 3;  // bottom
    // After one turn top holds 3, root 1 and bottom 2: each colour moves one place down and the
    // bottom one wraps to the top.
    root->TryRotateCcw();
    EXPECT_EQ(root->children[0]->color, 3);
    EXPECT_EQ(root->color, 1);
    EXPECT_EQ(root->children[2]->color, 2);
}

TEST(FigureColours, KindColouringAndTheHexagonRule) {
    board_test::GameWideScope scope;
    // Pictris figures take every node's colour from PictrisColour.
    g_game_wide.PictrisColour = 5;
    srand(3);
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<RFigure> picture(CreateSquareFigure(kPictris));
        for (int colour : board_test::Colours(picture.get()))
            EXPECT_EQ(colour, 5);
        std::unique_ptr<RFigure> quadro(CreateTriangleFigure(kQuadro));
        // Every node of a Quadro figure shares one colour from 1 to 6.
        const std::vector<int> colours = board_test::Colours(quadro.get());
        EXPECT_EQ(std::count(colours.begin(), colours.end(), colours[0]),
                  static_cast<long>(colours.size()));
        EXPECT_GE(colours[0], 1);
        EXPECT_LE(colours[0], 6);
        std::unique_ptr<RFigure> mosaic(CreateHexagonFigure(kColorMosaic));
        // In a colour-mosaic figure no child shares its parent's colour.
        board_test::ForEachNode(mosaic.get(), [](RFigure* node) {
            for (RHexagonFigure* child : static_cast<RHexagonFigure*>(node)->children) {
                if (child != nullptr) {
                    EXPECT_NE(child->color, node->color);
                }
            }
        });
    }
}

TEST(FigureFactory, ElementCountsFollowKindAndDifficulty) {
    board_test::GameWideScope scope;
    struct Case {
        int kind;
        int difficulty;
        int low;
        int high;
    };
    // Each case gives the smallest and largest block count 300 draws must reach for a kind at a
    // difficulty, on every grid.
    const Case cases[] = {
        {kQuadro, kNovice, 4, 4},  {kVivoro, kExpert, 2, 5},      {kColumns, kMaster, 3, 3},
        {kPictris, kNovice, 1, 4}, {kPictris, kExpert, 2, 4},     {kPictris, kMaster, 3, 4},
        {kMosaic, kNovice, 1, 4},  {kColorMosaic, kExpert, 3, 4}, {kMosaic, kMaster, 4, 4},
    };
    RFigure* (*factories[])(int) = {CreateSquareFigure, CreateHexagonFigure, CreateTriangleFigure};
    srand(17);
    for (const Case& c : cases) {
        g_game_wide.difficulty = c.difficulty;
        for (int grid = 0; grid < 3; ++grid) {
            int low = 99;
            int high = 0;
            for (int i = 0; i < 300; ++i) {
                std::unique_ptr<RFigure> figure(factories[grid](c.kind));
                const int blocks = figure->CountNodes() - (figure->IsHollowRoot() ? 1 : 0);
                low = std::min(low, blocks);
                high = std::max(high, blocks);
                // Mosaic and colour-mosaic kinds must produce the grid's mosaic class, and no
                // other kind may.
                const bool mosaic = c.kind == kMosaic || c.kind == kColorMosaic;
                const bool is_mosaic = dynamic_cast<RSquareMosaicFigure*>(figure.get()) ||
                                       dynamic_cast<RHexagonMosaicFigure*>(figure.get()) ||
                                       dynamic_cast<RTriangleMosaicFigure*>(figure.get());
                EXPECT_EQ(is_mosaic, mosaic);
            }
            EXPECT_EQ(low, c.low) << "kind " << c.kind << " grid " << grid;
            EXPECT_EQ(high, c.high) << "kind " << c.kind << " grid " << grid;
        }
    }
}

// Saves under the key the game uses for the current figure and returns the tree as text.
std::string SavedText(RFigure* figure) {
    OConfig tree;
    figure->Save(tree, "game.current_figure");
    return tree.Serialize();
}

TEST(FigureFactory, SeededGamesAreReproducible) {
    board_test::GameWideScope scope;
    g_game_wide.difficulty = kExpert;
    RFigure* (*factories[])(int) = {CreateSquareFigure, CreateHexagonFigure, CreateTriangleFigure};
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        // The same seed before each run; kinds 0 to 5 and all three grids are cycled through 60
        // figures, whose saved texts must match between runs.
        srand(2024);
        std::vector<std::string> texts;
        for (int i = 0; i < 60; ++i) {
            std::unique_ptr<RFigure> figure(factories[i % 3](i % 6));
            texts.push_back(SavedText(figure.get()));
        }
        if (run == 0) {
            first = texts;
        } else {
            EXPECT_EQ(texts, first);
        }
    }
}

TEST(FigureSaving, RoundTripsOnEveryGrid) {
    board_test::GameWideScope scope;
    g_game_wide.difficulty = kMaster;
    RFigure* (*factories[])(int) = {CreateSquareFigure, CreateHexagonFigure, CreateTriangleFigure};
    srand(99);
    for (int grid = 0; grid < 3; ++grid) {
        auto glass = board_test::MakeLineGlass(grid);
        for (int kind = 0; kind < 6; ++kind) {
            std::unique_ptr<RFigure> figure(factories[grid](kind));
            figure->AttachToGlass(glass.get());
            figure->SetPosition(4, grid == kTriangle ? 12 : 6);
            figure->Layout();
            OConfig tree;
            figure->Save(tree, "game.current_figure");
            // The target starts as a Quadro figure, so Load has to replace its shape and colours
            // with the saved ones.
            std::unique_ptr<RFigure> loaded(factories[grid](kQuadro));
            loaded->AttachToGlass(glass.get());
            ASSERT_TRUE(loaded->Load(tree, "game.current_figure"));
            loaded->Layout();
            // Saving the loaded figure again gives the same text, and its cells match the
            // original.
            EXPECT_EQ(SavedText(loaded.get()), tree.Serialize()) << "grid " << grid;
            EXPECT_EQ(board_test::BlockCells(loaded.get()), board_test::BlockCells(figure.get()));
        }
    }
}

TEST(FigureSaving, KeysFollowTheChildSlots) {
    auto glass = board_test::MakeLineGlass(kSquare);
    // A two-element entry with its root at (5, 7) puts its child in slot 0 at (5, 6).
    auto figure = SquareEntry(glass.get(), 2, 0, 5, 7);
    OConfig tree;
    figure->Save(tree, "p");
    EXPECT_EQ(tree.GetInt("p.ch0_present", -1), 1);
    EXPECT_EQ(tree.GetInt("p.ch1_present", -1), 0);
    // Child pixel position traced: 183 + 5 * 28 = 323 across and -120 + 6 * 28 = 48 down.
    EXPECT_EQ(tree.GetInt("p.ch0.x", -1), 183 + 5 * 28);
    EXPECT_EQ(tree.GetInt("p.ch0.y", -1), -120 + 6 * 28);
    EXPECT_EQ(tree.GetInt("p.color", -1), 3);
    // Missing keys keep the current values.
    OConfig empty;
    // With no keys at all Load still succeeds, and position and node count are kept.
    EXPECT_TRUE(figure->Load(empty, "p"));
    EXPECT_EQ(figure->x, 183 + 5 * 28);
    EXPECT_EQ(figure->CountNodes(), 1);
}

TEST(FigureSaving, LoadedTriangleStickStillCycles) {
    board_test::GameWideScope scope(kColumns);
    auto glass = board_test::MakeLineGlass(kTriangle);
    srand(1);
    for (int attempt = 0; attempt < 6; ++attempt) {  // both stick forms come up
        std::unique_ptr<RFigure> stick(CreateTriangleFigure(kColumns));
        stick->AttachToGlass(glass.get());
        stick->SetPosition(4, 12);
        stick->Layout();
        OConfig tree;
        stick->Save(tree, "s");
        // Loaded into a Quadro figure, the stick must still cycle its colours in step with the
        // original through one counter-clockwise and two clockwise turns.
        std::unique_ptr<RFigure> loaded(CreateTriangleFigure(kQuadro));
        loaded->AttachToGlass(glass.get());
        loaded->Load(tree, "s");
        loaded->Layout();
        ASSERT_EQ(board_test::Colours(loaded.get()), board_test::Colours(stick.get()));
        stick->TryRotateCcw();
        loaded->TryRotateCcw();
        EXPECT_EQ(board_test::Colours(loaded.get()), board_test::Colours(stick.get()));
        stick->TryRotateCw();
        loaded->TryRotateCw();
        stick->TryRotateCw();
        loaded->TryRotateCw();
        EXPECT_EQ(board_test::Colours(loaded.get()), board_test::Colours(stick.get()));
    }
}

TEST(FigureCloning, ClonesCopyPlaceAndColourButNoClips) {
    auto glass = board_test::MakeLineGlass(kTriangle);
    srand(4);
    std::unique_ptr<RFigure> figure(CreateTriangleFigure(kVivoro));
    figure->AttachToGlass(glass.get());
    figure->SetPosition(4, 12);
    figure->RotateCw();
    figure->Layout();
    // The clone has the same cells, colours and glass but no sprite.
    std::unique_ptr<RFigure> copy(figure->Clone());
    copy->Layout();
    EXPECT_EQ(board_test::BlockCells(copy.get()), board_test::BlockCells(figure.get()));
    EXPECT_EQ(board_test::Colours(copy.get()), board_test::Colours(figure.get()));
    EXPECT_EQ(copy->sprite, nullptr);
    EXPECT_EQ(copy->glass, glass.get());
}

}  // namespace

namespace {

TEST(FigureSaving, AHostileDeepTreeIsCutOff) {
    OConfig tree;
    std::string prefix = "f";
    // Builds a chain 5000 levels deep through child slot 2, each level marked present.
    for (int depth = 0; depth < 5000; ++depth) {
        tree.SetInt(prefix + ".ch2_present", 1);
        prefix += ".ch2";
    }
    tree.SetInt("f.rotation", 77);
    for (int grid = 0; grid < 3; ++grid) {
        auto glass = board_test::MakeLineGlass(grid);
        std::unique_ptr<RFigure> figure;
        if (grid == kSquare) figure = std::make_unique<RSquareFigure>();
        if (grid == kHexagon) figure = std::make_unique<RHexagonFigure>();
        if (grid == kTriangle) figure = std::make_unique<RTriangleFigure>();
        figure->AttachToGlass(glass.get());
        // Load still succeeds, but the tree is cut to at most seven nodes.
        EXPECT_TRUE(figure->Load(tree, "f"));
        EXPECT_LE(figure->CountNodes(), 7) << "grid " << grid;
        figure->Layout();
        if (grid == kTriangle) {
            // A rotation of 77 is taken modulo 6, giving 5.
            EXPECT_EQ(static_cast<RTriangleFigure*>(figure.get())->rotation, 77 % 6);
        }
    }
}

}  // namespace

namespace {

// Which side of the root a blocked element reports decides the wall kick.
TEST(FigureCollide, MaskTellsTheBlockedSide) {
    auto glass = board_test::MakeLineGlass(kSquare);
    // An upright T lying at root (5, 10) with arms left and right and one cell above.
    auto lying = SquareEntry(glass.get(), 4, 6, 5, 10);  // T: cells (4..6, 10) and (5, 9)
    const struct {
        std::vector<GridCell> blocks;
        int mask;
    } cases[] = {
        {{}, 0},
        {{{4, 10}}, kCollideLeft},
        {{{6, 10}}, kCollideRight},
        {{{5, 9}}, kCollideCentre},
        {{{4, 10}, {6, 10}}, kCollideLeft | kCollideRight},
    };
    for (const auto& c : cases) {
        // Attach(nullptr) is called before each case so blocks from the previous case do not carry
        // over.
        glass->Attach(nullptr);
        for (const GridCell& cell : c.blocks)
            glass->SetCellByte(cell.col, cell.row, 1);
        // A blocked left arm gives kCollideLeft, the right arm kCollideRight, the cell above the
        // root kCollideCentre, and both arms the two bits together.
        EXPECT_EQ(lying->Collide(lying.get()), c.mask) << c.blocks.size() << " blocks";
    }
    glass->Attach(nullptr);
    // At column 0 the left arm is outside the glass, which reports like a block on that side.
    lying->SetPosition(0, 10);  // the left arm leaves the glass
    lying->Layout();
    EXPECT_EQ(lying->Collide(lying.get()), kCollideLeft);

    // A triangle on the root's own vertex (slot 2) is blocked on the side it
    // opens to: rotations 0..2 point right, 3..5 left.
    auto triangles = board_test::MakeLineGlass(kTriangle);
    const struct {
        int root_rotation;
        int mask;
    } turns[] = {{0, kCollideLeft}, {3, kCollideRight}};
    for (const auto& t : turns) {
        RTriangleFigure pair;
        // Child slot 2 sits on the root's own vertex.
        pair.AddChild(2);
        pair.AttachToGlass(triangles.get());
        pair.rotation = t.root_rotation;
        pair.SetPosition(4, 12);
        pair.Layout();
        RTriangleFigure* child = pair.children[2];
        triangles->Attach(nullptr);
        triangles->SetCellByte(child->col, child->row, 1);
        // Blocking the child's cell reports left for root rotation 0 and right for rotation 3.
        EXPECT_EQ(pair.Collide(&pair), t.mask) << "root rotation " << t.root_rotation;
    }
}

}  // namespace

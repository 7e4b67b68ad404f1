// The automatic player: the search over every placement, the board rating,
// the placement scan and the glide.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/GlassFactory.h"
#include "board/RMosaicThinker.h"
#include "board/RQuadroThinker.h"
#include "board/RTriangleGlass.h"
#include "board/RTriangleMosaicThinker.h"
#include "tests/game/GameFixtures.h"

namespace {

using namespace game_test;

template <class Glass>
std::unique_ptr<RGlass> NewGlass(int grid) {
    auto glass = std::make_unique<Glass>();
    LayOutGlass(glass.get(), grid);
    glass->Attach(nullptr);
    return glass;
}

// The search as the game controller drives it.
void Search(RThinker* thinker, RFigure* figure, RGlass* glass) {
    thinker->figure = figure;
    thinker->glass = glass;
    glass->drawing = false;
    thinker->Search();
    glass->drawing = true;
}

TEST(BoardRating, WeighsDepthBumpinessAndHoles) {
    GameWideScope scope;
    auto glass = NewGlass<RSquareGlass>(kSquare);
    // Twenty empty visible rows in ten columns.
    EXPECT_EQ(RQuadroThinker::RateBoard(*glass), 633);  // 3.166 * 200
    glass->SetCellByte(0, 22, 1);                       // depth 17, two holes below
    // 3.166 * 197 - 17.186 * 3 - 70.898 * 2 = 623.702 - 51.558 - 141.796
    EXPECT_EQ(RQuadroThinker::RateBoard(*glass), 430);
    // Hidden rows do not count.
    glass->SetCellByte(5, 2, 1);
    EXPECT_EQ(RQuadroThinker::RateBoard(*glass), 430);
}

TEST(BoardRating, WholeRatingsAreExactAndTheRestTruncateTowardsZero) {
    const struct {
        int depth_sum, bumpiness, holes, rating;
    } cases[] = {
        // Whole ratings that floating point put one step towards zero.
        {113, 10, 1, 115},
        {151, 2, 3, 231},
        {181, 11, 0, 384},
        {200, 7, 1, 442},
        {101, 31, 0, -213},
        {142, 0, 14, -543},
        {176, 5, 7, -25},
        {177, 15, 4, 19},
        // Fractions go towards zero on both sides.
        {1, 0, 0, 3},
        {0, 1, 0, -17},
        {0, 0, 1, -70},
        {6, 1, 0, 1},
        {5, 1, 0, -1},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RQuadroThinker::Rating(c.depth_sum, c.bumpiness, c.holes), c.rating)
            << c.depth_sum << " " << c.bumpiness << " " << c.holes;
    }
    // The same through a board: depths 11 (seven times), 10, 15 and 11 sum
    // to 113 with bumpiness 10, and the first column has one hole.
    GameWideScope scope;
    auto glass = NewGlass<RSquareGlass>(kSquare);
    const int depths[10] = {11, 11, 11, 11, 11, 11, 11, 10, 15, 11};
    for (int c = 0; c < 10; ++c) {
        for (int r = kFirstVisibleRow + depths[c]; r < 25; ++r)
            glass->SetCellByte(c, r, 1);
    }
    glass->SetCellByte(0, 24, 0);
    EXPECT_EQ(RQuadroThinker::RateBoard(*glass), 115);
}

TEST(BoardRating, TriangleColumnsAreStripsOfTwoCells) {
    GameWideScope scope;
    auto glass = NewGlass<RTriangleGlass>(kTriangle);
    // Nine strips of 26 positions.
    EXPECT_EQ(RQuadroThinker::RateBoard(*glass), 740);  // 3.166 * 234
    // Column 1 sits half a cell higher: in strip 0 its bottom cell comes
    // before the bottom cell of column 0, which stays a hole under it.
    glass->SetCellByte(1, 17, 1);
    // 3.166 * 232 - 17.186 * 2 - 70.898 * 1
    EXPECT_EQ(RQuadroThinker::RateBoard(*glass), 629);
    glass->SetCellByte(1, 17, 0);
    glass->SetCellByte(0, 17, 1);  // the lowest position: no hole
    // 3.166 * 233 - 17.186 * 1
    EXPECT_EQ(RQuadroThinker::RateBoard(*glass), 720);
}

TEST(QuadroThinker, TiesKeepTheFirstCandidate) {
    GameWideScope scope;
    auto glass = NewGlass<RSquareGlass>(kSquare);
    auto figure = SquareShape(glass.get(), 4, kSquareO);
    figure->SetPosition(5, 2);
    figure->Layout();
    RQuadroThinker thinker;
    Search(&thinker, figure.get(), glass.get());
    // Both walls rate alike and every turn of the O gives the same
    // candidates: the left wall, found first, in the first turn wins.
    EXPECT_EQ(thinker.best_turns, 0);
    EXPECT_EQ(thinker.best_x, 183);
    EXPECT_EQ(thinker.turns, 4) << "the search ends after four turns";
    EXPECT_EQ(FilledCells(*glass), 0) << "the glass is left as it was";
}

TEST(QuadroThinker, PathTurnsThenMovesAndStopsAtTheTarget) {
    GameWideScope scope;
    auto glass = NewGlass<RSquareGlass>(kSquare);
    FillRows(glass.get(), 21, 24, 1, 9);           // a well in the last column
    auto figure = SquareShape(glass.get(), 4, 0);  // I
    figure->SetPosition(5, 2);
    figure->Layout();
    RQuadroThinker thinker;
    Search(&thinker, figure.get(), glass.get());
    thinker.PreparePath();
    int steps = 0;
    while (thinker.Step() && steps < 100)
        ++steps;
    ASSERT_LT(steps, 100);
    EXPECT_EQ(figure->x, thinker.best_x);
    // Dropped there, the upright I fills the well.
    while (figure->CanMoveDown()) {
        figure->MoveDown();
        figure->Layout();
    }
    EXPECT_EQ(figure->min_col, 9);
    EXPECT_EQ(figure->max_col, 9);
    EXPECT_EQ(figure->max_row, 24);
}

TEST(QuadroThinker, InColumnsARemovalBeatsEveryOtherPlacement) {
    GameWideScope scope;
    g_game_wide.kind = kColumns;
    auto glass = NewGlass<RSquareColorGlass>(kSquare);
    // A bottom row of colours that never meet their like, save two 1s.
    const uint8_t bottom[10] = {1, 1, 2, 3, 4, 5, 6, 2, 3, 4};
    for (int c = 0; c < 10; ++c)
        glass->SetCellByte(c, 24, bottom[c]);
    std::srand(5);
    std::unique_ptr<RFigure> stick(CreateSquareFigure(kColumns));
    stick->AttachToGlass(glass.get());
    auto* root = static_cast<RSquareFigure*>(stick.get());
    root->children[0]->color = 6;  // top
    root->color = 5;
    root->children[2]->color = 1;  // bottom: the third 1 beside the pair
    stick->SetPosition(5, 2);
    stick->Layout();
    RQuadroThinker thinker;
    Search(&thinker, stick.get(), glass.get());
    EXPECT_GE(thinker.best_rating, 30000) << "three blocks go";
}

TEST(MosaicThinker, ScanFindsTheDeepestPlaceAndFlagsAFullBoard) {
    GameWideScope scope;
    g_game_wide.kind = kMosaic;
    auto glass = NewGlass<RSquareGlass>(kSquare);
    auto figure = SquareShape<RSquareMosaicFigure>(glass.get(), 4, kSquareO);
    figure->SetPosition(5, 2);
    figure->Layout();
    RMosaicThinker thinker;
    Search(&thinker, figure.get(), glass.get());
    EXPECT_FALSE(thinker.no_placement);
    EXPECT_EQ(thinker.cell_row, 24) << "the O's cell is its lower left";
    EXPECT_EQ(thinker.cell_col, 0) << "ties keep the first";

    FillRows(glass.get(), kFirstVisibleRow, 24, 3);
    thinker.figure = figure.get();
    thinker.Begin();
    EXPECT_TRUE(thinker.no_placement);

    // One free 2 by 2 hole is enough.
    for (const auto& [c, r] :
         {std::pair{6, 10}, std::pair{7, 10}, std::pair{6, 9}, std::pair{7, 9}})
        glass->SetCellByte(c, r, 0);
    thinker.Begin();
    EXPECT_FALSE(thinker.no_placement);
    EXPECT_EQ(figure->col, 6);
    EXPECT_EQ(figure->row, 10);
}

TEST(MosaicThinker, GlideNeverOvershoots) {
    GameWideScope scope;
    g_game_wide.mosaic_step_x = 10;
    g_game_wide.mosaic_step_y = 10;
    auto glass = NewGlass<RSquareGlass>(kSquare);
    auto figure = SquareShape<RSquareMosaicFigure>(glass.get(), 4, kSquareO);
    RMosaicThinker thinker;
    thinker.figure = figure.get();
    thinker.glass = glass.get();
    const struct {
        int from_x, from_y, to_x, to_y;
        std::vector<std::pair<int, int>> path;
    } cases[] = {
        {100, 50, 125, 50, {{110, 50}, {120, 50}, {125, 50}}},
        {100, 50, 75, 50, {{90, 50}, {80, 50}, {75, 50}}},
        {100, 50, 112, 75, {{110, 60}, {112, 70}, {112, 75}}},
        {100, 50, 100, 50, {{100, 50}}},
    };
    for (const auto& c : cases) {
        thinker.move_x = c.from_x;
        thinker.move_y = c.from_y;
        thinker.cell_col = c.to_x;
        thinker.cell_row = c.to_y;
        for (size_t i = 0; i < c.path.size(); ++i) {
            const bool more = thinker.Step();
            EXPECT_EQ(std::pair(figure->x, figure->y), c.path[i]) << "step " << i;
            EXPECT_EQ(more, i + 1 < c.path.size()) << "step " << i;
        }
    }
}

TEST(MosaicThinker, PreparePathTargetsTheCellAndKeepsTheFigureWhereItWas) {
    GameWideScope scope;
    auto glass = NewGlass<RSquareGlass>(kSquare);
    auto figure = SquareShape<RSquareMosaicFigure>(glass.get(), 4, kSquareO);
    figure->SetPosition(5, 6);
    figure->Layout();
    RMosaicThinker thinker;
    thinker.figure = figure.get();
    thinker.glass = glass.get();
    thinker.move_x = figure->x;
    thinker.move_y = figure->y;
    thinker.cell_col = 2;
    thinker.cell_row = 20;
    thinker.PreparePath();
    EXPECT_EQ(thinker.cell_col, 183 + 2 * 28);
    EXPECT_EQ(thinker.cell_row, -120 + 20 * 28);
    EXPECT_EQ(figure->x, 183 + 5 * 28);
    EXPECT_EQ(figure->y, -120 + 6 * 28);
}

TEST(TriangleMosaicThinker, EveryCandidateKeepsTheColumnParity) {
    GameWideScope scope;
    g_game_wide.kind = kMosaic;
    auto glass = NewGlass<RTriangleGlass>(kTriangle);
    for (const int start_col : {4, 5}) {
        std::srand(2);
        std::unique_ptr<RFigure> figure(CreateTriangleFigure(kMosaic));
        figure->AttachToGlass(glass.get());
        figure->SetCell(start_col, 8);
        figure->Layout();
        const int parity = figure->col & 1;
        RTriangleMosaicThinker thinker;
        thinker.figure = figure.get();
        thinker.glass = glass.get();
        thinker.Begin();
        ASSERT_FALSE(thinker.no_placement);
        int candidates = 0;
        do {
            EXPECT_EQ(figure->col & 1, parity);
            ++candidates;
        } while (thinker.Next());
        EXPECT_GT(candidates, 20);
    }
}

}  // namespace

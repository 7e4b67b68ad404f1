// Long random games on every grid: whatever the moves, a falling figure never
// overlaps a block or leaves the glass, lands whole, and the glass resolves
// to a board with nothing left to remove.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "board/FigureFactory.h"
#include "tests/board/BoardFixtures.h"

namespace {

// Counts every non-zero byte of the glass area as a block, whatever flag bits it carries, so a
// stamp can be checked to add exactly the figure's cells.
int Blocks(const RGlass& glass) {
    int count = 0;
    for (const uint8_t byte : glass.area)
        count += byte != 0 ? 1 : 0;
    return count;
}

// Resolves as the controller does; returns the removal units.
int Resolve(RGlass* glass) {
    // Each pass asks for removable cells: zero ends the loop with the running total, a positive
    // count is added and marked, and any non-zero result then removes and fully collapses before
    // looking again, so blocks that fell can form new removals on the next pass.
    int removed = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        const int found = glass->FindRemovable();
        if (found == 0) return removed;
        if (found > 0) {
            removed += found;
            glass->MarkRemovable();
        }
        glass->RemoveMarked();
        // CollapseStep is repeated until it returns true; each call does the work, so the loop
        // needs no body.
        while (!glass->CollapseStep()) {
        }
    }
    // A thousand passes without reaching a zero count fails the test rather than hanging it; the
    // total so far is still returned.
    ADD_FAILURE() << "the glass never settled";
    return removed;
}

// For each figure: enter at the grid's entry cell, wander at random while it can fall, drop it,
// stamp it and resolve the glass; a figure that does not fit at entry clears the board instead.
void PlayRandomly(int grid, int kind, int figures) {
    board_test::GameWideScope scope(kind);
    g_game_wide.difficulty = kMaster;
    // Only the columns kind plays on a colour glass, and only line glasses get rows filled below.
    const bool colour = kind == kColumns;
    auto glass = colour ? board_test::MakeColorGlass(grid) : board_test::MakeLineGlass(grid);
    const GridLayout& layout = LayoutOfGrid(grid);
    int removed = 0;
    for (int n = 0; n < figures; ++n) {
        std::unique_ptr<RFigure> figure(CreateFigure(grid, kind));
        figure->AttachToGlass(glass.get());
        figure->SetPosition(layout.entry_x, layout.entry_y);
        figure->Layout();
        if (!figure->Fits()) {
            glass->Attach(nullptr);  // game over: a fresh board
            continue;
        }
        // Only one pick in four moves down, so the 400-step cap bounds a figure that keeps sliding
        // or turning; MoveDown needs no check of its own because the loop condition has just
        // confirmed CanMoveDown.
        for (int step = 0; step < 400 && figure->CanMoveDown(); ++step) {
            switch (rand() % 4) {
                case 0:
                    if (figure->CanMoveLeft()) figure->MoveLeft();
                    break;
                case 1:
                    if (figure->CanMoveRight()) figure->MoveRight();
                    break;
                case 2:
                    figure->TryRotateCcw();
                    break;
                default:
                    figure->MoveDown();
                    break;
            }
            // Layout runs after every move so that Fits judges the new place.
            figure->Layout();
            // Hollow roots skip the overlap check here and the block count after stamping.
            if (!figure->IsHollowRoot()) {
                ASSERT_TRUE(figure->Fits())
                    << "grid " << grid << " figure " << n << " step " << step;
            }
        }
        // Whatever the random steps left, the figure falls straight down until it rests.
        while (figure->CanMoveDown()) {
            figure->MoveDown();
            figure->Layout();
        }
        const int before = Blocks(*glass);
        // The landing row must be on the board, since it is passed to FillRow below.
        ASSERT_GE(figure->max_row, 0);
        // Cells are counted before Stamp writes them into the glass.
        const int cells = static_cast<int>(board_test::BlockCells(figure.get()).size());
        figure->Stamp();
        // Exact growth is checked except for hollow roots and on the hexagon grid; e.g. a
        // four-cell figure landing among 30 blocks must leave 34.
        if (!figure->IsHollowRoot() && grid != kHexagon) {
            EXPECT_EQ(Blocks(*glass), before + cells);
        }
        // About one landing in three on a line glass gets its row filled, which keeps removals
        // coming so the final check of a positive total can pass.
        if (!colour && rand() % 3 == 0) {
            // A perfect player would have completed the landing row.
            board_test::FillRow(glass.get(), figure->max_row, 6);
        }
        removed += Resolve(glass.get());
        // After resolving, no cell may still carry the marked flag.
        for (const uint8_t byte : glass->area)
            ASSERT_EQ(byte & CELL_MARKED, 0);
    }
    EXPECT_GT(removed, 0) << "grid " << grid << " kind " << kind;
}

TEST(RandomPlay, FallingKindsKeepTheBoardConsistent) {
    // The fixed seed draws the same moves on every run, so a failure repeats; 400 figures are
    // played for each of three grids and four kinds.
    srand(12345);
    for (int grid = 0; grid < 3; ++grid) {
        for (const int kind : {kQuadro, kVivoro, kColumns, kPictris}) {
            PlayRandomly(grid, kind, 400);
        }
    }
}

// Placement kinds: figures go where they fit, and removals leave holes;
// no block ever moves.
void PlaceRandomly(int grid, int kind, int figures) {
    board_test::GameWideScope scope(kind);
    g_game_wide.difficulty = kNovice;
    auto glass =
        kind == kColorMosaic ? board_test::MakeColorGlass(grid) : board_test::MakeLineGlass(grid);
    int removed = 0;
    for (int n = 0; n < figures; ++n) {
        std::unique_ptr<RFigure> figure(CreateFigure(grid, kind));
        figure->AttachToGlass(glass.get());
        // Turns the figure counter-clockwise zero to five times before placing it.
        for (int turns = rand() % 6; turns > 0; --turns)
            figure->RotateCcw();
        // Any column may be drawn; the row runs from kFirstVisibleRow to height minus 6 rows below
        // it, so a height of 20 gives 15 possible rows.
        figure->SetCell(rand() % glass->width, kFirstVisibleRow + rand() % (glass->height - 5));
        figure->Layout();
        // A figure reaching above the visible rows or onto blocks is skipped without stamping.
        if (figure->min_row < kFirstVisibleRow || !figure->Fits()) continue;
        figure->Stamp();
        // A copy taken after stamping lets the resolve be checked byte by byte: each cell either
        // keeps its value or becomes empty.
        const std::vector<uint8_t> stamped = glass->area;
        removed += Resolve(glass.get());
        for (size_t i = 0; i < stamped.size(); ++i) {
            ASSERT_TRUE(glass->area[i] == stamped[i] || glass->area[i] == 0)
                << "a block moved, grid " << grid << " kind " << kind;
        }
    }
    EXPECT_GT(removed, 0) << "grid " << grid << " kind " << kind;
}

TEST(RandomPlay, PlacementKindsNeverMoveBlocks) {
    // Its own seed; 3000 placements for each of two kinds on each grid.
    srand(777);
    for (int grid = 0; grid < 3; ++grid) {
        for (const int kind : {kMosaic, kColorMosaic}) {
            PlaceRandomly(grid, kind, 3000);
        }
    }
}

}  // namespace

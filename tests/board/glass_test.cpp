// Finding, marking, removing and collapsing lines and colour groups, and
// saving the glass.

#include <gtest/gtest.h>

#include "config/OConfig.h"
#include "tests/board/BoardFixtures.h"

namespace {

using board_test::FillRow;
using board_test::GameWideScope;

// Runs one whole removal as the controller does and counts collapse calls.
int RemoveAndCollapse(RGlass* glass) {
    glass->MarkRemovable();
    glass->RemoveMarked();
    // Counting starts at 1 so the final CollapseStep that returns true is counted too. Across this
    // file a line glass with falling blocks needs one false step per removed line before that: two
    // lines take 3 calls, one zig-zag 2, and a full board height + 1.
    int calls = 1;
    while (!glass->CollapseStep())
        ++calls;
    return calls;
}

// Rows 23 and 24 are full. The lone block at (2, 22) moves one row per CollapseStep, reaching row
// 24 after two false returns, and the third call returns true.
TEST(LineGlass, TwoBottomRowsGoOneCollapseStepEach) {
    GameWideScope scope(kQuadro);
    auto glass = board_test::MakeLineGlass(kSquare);
    FillRow(glass.get(), 23);
    FillRow(glass.get(), 24);
    glass->SetCellByte(2, 22, 6);
    ASSERT_EQ(glass->FindRemovable(), 2);
    glass->MarkRemovable();
    // Marking ORs CELL_MARKED into the byte and keeps the colour, which FillRow sets to 1 by
    // default.
    EXPECT_EQ(glass->Cell(0, 24), 1 | CELL_MARKED);
    // Cells outside a found line are left unmarked.
    EXPECT_EQ(glass->Cell(2, 22), 6);
    glass->RemoveMarked();
    EXPECT_EQ(glass->Cell(0, 24), 0);
    EXPECT_FALSE(glass->CollapseStep());
    EXPECT_EQ(glass->Cell(2, 23), 6);
    EXPECT_FALSE(glass->CollapseStep());
    EXPECT_EQ(glass->Cell(2, 24), 6);
    EXPECT_TRUE(glass->CollapseStep());
    EXPECT_EQ(glass->FindRemovable(), 0);
}

// Under kVivoro a full row among the hidden top rows is still found as a straight line, unlike
// colour groups, which skip hidden rows.
TEST(LineGlass, AFullHiddenRowCounts) {
    GameWideScope scope(kVivoro);
    auto glass = board_test::MakeLineGlass(kSquare);
    FillRow(glass.get(), 2);
    EXPECT_EQ(glass->FindRemovable(), 1);
    EXPECT_EQ(glass->lines[2], kLineStraight);
}

// Fills the zig-zag line that starts in row r: cells (c, r + k(c)).
void FillZigZag(RGlass* glass, int r) {
    for (int c = 0; c < glass->width; ++c) {
        // ZigZagOffset is 0 or 1 for each column, so the filled cells span rows r and r + 1, one
        // cell per column.
        glass->SetCellByte(c, r + ZigZagOffset(glass->GridIndex(), c), 2);
    }
}

TEST(LineGlass, ZigZagLinesOnHexagonAndTriangleGrids) {
    GameWideScope scope(kQuadro);
    for (const int grid : {kHexagon, kTriangle}) {
        auto glass = board_test::MakeLineGlass(grid);
        const int bottom = glass->height - 1;
        // Starting three rows above the bottom, the zig-zag covers rows bottom - 3 and bottom - 2
        // and is reported at index bottom - 3.
        FillZigZag(glass.get(), bottom - 3);
        // Blocks above the zig-zag (not a whole row), to watch them come down.
        for (int c = 0; c + 1 < glass->width; ++c)
            glass->SetCellByte(c, 7, 4);
        // Row 7 lacks its last column, so the zig-zag is the only removable line.
        ASSERT_EQ(glass->FindRemovable(), 1) << "grid " << grid;
        EXPECT_EQ(glass->lines[bottom - 3], kLineZigZag);
        glass->MarkRemovable();
        int marked = 0;
        for (uint8_t byte : glass->area)
            marked += (byte & CELL_MARKED) ? 1 : 0;
        EXPECT_EQ(marked, glass->width);
        // The row-7 blocks end in row 8, not on the floor: what lies above a removed cell moves
        // down by one row for that line, not by free fall.
        EXPECT_EQ(RemoveAndCollapse(glass.get()), 2);
        for (int c = 0; c + 1 < glass->width; ++c) {
            EXPECT_EQ(glass->Cell(c, 8), 4) << "grid " << grid << " column " << c;
            EXPECT_EQ(glass->Cell(c, 7), 0);
        }
        EXPECT_EQ(glass->FindRemovable(), 0);
    }
}

TEST(LineGlass, NoZigZagJustAboveALine) {
    GameWideScope scope(kQuadro);
    for (const int grid : {kHexagon, kTriangle}) {
        auto glass = board_test::MakeLineGlass(grid);
        const int r = glass->height - 2;
        FillRow(glass.get(), r);
        FillZigZag(glass.get(), r - 1);  // fills row r - 1 in part, row r in part
        // While row r is full the straight line wins, and the zig-zag that shares cells with row r
        // is not reported at r - 1.
        ASSERT_EQ(glass->FindRemovable(), 1) << "grid " << grid;
        EXPECT_EQ(glass->lines[r], kLineStraight);
        EXPECT_EQ(glass->lines[r - 1], 0);
        // With the straight line gone the zig-zag counts.
        for (int c = 0; c < glass->width; ++c) {
            // Clearing the offset-0 cells of row r empties only the cells the zig-zag does not
            // use, so the zig-zag stays complete and row r becomes incomplete.
            if (ZigZagOffset(grid, c) == 0) glass->SetCellByte(c, r, 0);
        }
        EXPECT_EQ(glass->FindRemovable(), 1);
        EXPECT_EQ(glass->lines[r - 1], kLineZigZag);
    }
}

TEST(LineGlass, AFullBoardIsAllLinesOnEveryGrid) {
    GameWideScope scope(kQuadro);
    // Plain indices 0 to 2 stand for the three grids here and in the geometry tests.
    for (int grid = 0; grid < 3; ++grid) {
        auto glass = board_test::MakeLineGlass(grid);
        for (int r = 0; r < glass->height; ++r)
            FillRow(glass.get(), r, 3);
        EXPECT_EQ(glass->FindRemovable(), glass->height) << "grid " << grid;
        EXPECT_EQ(RemoveAndCollapse(glass.get()), glass->height + 1);
        for (uint8_t byte : glass->area)
            EXPECT_EQ(byte, 0);
    }
}

// Under kMosaic the removed row is emptied but nothing above it moves: (4, 19) keeps its block
// over the hole at (4, 20), and one CollapseStep call finishes.
TEST(LineGlass, PlacementKindLeavesHoles) {
    GameWideScope scope(kMosaic);
    auto glass = board_test::MakeLineGlass(kSquare);
    FillRow(glass.get(), 20);
    glass->SetCellByte(4, 19, 5);
    ASSERT_EQ(glass->FindRemovable(), 1);
    EXPECT_EQ(RemoveAndCollapse(glass.get()), 1);
    EXPECT_EQ(glass->Cell(4, 19), 5);
    EXPECT_EQ(glass->Cell(4, 20), 0);
}

// The three colour-3 cells in row 20 go, and the colour-6 block resting on them stays in place.
TEST(ColorGlass, ColorMosaicRemovesThreeInARowWithoutFalling) {
    GameWideScope scope(kColorMosaic);
    auto glass = board_test::MakeColorGlass(kSquare);
    for (int c = 2; c < 5; ++c)
        glass->SetCellByte(c, 20, 3);
    glass->SetCellByte(3, 19, 6);
    ASSERT_EQ(glass->FindRemovable(), 3);
    EXPECT_EQ(RemoveAndCollapse(glass.get()), 1);
    for (int c = 2; c < 5; ++c)
        EXPECT_EQ(glass->Cell(c, 20), 0);
    EXPECT_EQ(glass->Cell(3, 19), 6);
}

// Under kColumns FindRemovable returns -1 while a block hangs over a gap. The pair in rows 20 and
// 21 drops one row per step and rests on (4, 24) after two false steps. Colours 1, 2, 2 then form
// no group, so the search returns 0.
TEST(ColorGlass, ColumnsWaitsForBlocksOverAGap) {
    GameWideScope scope(kColumns);
    auto glass = board_test::MakeColorGlass(kSquare);
    glass->SetCellByte(4, 24, 1);
    glass->SetCellByte(4, 21, 2);
    glass->SetCellByte(4, 20, 2);
    EXPECT_EQ(glass->FindRemovable(), -1);
    EXPECT_FALSE(glass->CollapseStep());
    EXPECT_EQ(glass->FindRemovable(), -1);
    EXPECT_FALSE(glass->CollapseStep());
    EXPECT_TRUE(glass->CollapseStep());
    EXPECT_EQ(glass->Cell(4, 23), 2);
    EXPECT_EQ(glass->Cell(4, 22), 2);
    EXPECT_EQ(glass->FindRemovable(), 0);
}

// One group-search scenario: every listed cell gets colour 2, and expected is FindRemovable's
// count.
struct GroupCase {
    const char* name;
    int grid;
    std::vector<GridCell> cells;
    int expected;
};

TEST(ColorGlass, GroupsOfThreeGoAndPairsStay) {
    GameWideScope scope(kColorMosaic);  // no gravity: blocks may hang anywhere
    // Groups follow SideNeighbours. In the square diagonal case the isolated (0, 24) adds nothing.
    // Odd hexagon column 1 reaches (0, 18) and (2, 18) above, so all five join. Even column 2
    // reaches only the row below, so (1, 18) and (3, 18) stay apart.
    const GroupCase cases[] = {
        {"square pair", kSquare, {{3, 24}, {4, 24}}, 0},
        {"square L", kSquare, {{3, 24}, {4, 24}, {4, 23}}, 3},
        {"square diagonal", kSquare, {{3, 24}, {4, 23}, {4, 24}, {0, 24}}, 3},
        {"hexagon odd column diagonal", kHexagon, {{1, 19}, {0, 18}, {2, 18}, {0, 19}, {2, 19}}, 5},
        {"hexagon not touching", kHexagon, {{2, 19}, {1, 18}, {3, 18}}, 0},
        {"triangle strip", kTriangle, {{4, 17}, {5, 17}, {6, 17}}, 3},
        {"triangle pair", kTriangle, {{4, 17}, {5, 17}}, 0},
    };
    for (const GroupCase& c : cases) {
        auto glass = board_test::MakeColorGlass(c.grid);
        for (const GridCell& cell : c.cells)
            glass->SetCellByte(cell.col, cell.row, 2);
        EXPECT_EQ(glass->FindRemovable(), c.expected) << c.name;
    }
}

TEST(ColorGlass, HiddenRowsNeverJoinAGroup) {
    GameWideScope scope(kColorMosaic);
    auto glass = board_test::MakeColorGlass(kSquare);
    glass->SetCellByte(0, 3, 1);
    glass->SetCellByte(0, 4, 1);
    glass->SetCellByte(0, 5, 1);
    glass->SetCellByte(0, 6, 1);
    // Rows 3 to 6 give no group: only rows 5 and 6 among them are visible, and a pair is too
    // small. Adding row 7 makes the visible three.
    EXPECT_EQ(glass->FindRemovable(), 0);
    glass->SetCellByte(0, 7, 1);
    EXPECT_EQ(glass->FindRemovable(), 3);
    RemoveAndCollapse(glass.get());
    // kColorMosaic has no gravity, so the hidden block at (0, 4) stays put after rows 5 to 7 go.
    EXPECT_EQ(glass->Cell(0, 4), 1);
}

TEST(ColorGlass, TriangleBlocksSlideIntoTheirLowerNeighbours) {
    GameWideScope scope(kColumns);
    auto glass = board_test::MakeColorGlass(kTriangle);
    // Column 5 (mod 4 = 1) falls sideways into column 4 of its own row, then
    // on down; in the end everything rests on the floor.
    glass->SetCellByte(5, 10, 2);
    EXPECT_EQ(glass->FindRemovable(), -1);
    int steps = 0;
    // The cap of 100 steps ends a loop that never settles, and EXPECT_LT below then fails.
    while (!glass->CollapseStep() && steps < 100)
        ++steps;
    EXPECT_LT(steps, 100);
    EXPECT_EQ(glass->FindRemovable(), 0);
    int blocks = 0;
    for (int r = 0; r < glass->height; ++r) {
        for (int c = 0; c < glass->width; ++c) {
            if (glass->Cell(c, r) == 0) continue;
            ++blocks;
            // With a single block left, this passes only if IsFree reports its lower neighbour,
            // past the bottom, as not free.
            const GridCell lower = TriangleLowerNeighbour(c, r);
            EXPECT_FALSE(glass->IsFree(lower.col, lower.row)) << c << "," << r;
        }
    }
    EXPECT_EQ(blocks, 1);
}

TEST(GlassSaving, RoundTripsByteExactly) {
    GameWideScope scope;
    auto glass = board_test::MakeLineGlass(kHexagon);
    // Every seventh byte gets i * 37 cut to 8 bits, giving varied byte values between the
    // untouched zeros.
    for (int i = 0; i < glass->width * glass->height; i += 7) {
        glass->area[i] = static_cast<uint8_t>(i * 37);
    }
    glass->lines[3] = 2;
    OConfig tree;
    ASSERT_TRUE(glass->Save(tree, "game.glass"));
    const std::string area_text = tree.values["game.glass.area"];
    // Index 0 gets 0 * 37 = 0 and indices 1 to 6 are untouched, so the text opens with at least
    // five zeros after "{[".
    EXPECT_EQ(area_text.substr(0, 12), "{[0 0 0 0 0 ");
    auto loaded = board_test::MakeLineGlass(kHexagon);
    ASSERT_TRUE(loaded->Load(tree, "game.glass"));
    EXPECT_EQ(loaded->area, glass->area);
    EXPECT_EQ(loaded->lines, glass->lines);
    OConfig again;
    loaded->Save(again, "game.glass");
    // Saving the loaded glass must give the same serialized tree, so loading loses nothing that
    // saving writes.
    EXPECT_EQ(again.Serialize(), tree.Serialize());
}

TEST(GlassSaving, RefusesBlocksThatDoNotFitAndKeepsTheGlass) {
    GameWideScope scope;
    auto square = board_test::MakeLineGlass(kSquare);
    FillRow(square.get(), 24, 5);
    OConfig tree;
    square->Save(tree, "g");

    auto narrower = board_test::MakeLineGlass(kHexagon);
    // A 9-wide glass cannot take the area saved from the 10-wide square glass.
    narrower->SetSize(9, 25);
    narrower->SetCellByte(1, 1, 4);
    const std::vector<uint8_t> before = narrower->area;
    EXPECT_FALSE(narrower->Load(tree, "g")) << "area of the wrong width";

    OConfig bad_lines = tree;
    // A lines matrix of four entries in one row cannot match a glass with one entry per row.
    bad_lines.SetMatrix("g.lines", "0000", 4, 1, ' ');
    auto target = board_test::MakeLineGlass(kSquare);
    target->SetCellByte(1, 1, 4);
    EXPECT_FALSE(target->Load(bad_lines, "g")) << "lines of the wrong length";

    OConfig not_hex = tree;
    std::string text = not_hex.values["g.area"];
    // Swapping the first '0' for 'x' leaves a character in the area text that Load cannot read as
    // a digit.
    text[text.find('0')] = 'x';
    not_hex.values["g.area"] = text;
    EXPECT_FALSE(target->Load(not_hex, "g")) << "a character that is no digit";

    OConfig missing;
    EXPECT_FALSE(target->Load(missing, "g"));
    // Each failed Load left its glass as it was: narrower matches its snapshot, and target keeps
    // (1, 1) and never took row 24 from the tree.
    EXPECT_EQ(narrower->area, before);
    EXPECT_EQ(target->Cell(1, 1), 4);
    EXPECT_EQ(target->Cell(0, 24), 0);
}

TEST(GlassSetUp, SizesAttachAndAbsurdSizes) {
    RSquareGlass glass;
    glass.SetSize(10, 25);
    EXPECT_EQ(glass.area.size(), 250u);
    EXPECT_EQ(glass.lines.size(), 25u);
    glass.area[7] = 3;
    glass.lines[2] = 1;
    // Attach(nullptr) zeroes the area and the lines and leaves sprites_loaded false.
    glass.Attach(nullptr);
    EXPECT_EQ(glass.area[7], 0);
    EXPECT_EQ(glass.lines[2], 0);
    EXPECT_FALSE(glass.sprites_loaded) << "no sprite set was given";
    // A 2^20 by 2^20 size leaves the area empty, so Inside is false even at (0, 0).
    glass.SetSize(1 << 20, 1 << 20);
    EXPECT_TRUE(glass.area.empty());
    EXPECT_FALSE(glass.Inside(0, 0));
    // A negative width also leaves the area empty. On an empty glass FindRemovable returns 0, and
    // CollapseStep reports done at once.
    glass.SetSize(-3, 5);
    EXPECT_TRUE(glass.area.empty());
    EXPECT_EQ(glass.FindRemovable(), 0);
    EXPECT_TRUE(glass.CollapseStep());
}

}  // namespace

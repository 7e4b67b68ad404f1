// Saved figures come from a user-writable file: values no game writes must
// leave a figure that lays out, moves, turns and stamps like any other.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "board/FigureFactory.h"
#include "config/OConfig.h"
#include "tests/board/BoardFixtures.h"

namespace {

std::unique_ptr<RFigure> PlainFigure(int grid, bool mosaic) {
    // The raw pointer from CreateSingleElement is adopted here, so the caller owns the figure.
    return std::unique_ptr<RFigure>(CreateSingleElement(grid, mosaic));
}

// Calls every move, turn, fit and stamp method and ignores the results; the tests only need these
// to run on a loaded figure.
void Play(RFigure& figure) {
    figure.Layout();
    figure.Fits();
    for (int step = 0; step < 3; ++step) {
        figure.MoveDown();
        figure.MoveLeft();
        figure.MoveRight();
        figure.MoveUp();
        figure.Layout();
    }
    figure.CanMoveDown();
    figure.CanMoveLeft();
    figure.CanMoveRight();
    figure.TryRotateCcw();
    figure.TryRotateCw();
    figure.Layout();
    figure.Stamp();
}

// One key to overwrite and the text to give it.
struct HostileValue {
    const char* key;
    const char* text;
};

// Each value is ignored like a missing key: the node keeps what it had.
TEST(FigureSaving, ValuesNoGameWritesAreIgnored) {
    // The extremes of int in decimal, the largest int in hex notation, and colours that are
    // negative or above 255.
    const HostileValue cases[] = {
        {"x", "2147483647"}, {"x", "-2147483648"},    {"y", "2147483647"}, {"y", "-2147483648"},
        {"x", "0x7fffffff"}, {"color", "2147483647"}, {"color", "-5"},     {"color", "256"},
    };
    for (int grid = kSquare; grid <= kTriangle; ++grid) {
        for (const bool mosaic : {false, true}) {
            for (const HostileValue& c : cases) {
                SCOPED_TRACE(std::string(c.key) + "=" + c.text + " grid " + std::to_string(grid));
                auto glass = board_test::MakeLineGlass(grid);
                OConfig tree;
                // ch0_present=1 makes Load create child slot 0, and the same hostile key is
                // written both for that child and for the root.
                tree.Parse(std::string("f.ch0_present=1\nf.ch0.") + c.key + "=" + c.text + "\nf." +
                           c.key + "=" + c.text + "\n");
                ASSERT_EQ(tree.status, kConfigOk);
                std::unique_ptr<RFigure> figure = PlainFigure(grid, mosaic);
                figure->AttachToGlass(glass.get());
                // Preset values the root must still have after Load.
                figure->x = 300;
                figure->y = 100;
                figure->color = 4;
                ASSERT_TRUE(figure->Load(tree, "f"));
                EXPECT_EQ(figure->x, 300);
                EXPECT_EQ(figure->y, 100);
                EXPECT_EQ(figure->color, 4);
                // The child slot still comes into being; with its own value rejected, it keeps the
                // zero it starts with.
                ASSERT_EQ(figure->CountNodes(), 2);
                const RFigure* child = figure->ChildAt(0);
                EXPECT_EQ(child->x, 0);
                EXPECT_EQ(child->y, 0);
                EXPECT_EQ(child->color, 0);
                Play(*figure);
            }
        }
    }
}

// Values a game can write still load as they stand.
TEST(FigureSaving, PlausibleValuesLoadAsSaved) {
    auto glass = board_test::MakeLineGlass(kSquare);
    OConfig tree;
    // A position of 2^20 in either direction and colour 255 are within what a game writes.
    tree.Parse("f.x=-1048576\nf.y=1048576\nf.color=255\n");
    RSquareFigure figure;
    figure.AttachToGlass(glass.get());
    ASSERT_TRUE(figure.Load(tree, "f"));
    EXPECT_EQ(figure.x, -1048576);
    EXPECT_EQ(figure.y, 1048576);
    EXPECT_EQ(figure.color, 255);
    Play(figure);
}

}  // namespace

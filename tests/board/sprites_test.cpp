// The clips of figures and glass cells: which child they show, where, at
// which depth, and that they come and go with the screen.

#include <gtest/gtest.h>

#include <memory>

#include "board/FigureFactory.h"
#include "board/RSpriteSets.h"
#include "gfx/OBitmap.h"
#include "gfx/OClip.h"
#include "tests/board/BoardFixtures.h"
#include "ui/OEngine.h"

namespace {

// A sprite set as the clp files hold it: one child per cell content, each
// with two tiny frames so that animation can be seen.
std::unique_ptr<OClip> MakeSet(int children) {
    // Builds a set with the given number of children, each holding two 2×2 frames; a clip's
    // current_child then picks which cell content it shows.
    auto set = std::make_unique<OClip>();
    for (int i = 0; i < children; ++i) {
        OClip* child = set->AddChild();
        child->AddFrame(new OBitmap(2, 2));
        child->AddFrame(new OBitmap(2, 2));
    }
    return set;
}

// Resets the global game settings before and after each test so nothing leaks between them, and
// owns an 800×600 screen whose clips list shows which sprites exist.
class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override { g_game_wide.Reset(); }
    void TearDown() override { g_game_wide.Reset(); }

    // Returns a line glass for the grid, attached to the screen with the given source set; the
    // glass keeps only a pointer, so the caller must keep the set alive.
    std::unique_ptr<RGlass> GlassOnScreen(int grid, const OClip* set) {
        auto glass = board_test::MakeLineGlass(grid);
        glass->source_set = set;
        glass->Attach(&screen);
        return glass;
    }

    OEngine screen{nullptr, 0, 0, 800, 600};
};

TEST_F(SpriteTest, FigureClipsTakeTheirDepthsAndShadows) {
    auto set = MakeSet(9);
    auto glass = GlassOnScreen(kSquare, set.get());
    ASSERT_TRUE(glass->sprites_loaded);
    RSquareFigure figure;
    BuildSquareEntry(&figure, 2, 0);
    figure.SetColor(4);
    figure.AttachToGlass(glass.get());
    figure.CreateSprites(glass->figure_set);
    ASSERT_EQ(screen.clips.size(), 4u);
    ASSERT_NE(figure.sprite, nullptr);
    ASSERT_NE(figure.shadow, nullptr);
    EXPECT_EQ(figure.sprite->depth, kFigureDepth);
    EXPECT_EQ(figure.shadow->depth, kShadowDepth);
    // The shadow is half transparent and shows kShadowChild; the sprite starts stopped, so it
    // shows a single frame.
    EXPECT_EQ(figure.shadow->transparency, kHalfTransparent);
    EXPECT_EQ(figure.shadow->current_child, kShadowChild);
    EXPECT_TRUE(figure.sprite->stopped);

    figure.SetPosition(3, 10);
    figure.Layout();
    EXPECT_EQ(figure.sprite->current_child, 4);
    // At column 3 the sprite lands at 183 + 84 - 2 = 265, two pixels left of the cell, and the
    // shadow at row 10 lands five pixels low, at -120 + 280 + 5 = 165.
    EXPECT_EQ(figure.sprite->x, 183 + 3 * 28 - 2);
    EXPECT_EQ(figure.shadow->y, -120 + 10 * 28 + 5);
    EXPECT_TRUE(figure.sprite->visible);
    // Row 5 puts the child above in hidden row 4, so its sprite and shadow are hidden while the
    // root stays visible.
    figure.SetPosition(3, 5);  // the child above sits in hidden row 4
    figure.Layout();
    EXPECT_TRUE(figure.sprite->visible);
    EXPECT_FALSE(figure.children[0]->sprite->visible);
    EXPECT_FALSE(figure.children[0]->shadow->visible);

    // Releasing takes every clip the figure made off the screen and clears its pointers.
    figure.ReleaseSprites();
    EXPECT_TRUE(screen.clips.empty());
    EXPECT_EQ(figure.sprite, nullptr);
}

TEST_F(SpriteTest, PreviewMarkerAndHollowRoot) {
    auto set = MakeSet(9);
    auto glass = GlassOnScreen(kSquare, set.get());

    RSquareFigure preview;
    BuildSquareEntry(&preview, 2, 0);
    preview.SetColor(2);
    preview.AttachToGlass(glass.get());
    // The preview flag gives the preview depths when sprites are made, and preview offsets are
    // half size.
    preview.SetFlags(FIGURE_PREVIEW);
    preview.CreateSprites(set.get());
    EXPECT_EQ(preview.sprite->depth, kPreviewFigureDepth);
    EXPECT_EQ(preview.shadow->depth, kPreviewShadowDepth);
    preview.x = 600;
    preview.y = 300;
    preview.Layout();
    // With halved offsets a child one cell up sits 14 pixels, half of 28, above the root, the
    // sprite is inset one pixel to 599, the shadow moved two to 602, and the figure spans 28
    // pixels from top to bottom.
    EXPECT_EQ(preview.children[0]->y, 300 - 14) << "offsets are halved";
    EXPECT_EQ(preview.sprite->x, 599);
    EXPECT_EQ(preview.shadow->x, 602);
    EXPECT_EQ(preview.bottom - preview.top, 28);
    // Passing the complement of the flag clears it, and the change reaches the children.
    preview.SetFlags(~FIGURE_PREVIEW);
    EXPECT_FALSE(preview.children[0]->HasFlag(FIGURE_PREVIEW));

    RSquareFigure marker;
    // The marker colour gets a half-transparent sprite and no shadow, placed at the cell's own
    // pixel: 183 + 28 for column 1.
    marker.SetColor(kMarkerColour);
    marker.AttachToGlass(glass.get());
    marker.CreateSprites(set.get());
    EXPECT_EQ(marker.shadow, nullptr);
    EXPECT_EQ(marker.sprite->transparency, kHalfTransparent);
    marker.SetPosition(1, 8);
    marker.Layout();
    EXPECT_EQ(marker.sprite->x, 183 + 28) << "the marker is not inset";

    RSquareFigure hollow;
    // The figure built here has a root with no sprite of its own, while its children still get
    // theirs.
    BuildSquareEntry(&hollow, 5, 6);
    hollow.AttachToGlass(glass.get());
    hollow.CreateSprites(set.get());
    EXPECT_EQ(hollow.sprite, nullptr);
    EXPECT_NE(hollow.children[0]->sprite, nullptr);
    // All three figures are released before the screen is checked, so nothing may remain.
    preview.ReleaseSprites();
    marker.ReleaseSprites();
    hollow.ReleaseSprites();
    EXPECT_TRUE(screen.clips.empty());
}

TEST_F(SpriteTest, TriangleOddColumnsUseTheSecondHalf) {
    // Triangle sets have 18 children, the first nine for even columns and the next nine for odd
    // ones, so an odd-column cell of colour 3 shows child 12 and its shadow kShadowChild + 9.
    auto set = MakeSet(18);
    auto glass = GlassOnScreen(kTriangle, set.get());
    RTriangleFigure figure;
    BuildTriangleEntry(&figure, 2, 0);
    figure.SetColor(3);
    figure.AttachToGlass(glass.get());
    figure.CreateSprites(glass->figure_set);
    figure.SetCell(6, 10);
    figure.Layout();
    ASSERT_EQ(figure.col % 2, 0);
    EXPECT_EQ(figure.sprite->current_child, 3);
    EXPECT_EQ(figure.shadow->current_child, kShadowChild);
    RTriangleFigure* child = figure.children[1];
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->col % 2, 1);
    EXPECT_EQ(child->sprite->current_child, 3 + 9);
    EXPECT_EQ(child->shadow->current_child, kShadowChild + 9);
    const GridPoint cell = glass->CellPixel(child->col, child->row);
    // Triangle sprites are placed from CellPixel with the same two-pixel inset on both axes.
    EXPECT_EQ(child->sprite->x, cell.x - 2);
    EXPECT_EQ(child->sprite->y, cell.y - 2);
    figure.ReleaseSprites();
}

TEST_F(SpriteTest, GlassCellsAreMadeOnceForVisibleRows) {
    auto set = MakeSet(18);
    auto glass = GlassOnScreen(kTriangle, set.get());
    // With drawing off, Refresh makes no clips at all.
    glass->drawing = false;
    glass->Refresh();
    EXPECT_TRUE(screen.clips.empty()) << "nothing is drawn while drawing is off";
    glass->drawing = true;

    RTriangleFigure figure;
    figure.AttachToGlass(glass.get());
    figure.SetColor(1);
    figure.CreateSprites(glass->figure_set);

    // A marked cell shows the second half of the set, 5 + 9 = 14, and animates at
    // kCellFrameDelayMs per frame; a plain cell stays stopped on its own child at the exact cell
    // pixel.
    glass->SetCellByte(3, 9, 5 | CELL_MARKED);
    glass->SetCellByte(4, 9, 2);
    glass->Refresh();
    // One clip per cell of the visible rows and none for hidden rows; e.g. a width of 10 with 20
    // rows from kFirstVisibleRow down gives 200 cell clips, plus the figure's sprite and shadow.
    const size_t cells = static_cast<size_t>(glass->width) * (glass->height - kFirstVisibleRow);
    ASSERT_EQ(screen.clips.size(), cells + 2);
    EXPECT_EQ(glass->CellSprite(0, 4), nullptr);
    EXPECT_EQ(screen.clips.front()->depth, kCellDepth) << "cells sort before figures";
    EXPECT_EQ(screen.clips.back()->depth, kFigureDepth);
    OClip* marked = glass->CellSprite(3, 9);
    EXPECT_FALSE(marked->stopped);
    EXPECT_EQ(marked->current_child, 5 + 9);
    EXPECT_EQ(marked->children[0]->frame_delay, kCellFrameDelayMs);
    OClip* plain = glass->CellSprite(4, 9);
    EXPECT_TRUE(plain->stopped);
    EXPECT_EQ(plain->current_child, 2);
    EXPECT_EQ(plain->x, glass->CellPixel(4, 9).x);
    EXPECT_EQ(plain->y, glass->CellPixel(4, 9).y);

    glass->Refresh();
    EXPECT_EQ(screen.clips.size(), cells + 2) << "made on first use only";
    // Setting the same size still drops every cell clip, leaving only the figure's two.
    glass->SetSize(glass->width, glass->height);
    EXPECT_EQ(screen.clips.size(), 2u) << "resizing releases the cells";
    figure.ReleaseSprites();
}

// Each grid holds a full set and a preview set handed over as raw pointers; an unknown grid gives
// null, and Release empties every slot.
TEST(SpriteSets, HoldAndHandOutSets) {
    RSpriteSets sets;
    EXPECT_EQ(sets.Full(kHexagon), nullptr);
    sets.Adopt(kHexagon, MakeSet(9).release(), MakeSet(9).release());
    EXPECT_NE(sets.Full(kHexagon), nullptr);
    EXPECT_NE(sets.Preview(kHexagon), nullptr);
    EXPECT_EQ(sets.Full(7), nullptr);
    sets.Release();
    EXPECT_EQ(sets.Preview(kHexagon), nullptr);
}

// A failed Load clears every grid, even one adopted before, so no grid keeps a partial set.
TEST(SpriteSets, LoadFailsAsAWholeWithoutTheFiles) {
    RSpriteSets sets;
    sets.Adopt(kSquare, MakeSet(9).release(), MakeSet(9).release());
    EXPECT_FALSE(sets.Load());  // the test directory holds no clp files
    for (int grid = 0; grid < 3; ++grid) {
        EXPECT_EQ(sets.Full(grid), nullptr);
        EXPECT_EQ(sets.Preview(grid), nullptr);
    }
}

}  // namespace

/*
 * Checks that DirtyRegion keeps distant rectangles apart, joins touching or overlapping ones into
 * their bounding box, ignores empty ones, and collapses everything into one box once more than
 * kMaxRects are added.
 */
#include "platform/DirtyRegion.h"

#include <gtest/gtest.h>

namespace {

using platform::DirtyRegion;
using platform::Rect;

bool Same(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(DirtyRegionTest, FarApartChangesStayApartAndTouchingOnesJoin) {
    DirtyRegion region;
    region.Add({182, 23, 282, 60});    // the score display
    region.Add({300, 400, 340, 440});  // a falling figure
    ASSERT_EQ(region.Rects().size(), 2u);
    region.Add({340, 400, 380, 440});  // its next step, touching it
    ASSERT_EQ(region.Rects().size(), 2u);
    // Sharing the edge x = 340, the two rectangles join as {300,400,380,440} and keep the second
    // slot.
    EXPECT_TRUE(Same(region.Rects()[1], {300, 400, 380, 440}));
    region.Add({0, 0, 0, 10});  // empty
    EXPECT_EQ(region.Rects().size(), 2u);
    region.Clear();
    EXPECT_TRUE(region.Empty());
}

TEST(DirtyRegionTest, ARectangleBridgingTwoJoinsThemAll) {
    DirtyRegion region;
    region.Add({0, 0, 10, 10});
    region.Add({50, 0, 60, 10});
    // This rectangle overlaps both earlier ones, so all three join into one box.
    region.Add({5, 5, 55, 8});
    ASSERT_EQ(region.Rects().size(), 1u);
    EXPECT_TRUE(Same(region.Rects()[0], {0, 0, 60, 10}));
}

TEST(DirtyRegionTest, ManySmallChangesBecomeOneRectangle) {
    DirtyRegion region;
    // This adds kMaxRects + 1 disjoint squares, the last with right edge kMaxRects * 20 + 5, so
    // the expected 325 matches a kMaxRects of 16.
    for (int i = 0; i <= static_cast<int>(DirtyRegion::kMaxRects); ++i)
        region.Add({i * 20, i * 20, i * 20 + 5, i * 20 + 5});
    ASSERT_EQ(region.Rects().size(), 1u);
    EXPECT_TRUE(Same(region.Rects()[0], {0, 0, 325, 325}));
}

}  // namespace

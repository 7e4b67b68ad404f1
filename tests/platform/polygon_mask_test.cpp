/*
 * Tests PolygonMask, which rasterises a polygon onto a width by height grid and returns one byte
 * per pixel in row-major order: 1 inside, 0 outside. The cases cover exact edge handling for an
 * axis-aligned rectangle, empty and invalid inputs, the non-zero winding rule for self-crossing
 * outlines, and an eight-sided window outline whose slanted edges decide single pixels.
 */
#include "platform/PolygonMask.h"

#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::PolygonMask;

int Count(const std::vector<uint8_t>& mask) {
    // Mask bytes are 0 or 1, so their sum counts the inside pixels.
    int inside = 0;
    for (const uint8_t m : mask)
        inside += m;
    return inside;
}

TEST(PolygonMaskTest, RectangleCoversExactlyItsPixels) {
    const auto mask = PolygonMask({{2, 1}, {6, 1}, {6, 4}, {2, 4}}, 8, 5);
    ASSERT_EQ(mask.size(), 40u);
    // Corners (2, 1) and (6, 4) cover columns 2 to 5 and rows 1 to 3, giving 4 by 3 = 12 pixels.
    // The right and bottom edges are exclusive.
    EXPECT_EQ(Count(mask), 12);
    EXPECT_EQ(mask[1 * 8 + 2], 1);
    EXPECT_EQ(mask[3 * 8 + 5], 1);
    EXPECT_EQ(mask[1 * 8 + 6], 0) << "right edge is outside";
    EXPECT_EQ(mask[4 * 8 + 2], 0) << "bottom edge is outside";
    EXPECT_EQ(mask[0 * 8 + 2], 0);
}

TEST(PolygonMaskTest, EmptyPolygonIsTheWholeAreaAndBadSizesGiveNothing) {
    // An empty point list fills all 5 * 3 = 15 pixels.
    EXPECT_EQ(Count(PolygonMask({}, 5, 3)), 15);
    // A zero or negative size returns an empty vector, not a mask of zeros.
    EXPECT_TRUE(PolygonMask({{0, 0}, {1, 0}, {1, 1}}, 0, 5).empty());
    EXPECT_TRUE(PolygonMask({}, 5, -1).empty());
    // A polygon far outside the area covers none of it.
    EXPECT_EQ(Count(PolygonMask({{100, 100}, {200, 100}, {200, 200}}, 10, 10)), 0);
}

TEST(PolygonMaskTest, WindingRuleFillsTheOverlapOfASelfCrossingOutline) {
    // Two overlapping squares traced in the same direction as one outline:
    // even-odd would leave the overlap empty, winding fills it.
    const std::vector<Point> twice = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0},
                                      {3, 3}, {9, 3}, {9, 9}, {3, 9}, {3, 3}};
    const auto mask = PolygonMask(twice, 10, 10);
    // Pixel (4, 4) lies in both squares, so its winding number is 2.
    EXPECT_EQ(mask[4 * 10 + 4], 1) << "overlap";
    EXPECT_EQ(mask[1 * 10 + 1], 1);
    EXPECT_EQ(mask[8 * 10 + 8], 1);
    // Pixel (8, 1) is right of the first square and above the second.
    EXPECT_EQ(mask[1 * 10 + 8], 0);
}

TEST(PolygonMaskTest, WindowOctagonCutsTheCorners) {
    const std::vector<Point> octagon = {{1, 109},   {108, 1},   {533, 0},  {640, 118},
                                        {640, 485}, {529, 600}, {65, 600}, {0, 534}};
    const auto mask = PolygonMask(octagon, 643, 600);
    auto at = [&](int x, int y) { return mask[static_cast<size_t>(y) * 643 + x]; };
    EXPECT_EQ(at(320, 300), 1);
    EXPECT_EQ(at(5, 5), 0);
    EXPECT_EQ(at(635, 5), 0);
    EXPECT_EQ(at(5, 595), 0);
    EXPECT_EQ(at(635, 595), 0);
    // The polygon reaches at most x 640, so columns 641 and 642 of the 643-wide mask stay empty.
    EXPECT_EQ(at(641, 300), 0) << "the last columns lie outside";
    // The top edge runs from (108, 1) to (533, 0). Row 0's centre at y 0.5 lies above that edge at
    // x 300, where the edge is near y 0.55. At x 400 the edge is near y 0.31, so the centre lies
    // below it and the pixel is inside.
    EXPECT_EQ(at(300, 0), 0) << "above the slanted top edge";
    EXPECT_EQ(at(400, 0), 1);
    EXPECT_EQ(at(300, 599), 1);
}

}  // namespace

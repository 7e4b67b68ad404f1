/*
 * Checks the mapping between a window and a fixed-size client picture. LetterboxArea centres the
 * largest rectangle that keeps the client's aspect ratio. WindowToClient maps window pixels into
 * client coordinates, giving negative or oversized values outside that rectangle. ClientToWindow
 * is checked pixel by pixel as its inverse. FittingScale picks the whole-number window factor for
 * a usable desktop size.
 */
#include "platform/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using platform::ClientToWindow;
using platform::FittingScale;
using platform::LetterboxArea;
using platform::Rect;
using platform::WindowToClient;

TEST(LetterboxTest, AreaKeepsTheAspectAndCentres) {
    struct Case {
        int window_width, window_height;
        Rect expected;
    };
    // At 1920x1080 the height limits the fit: 1080 * 800 / 600 = 1440 wide, with (1920 - 1440) / 2
    // = 240 on each side. At 1280x1024 the width limits it: 960 tall, with 32 above and below. A
    // zero width gives an empty rectangle.
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1024, 768, {0, 0, 1024, 768}},
        {1920, 1080, {240, 0, 1680, 1080}},  // bars left and right
        {1280, 1024, {0, 32, 1280, 992}},    // bars above and below
        {640, 480, {0, 0, 640, 480}},        // smaller than the client
        {0, 600, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rect area = LetterboxArea(c.window_width, c.window_height, 800, 600);
        EXPECT_EQ(area.left, c.expected.left) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(area.top, c.expected.top) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(area.right, c.expected.right) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(area.bottom, c.expected.bottom) << c.window_width << "x" << c.window_height;
    }
}

TEST(LetterboxTest, PointerPositionsMapBackIntoTheClient) {
    const Rect area = LetterboxArea(1920, 1080, 800, 600);
    struct Case {
        int x, y, client_x, client_y;
    };
    // In the 1440-wide area one client pixel spans 1.8 window pixels. x = 0 gives (0 - 240) / 1.8
    // = -133.3, which becomes -134, and 239 gives -1, so values round down rather than toward
    // zero.
    const Case cases[] = {
        {240, 0, 0, 0},       {1679, 1079, 799, 599},
        {960, 540, 400, 300}, {1680, 0, 800, 0},  // first column of the right bar
        {239, 0, -1, 0},                          // last column of the left bar
        {0, 0, -134, 0},
    };
    for (const Case& c : cases) {
        const platform::Point p = WindowToClient(area, 800, 600, c.x, c.y);
        EXPECT_EQ(p.x, c.client_x) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.client_y) << c.x << "," << c.y;
    }
    // With an empty area, the coordinates come back unchanged.
    const platform::Point same = WindowToClient(Rect{}, 800, 600, 17, 19);
    EXPECT_EQ(same.x, 17);
    EXPECT_EQ(same.y, 19);
}

// ClientToWindow is the exact inverse of WindowToClient: a window pixel lies
// in the rectangle it gives just when it shows a pixel of the client part.
TEST(LetterboxTest, ClientRectanglesCoverExactlyTheWindowPixelsShowingThem) {
    struct Case {
        Rect area;
        int client_width, client_height;
    };
    // The cases mix whole-number scales with fractional letterboxes; 1366x768, for example, gives
    // an area 1024 wide starting at x = 171.
    const Case cases[] = {
        {{0, 0, 643, 600}, 643, 600},    // unscaled
        {{0, 0, 1286, 1200}, 643, 600},  // doubled
        {{0, 0, 1929, 1800}, 643, 600},  // tripled
        {LetterboxArea(1920, 1080, 800, 600), 800, 600},
        {LetterboxArea(1280, 1024, 800, 600), 800, 600},
        {LetterboxArea(1366, 768, 800, 600), 800, 600},
    };
    // The parts include a single pixel, the whole client, the far corner, and {5, 5, 5, 9}, which
    // has zero width and so must cover no column.
    const Rect parts[] = {{0, 0, 1, 1},     {3, 5, 4, 6},         {17, 40, 29, 93},
                          {0, 0, 643, 600}, {640, 597, 643, 600}, {5, 5, 5, 9}};
    for (const Case& c : cases) {
        for (const Rect& part : parts) {
            const Rect shown = ClientToWindow(c.area, c.client_width, c.client_height, part);
            // Scans two pixels past each edge so that the bars and the space outside are checked
            // as well.
            for (int x = c.area.left - 2; x < c.area.right + 2; ++x) {
                const int client_x =
                    WindowToClient(c.area, c.client_width, c.client_height, x, 0).x;
                const bool in_part = client_x >= part.left && client_x < part.right;
                ASSERT_EQ(in_part, x >= shown.left && x < shown.right)
                    << "x " << x << " area width " << c.area.Width();
            }
            for (int y = c.area.top - 2; y < c.area.bottom + 2; ++y) {
                const int client_y =
                    WindowToClient(c.area, c.client_width, c.client_height, 0, y).y;
                const bool in_part = client_y >= part.top && client_y < part.bottom;
                ASSERT_EQ(in_part, y >= shown.top && y < shown.bottom)
                    << "y " << y << " area height " << c.area.Height();
            }
        }
    }
}

TEST(LetterboxTest, WindowScaleIsTheLargestThatFitsEightyPercent) {
    struct Case {
        int usable_width, usable_height, factor;
    };
    // The factor is the largest k, from 1 to 4, with 643k no more than 80 % of the width and 600k
    // no more than 80 % of the height. For 3840x2120 the width allows 4 (3072 / 643), but 80 % of
    // the height is 1696, which allows 2. Sizes that are zero or negative give 1.
    const Case cases[] = {
        {1024, 768, 1},  {1920, 1040, 1},  // a full HD desktop with a panel
        {2560, 1400, 1},                   // 1200 rows would be 86 %
        {3840, 2120, 2}, {5120, 2840, 3},
        {7680, 4280, 4}, {15360, 8640, 4},  // never above the maximum
        {1608, 1500, 2}, {1607, 1500, 1},   // 1286 wide is 80 % of 1607.5
        {1700, 1499, 1},                    // 1200 rows is 80 % of 1500
        {0, 0, 1},       {-5, 100, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittingScale(c.usable_width, c.usable_height, 643, 600, 4), c.factor)
            << c.usable_width << "x" << c.usable_height;
}

}  // namespace

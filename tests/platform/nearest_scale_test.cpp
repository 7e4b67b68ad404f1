/*
 * Tests ScaleNearest, which copies a rectangle of a client pixel buffer into a window buffer,
 * scaling by nearest neighbour onto a target area, and returns the window rectangle it wrote.
 * Buffers are vectors of 32-bit pixels exposed as PixelRows with a pitch of four bytes per pixel.
 * Client pixels are numbered from 1, so none equals the zero fill. The tests check that copying in
 * parts matches copying the whole, that each area pixel shows what WindowToClient names, and that
 * parts are clipped to both the client and the window.
 */
#include "platform/NearestScale.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Letterbox.h"

namespace {

using platform::PixelRows;
using platform::Rect;

struct Buffer {
    Buffer(int width, int height, uint32_t fill)
        : pixels(static_cast<size_t>(width) * height, fill), width(width), height(height) {}
    PixelRows Rows() {
        // The fields are base pointer, pitch in bytes, width and height.
        return {reinterpret_cast<uint8_t*>(pixels.data()), width * 4, width, height};
    }
    // Row-major layout: pixel (x, y) sits at y * width + x.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    std::vector<uint32_t> pixels;
    int width;
    int height;
};

// A client whose every pixel is distinct.
Buffer NumberedClient(int width, int height) {
    Buffer client(width, height, 0);
    for (size_t i = 0; i < client.pixels.size(); ++i)
        client.pixels[i] = static_cast<uint32_t>(i + 1);
    return client;
}

// Copying parts one by one gives exactly what copying the whole does, for
// whole factors and for full screen scaling alike.
TEST(NearestScaleTest, PartsCopyAsTheWholeImageWould) {
    const int kWidth = 40;
    const int kHeight = 30;
    Buffer client = NumberedClient(kWidth, kHeight);
    const struct {
        int window_width, window_height;
        Rect area;
    } cases[] = {
        {40, 30, {0, 0, 40, 30}},
        {80, 60, {0, 0, 80, 60}},
        {120, 90, {0, 0, 120, 90}},
        {96, 54, platform::LetterboxArea(96, 54, kWidth, kHeight)},  // wide display
        {67, 61, platform::LetterboxArea(67, 61, kWidth, kHeight)},  // odd sizes
        {50, 30, platform::LetterboxArea(50, 30, kWidth, kHeight)},  // unscaled with bars
    };
    // Rectangles are left, top, right, bottom. The top band is split into 7 by 5 and 33 by 5, and
    // the rest into 13 by 25 and 27 by 25, so the 40 by 30 client is covered once with no overlap.
    const Rect parts[] = {{0, 0, 7, 5}, {7, 0, 40, 5}, {0, 5, 13, 30}, {13, 5, 40, 30}};
    for (const auto& c : cases) {
        Buffer whole(c.window_width, c.window_height, 0);
        platform::ScaleNearest(client.Rows(), {0, 0, kWidth, kHeight}, c.area, whole.Rows());
        Buffer pieced(c.window_width, c.window_height, 0);
        for (const Rect& part : parts)
            platform::ScaleNearest(client.Rows(), part, c.area, pieced.Rows());
        // Equal buffers mean no part wrote beyond its share and no seam was left where parts meet,
        // even for the odd 67 by 61 window.
        EXPECT_EQ(pieced.pixels, whole.pixels) << c.window_width << "x" << c.window_height;
        // Every window pixel of the area shows the client pixel under it.
        for (int y = c.area.top; y < c.area.bottom; ++y) {
            for (int x = c.area.left; x < c.area.right; ++x) {
                const platform::Point p = platform::WindowToClient(c.area, kWidth, kHeight, x, y);
                ASSERT_EQ(whole.At(x, y), client.At(p.x, p.y)) << x << "," << y;
            }
        }
    }
}

TEST(NearestScaleTest, WritesOnlyThePartAndReportsWhere) {
    Buffer client = NumberedClient(10, 10);
    Buffer window(20, 20, 0xDEAD);
    // The part is 2 by 1 client pixels at (2, 3). On a 20 by 20 area the factor is 2, so it lands
    // at (4, 6) to (8, 8), which is 4 by 2 = 8 window pixels.
    const Rect written =
        platform::ScaleNearest(client.Rows(), {2, 3, 4, 4}, {0, 0, 20, 20}, window.Rows());
    EXPECT_EQ(written.left, 4);
    EXPECT_EQ(written.top, 6);
    EXPECT_EQ(written.right, 8);
    EXPECT_EQ(written.bottom, 8);
    int changed = 0;
    for (const uint32_t pixel : window.pixels)
        changed += pixel != 0xDEAD;
    EXPECT_EQ(changed, 8);
    // Window pixel (7, 7) halves to client pixel (3, 3).
    EXPECT_EQ(window.At(7, 7), client.At(3, 3));
}

TEST(NearestScaleTest, PartsOutsideTheClientOrWindowAreClipped) {
    Buffer client = NumberedClient(10, 10);
    Buffer window(15, 15, 0);
    // The doubled client is larger than the window: only what fits is written.
    Rect written =
        platform::ScaleNearest(client.Rows(), {-5, -5, 50, 50}, {0, 0, 20, 20}, window.Rows());
    EXPECT_EQ(written.right, 15);
    EXPECT_EQ(written.bottom, 15);
    EXPECT_EQ(window.At(14, 14), client.At(7, 7));
    // This part starts at x 10, just right of the client, so nothing is copied and the reported
    // rectangle is empty.
    written = platform::ScaleNearest(client.Rows(), {10, 0, 20, 5}, {0, 0, 20, 20}, window.Rows());
    EXPECT_TRUE(written.Empty());
}

}  // namespace

#include "platform/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using platform::LetterboxArea;
using platform::Rect;
using platform::WindowToClient;

TEST(LetterboxTest, AreaKeepsTheAspectAndCentres) {
    struct Case {
        int window_width, window_height;
        Rect expected;
    };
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
    const platform::Point same = WindowToClient(Rect{}, 800, 600, 17, 19);
    EXPECT_EQ(same.x, 17);
    EXPECT_EQ(same.y, 19);
}

}  // namespace

// The shared window fixture other subsystems' tests stand on.

#include "tests/support/FakeWindowTest.h"

#include <gtest/gtest.h>

#include "gfx/OBitmap.h"

namespace {

// Checks the shared fixture's fake window: it opens black across 800 by 600, and a 2 by 2 image
// presented at 700, 500 shows its pixel (1, 1) at 701, 501.
TEST_F(FakeWindowTest, OpensBlackAndShowsWhatIsPresented) {
    EXPECT_EQ(fake.Pixel(0, 0), 0u);
    EXPECT_EQ(fake.Pixel(799, 599), 0u);
    OBitmap image(2, 2);
    image.SetPixel(1, 1, 0xABCDEF);
    window.PresentImage(&image, 700, 500);
    EXPECT_EQ(fake.Pixel(701, 501), 0xABCDEFu);
}

// A close request scripted at 30 ms ends Run with code 0 when the fake clock reads 30, and the
// window no longer exists.
TEST_F(FakeWindowTest, ACloseRequestEndsTheRunWithCodeZero) {
    fake.Script(30, platform::OfType(platform::EventType::kCloseRequest));
    EXPECT_EQ(window.Run(), 0);
    EXPECT_EQ(fake.Milliseconds(), 30u);
    EXPECT_FALSE(fake.WindowExists());
}

}  // namespace

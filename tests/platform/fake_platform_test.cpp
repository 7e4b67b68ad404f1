/*
 * Exercises FakePlatform's virtual clock, its scripted and posted events, its window state and its
 * frame buffer. A scripted event becomes pollable only once WaitForInput has moved the clock to
 * its time. Window changes show up both as queued events and in the pixels read back through
 * Pixel. PresentImage is checked against extreme rectangles, and SaveFramePng through a round trip
 * with ReadPng.
 */
#include "platform/FakePlatform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/PngFile.h"

namespace {

using platform::Event;
using platform::EventType;
using platform::FakePlatform;
using ::testing::ElementsAre;

// Polls until the queue is empty, collecting each event's key in order.
std::vector<int> DrainKeys(FakePlatform& fake) {
    std::vector<int> keys;
    Event event;
    while (fake.PollEvent(&event))
        keys.push_back(event.key);
    return keys;
}

TEST(FakePlatformTest, WaitAdvancesToTheNextScriptedEventOrTheTimeout) {
    FakePlatform fake;
    fake.Script(25, platform::KeyDown('B'));
    fake.Script(25, platform::KeyDown('C'));
    // Scripted out of order on purpose: delivery goes by time, so A at 3 comes first.
    fake.Script(3, platform::KeyDown('A'));
    Event event;
    // At time 0 nothing is due yet.
    EXPECT_FALSE(fake.PollEvent(&event));
    // The wait stops at the next scripted time, 3, before the 10 ms timeout.
    fake.WaitForInput(10);
    EXPECT_EQ(fake.Milliseconds(), 3u);
    fake.WaitForInput(10);
    EXPECT_EQ(fake.Milliseconds(), 3u) << "input is waiting: no time passes";
    EXPECT_THAT(DrainKeys(fake), ElementsAre('A'));
    // Nothing is due before 25, so the waits run their full 10 ms, from 3 to 13 to 23, and the
    // next one is cut short at 25.
    fake.WaitForInput(10);
    EXPECT_EQ(fake.Milliseconds(), 13u);
    fake.WaitForInput(10);
    EXPECT_EQ(fake.Milliseconds(), 23u);
    fake.WaitForInput(10);
    EXPECT_EQ(fake.Milliseconds(), 25u);
    EXPECT_THAT(DrainKeys(fake), ElementsAre('B', 'C')) << "equal times keep script order";
    EXPECT_TRUE(fake.ScriptDone());
}

TEST(FakePlatformTest, ScriptedModifiersApplyWhenTheEventIsTaken) {
    FakePlatform fake;
    // A modifier set scripted with an event takes effect when that event is polled; leaving it out
    // keeps the current set, and an explicit 0 clears it.
    fake.Script(0, platform::KeyDown('A'), platform::kModShift);
    fake.Script(0, platform::KeyDown('B'));
    fake.Script(0, platform::KeyDown('C'), 0);
    Event event;
    ASSERT_TRUE(fake.PollEvent(&event));
    EXPECT_EQ(fake.Modifiers(), platform::kModShift);
    ASSERT_TRUE(fake.PollEvent(&event));
    EXPECT_EQ(fake.Modifiers(), platform::kModShift) << "held until released";
    ASSERT_TRUE(fake.PollEvent(&event));
    EXPECT_EQ(fake.Modifiers(), 0u);
}

TEST(FakePlatformTest, ARunThatNeverQuitsEndsAtTheTimeLimit) {
    FakePlatform fake;
    fake.SetTimeLimit(50);
    Event event;
    int waits = 0;
    while (!fake.PollEvent(&event)) {
        fake.WaitForInput(10);
        // Bounds the loop so that a missing time limit fails the test instead of hanging it.
        ASSERT_LT(++waits, 100);
    }
    EXPECT_EQ(event.type, EventType::kQuit);
    EXPECT_EQ(event.exit_code, -1);
    EXPECT_TRUE(fake.HasLogged("TimeLimit"));
}

TEST(FakePlatformTest, DestroyDropsQueuedInputAndQueuesTheDestroyEvent) {
    FakePlatform fake;
    ASSERT_TRUE(fake.CreateWindow("t", 100, 100, false));
    fake.Script(0, platform::KeyDown('A'));
    fake.PostEvent(platform::KeyDown('B'));
    // Destroying the window discards both the scripted A and the posted B, leaving kDestroy as the
    // only event.
    fake.DestroyWindow();
    Event event;
    ASSERT_TRUE(fake.PollEvent(&event));
    EXPECT_EQ(event.type, EventType::kDestroy);
    EXPECT_FALSE(fake.PollEvent(&event));
    EXPECT_FALSE(fake.WindowExists());
}

TEST(FakePlatformTest, MinimisedWindowHasNoClientArea) {
    FakePlatform fake;
    ASSERT_TRUE(fake.CreateWindow("t", 643, 600, false));
    int width = -1;
    int height = -1;
    fake.MinimizeWindow();
    fake.GetClientSize(&width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    fake.RestoreWindow();
    fake.GetClientSize(&width, &height);
    EXPECT_EQ(width, 643);
    EXPECT_EQ(height, 600);
}

bool DrainHasPaint(FakePlatform& fake) {
    bool paint = false;
    Event event;
    while (fake.PollEvent(&event))
        paint = paint || event.type == EventType::kPaint;
    return paint;
}

// As on the real window: a client of a new size starts from the background
// colour (the full-screen sides are drawn by no screen) and is painted anew;
// anything else keeps the frame.
TEST(FakePlatformTest, ANewClientSizeStartsFromTheBackground) {
    FakePlatform fake;
    fake.SetBackgroundColour(0x000000);
    ASSERT_TRUE(fake.CreateWindow("t", 643, 600, false));
    struct Step {
        const char* what;
        void (*change)(FakePlatform&);
        bool new_client;
    };
    // Entering or leaving full screen and the resize to 800 by 600 change the client size. A move
    // that keeps 400 by 400, a placement made while full screen, minimising and restoring do not.
    const Step steps[] = {
        {"enter full screen", [](FakePlatform& f) { f.EnterFullScreen(); }, true},
        {"placed while full screen", [](FakePlatform& f) { f.MoveWindow(5, 5, 400, 400); }, false},
        {"leave full screen", [](FakePlatform& f) { f.LeaveFullScreen(); }, true},
        {"moved, same size", [](FakePlatform& f) { f.MoveWindow(9, 9, 400, 400); }, false},
        {"minimised", [](FakePlatform& f) { f.MinimizeWindow(); }, false},
        {"restored", [](FakePlatform& f) { f.RestoreWindow(); }, false},
        {"resized", [](FakePlatform& f) { f.MoveWindow(0, 0, 800, 600); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Each step starts from a frame filled with a known colour and an empty event queue.
        fake.FillFrame(0x336699);
        DrainHasPaint(fake);
        step.change(fake);
        const uint32_t expected = step.new_client ? 0x000000u : 0x336699u;
        // Column 760 lies outside a 643 or 400 wide windowed client, so the check covers the frame
        // beyond the client as well as inside it.
        EXPECT_EQ(fake.Pixel(10, 300), expected);
        EXPECT_EQ(fake.Pixel(760, 300), expected);
        const bool painted = DrainHasPaint(fake);
        // Only a new client must be painted; other steps may or may not queue a paint.
        if (step.new_client) {
            EXPECT_TRUE(painted) << "the new client is painted";
        }
    }
    int width = 0;
    int height = 0;
    fake.EnterFullScreen();
    fake.GetClientSize(&width, &height);
    EXPECT_EQ(width, 800) << "full screen shows the whole frame";
    EXPECT_EQ(height, 600);
}

// A 3 by 2 bottom-up image with pixel (c, r) = 0x0R0C00 + 1, padded rows.
struct SmallImage {
    // The three 3-byte pixels take 9 of each row's 12 bytes; the other 3 keep the fill value 0xEE.
    SmallImage() : bytes(2 * 12, 0xEE) {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                // Bottom-up storage puts image row r at stored row 1 - r, so the top row is the
                // last 12 bytes.
                uint8_t* p = &bytes[(1 - r) * 12 + c * 3];
                p[0] = 1;           // blue
                p[1] = uint8_t(c);  // green
                p[2] = uint8_t(r);  // red
            }
        view = {bytes.data(), 12, 3, 2};
    }
    std::vector<uint8_t> bytes;
    platform::ImageView view;
};

TEST(FakePlatformTest, PresentClipsToImageAndFrame) {
    FakePlatform fake;
    ASSERT_TRUE(fake.CreateWindow("t", 800, 600, false));
    const SmallImage image;
    struct Case {
        platform::Rect source;
        int x, y;
        platform::Rect expected;  // destination actually written
    };
    // Each case gives the destination expected after clipping the source to the 3 by 2 image and
    // the destination to the 800 by 600 frame. Empty means nothing is presented. For {-2,-1,5,9}
    // at (10,10), image pixel (0,0) lands at (12,11), giving {12,11,15,13}. In the first case it
    // would land at 0 - INT_MIN, past any frame.
    const Case cases[] = {
        // Absurd rectangles clip without overflowing.
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0, 0, {}},
        {{0, 0, INT_MAX, INT_MAX}, INT_MIN, INT_MIN, {}},
        {{-1, -1, INT_MAX, INT_MAX}, 798, 598, {799, 599, 800, 600}},
        {{0, 0, 3, 2}, 10, 10, {10, 10, 13, 12}},
        {{-2, -1, 5, 9}, 10, 10, {12, 11, 15, 13}},  // source beyond the image
        {{0, 0, 3, 2}, -2, -1, {0, 0, 1, 1}},        // destination above-left
        {{0, 0, 3, 2}, 798, 599, {798, 599, 800, 600}},
        {{2, 1, 2, 5}, 0, 0, {}},    // empty source
        {{0, 0, 3, 2}, 800, 0, {}},  // wholly outside
    };
    for (const Case& c : cases) {
        // Only the list of presented rectangles is cleared. Pixels from earlier cases stay, and
        // the checks after the loop rely on them.
        fake.ClearPresented();
        fake.PresentImage(image.view, c.source, c.x, c.y);
        if (c.expected.Empty()) {
            EXPECT_TRUE(fake.Presented().empty());
            continue;
        }
        ASSERT_EQ(fake.Presented().size(), 1u);
        const platform::Rect got = fake.Presented()[0];
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
    }
    // Each pixel holds the last case that wrote it. (14,12) is image pixel (2,1) from the case at
    // {12,11,15,13}. (799,599) is image pixel (1,0) from the case at (798,599), which overwrote
    // the single pixel written by the case at (798,598).
    EXPECT_EQ(fake.Pixel(10, 10), 0x000001u);
    EXPECT_EQ(fake.Pixel(11, 11), 0x010101u);
    EXPECT_EQ(fake.Pixel(14, 12), 0x010201u);
    EXPECT_EQ(fake.Pixel(0, 0), 0x010201u) << "bottom-right pixel of the image";
    EXPECT_EQ(fake.Pixel(799, 599), 0x000101u);
}

TEST(FakePlatformTest, SavedFrameReadsBackAsPng) {
    FakePlatform fake;
    ASSERT_TRUE(fake.CreateWindow("t", 800, 600, false));
    fake.FillFrame(0x203040);
    const SmallImage image;
    // Image pixel (2,1) lands at (5 + 2, 6 + 1) = (7,7).
    fake.PresentImage(image.view, {0, 0, 3, 2}, 5, 6);
    const std::string path = ::testing::TempDir() + "fake_frame.png";
    ASSERT_TRUE(fake.SaveFramePng(path));
    platform::RgbaImage png;
    ASSERT_TRUE(platform::ReadPng(path, &png));
    // The file is removed before the checks, so a failing assertion does not leave it behind.
    std::remove(path.c_str());
    ASSERT_EQ(png.width, 800);
    ASSERT_EQ(png.height, 600);
    // The index (y * width + x) * 4, with alpha at [3], reads pixels as RGBA rows with the top row
    // first. The corner shows 0x203040 split into red, green and blue.
    const uint8_t* corner = &png.pixels[0];
    EXPECT_EQ(corner[0], 0x20);
    EXPECT_EQ(corner[1], 0x30);
    EXPECT_EQ(corner[2], 0x40);
    const uint8_t* pixel = &png.pixels[(7 * 800 + 7) * 4];  // image pixel (2, 1)
    EXPECT_EQ(pixel[0], 1);
    EXPECT_EQ(pixel[1], 2);
    EXPECT_EQ(pixel[2], 1);
    EXPECT_EQ(pixel[3], 255);
}

}  // namespace

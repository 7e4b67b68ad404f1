#pragma once

// A fixture with the fake platform installed and an 800 by 600 window made
// the way the entry function makes it (black, no caption, no frame, tick
// period 10 ms). What the code under test presents through `window` lands
// in the fake's frame: read it with fake.Pixel(x, y).

#include "app/OWindow.h"
#include "tests/support/FakePlatformTest.h"

// The base window refuses creation; this one accepts it and does nothing else.
class TestWindow : public OWindow {
  public:
    bool OnCreate() override { return true; }
};

class FakeWindowTest : public FakePlatformTest {
  protected:
    FakeWindowTest() {
        window.background_colour = 0;
        window.no_caption = true;
        window.no_frame = true;
        created = window.Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal);
        window.SetTickPeriod(10);
        fake.ClearLog();
    }

    void SetUp() override { ASSERT_TRUE(created); }

    TestWindow window;
    bool created = false;
};

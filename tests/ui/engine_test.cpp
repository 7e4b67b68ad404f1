/*
 * Exercises OEngine, the screen object that holds clips and controls inside a window. It moves
 * clips once per whole tick period taken from the window and fires path and expiry hooks. It
 * orders clips by depth, draws them into a back buffer and presents it at the screen's origin in
 * the redraw modes 1 to 3. It routes pointer and key input to controls, and stacks screens so a
 * dialog can cover one and report back through a current-screen slot. The helper classes count or
 * record every hook and callback, so each test can check what the engine called, in which order
 * and with which arguments.
 */
#include "ui/OEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/OWindow.h"
#include "gfx/OClipControl.h"
#include "tests/support/FakePlatformTest.h"

namespace {

namespace vk = platform::vk;

class TestWindow : public OWindow {
  public:
    // Succeeds without building anything, so Create leaves a bare window for the engines to draw
    // on.
    bool OnCreate() override { return true; }
};

// Returns a heap bitmap that the tests always pass straight to AddFrame.
OBitmap* Solid(int width, int height, uint32_t colour) {
    auto* bitmap = new OBitmap;
    bitmap->Create(width, height, colour);
    return bitmap;
}

// A one-frame clip. Most tests give it to an engine and never delete it, but
// RemoveExpiredKeepsTheOrderOfTheRest deletes the clips it removes itself.
OClip* SolidClip(int width, int height, uint32_t colour) {
    auto* clip = new OClip;
    clip->AddFrame(Solid(width, height, colour));
    return clip;
}

// Counts its updates and hooks, and reports its own deletion.
class CountingClip : public OClip {
  public:
    // The 4×4 frame matters: AddClip ignores clips with no frame, as
    // AddIgnoresEmptyClipsAndSortIsStableByDescendingDepth shows.
    explicit CountingClip(bool* deleted = nullptr) : deleted_(deleted) {
        AddFrame(Solid(4, 4, 0xFFFFFF));
    }
    ~CountingClip() override {
        // Lets a test see that the engine deleted an expired clip. The pointer may be null when
        // the test doesn't care.
        if (deleted_) *deleted_ = true;
    }
    void Update(int elapsed_ms) override {
        ++updates;
        // Counts the call, then calls the base so that movement and path stepping still run.
        OClip::Update(elapsed_ms);
    }
    void OnPathPointReached() override { ++points; }
    void OnPathEndReached() override { ++ends; }
    void OnExpire() override { ++expiries; }

    // The counters start at 0, so a test can check a hook fired exactly once.
    int updates = 0;
    int points = 0;
    int ends = 0;
    int expiries = 0;

  private:
    bool* deleted_;
};

// A control covering its frame's rectangle; it arms on a press inside it.
class TestControl : public OClipControl {
  public:
    TestControl(int left, int top) {
        AddFrame(Solid(20, 10, 0x808080));
        x = left;
        y = top;
    }
    // The test uses half-open bounds: a control at (10, 10) takes px 10–29 and py 10–19.
    bool Hit(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool OnMouseMove(int px, int py, bool) override {
        // Coordinates are recorded even on a miss, so a test can read what every control was sent,
        // not only the one hit.
        last_move_x = px;
        last_move_y = py;
        return Hit(px, py);
    }
    bool OnButtonDown(int px, int py) override {
        if (!Hit(px, py)) return false;
        // The control is armed only by a press inside it. The release handler never clears
        // pressed, so when a test finds it false after a release, the engine disarmed it.
        pressed = true;
        return true;
    }
    bool OnButtonUp(int px, int py) override { return Hit(px, py); }
    int OnKeyDown(int key, uint32_t) override {
        keys.push_back(key);
        return 0;
    }
    void OnCharacter(int ch, uint32_t modifiers) override {
        // Modifiers are kept per character, so paste tests can check that pasted characters arrive
        // with no modifiers.
        text.push_back(static_cast<char>(ch));
        char_modifiers.push_back(modifiers);
    }
    void SetFocus(bool on) override { focused = on; }

    int last_move_x = -1;
    int last_move_y = -1;
    std::vector<int> keys;
    std::string text;
    std::vector<uint32_t> char_modifiers;
};

class RecordingEngine : public OEngine {
  public:
    using OEngine::OEngine;
    void OnControlClick(OClip* control) override { clicked.push_back(control); }
    // Keeps the last closed dialog and its result. The -1 starting value shows that no close was
    // reported.
    void OnChildClosed(OEngine* child, int result) override {
        closed_child = child;
        closed_result = result;
    }
    void OnClipExpired(OClip* clip) override { expired.push_back(clip); }
    void OnPathPoint(OClip*, const PathPoint& point) override { path_points.push_back(point); }
    void OnPathEnd(OClip*, const PathPoint& point) override { path_ends.push_back(point); }

    std::vector<OClip*> clicked;
    OEngine* closed_child = nullptr;
    int closed_result = -1;
    std::vector<OClip*> expired;
    std::vector<PathPoint> path_points;
    std::vector<PathPoint> path_ends;
};

class EngineTest : public FakePlatformTest {
  protected:
    void SetUp() override {
        // With a 10 ms period, an update of 10 ms is one movement step in every test below.
        window_.SetTickPeriod(10);
        ASSERT_TRUE(window_.Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal));
    }
    TestWindow window_;
};

TEST_F(EngineTest, TakesTheWindowsTickPeriod) {
    // The engine reads the window's period when it is built. A period of 0 becomes 1, and 25 is
    // kept as it is.
    window_.SetTickPeriod(0);
    OEngine zero(&window_, 0, 0, 10, 10);
    EXPECT_EQ(zero.tick_period_ms, 1);
    window_.SetTickPeriod(25);
    OEngine slow(&window_, 0, 0, 10, 10);
    EXPECT_EQ(slow.tick_period_ms, 25);
}

// The application builds its screens inside OnCreate, while the window still
// has its default period; the entry function sets 10 ms only after Create.
class WindowBuildingAScreen : public OWindow {
  public:
    // Builds an engine while Create is still running, before the caller sets the period.
    bool OnCreate() override {
        screen = std::make_unique<OEngine>(this, 0, 0, 100, 100);
        return true;
    }
    std::unique_ptr<OEngine> screen;
};

TEST_F(EngineTest, ScreenBuiltDuringCreationMovesWithThePeriodSetAfterwards) {
    WindowBuildingAScreen app;
    ASSERT_TRUE(app.Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal));
    app.SetTickPeriod(10);
    OClip* clip = SolidClip(4, 4, 0xFF0000);
    clip->moving = true;
    clip->velocity_x = 1;
    app.screen->AddClip(clip);
    // Each 11 ms update counts as exactly one 10 ms step, with the leftover 1 ms dropped, so 100
    // updates at velocity 1 move x from 0 to 100. That only holds if the engine follows the period
    // set after it was built.
    for (int i = 0; i < 100; ++i)
        app.screen->Update(11);
    EXPECT_DOUBLE_EQ(clip->x, 100);
}

TEST_F(EngineTest, MovesByWholeTickPeriodsCappedAtFive) {
    const struct {
        int elapsed_ms;
        double steps;
    } cases[] = {{25, 2}, {500, 5}, {9, 0}, {10, 1}, {50, 5}, {59, 5}};
    for (const auto& c : cases) {
        RecordingEngine engine(&window_, 0, 0, 100, 100);
        OClip* clip = SolidClip(2, 2, 0xFFFFFF);
        clip->moving = true;
        clip->x = 10;
        clip->y = 20;
        clip->velocity_x = 1.5;
        clip->velocity_y = -2;
        clip->velocity_depth = 0.25;
        engine.AddClip(clip);
        engine.Update(c.elapsed_ms);
        EXPECT_DOUBLE_EQ(clip->x, 10 + 1.5 * c.steps) << c.elapsed_ms;
        EXPECT_DOUBLE_EQ(clip->y, 20 - 2 * c.steps) << c.elapsed_ms;
        EXPECT_DOUBLE_EQ(clip->depth, 0.25 * c.steps) << c.elapsed_ms;
    }
    // Clips that are not moving stay put.
    RecordingEngine engine(&window_, 0, 0, 100, 100);
    // The clip has a velocity, but moving stays false, so the update must leave it where it is.
    OClip* still = SolidClip(2, 2, 0xFFFFFF);
    still->velocity_x = 3;
    engine.AddClip(still);
    engine.Update(50);
    EXPECT_EQ(still->x, 0);
}

TEST_F(EngineTest, PathCallsPointThenEndAndStopsTheClip) {
    RecordingEngine engine(&window_, 0, 0, 100, 100);
    auto* clip = new CountingClip;
    clip->moving = true;
    clip->velocity_x = 7;
    clip->velocity_y = 7;
    // Each path point is (x, y, step length). The clip walks toward it by that length per step,
    // whatever its velocity.
    clip->path = {{10, 0, 5}, {10, 10, 5}};
    engine.AddClip(clip);

    engine.Update(10);
    // One step of length 5 toward (10, 0) moves x from 0 to 5, not by the velocity of 7.
    EXPECT_DOUBLE_EQ(clip->x, 5);
    EXPECT_EQ(clip->points, 0);
    // The step rule nudges the other axis by a hundred-thousandth, so the
    // point may be reached one update after the distance was covered.
    for (int i = 0; i < 3 && clip->points == 0; ++i)
        engine.Update(10);
    // Reaching a point snaps the clip onto it, calls the clip's hook and the engine's OnPathPoint
    // once, and leaves the velocity alone.
    EXPECT_DOUBLE_EQ(clip->x, 10);
    EXPECT_DOUBLE_EQ(clip->y, 0);
    EXPECT_EQ(clip->points, 1);
    ASSERT_EQ(engine.path_points.size(), 1u);
    EXPECT_EQ(engine.path_points[0].x, 10);
    EXPECT_EQ(clip->velocity_x, 7);
    EXPECT_TRUE(engine.path_ends.empty());

    for (int i = 0; i < 4 && clip->ends == 0; ++i)
        engine.Update(20);
    EXPECT_EQ(clip->ends, 1);
    EXPECT_EQ(clip->points, 1);
    ASSERT_EQ(engine.path_ends.size(), 1u);
    EXPECT_EQ(engine.path_ends[0].y, 10);
    EXPECT_TRUE(clip->path.empty());
    EXPECT_EQ(clip->velocity_x, 0);
    EXPECT_EQ(clip->velocity_y, 0);
    EXPECT_DOUBLE_EQ(clip->x, 10);
    EXPECT_DOUBLE_EQ(clip->y, 10);
}

TEST_F(EngineTest, PathStepsAlongTheDiagonalAtItsSpeed) {
    RecordingEngine engine(&window_, 0, 0, 100, 100);
    OClip* clip = SolidClip(2, 2, 0xFFFFFF);
    clip->moving = true;
    // The target is 50 away in direction (−0.6, 0.8). Two steps of 5 cover 10, giving (−6, 8), and
    // the point stays in the path because it isn't reached yet.
    clip->path = {{-30, 40, 5}};
    engine.AddClip(clip);
    engine.Update(20);
    EXPECT_NEAR(clip->x, -6, 1e-9);
    EXPECT_NEAR(clip->y, 8, 1e-9);
    EXPECT_EQ(clip->path.size(), 1u);
}

TEST_F(EngineTest, ExpiredClipIsRemovedAndTheNextStillUpdated) {
    RecordingEngine engine(&window_, 0, 0, 100, 100);
    bool deleted = false;
    auto* first = new CountingClip;
    auto* expiring = new CountingClip(&deleted);
    auto* next = new CountingClip;
    // A lifetime of 5 ms runs out within the 10 ms update, so this clip expires during that
    // update.
    expiring->lifetime = 5;
    for (OClip* clip :
         {static_cast<OClip*>(first), static_cast<OClip*>(expiring), static_cast<OClip*>(next)})
        engine.AddClip(clip);

    // The expired clip is reported and then deleted, and the list keeps its order. The clip after
    // it still gets its update, not skipped by the removal.
    engine.Update(10);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(engine.expired, std::vector<OClip*>{expiring});
    EXPECT_EQ(engine.clips, (std::vector<OClip*>{first, next}));
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(next->updates, 1);
}

TEST_F(EngineTest, RemoveExpiredKeepsTheOrderOfTheRest) {
    RecordingEngine engine(&window_, 0, 0, 100, 100);
    std::vector<OClip*> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(SolidClip(2, 2, 0xFFFFFF));
        engine.AddClip(made.back());
    }
    // Clips whose lifetime is 0 count as expired. After removal the engine has set a removed
    // clip's lifetime to −1.
    made[1]->lifetime = 0;
    made[3]->lifetime = 0;
    engine.RemoveExpired(false);
    EXPECT_EQ(engine.clips, (std::vector<OClip*>{made[0], made[2], made[4]}));
    EXPECT_EQ(made[1]->lifetime, -1);
    // RemoveExpired(false) leaves the removed clips alive, so the test deletes them itself.
    delete made[1];
    delete made[3];
}

TEST_F(EngineTest, AddIgnoresEmptyClipsAndSortIsStableByDescendingDepth) {
    RecordingEngine engine(&window_, 0, 0, 100, 100);
    OClip empty;
    // The frameless clip is refused both as a clip and as a control, so neither list grows.
    engine.AddClip(&empty);
    engine.AddControl(&empty);
    EXPECT_TRUE(engine.clips.empty());
    EXPECT_TRUE(engine.controls.empty());

    const double depths[] = {1, 3, 1, 2, 3};
    std::vector<OClip*> made;
    for (double depth : depths) {
        made.push_back(SolidClip(1, 1, 0));
        made.back()->depth = depth;
        engine.AddClip(made.back());
    }
    engine.SortByDepth();
    // The depths 1, 3, 1, 2, 3 sort to 3, 3, 2, 1, 1. Equal depths keep the order they were added
    // in, giving made[1], made[4], made[3], made[0], made[2].
    EXPECT_EQ(engine.clips, (std::vector<OClip*>{made[1], made[4], made[3], made[0], made[2]}));
}

TEST_F(EngineTest, RedrawFillsDrawsInOrderAndPresentsAtTheScreenOrigin) {
    RecordingEngine engine(&window_, 100, 50, 40, 30);
    engine.background_colour = 0x000080;
    OClip* low = SolidClip(10, 10, 0xFF0000);
    low->depth = 1;
    // The red clip covers columns 5–14 and the green clip covers 10–19. The red one is drawn later
    // because its depth is lower, so it wins the overlap at column 12.
    low->x = 5.7;  // truncated to 5
    OClip* high = SolidClip(10, 10, 0x00FF00);
    high->depth = 2;
    high->x = 10;
    engine.AddClip(low);
    engine.AddClip(high);
    OClip* hidden = SolidClip(40, 30, 0xFFFFFF);
    hidden->visible = false;
    engine.AddClip(hidden);
    // Changing the hidden clip's depth after AddClip doesn't matter: it is invisible and is never
    // drawn.
    hidden->depth = 5;
    engine.Activate(nullptr);

    EXPECT_EQ(engine.back_buffer->GetPixel(0, 0), 0x000080u);
    EXPECT_EQ(engine.back_buffer->GetPixel(5, 0), 0xFF0000u);
    EXPECT_EQ(engine.back_buffer->GetPixel(12, 0), 0xFF0000u);  // lower depth on top
    EXPECT_EQ(engine.back_buffer->GetPixel(17, 0), 0x00FF00u);
    // The back buffer is presented at the screen's origin (100, 50) in the window. Window row 79
    // is the screen's last row and shows the background.
    EXPECT_EQ(fake.Pixel(100 + 12, 50), 0xFF0000u);
    EXPECT_EQ(fake.Pixel(100, 50 + 29), 0x000080u);
}

TEST_F(EngineTest, DirtyRectanglesMergeWhenTheyOverlap) {
    RecordingEngine engine(&window_, 0, 0, 100, 100);
    // Right and bottom edges are exclusive, so rectangles that only share an edge stay separate.
    engine.AddDirtyRect({0, 0, 10, 10});
    engine.AddDirtyRect({20, 20, 30, 30});
    engine.AddDirtyRect({10, 0, 20, 10});  // touches, does not overlap
    ASSERT_EQ(engine.dirty_rects.size(), 3u);
    engine.AddDirtyRect({5, 5, 25, 25});  // overlaps all three
    // A rectangle that overlaps all the others merges them all into one union: (0, 0, 30, 30).
    ASSERT_EQ(engine.dirty_rects.size(), 1u);
    const Rect merged = engine.dirty_rects[0];
    EXPECT_EQ(merged.left, 0);
    EXPECT_EQ(merged.top, 0);
    EXPECT_EQ(merged.right, 30);
    EXPECT_EQ(merged.bottom, 30);
    // Rectangles wholly outside the 100×100 screen are dropped instead of being stored.
    engine.AddDirtyRect({200, 200, 210, 210});  // off the screen
    engine.AddDirtyRect({-5, 50, -1, 60});
    EXPECT_EQ(engine.dirty_rects.size(), 1u);
}

TEST_F(EngineTest, ModeThreeRedrawsAndPresentsOnlyWhatChanged) {
    RecordingEngine engine(&window_, 0, 0, 200, 200);
    engine.redraw_mode = 3;
    OClip* still = SolidClip(20, 20, 0xFF0000);
    still->x = 150;
    OClip* mover = SolidClip(10, 10, 0x00FF00);
    mover->x = 10;
    mover->y = 10;
    engine.AddClip(still);
    engine.AddClip(mover);
    engine.Activate(nullptr);
    fake.ClearPresented();

    // In mode 3, an update with no change presents nothing at all.
    engine.Update(10);  // nothing changed
    EXPECT_TRUE(fake.Presented().empty());

    mover->x = 15;
    engine.Update(10);
    // The old place (x 10–19) and the new place (x 15–24) overlap, so one rectangle from 10 to 25
    // is redrawn and presented. Column 12, now uncovered, shows the default background, which is 0
    // here.
    ASSERT_EQ(fake.Presented().size(), 1u);  // old and new place merged
    const Rect shown = fake.Presented()[0];
    EXPECT_EQ(shown.left, 10);
    EXPECT_EQ(shown.right, 25);
    EXPECT_EQ(shown.top, 10);
    EXPECT_EQ(shown.bottom, 20);
    EXPECT_EQ(engine.back_buffer->GetPixel(12, 12), 0u);
    EXPECT_EQ(engine.back_buffer->GetPixel(20, 12), 0x00FF00u);

    // skip_redraw suppresses one update's drawing and presenting, and the engine clears it
    // afterwards.
    engine.skip_redraw = true;
    mover->x = 50;
    fake.ClearPresented();
    engine.Update(10);
    EXPECT_TRUE(fake.Presented().empty());
    EXPECT_FALSE(engine.skip_redraw);
}

TEST_F(EngineTest, ModeThreeRedrawsEverythingAfterTheBufferIsReplaced) {
    RecordingEngine engine(&window_, 0, 0, 50, 50);
    engine.redraw_mode = 3;
    engine.background_colour = 0x404040;
    engine.AddClip(SolidClip(10, 10, 0x00FF00));
    engine.Activate(nullptr);
    // SetBounds replaces the back buffer. Mode 3 then has to redraw it all, so even the far
    // corner, which no clip touched, gets the background.
    engine.SetBounds(0, 0, 60, 40);
    engine.Update(10);
    EXPECT_EQ(engine.back_buffer->Width(), 60);
    EXPECT_EQ(engine.back_buffer->GetPixel(5, 5), 0x00FF00u);
    EXPECT_EQ(engine.back_buffer->GetPixel(55, 35), 0x404040u);
}

// Copy frees the clip's old frames before making the new ones, so the new
// frame may take the old one's address: the redraw must not take it for the
// image it drew.
TEST_F(EngineTest, ModeThreeRedrawsAClipThatCopiedAnotherImage) {
    RecordingEngine engine(&window_, 0, 0, 50, 50);
    engine.redraw_mode = 3;
    std::unique_ptr<OClip> red(SolidClip(10, 10, 0xFF0000));
    std::unique_ptr<OClip> blue(SolidClip(10, 10, 0x0000FF));
    OClip* place = new OClip(red.get(), 0);
    engine.AddClip(place);
    engine.Activate(nullptr);
    // The loop alternates blue, red, blue, red. Each update has to show the colour just copied,
    // even if the new frame reuses the old frame's address.
    for (int i = 0; i < 4; ++i) {
        const OClip* image = i % 2 == 0 ? blue.get() : red.get();
        place->Copy(image, 0);
        engine.Update(10);
        EXPECT_EQ(engine.back_buffer->GetPixel(5, 5), i % 2 == 0 ? 0x0000FFu : 0xFF0000u) << i;
    }
}

TEST_F(EngineTest, FarOffAndUndefinedPositionsDrawNothing) {
    for (int mode : {1, 2, 3}) {
        RecordingEngine engine(&window_, 0, 0, 50, 50);
        engine.background_colour = 0x404040;
        engine.redraw_mode = mode;
        // The positions are huge, NaN, and 2147483648, which is one past the largest 32-bit int.
        // Each is tried with and without smoothing, in every mode.
        const double positions[] = {1e300, -1e300, std::nan(""), 2147483648.0};
        for (double position : positions) {
            for (bool smooth : {false, true}) {
                OClip* clip = SolidClip(10, 10, 0x00FF00);
                std::fill_n(clip->frames[0]->CreateMask(), 100, 0);  // opaque
                clip->smooth = smooth;
                clip->x = position;
                clip->y = 3;
                engine.AddClip(clip);
            }
        }
        engine.Activate(nullptr);
        engine.Update(10);
        // Negating the positions tests the far side too. NaN stays NaN.
        for (OClip* clip : engine.clips)
            clip->x = -clip->x;
        engine.Update(10);
        // Every 7th pixel in both directions must still show the background, so none of these
        // clips drew anything on screen.
        for (int r = 0; r < 50; r += 7)
            for (int c = 0; c < 50; c += 7)
                EXPECT_EQ(engine.back_buffer->GetPixel(c, r), 0x404040u) << mode;
    }
}

TEST_F(EngineTest, ModeTwoErasesTheOldPlaceOfAMovedClip) {
    RecordingEngine engine(&window_, 0, 0, 100, 100);
    engine.background_colour = 0x202020;
    OClip* mover = SolidClip(10, 10, 0x00FF00);
    engine.AddClip(mover);
    engine.Activate(nullptr);
    // Mode 2 is set only after Activate, so the first draw is a full one and the move is the first
    // mode-2 redraw.
    engine.redraw_mode = 2;
    mover->x = 30;
    engine.Update(10);
    EXPECT_EQ(engine.back_buffer->GetPixel(5, 5), 0x202020u);
    EXPECT_EQ(engine.back_buffer->GetPixel(35, 5), 0x00FF00u);
    // Erasing the old place must not turn on transparency in the clip's frame.
    EXPECT_EQ(mover->frames[0]->transparency, 0u);
}

// --- Input ---------------------------------------------------------------------

class EngineInputTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen sits at (100, 50) in the window. The controls cover x 10–29, 40–59 and 70–89
        // and y 10–19 in screen coordinates.
        engine_ = std::make_unique<RecordingEngine>(&window_, 100, 50, 300, 200);
        for (int i = 0; i < 3; ++i) {
            controls_.push_back(new TestControl(10 + 30 * i, 10));
            engine_->AddControl(controls_.back());
        }
    }
    std::unique_ptr<RecordingEngine> engine_;
    std::vector<TestControl*> controls_;
};

TEST_F(EngineInputTest, ControlsSeeScreenRelativeCoordinates) {
    // Window point (145, 65) becomes (45, 15) on the screen, which hits control 1. Control 0 also
    // gets the move and records it.
    EXPECT_EQ(engine_->OnMouseMove(100 + 45, 50 + 15), controls_[1]);
    EXPECT_EQ(controls_[0]->last_move_x, 45);
    EXPECT_EQ(controls_[0]->last_move_y, 15);
    EXPECT_EQ(engine_->OnMouseMove(0, 0), nullptr);
    controls_[1]->visible = false;
    // Invisible controls are left out of the pointer hit.
    EXPECT_EQ(engine_->OnMouseMove(100 + 45, 50 + 15), nullptr);
}

TEST_F(EngineInputTest, ClickNeedsPressAndReleaseOnTheSameControl) {
    // The press arms control 0, but the release over control 1 clicks nothing. Both controls end
    // up disarmed and button_down is cleared.
    EXPECT_EQ(engine_->OnLButtonDown(100 + 15, 50 + 15), controls_[0]);
    EXPECT_TRUE(engine_->button_down);
    EXPECT_EQ(engine_->OnLButtonUp(100 + 45, 50 + 15), nullptr);
    EXPECT_FALSE(engine_->button_down);
    EXPECT_TRUE(engine_->clicked.empty());
    EXPECT_FALSE(controls_[0]->pressed);
    EXPECT_FALSE(controls_[1]->pressed);

    engine_->OnLButtonDown(100 + 45, 50 + 15);
    // A press and release both inside control 1, even at slightly different points, is a click.
    EXPECT_EQ(engine_->OnLButtonUp(100 + 46, 50 + 16), controls_[1]);
    EXPECT_EQ(engine_->clicked, std::vector<OClip*>{controls_[1]});

    // The clicked control is disarmed: a later press elsewhere and a release
    // over it clicks nothing.
    engine_->OnLButtonDown(0, 0);
    // The click disarmed control 1, so this release over it, after a press on empty space, clicks
    // nothing.
    engine_->OnLButtonUp(100 + 45, 50 + 15);
    EXPECT_EQ(engine_->clicked.size(), 1u);
}

TEST_F(EngineInputTest, OverlappingControlsReportTheLastHit) {
    // This control covers x 15–34, so the press at x 20 is inside both it and control 0.
    auto* over = new TestControl(15, 10);  // overlaps the first and second
    engine_->AddControl(over);
    // The press arms every control it hits and returns the last one added.
    EXPECT_EQ(engine_->OnLButtonDown(100 + 20, 50 + 12), over);
    EXPECT_TRUE(controls_[0]->pressed);
    EXPECT_TRUE(over->pressed);
    // The release clicks the first armed control under the pointer only.
    EXPECT_EQ(engine_->OnLButtonUp(100 + 20, 50 + 12), controls_[0]);
    EXPECT_EQ(engine_->clicked, std::vector<OClip*>{controls_[0]});
    EXPECT_FALSE(over->pressed);
    // So a press elsewhere and a release over it clicks nothing.
    engine_->OnLButtonDown(0, 0);
    // The disarmed control stays inert: a press elsewhere and a release over it don't click it.
    engine_->OnLButtonUp(100 + 20, 50 + 12);
    EXPECT_EQ(engine_->clicked.size(), 1u);
}

TEST_F(EngineInputTest, TabMovesTheFocusOnAndWraps) {
    controls_[2]->focused = true;
    // Tab from the last control wraps to the first, and the previous control loses its focus.
    engine_->OnKeyDown(vk::kTab, 0);
    EXPECT_TRUE(controls_[0]->focused);
    EXPECT_FALSE(controls_[2]->focused);
    engine_->OnKeyDown(vk::kTab, 0);
    EXPECT_TRUE(controls_[1]->focused);
    EXPECT_FALSE(controls_[0]->focused);
    // Invisible controls still take the focus by Tab.
    controls_[2]->visible = false;
    // Tab is handled by the engine, so it never reaches the controls' OnKeyDown.
    engine_->OnKeyDown(vk::kTab, 0);
    EXPECT_TRUE(controls_[2]->focused);
    EXPECT_TRUE(controls_[0]->keys.empty());
}

TEST_F(EngineInputTest, PasteHandsAtMostAHundredCharactersToTheFocusedControl) {
    const struct {
        int key;
        uint32_t modifiers;
        bool pastes;
    } cases[] = {
        {'V', platform::kModCtrl, true}, {vk::kInsert, platform::kModShift, true},
        {96, platform::kModShift, true}, {'V', 0, false},
        {vk::kInsert, 0, false},
    };
    for (const auto& c : cases) {
        controls_[1]->text.clear();
        controls_[1]->keys.clear();
        controls_[1]->char_modifiers.clear();
        controls_[1]->focused = true;
        fake.SetClipboard("ab");
        engine_->OnKeyDown(c.key, c.modifiers);
        if (c.pastes) {
            EXPECT_EQ(controls_[1]->text, "ab") << c.key;
            // Pasted text arrives as one OnCharacter call per character, each with modifiers 0,
            // and the paste key itself isn't passed on.
            EXPECT_EQ(controls_[1]->char_modifiers, (std::vector<uint32_t>{0, 0}));
            EXPECT_TRUE(controls_[1]->keys.empty());
        } else {
            EXPECT_EQ(controls_[1]->text, "") << c.key;
            EXPECT_EQ(controls_[1]->keys, std::vector<int>{c.key});
        }
        // Control 0 isn't focused, so the paste never reaches it.
        EXPECT_EQ(controls_[0]->text, "");
    }
    controls_[1]->text.clear();
    fake.SetClipboard(std::string(150, 'x'));
    // A clipboard of 150 characters is cut to its first 100.
    engine_->OnKeyDown('V', platform::kModCtrl);
    EXPECT_EQ(controls_[1]->text, std::string(100, 'x'));
}

TEST_F(EngineInputTest, KeysAndCharactersGoToFocusedVisibleControls) {
    controls_[0]->focused = true;
    controls_[2]->focused = true;
    controls_[2]->visible = false;
    // Every focused, visible control gets the key and the character, with its modifier passed on.
    // The focused but invisible control gets neither.
    engine_->OnKeyDown(vk::kLeft, platform::kModShift);
    engine_->OnChar('q', 1);
    EXPECT_EQ(controls_[0]->keys, std::vector<int>{vk::kLeft});
    EXPECT_EQ(controls_[0]->text, "q");
    EXPECT_TRUE(controls_[1]->keys.empty());
    EXPECT_TRUE(controls_[2]->keys.empty());
    EXPECT_EQ(controls_[2]->text, "");
}

TEST_F(EngineInputTest, RemovedControlsLeaveTheInputList) {
    // Removing a control through RemoveClip also takes it off the input list.
    engine_->RemoveClip(controls_[1], true);
    EXPECT_EQ(engine_->controls.size(), 2u);
    engine_->RemoveControl(controls_[0], true);
    EXPECT_EQ(engine_->controls, std::vector<OClip*>{controls_[2]});
    // The point (175, 65) becomes (75, 15) on the screen, which hits the one control left.
    EXPECT_EQ(engine_->OnMouseMove(100 + 75, 50 + 15), controls_[2]);
}

// --- Screen stack --------------------------------------------------------------

TEST_F(EngineTest, DialogActivatesOverTheScreenAndReportsItsResult) {
    OEngine* current = nullptr;
    RecordingEngine game(&window_, 0, 0, 643, 600);
    game.background_colour = 0x0000FF;
    // Activating fills the slot and presents the screen. A screen activated onto an empty slot has
    // no parent.
    game.Activate(&current);
    EXPECT_EQ(current, &game);
    EXPECT_EQ(game.parent, nullptr);
    EXPECT_EQ(fake.Pixel(300, 300), 0x0000FFu);

    RecordingEngine dialog(&window_, 200, 200, 200, 100);
    dialog.background_colour = 0xFF0000;
    // The dialog becomes current with the game as its parent. The game is set to skip redrawing so
    // it doesn't paint over the dialog.
    dialog.Activate(&current);
    EXPECT_EQ(current, &dialog);
    EXPECT_EQ(dialog.parent, &game);
    EXPECT_TRUE(game.skip_redraw);
    EXPECT_EQ(fake.Pixel(300, 250), 0xFF0000u);

    // The frame is cleared first, so a blue pixel afterwards proves that Deactivate redrew the
    // parent.
    fake.FillFrame(0);
    game.skip_redraw = false;
    // Deactivate reports the result to the parent, puts the parent back in the slot and clears the
    // dialog's parent and slot.
    dialog.Deactivate(7);
    EXPECT_EQ(current, &game);
    EXPECT_EQ(game.closed_child, &dialog);
    EXPECT_EQ(game.closed_result, 7);
    EXPECT_EQ(fake.Pixel(300, 250), 0x0000FFu);  // the game screen was redrawn
    EXPECT_FALSE(dialog.IsActive());
    EXPECT_EQ(dialog.parent, nullptr);
    EXPECT_EQ(dialog.current_slot, nullptr);
    EXPECT_TRUE(dialog.skip_redraw);
}

TEST_F(EngineTest, StackEdgesNeitherLoopNorCallBack) {
    OEngine* current = nullptr;
    RecordingEngine screen(&window_, 0, 0, 100, 100);
    screen.Activate(&current);
    // Activating the current screen again must not make it its own parent. RedrawStack with no
    // parent must just return.
    screen.Activate(&current);  // again, while current: never its own parent
    EXPECT_EQ(screen.parent, nullptr);
    EXPECT_EQ(current, &screen);
    screen.RedrawStack();

    RecordingEngine alone(&window_, 0, 0, 50, 50);
    alone.Activate(nullptr);
    // A screen activated without a slot has no parent to report to. Unlike the dialog above, it
    // leaves skip_redraw false.
    alone.Deactivate(3);  // nothing below it to report to
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(alone.skip_redraw);
    EXPECT_EQ(screen.closed_child, nullptr);
    // An inactive engine's update must neither draw nor crash.
    alone.Update(10);  // inactive: nothing drawn, nothing breaks
}

TEST_F(EngineTest, RedrawStackPaintsEveryCoveredScreenBottomFirst) {
    OEngine* current = nullptr;
    RecordingEngine bottom(&window_, 0, 0, 100, 100);
    RecordingEngine middle(&window_, 0, 0, 50, 50);
    RecordingEngine top(&window_, 0, 0, 20, 20);
    bottom.background_colour = 0x111111;
    middle.background_colour = 0x222222;
    bottom.Activate(&current);
    middle.Activate(&current);
    top.Activate(&current);
    fake.FillFrame(0);
    // The covered screens are painted bottom first. (70, 70) is outside the 50×50 middle screen,
    // so it shows the bottom screen. (10, 10) shows the middle screen because the top screen isn't
    // painted.
    top.RedrawStack();
    EXPECT_EQ(fake.Pixel(70, 70), 0x111111u);
    EXPECT_EQ(fake.Pixel(30, 30), 0x222222u);
    EXPECT_EQ(fake.Pixel(10, 10), 0x222222u);  // the top screen itself is not drawn
}

TEST_F(EngineTest, ActivateHandsTheCursorToTheControls) {
    RecordingEngine engine(&window_, 0, 0, 100, 100);
    auto* control = new TestControl(0, 0);
    engine.AddControl(control);
    // Activate passes the current cursor position to the controls as a move. The screen sits at
    // the window's origin, so the control sees (33, 44) unchanged.
    fake.SetCursor(33, 44);
    engine.Activate(nullptr);
    EXPECT_EQ(control->last_move_x, 33);
    EXPECT_EQ(control->last_move_y, 44);
}

}  // namespace

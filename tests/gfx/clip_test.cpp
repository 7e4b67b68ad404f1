/*
 * Tests OClip, an animation that holds either a list of frame bitmaps or a list of child clips,
 * never both. Update advances time in milliseconds; when a frame's delay runs out, the action
 * stored on that frame decides what happens next: advance, stop, jump, jump and stop, notify or
 * expire. In a child those actions switch children, stop the parent, whose stop state the child
 * shares, or call hooks on the parent. RecordingClip captures the virtual hooks, and later cases
 * cover SetFrame, lifetime and bounds expiry, AddFrame sizing, copies that share pixel stores, and
 * heap use per clip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "gfx/OClip.h"
#include "tests/support/HeapInUse.h"

namespace {

// Records the hooks a clip calls.
class RecordingClip : public OClip {
  public:
    // Each hook only records its call, so tests can check which clip was told and how often.
    void OnFrameEvent(int arg1, int arg2) override { events.emplace_back(arg1, arg2); }
    void OnExpire() override { ++expiries; }
    void OnFrameChanged() override { ++frame_changes; }

    std::vector<std::pair<int, int>> events;
    int expiries = 0;
    int frame_changes = 0;
};

using test_support::HeapInUse;

// The tests never delete these bitmaps; the clip they are added to holds the only pointer.
OBitmap* Frame(int width = 1, int height = 1) {
    return new OBitmap(width, height);
}

void AddFrames(OClip* clip, int count) {
    for (int i = 0; i < count; ++i)
        clip->AddFrame(Frame());
}

// Updates in 100 ms steps (one frame delay each) and lists the frames seen.
std::vector<int> FramesOver(OClip* clip, int steps, int step_ms = 100) {
    // The starting frame is recorded first, so the result has steps + 1 entries.
    std::vector<int> seen{clip->current_frame};
    for (int i = 0; i < steps; ++i) {
        clip->Update(step_ms);
        seen.push_back(clip->current_frame);
    }
    return seen;
}

TEST(OClipTest, StartsInTheResetState) {
    OClip clip;
    EXPECT_EQ(clip.transparency, -1);
    EXPECT_EQ(clip.lifetime, -1);
    EXPECT_EQ(clip.frame_delay, 100);
    EXPECT_EQ(clip.bounds_left, -1);
    EXPECT_EQ(clip.bounds_bottom, -1);
    EXPECT_TRUE(clip.visible);
    EXPECT_FALSE(clip.stopped);
    ASSERT_EQ(clip.layers.size(), 1u);
    // A new clip has one layer slot, and it stays empty until a frame is added.
    EXPECT_EQ(clip.layers[0], nullptr);
    // Load reports failure for this path, which the tests never create.
    EXPECT_FALSE(clip.Load("clp/none.clp"));
}

TEST(OClipTest, AdvancesEveryDelayAndWraps) {
    OClip clip;
    AddFrames(&clip, 3);
    // With 50 ms steps and the default 100 ms delay the frame changes every second step and wraps
    // from 2 back to 0.
    EXPECT_EQ(FramesOver(&clip, 6, 50), (std::vector<int>{0, 0, 1, 1, 2, 2, 0}));
    // layers[0] points at the bitmap of the frame being shown.
    EXPECT_EQ(clip.layers[0], clip.frames[0]);
}

TEST(OClipTest, FrameActionsWithoutAParent) {
    const struct {
        const char* name;
        int frame;  // frame that carries the action
        int action, arg1, arg2;
        std::vector<int> expected;
        bool stopped;
    } cases[] = {
        {"stop", 2, kActionStop, 0, 0, {0, 1, 2, 2, 2}, true},
        {"jump", 2, kActionJump, 1, 5, {0, 1, 2, 1, 2}, false},
        {"jump and stop", 1, kActionJumpAndStop, 2, 7, {0, 1, 2, 2, 2}, true},
        {"unknown", 1, 9, 0, 0, {0, 1, 1, 1, 1}, false},
        {"jump out of range", 2, kActionJump, 7, -1, {0, 1, 2, 0, 1}, false},
    };
    // Without a parent arg2 names no child and is ignored. A jump to frame 7 of three lands on
    // frame 0, and an unknown action code holds the clip on its frame without setting stopped.
    for (const auto& c : cases) {
        OClip clip;
        AddFrames(&clip, 3);
        clip.SetFrameAction(c.frame, c.action, c.arg1, c.arg2);
        EXPECT_EQ(FramesOver(&clip, 4), c.expected) << c.name;
        EXPECT_EQ(clip.stopped, c.stopped) << c.name;
    }
}

TEST(OClipTest, StoppedClipNeitherAdvancesNorJumps) {
    OClip clip;
    AddFrames(&clip, 3);
    clip.SetFrameAction(0, kActionJump, 2, -1);
    // Setting stopped directly freezes the clip even though frame 0 carries a jump.
    clip.stopped = true;
    EXPECT_EQ(FramesOver(&clip, 2), (std::vector<int>{0, 0, 0}));
}

TEST(OClipTest, NotifyCallsTheOwnerThenAdvances) {
    RecordingClip clip;
    AddFrames(&clip, 2);
    clip.SetFrameAction(0, kActionNotify, 4, 5);
    // Notify calls OnFrameEvent with the frame's two arguments and then advances as usual.
    clip.Update(100);
    EXPECT_EQ(clip.current_frame, 1);
    EXPECT_EQ(clip.events, (std::vector<std::pair<int, int>>{{4, 5}}));

    RecordingClip parent;
    OClip* child = parent.AddChild();
    AddFrames(child, 2);
    child->SetFrameAction(0, kActionNotify, 6, 7);
    // From a child the event reaches the parent's hook, and the child still moves on to frame 1.
    parent.Update(100);
    EXPECT_EQ(parent.events, (std::vector<std::pair<int, int>>{{6, 7}}));
    EXPECT_EQ(child->current_frame, 1);
}

TEST(OClipTest, ExpireActionExpiresTheOwner) {
    RecordingClip alone;
    AddFrames(&alone, 2);
    alone.SetFrameAction(0, kActionExpire, 0, 0);
    alone.Update(100);
    // Expire sets lifetime to 0 and calls OnExpire once.
    EXPECT_EQ(alone.lifetime, 0);
    EXPECT_EQ(alone.expiries, 1);

    RecordingClip parent;
    OClip* child = parent.AddChild();
    AddFrames(child, 2);
    child->SetFrameAction(0, kActionExpire, 0, 0);
    parent.Update(100);
    EXPECT_EQ(parent.lifetime, 0);
    EXPECT_EQ(parent.expiries, 1);
    // With a parent, the parent expires and the child's own lifetime stays -1.
    EXPECT_EQ(child->lifetime, -1);
}

// A parent with two animations of three frames each.
class ClipFamilyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        first_ = parent_.AddChild();
        second_ = parent_.AddChild();
        AddFrames(first_, 3);
        AddFrames(second_, 3);
        // SetFrame(0, 0) selects child 0, frame 0, so updates start from the first animation.
        parent_.SetFrame(0, 0);
    }
    RecordingClip parent_;
    OClip* first_ = nullptr;
    OClip* second_ = nullptr;
};

TEST_F(ClipFamilyTest, JumpWithMinusOneLoopsWithinTheChild) {
    // Child index -1 keeps the jump inside the current child, looping from frame 2 back to 0.
    first_->SetFrameAction(2, kActionJump, 0, -1);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        parent_.Update(100);
        seen.push_back(first_->current_frame);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(parent_.current_child, 0);
    EXPECT_EQ(parent_.layers[0], first_->frames[1]);
}

TEST_F(ClipFamilyTest, JumpToAnotherChildSwitchesTheParent) {
    first_->SetFrameAction(1, kActionJump, 2, 1);
    parent_.Update(100);  // to frame 1
    // arg1 is the frame and arg2 the child: the jump leaves first_ for frame 2 of second_, and the
    // parent's frame and layer follow.
    parent_.Update(100);  // jump to child 1, frame 2
    EXPECT_EQ(parent_.current_child, 1);
    EXPECT_EQ(parent_.current_frame, 2);
    EXPECT_EQ(parent_.layers[0], second_->frames[2]);
    EXPECT_FALSE(parent_.stopped);
}

TEST_F(ClipFamilyTest, JumpAndStopSwitchesAndStopsTheWholeElement) {
    first_->SetFrameAction(0, kActionJumpAndStop, 1, 1);
    parent_.Update(100);
    EXPECT_EQ(parent_.current_child, 1);
    EXPECT_EQ(parent_.current_frame, 1);
    EXPECT_TRUE(parent_.stopped);
    // The new child takes the shared stop state and stays put.
    parent_.Update(100);
    parent_.Update(100);
    EXPECT_EQ(second_->current_frame, 1);
    EXPECT_TRUE(second_->stopped);
}

TEST_F(ClipFamilyTest, JumpAndStopWithThousandStaysInTheChild) {
    // Child index 1000 keeps the current child; the frame still changes to 2 and the whole element
    // stops.
    first_->SetFrameAction(0, kActionJumpAndStop, 2, 1000);
    parent_.Update(100);
    EXPECT_EQ(parent_.current_child, 0);
    EXPECT_EQ(first_->current_frame, 2);
    EXPECT_TRUE(parent_.stopped);
}

TEST_F(ClipFamilyTest, ClearingTheParentsStopRestartsTheChild) {
    first_->SetFrameAction(1, kActionStop, 0, 0);
    parent_.Update(100);
    parent_.Update(100);
    EXPECT_TRUE(parent_.stopped);
    // Clearing the parent's flag is enough: the child reads the stop state through its parent and
    // advances again after SetFrame.
    parent_.stopped = false;
    parent_.SetFrame(0, 0);
    parent_.Update(100);
    EXPECT_EQ(first_->current_frame, 1);
}

TEST_F(ClipFamilyTest, SetFrameReachesTheChildAndTheHooks) {
    int calls = 0;
    // The lambda given to frame_changed captures nothing, so the count goes through a static
    // pointer instead.
    static int* counter;
    counter = &calls;
    parent_.frame_changed = [](OClip*) { ++*counter; };
    const int changes_before = parent_.frame_changes;
    parent_.SetFrame(2, 1);
    EXPECT_EQ(parent_.current_child, 1);
    EXPECT_EQ(parent_.current_frame, 2);
    EXPECT_EQ(parent_.frame_count, 3);
    EXPECT_EQ(parent_.layers[0], second_->frames[2]);
    // Once through the child, once for the parent itself.
    EXPECT_EQ(parent_.frame_changes - changes_before, 2);
    EXPECT_EQ(calls, 2);

    // Out-of-range frame and child both fall back to child 0, frame 0.
    parent_.SetFrame(7, 5);  // both out of range
    EXPECT_EQ(parent_.current_child, 0);
    EXPECT_EQ(parent_.current_frame, 0);
    parent_.SetFrame(1, -1);  // keeps the child
    EXPECT_EQ(parent_.current_child, 0);
    EXPECT_EQ(parent_.current_frame, 1);
}

TEST(OClipTest, SetFrameOutOfRangeShowsFrameZero) {
    OClip clip;
    AddFrames(&clip, 3);
    clip.SetFrame(2, -1);
    // SetFrame also clears the time spent on the old frame, so the new frame gets its full delay.
    clip.elapsed = 40;
    clip.SetFrame(7, -1);
    EXPECT_EQ(clip.current_frame, 0);
    EXPECT_EQ(clip.elapsed, 0);
    clip.SetFrame(-1, -1);
    EXPECT_EQ(clip.current_frame, 0);
    OClip empty;
    empty.SetFrame(1, 1);  // neither frames nor children: nothing
    EXPECT_EQ(empty.current_frame, 0);
}

TEST(OClipTest, LifetimeCountsDownToZeroNotBelow) {
    const struct {
        int lifetime, step, expected;
    } cases[] = {{30, 50, 0}, {80, 50, 30}, {-1, 50, -1}, {0, 50, 0}};
    // A finite lifetime drops by the step but stops at 0; -1 means no limit and is left alone.
    for (const auto& c : cases) {
        OClip clip;
        AddFrames(&clip, 1);
        clip.lifetime = c.lifetime;
        clip.Update(c.step);
        EXPECT_EQ(clip.lifetime, c.expected) << c.lifetime;
    }
}

TEST(OClipTest, BoundedClipExpiresWhenItLeavesItsBounds) {
    const struct {
        double x, y;
        bool expires;
    } cases[] = {{10, 10, false}, {0, 0, false},  {90, 90, false}, {91, 10, true},
                 {10, 91, true},  {-1, 10, true}, {10, -1, true}};
    // The 10x10 frame must lie wholly within bounds 0..100: x = 90 ends exactly at 100 and stays,
    // while 91 crosses the edge and the clip expires through lifetime 0 and OnExpire.
    for (const auto& c : cases) {
        RecordingClip clip;
        clip.AddFrame(Frame(10, 10));
        clip.bounded = true;
        clip.bounds_left = 0;
        clip.bounds_top = 0;
        clip.bounds_right = 100;
        clip.bounds_bottom = 100;
        clip.x = c.x;
        clip.y = c.y;
        clip.Update(10);
        EXPECT_EQ(clip.lifetime, c.expires ? 0 : -1) << c.x << "," << c.y;
        EXPECT_EQ(clip.expiries, c.expires ? 1 : 0) << c.x << "," << c.y;
    }
}

TEST(OClipTest, AddFrameGrowsTheClipAndItsParent) {
    OClip parent;
    OClip* child = parent.AddChild();
    child->AddFrame(Frame(4, 9));
    child->AddFrame(Frame(7, 2));
    // A clip's size is the largest width and height over its frames, 7 from one and 9 from the
    // other, and the parent takes the same maximum.
    EXPECT_EQ(child->width, 7);
    EXPECT_EQ(child->height, 9);
    EXPECT_EQ(child->frame_count, 2);
    EXPECT_EQ(parent.width, 7);
    EXPECT_EQ(parent.height, 9);
    EXPECT_EQ(parent.layers[0], child->frames[0]);
    EXPECT_EQ(parent.child_count, 1);

    // Frames and children never mix: each replaces the other.
    OClip clip;
    AddFrames(&clip, 2);
    // AddChild on a clip with frames drops them, and AddFrame on a clip with children drops those.
    clip.AddChild();
    EXPECT_TRUE(clip.frames.empty());
    EXPECT_EQ(clip.child_count, 1);
    clip.AddFrame(Frame());
    EXPECT_TRUE(clip.children.empty());
    EXPECT_EQ(clip.frame_count, 1);
}

TEST(OClipTest, SetFrameActionPicksTheLastFrameOrTheFirstChild) {
    OClip clip;
    AddFrames(&clip, 3);
    // A frame index past the end puts the action on the last frame.
    clip.SetFrameAction(9, kActionStop, 1, 2);
    EXPECT_EQ(clip.frames[2]->action, kActionStop);
    EXPECT_EQ(clip.frames[2]->action_arg1, 1);
    EXPECT_EQ(clip.frames[2]->action_arg2, 2);

    OClip parent;
    AddFrames(parent.AddChild(), 2);
    AddFrames(parent.AddChild(), 2);
    // The fifth argument picks the child; index 4 is out of range and falls back to the first
    // child.
    parent.SetFrameAction(0, kActionJump, 1, 1, 1);
    EXPECT_EQ(parent.children[1]->frames[0]->action, kActionJump);
    parent.SetFrameAction(0, kActionStop, 0, 0, 4);
    EXPECT_EQ(parent.children[0]->frames[0]->action, kActionStop);
}

TEST(OClipTest, DelayKeyAndTransparencyReachEveryChild) {
    OClip parent;
    for (int i = 0; i < 3; ++i)
        AddFrames(parent.AddChild(), 2);
    // The second argument selects one child by index, and -1 sets every child.
    parent.SetFrameDelay(40, 1);
    EXPECT_EQ(parent.children[0]->frame_delay, 100);
    EXPECT_EQ(parent.children[1]->frame_delay, 40);
    parent.SetFrameDelay(30, -1);
    for (OClip* child : parent.children)
        EXPECT_EQ(child->frame_delay, 30);

    parent.children[2]->frames[1]->SetPixel(0, 0, 0x00FF00);
    // kNoColourKey makes each frame take its own top-left pixel: white from the default fill, or
    // the green set on one frame.
    parent.SetColourKey(kNoColourKey);
    EXPECT_EQ(parent.children[0]->frames[0]->colour_key, 0xFFFFFFu);
    EXPECT_EQ(parent.children[2]->frames[1]->colour_key, 0x00FF00u);

    // Transparency goes down to the clip, to every child and to every frame bitmap.
    parent.SetTransparency(128);
    EXPECT_EQ(parent.transparency, 128);
    for (OClip* child : parent.children) {
        EXPECT_EQ(child->transparency, 128);
        for (OBitmap* frame : child->frames)
            EXPECT_EQ(frame->transparency, 128u);
    }
}

TEST(OClipTest, CopySharesPixelStoresAndKeepsActions) {
    OClip source;
    OClip* walk = source.AddChild();
    walk->AddFrame(Frame(3, 2));
    walk->AddFrame(Frame(3, 2));
    walk->frames[1]->x_offset = 5;
    walk->frames[1]->colour_key = 0x010203;
    walk->SetFrameAction(1, kActionJump, 0, -1);
    OClip* rest = source.AddChild();
    rest->AddFrame(Frame(4, 4));

    // The copy rebuilds the child tree with new OBitmaps that share each source frame's pixel
    // store and keep its offsets, colour key and action, unlike a plain OBitmap copy, which resets
    // the action.
    OClip copy(&source, 0);
    ASSERT_EQ(copy.child_count, 2);
    // Width and height are the largest over all children, while frame_count is that of the current
    // child 0.
    EXPECT_EQ(copy.width, 4);
    EXPECT_EQ(copy.height, 4);
    EXPECT_EQ(copy.frame_count, 2);
    const OClip* copied_walk = copy.children[0];
    EXPECT_EQ(copied_walk->parent, &copy);
    EXPECT_EQ(copied_walk->frames[1]->data, walk->frames[1]->data);
    EXPECT_NE(copied_walk->frames[1], walk->frames[1]);
    EXPECT_EQ(copied_walk->frames[1]->x_offset, 5);
    EXPECT_EQ(copied_walk->frames[1]->colour_key, 0x010203u);
    EXPECT_EQ(copied_walk->frames[1]->action, kActionJump);
    EXPECT_EQ(copy.layers[0], copied_walk->frames[0]);

    // Sources with both frames and children, or none at all, are refused.
    OClip target;
    AddFrames(&target, 1);
    target.Copy(nullptr, 0);
    EXPECT_EQ(target.frame_count, 1);
}

TEST(OClipTest, CopiesOutliveTheirSource) {
    auto source = std::make_unique<OClip>();
    source->AddFrame(Frame(2, 2));
    source->frames[0]->SetPixel(1, 1, 0x445566);
    OClip copy(source.get(), 0);
    // The frames share pixel stores, so deleting the source leaves the copy's pixels readable.
    source.reset();
    EXPECT_EQ(copy.frames[0]->GetPixel(1, 1), 0x445566u);
}

TEST(OClipTest, ResetKeepsTheChildLinkedToItsParent) {
    OClip parent;
    OClip* child = parent.AddChild();
    AddFrames(child->AddChild(), 1);
    child->AddFrame(Frame());  // clears and resets the child
    // The reset child stays linked, and the parent's layer tracks its new frame.
    EXPECT_EQ(child->parent, &parent);
    EXPECT_EQ(parent.layers[0], child->frames[0]);
}

// A screen holds hundreds of clips (a cell of the glass is one, with a child
// per colour); one that never follows a path must not pay for one.
TEST(OClipTest, AClipHoldsLittleMoreThanItselfUntilItIsUsed) {
    constexpr int kClips = 100;
    std::vector<std::unique_ptr<OClip>> clips;
    // Reserving first keeps the vector's own growth out of the measured heap.
    clips.reserve(kClips);
    const size_t before = HeapInUse();
    for (int i = 0; i < kClips; ++i)
        clips.push_back(std::make_unique<OClip>());
    const size_t per_clip = (HeapInUse() - before) / kClips;
    // make_unique already allocates sizeof(OClip) per clip, so at most 64 more bytes each may come
    // from members that allocate on construction.
    EXPECT_LT(per_clip, sizeof(OClip) + 64);
}

}  // namespace

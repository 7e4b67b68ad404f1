// Redrawing only the dirty rectangles must leave the back buffer exactly as a
// full redraw would, whatever happened to the clips in between.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "app/OWindow.h"
#include "tests/support/FakePlatformTest.h"
#include "ui/OEngine.h"

namespace {

// Clips are placed in a band around this area: Place puts x anywhere from -20 to about 130, so
// clips can hang over every edge of the engine's view.
constexpr int kWidth = 120;
constexpr int kHeight = 90;
// Holes in keyed bitmaps are painted this colour, and the bitmap then registers it as its colour
// key.
constexpr uint32_t kKey = 0xFF00FF;

class TestWindow : public OWindow {
  public:
    bool OnCreate() override { return true; }
};

// Makes clips of every kind the drawing code distinguishes: opaque, keyed,
// blended, silhouette, masked, smooth, animated, with children, with a
// second layer.
class ClipFactory {
  public:
    // Keeps a reference to the test's generator, which must outlive the factory. Clip building and
    // Mutate draw from one stream, so a seed reproduces a whole run.
    explicit ClipFactory(std::mt19937* random) : random_(*random) {}

    OClip* Make() {
        auto* clip = new OClip;
        // Kinds 0 to 7; kind % 3 picks the frame style for every kind but 6. For example, kind 5
        // gets masked frames and is also smooth, and kind 7 gets keyed frames plus a layer.
        const int kind = Pick(8);
        if (kind == 6) {
            // Kind 6 has two children with two frames each, each child in its own random style.
            for (int c = 0; c < 2; ++c) {
                OClip* child = clip->AddChild();
                for (int f = 0; f < 2; ++f)
                    child->AddFrame(Bitmap(Pick(3)));
            }
            clip->SetFrame(0, Pick(2));
        } else {
            const int frames = 1 + Pick(3);
            for (int f = 0; f < frames; ++f)
                clip->AddFrame(Bitmap(kind % 3));
        }
        // 10, 20 or 30, the same steps Update is given, so a frame sometimes changes within one
        // update and sometimes needs several.
        clip->frame_delay = 10 + 10 * Pick(3);
        // Kind 3 gets a value from 60 to 209; kind 4 gets 300.
        if (kind == 3) clip->SetTransparency(60 + Pick(150));
        if (kind == 4) clip->SetTransparency(300);
        if (kind == 5) clip->smooth = true;
        if (kind == 7) {
            // The factory owns the layer bitmaps, and the clip keeps only the raw pointer, so
            // layers live as long as this factory. Offsets run from -4 to 4.
            extra_layers_.emplace_back(Bitmap(Pick(3)));
            extra_layers_.back()->x_offset = Pick(9) - 4;
            extra_layers_.back()->y_offset = Pick(9) - 4;
            clip->layers.push_back(extra_layers_.back().get());
        }
        Place(clip);
        clip->depth = Pick(5);
        return clip;
    }

    void Place(OClip* clip) {
        // x = Pick(150) - 20, plus 0 or 0.5, plus 0, 0.125, 0.25 or 0.375. For example, 0 gives
        // -20 and 149 with both extras gives 129.875. Fractions exercise sub-pixel placement.
        clip->x = Pick(kWidth + 30) - 20 + (Pick(2) ? 0.5 : 0.0) + Pick(4) * 0.125;
        clip->y = Pick(kHeight + 30) - 20 + (Pick(2) ? 0.25 : 0.0);
    }

    // Returns 0 to count - 1 inclusive, so count must be at least 1. Every call consumes the
    // generator, so the order of calls fixes the run.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  private:
    // 0: opaque, 1: keyed, 2: masked with soft edges.
    OBitmap* Bitmap(int style) {
        // Width 3 to 16, height 3 to 14.
        const int w = 3 + Pick(14), h = 3 + Pick(12);
        auto* bitmap = new OBitmap(w, h);
        if (style == 2) bitmap->CreateMask();
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                // Pick(2) is drawn only for style 1 because of the short-circuit. A pixel becomes
                // a hole when (c + r + 0 or 1) is a multiple of 4, e.g. c = 1, r = 2 with a pick
                // of 1.
                const bool hole = style == 1 && (c + r + Pick(2)) % 4 == 0;
                bitmap->SetPixel(c, r, hole ? kKey : static_cast<uint32_t>(random_() & 0xFFFFFF));
                // Mask values are 0, 85, 170 or 255.
                if (style == 2) bitmap->SetMaskAt(c, r, static_cast<uint8_t>(Pick(4) * 85));
            }
        if (style == 1) bitmap->SetColourKey(kKey);
        return bitmap;
    }

    std::mt19937& random_;
    std::vector<std::unique_ptr<OBitmap>> extra_layers_;
};

class RedrawPropertyTest : public FakePlatformTest {
  protected:
    void SetUp() override {
        window_.SetTickPeriod(10);
        ASSERT_TRUE(window_.Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal));
    }

    // Flattens row by row, so ASSERT_EQ compares whole images and shows the first difference.
    static std::vector<uint32_t> Pixels(const OBitmap& image) {
        std::vector<uint32_t> pixels;
        for (int r = 0; r < image.Height(); ++r)
            for (int c = 0; c < image.Width(); ++c)
                pixels.push_back(image.GetPixel(c, r));
        return pixels;
    }

    void Mutate(OEngine* engine, ClipFactory* make) {
        std::vector<OClip*>& clips = engine->clips;
        // op 0 to 13. Op 9 has no case and falls to default, as does no other value.
        const int op = make->Pick(14);
        if (clips.empty() || op == 0) {
            engine->AddClip(make->Make());
            return;
        }
        // The clip is picked even for ops that ignore it, which keeps the random stream the same
        // length per op.
        OClip* clip = clips[make->Pick(static_cast<int>(clips.size()))];
        switch (op) {
            case 1:
                make->Place(clip);
                break;
            case 2:
                // Frame 0 to 2; the child frame is -1 for clips without children.
                clip->SetFrame(make->Pick(3), clip->HasChildren() ? make->Pick(2) : -1);
                break;
            case 3:
                clip->visible = !clip->visible;
                break;
            case 4:
                engine->RemoveClip(clip, true);
                break;
            case 5:
                clip->depth = make->Pick(5);
                // Resorts after the depth change so the list order follows depth again.
                engine->SortByDepth();
                break;
            case 6:
                clip->moving = true;
                // Horizontal speed is -1.7 to 2.3, never whole, so moving clips drift onto
                // fractional positions.
                clip->velocity_x = make->Pick(5) - 2 + 0.3;
                clip->velocity_y = make->Pick(3) - 1;
                break;
            case 7:
                // Lifetime 5 or 15.
                clip->lifetime = make->Pick(2) * 10 + 5;
                break;
            case 8:
                if (clip->layers[0]) clip->layers[0]->x_offset = make->Pick(5) - 2;
                break;
            case 10:
                clip->smooth = !clip->smooth;
                break;
            case 11:
                // Expires this clip at once, so RemoveExpired has at least one clip to drop.
                clip->lifetime = 0;
                engine->RemoveExpired(true);
                break;
            case 12:
                // Screens may reorder their list themselves.
                std::reverse(clips.begin(),
                             clips.begin() + make->Pick(static_cast<int>(clips.size())));
                break;
            case 13:
                clip->always_redraw = !clip->always_redraw;
                break;
            default:
                clip->SetTransparency(make->Pick(2) ? 0 : 120);
                break;
        }
    }

    TestWindow window_;
};

TEST_F(RedrawPropertyTest, DirtyRectanglesMatchAFullRedraw) {
    // 150 seeds, each with a fresh engine and 40 steps.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        ClipFactory make(&random);
        OEngine engine(&window_, 10, 10, kWidth, kHeight);
        engine.present = false;
        engine.background_colour = 0x336699;
        // Set before Activate, together with the other settings.
        engine.redraw_mode = 3;
        for (int i = 0; i < 12; ++i)
            engine.AddClip(make.Make());
        engine.Activate(nullptr);

        for (int step = 1; step <= 40; ++step) {
            const int changes = 1 + make.Pick(3);
            for (int i = 0; i < changes; ++i)
                Mutate(&engine, &make);
            engine.Update(10 + 10 * make.Pick(3));
            // Checks every 10th step, so dirty-rectangle redraws accumulate over ten steps of
            // changes between comparisons.
            if (step % 10 != 0) continue;
            // Snapshot before Redraw overwrites the back buffer; the message names seed and step
            // so a failure can be replayed.
            const std::vector<uint32_t> incremental = Pixels(*engine.back_buffer);
            engine.Redraw();
            ASSERT_EQ(incremental, Pixels(*engine.back_buffer))
                << "seed " << seed << " step " << step;
        }
    }
}

}  // namespace

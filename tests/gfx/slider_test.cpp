// The six-position slider: frame i shows position i, a press puts the knob on
// the nearest stop, a drag follows the pointer even off the control, and only
// a release that ends a drag counts as a hit.

#include <gtest/gtest.h>

#include "gfx/OClipSlider.h"

namespace {

constexpr int kLeft = 40;
constexpr int kTop = 200;
constexpr int kWidth = 200;
constexpr int kHeight = 28;
constexpr int kStops[OClipSlider::kPositions] = {16, 49, 82, 118, 151, 184};
constexpr int kMiddleY = kTop + kHeight / 2;

int StopX(int position) {
    return kLeft + kStops[position];
}

// Frame i is filled with colour i + 1 and advances after 100 ms, so a slider
// that animated its positions would be caught.
void MakeSlider(OClipSlider* slider) {
    for (int i = 0; i < OClipSlider::kPositions; ++i) {
        auto* frame = new OBitmap();
        frame->Create(kWidth, kHeight, static_cast<uint32_t>(i + 1));
        frame->action = kActionAdvance;
        slider->AddFrame(frame);
    }
    slider->x = kLeft;
    slider->y = kTop;
    slider->SetStops(kStops);
    slider->SetValue(0);
}

// The position the slider's picture shows.
int Shown(const OClipSlider& slider) {
    return static_cast<int>(slider.CurrentBitmap()->GetPixel(0, 0)) - 1;
}

class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override { MakeSlider(&slider); }
    OClipSlider slider;
};

TEST_F(SliderTest, APressPutsTheKnobOnTheNearestStop) {
    const struct {
        int x;
        int position;
    } cases[] = {
        {kLeft, 0},                         // the left edge
        {StopX(0), 0},    {kLeft + 32, 0},  // halfway between 16 and 49 is 32.5
        {kLeft + 33, 1},  {StopX(3), 3},
        {kLeft + 134, 3},                       // halfway between 118 and 151 is 134.5
        {kLeft + 135, 4}, {kLeft + kWidth, 5},  // the right edge
    };
    for (const auto& c : cases) {
        slider.SetValue(2);
        EXPECT_TRUE(slider.OnButtonDown(c.x, kMiddleY)) << c.x;
        EXPECT_EQ(slider.value, c.position) << c.x;
        EXPECT_EQ(Shown(slider), c.position) << c.x;
        EXPECT_TRUE(slider.OnButtonUp(c.x, kMiddleY));
    }
}

TEST_F(SliderTest, AnExactTieGoesToTheLowerPosition) {
    const int stops[OClipSlider::kPositions] = {0, 10, 20, 30, 40, 50};
    slider.SetStops(stops);
    slider.OnButtonDown(kLeft + 15, kMiddleY);
    EXPECT_EQ(slider.value, 1);
}

TEST_F(SliderTest, ADragFollowsThePointerOffTheControlAndEndsOnRelease) {
    ASSERT_TRUE(slider.OnButtonDown(StopX(0), kMiddleY));
    EXPECT_TRUE(slider.pressed);
    EXPECT_TRUE(slider.OnMouseMove(StopX(2), kTop - 80, true));
    EXPECT_EQ(slider.value, 2);
    EXPECT_TRUE(slider.OnMouseMove(kLeft + 900, kTop + 300, true));
    EXPECT_EQ(slider.value, 5);
    EXPECT_TRUE(slider.OnMouseMove(kLeft - 900, kMiddleY, true));
    EXPECT_EQ(slider.value, 0);
    // Released far below the slider: still its release, at the pointer's x.
    EXPECT_TRUE(slider.OnButtonUp(StopX(4), kTop + 300));
    EXPECT_EQ(slider.value, 4);
    EXPECT_FALSE(slider.dragging);
    // After the release, moving the pointer moves nothing.
    EXPECT_FALSE(slider.OnMouseMove(StopX(1), kTop + 300, false));
    EXPECT_TRUE(slider.OnMouseMove(StopX(1), kMiddleY, false));
    EXPECT_EQ(slider.value, 4);
}

TEST_F(SliderTest, PressesElsewhereAndReleasesWithoutAPressChangeNothing) {
    slider.SetValue(3);
    EXPECT_FALSE(slider.OnButtonDown(StopX(0), kTop - 1));
    EXPECT_FALSE(slider.pressed);
    EXPECT_FALSE(slider.OnMouseMove(StopX(0), kMiddleY + 40, true));
    EXPECT_FALSE(slider.OnButtonUp(StopX(0), kTop + kHeight + 1));
    // A release over the slider that no press of its own began.
    EXPECT_TRUE(slider.OnButtonUp(StopX(0), kMiddleY));
    EXPECT_EQ(slider.value, 3);
}

TEST_F(SliderTest, AMoveWithTheButtonUpEndsADragWhoseReleaseWentElsewhere) {
    slider.OnButtonDown(StopX(1), kMiddleY);
    EXPECT_FALSE(slider.OnMouseMove(StopX(5), kMiddleY + 100, false));
    EXPECT_FALSE(slider.dragging);
    EXPECT_EQ(slider.value, 1);
}

TEST_F(SliderTest, HiddenSlidersTakeNoPress) {
    slider.visible = false;
    EXPECT_FALSE(slider.OnButtonDown(StopX(4), kMiddleY));
    EXPECT_EQ(slider.value, 0);
}

TEST_F(SliderTest, ValuesAreClampedAndThePictureNeverAnimates) {
    const struct {
        int set;
        int position;
    } cases[] = {{-3, 0}, {0, 0}, {5, 5}, {9, 5}};
    for (const auto& c : cases) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value, c.position);
        EXPECT_EQ(Shown(slider), c.position);
    }
    slider.SetValue(2);
    for (int i = 0; i < 10; ++i)
        slider.Update(150);
    EXPECT_EQ(Shown(slider), 2);
}

TEST_F(SliderTest, ASliderWhoseFramesAreOneChildShowsThePositionToo) {
    OClipSlider copy;
    OClip image;
    OClip* look = image.AddChild();
    for (int i = 0; i < OClipSlider::kPositions; ++i) {
        auto* frame = new OBitmap();
        frame->Create(kWidth, kHeight, static_cast<uint32_t>(i + 1));
        look->AddFrame(frame);
    }
    copy.Copy(&image, 0);
    copy.SetStops(kStops);
    copy.SetValue(4);
    copy.Update(500);
    EXPECT_EQ(Shown(copy), 4);
}

}  // namespace

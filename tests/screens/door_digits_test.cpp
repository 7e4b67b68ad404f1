// The sliding door and the rolling digit display, on a plain screen of the
// fake window with the generated digit images.

#include <memory>
#include <string>
#include <vector>

#include "screens/AClipNum.h"
#include "screens/ADoor.h"
#include "screens/ArtCatalog.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FakeWindowTest.h"

namespace {

class DoorTest : public FakeWindowTest {
  protected:
    // Each test sets its own position, velocity and stop on one axis of a door that has a single
    // 10 by 10 frame and is already moving, then drives the 200 by 200 screen with 10 ms updates.
    DoorTest() : screen(&window, 0, 0, 200, 200) {
        door = new ADoor();
        door->AddFrame(new OBitmap(10, 10));
        door->moving = true;
        screen.AddClip(door);
    }

    OEngine screen;
    ADoor* door;
};

TEST_F(DoorTest, ComesToRestExactlyOnItsStop) {
    door->y = 100;
    // From 100 at -3 a period the door shows 97, then 94, then 90 rather than 91, and stays at 90
    // on the fourth update with IsMoving false.
    door->velocity_y = -3;
    door->stop_y = 90;
    std::vector<double> seen;
    for (int tick = 0; tick < 4; ++tick) {
        screen.Update(10);
        seen.push_back(door->y);
    }
    EXPECT_EQ(seen, (std::vector<double>{97, 94, 90, 90}));
    EXPECT_FALSE(door->IsMoving());
}

// A long stall moves the door five periods at once, far past its stop.
TEST_F(DoorTest, OvershootingStepStopsOnTheStopToo) {
    door->x = 0;
    door->velocity_x = 10;
    door->stop_x = 25;
    // From 0 at 10 a period, 50 ms would carry the door to 50; it ends on 25 with its velocity
    // cleared.
    screen.Update(50);
    EXPECT_EQ(door->x, 25);
    EXPECT_EQ(door->velocity_x, 0);
}

class ClipNumTest : public FakeWindowTest {
  protected:
    void SetUp() override {
        FakeWindowTest::SetUp();
        // The digit clips are loaded by relative path, so the working directory is switched to the
        // game folder and TearDown switches it back.
        ASSERT_FALSE(app_test::GameFolder().empty());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(app_test::GameFolder());
        for (int digit = 0; digit < 10; ++digit) {
            digits_[digit] = std::make_unique<OClip>();
            ASSERT_TRUE(digits_[digit]->Load(("clp/num" + std::to_string(digit) + ".clp").c_str()));
        }
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    // The digit a place shows once its roll rests: its last frame's pixels.
    int DigitOf(const OClip* place) const {
        // Compares only the last frame, pixel by pixel over the shown frame's size, against each
        // reference digit's last frame; -1 means no digit matched.
        const OBitmap* shown = place->frames.back();
        for (int digit = 0; digit < 10; ++digit) {
            const OBitmap* reference = digits_[digit]->frames.back();
            bool same = true;
            for (int row = 0; same && row < shown->Height(); ++row) {
                for (int col = 0; same && col < shown->Width(); ++col)
                    same = shown->GetPixel(col, row) == reference->GetPixel(col, row);
            }
            if (same) return digit;
        }
        return -1;
    }

    std::string Digits(const AClipNum& display) const {
        std::string text;
        // A place that matches no digit adds '0' + -1, which is '/', so a mismatch shows up in the
        // compared text.
        for (int index = 0; index < display.DigitCount(); ++index)
            text += static_cast<char>('0' + DigitOf(display.Place(index)));
        return text;
    }

    static bool Resting(const OClip* place) {
        // Resting means stopped on the last frame; Rolling means not stopped and not yet on the
        // last frame.
        return place->stopped && place->current_frame == place->frame_count - 1;
    }
    static bool Rolling(const OClip* place) {
        return !place->stopped && place->current_frame < place->frame_count - 1;
    }

    OEngine screen{&window, 0, 0, 643, 600};

  private:
    std::filesystem::path previous_;
    std::unique_ptr<OClip> digits_[10];
};

TEST_F(ClipNumTest, PlacesAreAddedSideBySide) {
    // Five places at (182, 23) with depth -5: each stands one digit width plus one pixel right of
    // the one before, so place 2 sits at 182 + 2 * (width + 1), while the display's width counts
    // five widths with no gaps.
    const AClipNum display(&screen, 5, 182, 23, 1, -5);
    ASSERT_TRUE(display.Loaded());
    ASSERT_EQ(screen.clips.size(), 5u);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(display.Place(index)->x, 182 + (art::kDigitSize.width + 1) * index);
        EXPECT_EQ(display.Place(index)->y, 23);
        EXPECT_EQ(display.Place(index)->depth, -5);
    }
    EXPECT_EQ(display.width, art::kDigitSize.width * 5);
    EXPECT_EQ(display.height, art::kDigitSize.height);
}

TEST_F(ClipNumTest, LivelyValueRestsTheLeadingPlacesAndRollsTheOthers) {
    AClipNum display(&screen, 5, 0, 0, 1, 0);
    // A lively 305 in five places shows 00305: the two leading zeros rest at once and the three
    // places of the number roll.
    display.SetValue(305, true);
    EXPECT_EQ(Digits(display), "00305");
    EXPECT_TRUE(Resting(display.Place(0)));
    EXPECT_TRUE(Resting(display.Place(1)));
    for (int index = 2; index < 5; ++index)
        EXPECT_TRUE(Rolling(display.Place(index))) << index;

    // A lively 0 has no digit places to roll, so all five rest.
    display.SetValue(0, true);
    EXPECT_EQ(Digits(display), "00000");
    for (int index = 0; index < 5; ++index)
        EXPECT_TRUE(Resting(display.Place(index))) << index;
}

TEST_F(ClipNumTest, PlainValueRollsEveryPlaceFromItsFirstFrameToRest) {
    AClipNum display(&screen, 4, 0, 0, 1, 0);
    // A plain value restarts every place at frame 0; 100 updates of 10 ms are enough for all four
    // to come to rest on 1234.
    display.SetValue(1234, false);
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(display.Place(index)->current_frame, 0);
        EXPECT_FALSE(display.Place(index)->stopped);
    }
    for (int tick = 0; tick < 100; ++tick)
        screen.Update(10);
    for (int index = 0; index < 4; ++index)
        EXPECT_TRUE(Resting(display.Place(index))) << index;
    EXPECT_EQ(Digits(display), "1234");
}

TEST_F(ClipNumTest, SettleRestartsTheRollsWithoutChangingTheValue) {
    AClipNum display(&screen, 3, 0, 0, 1, 0);
    display.SetValue(42, false);
    // Settle(true) sets every place rolling again and Settle(false) stops each on its last frame;
    // the value 42 still reads 042.
    display.Settle(true);
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(Rolling(display.Place(index)));
    display.Settle(false);
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(Resting(display.Place(index)));
    EXPECT_EQ(Digits(display), "042");
}

// Values the places cannot hold: the low digits of a long number; a negative
// one, which as written indexes a digit image that does not exist, shows 0.
TEST_F(ClipNumTest, ValuesBeyondThePlaces) {
    AClipNum display(&screen, 3, 0, 0, 1, 0);
    // 12345 in three places keeps only the low digits, 345.
    display.SetValue(12345, false);
    EXPECT_EQ(Digits(display), "345");
    display.SetValue(-7, true);
    EXPECT_EQ(Digits(display), "000");
}

TEST_F(ClipNumTest, MissingDigitFileIsAFatalStartUpError) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("gv_digits_" + std::to_string(getpid()));
    // The copy lacks only the seventh digit; the display then adds no clips, shows exactly one
    // message and ends the program with code 255.
    ASSERT_TRUE(app_test::LinkGameFolderWithout(folder, "clp/num7.clp"));
    std::filesystem::current_path(folder);
    const AClipNum display(&screen, 5, 0, 0, 1, 0);
    EXPECT_FALSE(display.Loaded());
    EXPECT_TRUE(screen.clips.empty());
    ASSERT_EQ(fake.Messages().size(), 1u);
    EXPECT_EQ(fake.Messages()[0].text, "Error: file clp/num7.clp not found!");
    EXPECT_EQ(fake.EndedWith(), 255);
    std::filesystem::remove_all(folder);
}

}  // namespace

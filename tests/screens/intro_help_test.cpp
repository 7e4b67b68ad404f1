// The intro at start-up and the help pages, in the real application.

#include "gfx/OClipButton.h"
#include "screens/ADoor.h"
#include "tests/support/AppFixture.h"

namespace app_test {
namespace {

namespace vk = platform::vk;
using platform::EventType;

// Each test starts the real application, which opens on its intro.
class IntroTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
    }
};

// After 100 ms the doors are still moving, so the click and Space are ignored; once they stop, a
// single mouse-down is enough to leave the intro.
TEST_F(IntroTest, CannotBeSkippedWhileTheDoorsMove) {
    RunFor(100);
    ASSERT_FALSE(IntroDoorsStopped());
    Click(200, 200);
    PressKey(vk::kSpace);
    EXPECT_EQ(app->current_screen, app->intro);
    ASSERT_TRUE(RunUntil([this] { return IntroDoorsStopped(); }));
    Send(platform::MouseEvent(EventType::kLButtonDown, 200, 200));
    EXPECT_EQ(app->current_screen, app->game);
}

// The intro closes by itself between 5990 ms and 6020 ms after start.
TEST_F(IntroTest, ClosesByItselfSixSecondsAfterItOpened) {
    RunFor(5990);
    EXPECT_EQ(app->current_screen, app->intro);
    RunFor(30);
    EXPECT_EQ(app->current_screen, app->game);
    EXPECT_FALSE(app->intro->IsActive());
}

// It shows once: its images go, and start-up's freed memory goes back.
TEST_F(IntroTest, ClosingLetsGoOfItsImages) {
    ASSERT_FALSE(app->intro->clips.empty());
    ASSERT_TRUE(PassIntro());
    EXPECT_TRUE(app->intro->clips.empty());
    EXPECT_EQ(fake.FreeMemoryReturns(), 1);
    RunFor(50);
    EXPECT_EQ(app->current_screen, app->game);
}

// The doors meet in the middle, overlapping by 22 pixels, at 10 pixels per
// tick however long a tick took.
TEST_F(IntroTest, DoorsCloseOneStepPerTickToTheMiddle) {
    // After 30 ms the upper door is moving; Advance(200) makes the next tick span 200 ms, yet the
    // door moves only 10 pixels.
    RunFor(30);
    const ADoor* upper = app->intro->UpperDoor();
    ASSERT_TRUE(upper->IsMoving());
    const double before = upper->y;
    fake.Advance(200);
    RunFor(1);
    EXPECT_EQ(upper->y - before, 10);
    ASSERT_TRUE(RunUntil([this] { return IntroDoorsStopped(); }));
    // The door's lower edge ends 11 pixels past 200, which is half of the 22-pixel overlap.
    EXPECT_EQ(upper->y + upper->height, 200 + 11);
}

TEST_F(IntroTest, ClosingStartsTheMusicAndShowsTheGameInItsOctagon) {
    ASSERT_TRUE(PassIntro());
    EXPECT_TRUE(app->music->IsPlaying());
    platform::FakeMciInterpreter& mci = audio->FakeMci();
    // Waits up to 3000 ms for the fake MCI interpreter to open a file, which must be a MIDI file.
    ASSERT_TRUE(mci.WaitUntil([&mci] { return !mci.OpenedFiles().empty(); }, 3000));
    EXPECT_NE(mci.OpenedFiles()[0].find(".mid"), std::string::npos);
    EXPECT_TRUE(app->game->IsActive());
    // Once the intro is gone, the window's shape has eight points and the window is 643 pixels
    // wide.
    EXPECT_EQ(fake.Shape().size(), 8u);
    EXPECT_EQ(fake.WindowRect().right - fake.WindowRect().left, 643);
}

TEST_F(IntroTest, ClosingWithTheMusicOffPlaysNothing) {
    app->music_on = false;
    ASSERT_TRUE(PassIntro());
    RunFor(50);
    EXPECT_FALSE(app->music->IsPlaying());
}

// Help is opened over the game after the intro; its sounds are finished so that click counts start
// from zero.
class HelpTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(PassIntro());
        help = app->help;
        help->Activate(&app->current_screen);
        ASSERT_TRUE(RunUntil([this] { return help->IsOpen(); }));
        FinishSounds();
    }

    AHelpWnd* help = nullptr;
};

// The arrow keys stop at both ends; after turning back one page, the pixel at (300, 200) changes
// within 20 ms.
TEST_F(HelpTest, PageButtonsAndArrowsTurnThePages) {
    ASSERT_GE(help->PageCount(), 2);
    const int last = help->PageCount() - 1;
    EXPECT_EQ(help->Page(), 0);
    EXPECT_FALSE(help->PreviousShown());
    EXPECT_TRUE(help->NextShown());

    PressKey(vk::kUp);  // nothing before the first page
    EXPECT_EQ(help->Page(), 0);
    for (int page = 1; page <= last; ++page) {
        PressKey(vk::kDown);
        EXPECT_EQ(help->Page(), page);
    }
    EXPECT_TRUE(help->PreviousShown());
    EXPECT_FALSE(help->NextShown());
    PressKey(vk::kDown);
    EXPECT_EQ(help->Page(), last);

    const uint32_t last_page_pixels = fake.Pixel(300, 200);
    PressKey(vk::kUp);
    EXPECT_EQ(help->Page(), last - 1);
    RunFor(20);
    EXPECT_NE(fake.Pixel(300, 200), last_page_pixels);
}

// A hidden page button lies under the body: a click on its place turns no
// page and makes no click sound; the shown one does both.
TEST_F(HelpTest, OnlyAShownPageButtonClicks) {
    // On page 0 the previous button is hidden, so clicking its place does nothing; after Down it
    // is shown, and the click turns back to page 0 and plays one click sound.
    const OClip* previous = help->PreviousButton();
    ClickOn(help, previous);
    EXPECT_EQ(help->Page(), 0);
    EXPECT_EQ(SoundStarts(kSoundClick), 0);
    PressKey(vk::kDown);
    ClickOn(help, previous);
    EXPECT_EQ(help->Page(), 0);
    EXPECT_EQ(SoundStarts(kSoundClick), 1);
}

// With a one-page text, Down stays on page 0.
TEST_F(HelpTest, OnePageTextHidesBothPageButtons) {
    help->SetHelpText("HAVE~FUN~!!!");
    EXPECT_EQ(help->PageCount(), 1);
    EXPECT_FALSE(help->PreviousShown());
    EXPECT_FALSE(help->NextShown());
    PressKey(vk::kDown);
    EXPECT_EQ(help->Page(), 0);
}

// Return closes help; opening it again starts on page 0 with the previous button hidden.
TEST_F(HelpTest, OpensOnTheFirstPageAgain) {
    PressKey(vk::kDown);
    PressKey(vk::kReturn);
    ASSERT_TRUE(RunUntil([this] { return !help->IsActive(); }));
    help->Activate(&app->current_screen);
    EXPECT_EQ(help->Page(), 0);
    EXPECT_FALSE(help->PreviousShown());
}

}  // namespace
}  // namespace app_test

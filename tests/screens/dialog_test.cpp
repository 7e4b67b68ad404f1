// The dialog frames and the three confirmations, over the main game screen
// of the real application.

#include <cstdlib>
#include <vector>

#include "gfx/OClipButton.h"
#include "screens/AOptionsWnd.h"
#include "screens/ATop10Wnd.h"
#include "tests/support/AppFixture.h"

namespace app_test {
namespace {

namespace vk = platform::vk;

class DialogTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(PassIntro());
        RunFor(20);
        FinishSounds();
    }

    void Open(ADialogWnd* dialog) {
        dialog->Activate(&app->current_screen);
        ASSERT_EQ(app->current_screen, dialog);
    }

    // Runs until the doors of `dialog` stand still, then one tick more, in
    // which the frame acts on it.
    void SettleDoors(const ADialogWnd* dialog) {
        ASSERT_TRUE(RunUntil([dialog] { return !dialog->DoorsMoving(); }));
        RunFor(10);
    }
};

// The exit dialog serves here: 50 ms after opening its doors are still on their way, and the OK
// button appears only once they have settled and the frame has had its extra tick.
TEST_F(DialogTest, ButtonsShowOnlyWhileTheDoorsStandOpen) {
    ADialogWnd* dialog = app->exit_dialog;
    Open(dialog);
    RunFor(50);
    ASSERT_TRUE(dialog->DoorsMoving());
    EXPECT_FALSE(dialog->ok_button->visible);
    SettleDoors(dialog);
    EXPECT_TRUE(dialog->ok_button->visible);
    EXPECT_TRUE(dialog->IsOpen());

    // Esc hides the buttons at once and starts the close, yet the dialog stays the current screen
    // for as long as its doors move.
    PressKey(vk::kEscape);
    EXPECT_FALSE(dialog->ok_button->visible);
    EXPECT_TRUE(dialog->IsClosing());
    // The covered screen gets control back only once the door has closed.
    RunFor(50);
    EXPECT_EQ(app->current_screen, dialog);
    SettleDoors(dialog);
    EXPECT_EQ(app->current_screen, app->game);
    EXPECT_FALSE(dialog->IsActive());
}

// The fake clock jumps 200 ms before a single 1 ms run, so one tick sees a long stall; the door
// must still move only one step of 10 pixels.
TEST_F(DialogTest, LongStallMovesADoorOneStepOnly) {
    for (ADialogWnd* dialog :
         {static_cast<ADialogWnd*>(app->exit_dialog), static_cast<ADialogWnd*>(app->help)}) {
        Open(dialog);
        RunFor(20);
        const ADoor* door = dialog->DoorAt(0);
        const double x = door->x;
        const double y = door->y;
        fake.Advance(200);
        RunFor(1);
        // Summing the movement on both axes lets the check hold whether this door slides sideways
        // or up and down.
        EXPECT_EQ(std::abs(door->x - x) + std::abs(door->y - y), 10);
        SettleDoors(dialog);
        // Closing and settling puts the game screen back on top before the loop opens the next
        // dialog.
        PressKey(vk::kEscape);
        SettleDoors(dialog);
    }
}

// The restart question is the small dialog: its opening sound is still playing when Esc starts the
// close and has stopped once the doors settle, and neither of the tall dialog's sounds ever
// starts.
TEST_F(DialogTest, SmallDialogSoundsOpenAndClose) {
    Open(app->restart_dialog);
    EXPECT_EQ(SoundStarts(kSoundSmallDialogOpens), 1);
    SettleDoors(app->restart_dialog);
    PressKey(vk::kEscape);
    EXPECT_EQ(SoundStarts(kSoundDialogCloses), 1);
    EXPECT_TRUE(audio->IsEffectPlaying(kSoundSmallDialogOpens));
    SettleDoors(app->restart_dialog);
    EXPECT_FALSE(audio->IsEffectPlaying(kSoundSmallDialogOpens));
    EXPECT_EQ(SoundStarts(kSoundTallDialogClosed), 0);
    EXPECT_EQ(SoundStarts(kSoundDialogContentShown), 0);
}

// With help, the content sound follows within 100 ms of the doors settling; the close sound starts
// on Enter, but the closed sound waits until the doors have stopped.
TEST_F(DialogTest, TallDialogSoundsEachMomentOnce) {
    Open(app->help);
    EXPECT_EQ(SoundStarts(kSoundTallDialogOpens), 1);
    SettleDoors(app->help);
    RunFor(100);
    EXPECT_EQ(SoundStarts(kSoundDialogContentShown), 1);
    PressKey(vk::kReturn);
    EXPECT_EQ(SoundStarts(kSoundDialogCloses), 1);
    EXPECT_EQ(SoundStarts(kSoundTallDialogClosed), 0);
    SettleDoors(app->help);
    EXPECT_EQ(SoundStarts(kSoundTallDialogClosed), 1);
}

TEST_F(DialogTest, ClickOnAVisibleButtonSoundsAndActs) {
    Open(app->exit_dialog);
    SettleDoors(app->exit_dialog);
    // ClickOn presses and releases at the middle of the cancel button, which gives one click sound
    // and starts the close.
    ClickOn(app->exit_dialog, app->exit_dialog->cancel_button);
    EXPECT_EQ(SoundStarts(kSoundClick), 1);
    EXPECT_TRUE(app->exit_dialog->IsClosing());
}

TEST_F(DialogTest, EnterInTheExitQuestionEndsTheProgram) {
    Open(app->exit_dialog);
    SettleDoors(app->exit_dialog);
    // Enter answers yes to the exit question; 20 ms later the program has ended with exit code 0.
    PressKey(vk::kReturn);
    RunFor(20);
    EXPECT_TRUE(ended);
    EXPECT_EQ(exit_code, 0);
}

TEST_F(DialogTest, EscInTheExitQuestionGoesBackToTheGame) {
    Open(app->exit_dialog);
    SettleDoors(app->exit_dialog);
    PressKey(vk::kEscape);
    SettleDoors(app->exit_dialog);
    EXPECT_FALSE(ended);
    EXPECT_EQ(app->current_screen, app->game);
}

TEST_F(DialogTest, RestartConfirmedEndsADemonstrationAndAsksForANewGame) {
    // The demonstration flag is set directly, so the test needs no running demonstration.
    app->game->demo = true;
    Open(app->restart_dialog);
    SettleDoors(app->restart_dialog);
    PressKey(vk::kReturn);
    EXPECT_FALSE(app->game->demo);
    EXPECT_TRUE(app->start_request);
    // Seeded from the platform's calendar clock: a run on virtual time
    // replays the same figures.
    const int drawn = std::rand();
    std::srand(fake.CalendarSeconds());
    EXPECT_EQ(std::rand(), drawn);
    SettleDoors(app->restart_dialog);
    EXPECT_EQ(app->current_screen, app->game);
}

TEST_F(DialogTest, RestartRefusedChangesNothing) {
    // The demonstration and the new-game request must both survive a refused restart.
    app->game->demo = true;
    Open(app->restart_dialog);
    SettleDoors(app->restart_dialog);
    PressKey(vk::kEscape);
    SettleDoors(app->restart_dialog);
    EXPECT_TRUE(app->game->demo);
    EXPECT_FALSE(app->start_request);
}

// A second Esc or Enter while the doors close must not answer again (the
// restart question would otherwise ask for a new game after "no").
TEST_F(DialogTest, AnswerWhileClosingIsIgnored) {
    Open(app->restart_dialog);
    SettleDoors(app->restart_dialog);
    PressKey(vk::kEscape);
    // Enter comes straight after Esc, while the doors are already closing; the single close sound
    // shows that only the first key was taken as an answer.
    PressKey(vk::kReturn);
    SettleDoors(app->restart_dialog);
    EXPECT_FALSE(app->start_request);
    EXPECT_EQ(SoundStarts(kSoundDialogCloses), 1);
}

// The body's round corners show the screen below, also in the full-screen
// layout where everything stands 79 pixels further right.
// The picture a frame shows is only kept while its dialog is open.
TEST_F(DialogTest, FramePictureExistsOnlyWhileTheDialogIsOpen) {
    // Finds the clip at the frame depth and returns the bitmap it currently shows, or null if no
    // clip has that depth.
    const auto frame_picture = [](const ADialogWnd* dialog) -> const OBitmap* {
        for (const OClip* clip : dialog->clips) {
            if (clip->depth == ADialogWnd::kFrameDepth) return clip->CurrentBitmap();
        }
        return nullptr;
    };
    const std::vector<ADialogWnd*> dialogs = {app->help, app->options, app->top10, app->exit_dialog,
                                              app->restart_dialog};
    for (ADialogWnd* dialog : dialogs) {
        const OBitmap* picture = frame_picture(dialog);
        ASSERT_NE(picture, nullptr);
        // Each frame's bitmap object exists before its dialog opens but is not usable; it becomes
        // usable on Activate and is given up again once the doors have closed.
        EXPECT_FALSE(picture->IsUsable());
        Open(dialog);
        EXPECT_TRUE(picture->IsUsable());
        SettleDoors(dialog);
        PressKey(vk::kEscape);
        SettleDoors(dialog);
        EXPECT_EQ(app->current_screen, app->game);
        EXPECT_FALSE(picture->IsUsable());
    }
}

TEST_F(DialogTest, DoorsMoveOverAPictureOfTheCoveredScreen) {
    for (const bool full_screen : {false, true}) {
        SCOPED_TRACE(full_screen);
        if (full_screen) {
            // The second pass switches to the other window mode and lets it settle for 20 ms
            // before sampling.
            app->ApplyWindowMode();
            RunFor(20);
        }
        // One pixel inside the dialog's top-left corner lies in the round corner and must keep the
        // colour of the screen below; 20 pixels further in lies the body, which must differ.
        const int corner_x = app->exit_dialog->x + 1;
        const int corner_y = app->exit_dialog->y + 1;
        const uint32_t below = fake.Pixel(corner_x, corner_y);
        Open(app->exit_dialog);
        SettleDoors(app->exit_dialog);
        EXPECT_EQ(fake.Pixel(corner_x, corner_y), below);
        EXPECT_NE(fake.Pixel(corner_x + 20, corner_y + 20), below);
        PressKey(vk::kEscape);
        SettleDoors(app->exit_dialog);
    }
}

}  // namespace
}  // namespace app_test

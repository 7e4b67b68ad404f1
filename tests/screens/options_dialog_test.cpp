// The options dialog over the running application: sliders and boxes act on
// the players at once, Cancel puts them back, and another difficulty asks
// the restart question before the dialog may close.

#include "gfx/OClipButton.h"
#include "gfx/OClipCheckBox.h"
#include "gfx/OClipSlider.h"
#include "screens/AOptionsWnd.h"
#include "screens/ARestartWnd.h"
#include "screens/ArtCatalog.h"
#include "tests/screens/RunningApp.h"

namespace {

// Every test runs on the running application with its options dialog present.
class OptionsDialogTest : public RunningAppTest {
  protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        options = app->options;
        ASSERT_NE(options, nullptr);
    }

    // Through the options button of the main game screen.
    void OpenOptions() {
        ClickOn(app->game, app->game->options_button);
        UntilOpen(options);
    }

    // Clicks the slider's vertical middle at the x of stop `position` from art::kSliderStops; At
    // and AtY turn dialog coordinates into window coordinates.
    void Slide(const OClipSlider* slider, int position) {
        const int y = AtY(options, static_cast<int>(slider->y) + slider->height / 2);
        const int x = At(options, static_cast<int>(slider->x) + art::kSliderStops[position]);
        Click(x, y);
    }
    void Toggle(const OClipCheckBox* box) { ClickOn(options, box); }
    // Returns the index of the checked difficulty box, or -1 if none is checked; a second checked
    // box fails the test.
    int CheckedDifficulty() const {
        int checked = -1;
        for (int d = 0; d < AOptionsWnd::kDifficulties; ++d) {
            if (!options->difficulty_boxes[d]->checked) continue;
            EXPECT_EQ(checked, -1) << "two difficulties checked";
            checked = d;
        }
        return checked;
    }

    AOptionsWnd* options = nullptr;
};

TEST_F(OptionsDialogTest, VolumeSlidersSetTheirPlayersAtOnce) {
    OpenOptions();
    const struct {
        int position;
        int volume;
    } cases[] = {{5, 65535}, {1, 13107}, {0, 0}, {3, 39321}};
    for (const auto& c : cases) {
        Slide(options->sound_volume_slider, c.position);
        EXPECT_EQ(app->sound->GetVolume(), c.volume) << c.position;
        Slide(options->music_volume_slider, c.position);
        EXPECT_EQ(app->music->GetVolume(), c.volume) << c.position;
    }
    SaveFrame("options_sliders");
}

// The drag ends 60 pixels below the slider, yet the knob settles on stop 4: only the x where the
// button is let go counts.
TEST_F(OptionsDialogTest, DraggingTheKnobSetsTheVolumeWhereItIsLetGo) {
    app->music->SetVolume(0);
    OpenOptions();
    const OClipSlider* slider = options->music_volume_slider;
    const int y = AtY(options, static_cast<int>(slider->y) + slider->height / 2);
    Drag(At(options, static_cast<int>(slider->x) + art::kSliderStops[0]), y,
         At(options, static_cast<int>(slider->x) + art::kSliderStops[4]), y + 60);
    EXPECT_EQ(slider->value, 4);
    // 4 × 65535 / 5 = 52428.
    EXPECT_EQ(app->music->GetVolume(), 4 * 65535 / 5);
}

TEST_F(OptionsDialogTest, TheSlidersOpenOnTheStoredValues) {
    app->game->game_speed = 4;
    app->sound->SetVolume(65535);
    // 32768 is 6554 above position 2 (26214) but only 6553 below position 3 (39321), so the slider
    // opens on 3.
    app->music->SetVolume(32768);  // between two positions: the nearer one
    OpenOptions();
    EXPECT_EQ(options->speed_slider->value, 4);
    EXPECT_EQ(options->sound_volume_slider->value, 5);
    EXPECT_EQ(options->music_volume_slider->value, 3);
}

// The sliders and the music box act on the players at once; Escape puts back the volumes, the
// music and the sound flag as they were when the dialog opened.
TEST_F(OptionsDialogTest, CancelRestoresBothVolumesTheMusicAndTheSoundFlag) {
    app->sound->SetVolume(26214);
    app->music->SetVolume(39321);
    OpenOptions();
    Slide(options->music_volume_slider, 5);
    Slide(options->sound_volume_slider, 0);
    // The sound flag is changed directly on the player and not through the dialog, yet Cancel
    // still restores it.
    app->sound->SetEnabled(false);
    Toggle(options->music_box);
    ASSERT_FALSE(app->music_on);
    ASSERT_FALSE(app->music->IsPlaying());

    Press(platform::vk::kEscape);
    // The values are checked before the dialog finishes closing, so they are restored as soon as
    // Escape is pressed.
    EXPECT_EQ(app->music->GetVolume(), 39321);
    EXPECT_EQ(app->sound->GetVolume(), 26214);
    EXPECT_TRUE(app->sound->IsEnabled());
    EXPECT_TRUE(app->music_on);
    EXPECT_TRUE(app->music->IsPlaying());
    UntilClosed(options);
    EXPECT_EQ(app->current_screen, app->game);
}

TEST_F(OptionsDialogTest, MusicSwitchedOffAndConfirmedStaysOff) {
    OpenOptions();
    ASSERT_TRUE(options->music_box->checked);
    Toggle(options->music_box);
    EXPECT_FALSE(app->music_on);
    EXPECT_FALSE(app->music->IsPlaying());
    Press(platform::vk::kReturn);
    UntilClosed(options);
    // 500 ms of ticks would start the music again if the option were still on.
    RunFor(500);  // the tick would start music that the option wants
    EXPECT_FALSE(app->music_on);
    EXPECT_FALSE(app->music->IsPlaying());
}

TEST_F(OptionsDialogTest, MusicSwitchedOnPlaysAtOnce) {
    app->music_on = false;
    app->music->Stop();
    OpenOptions();
    ASSERT_FALSE(options->music_box->checked);
    Toggle(options->music_box);
    EXPECT_TRUE(app->music_on);
    EXPECT_TRUE(app->music->IsPlaying());
}

// Clicking a box checks it and unchecks the others, and each click plays one click sound.
TEST_F(OptionsDialogTest, DifficultyBoxesActAsOneChoice) {
    app->game->difficulty = 0;
    OpenOptions();
    EXPECT_EQ(CheckedDifficulty(), 0);
    FinishSounds();  // the click that opened the dialog
    const int clicks = SoundStarts(kSoundClick);
    Toggle(options->difficulty_boxes[2]);
    EXPECT_EQ(SoundStarts(kSoundClick), clicks + 1);
    EXPECT_EQ(CheckedDifficulty(), 2);
    EXPECT_EQ(options->ChosenDifficulty(), 2);
    // Clicking the chosen one keeps it chosen.
    Toggle(options->difficulty_boxes[2]);
    EXPECT_EQ(CheckedDifficulty(), 2);
    Toggle(options->difficulty_boxes[1]);
    EXPECT_EQ(CheckedDifficulty(), 1);
    SaveFrame("options_difficulty");
}

// Answering no returns to the options dialog with the old difficulty checked again and no new game
// requested.
TEST_F(OptionsDialogTest, AnotherDifficultyAsksAndNoKeepsTheDialogWithTheOldOne) {
    app->game->difficulty = 0;
    OpenOptions();
    Toggle(options->difficulty_boxes[1]);
    Press(platform::vk::kReturn);
    UntilOpen(app->restart_dialog);
    SaveFrame("options_restart_question");
    Press(platform::vk::kEscape);  // no
    UntilClosed(app->restart_dialog);
    EXPECT_EQ(app->current_screen, options);
    EXPECT_TRUE(options->IsOpen());
    EXPECT_EQ(CheckedDifficulty(), 0);
    EXPECT_EQ(options->ChosenDifficulty(), 0);
    EXPECT_FALSE(app->start_request);
}

// Yes raises the start request at once; 50 ms after both dialogs have closed, a new game is
// running at difficulty 2 with score 0.
TEST_F(OptionsDialogTest, AnotherDifficultyAndYesClosesBothAndAsksForANewGame) {
    app->game->difficulty = 0;
    OpenOptions();
    Toggle(options->difficulty_boxes[2]);
    ClickOn(options, options->ok_button);
    UntilOpen(app->restart_dialog);
    Press(platform::vk::kReturn);  // yes
    EXPECT_TRUE(app->start_request);
    UntilClosed(app->restart_dialog);
    UntilClosed(options);
    EXPECT_EQ(app->current_screen, app->game);
    RunFor(50);
    EXPECT_EQ(app->game->difficulty, 2);
    EXPECT_EQ(app->game->score, 0);
    EXPECT_FALSE(app->start_request);
}

// A new speed alone does not ask the restart question; OK applies speed 5 and keeps difficulty 1.
TEST_F(OptionsDialogTest, TheSameDifficultyConfirmsWithoutAskingAlsoWithANewSpeed) {
    app->game->difficulty = 1;
    app->game->game_speed = 3;
    OpenOptions();
    Slide(options->speed_slider, 5);
    EXPECT_TRUE(options->speed_changed);
    Press(platform::vk::kReturn);
    EXPECT_FALSE(app->restart_dialog->IsActive());
    UntilClosed(options);
    EXPECT_EQ(app->current_screen, app->game);
    EXPECT_EQ(app->game->game_speed, 5);
    EXPECT_EQ(app->game->difficulty, 1);
}

// Cancel leaves sound on and autosave off; OK hands both toggled boxes to the game, and the sound
// box also sets whether the sound player is enabled.
TEST_F(OptionsDialogTest, OkHandsTheBoxesToTheGameAndCancelDoesNot) {
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        app->game->sound_on = true;
        app->game->autosave = false;
        app->sound->SetEnabled(true);
        OpenOptions();
        Toggle(options->sound_box);
        Toggle(options->autosave_box);
        Press(confirm ? platform::vk::kReturn : platform::vk::kEscape);
        UntilClosed(options);
        EXPECT_EQ(app->game->sound_on, !confirm);
        EXPECT_EQ(app->sound->IsEnabled(), !confirm);
        EXPECT_EQ(app->game->autosave, confirm);
    }
}

// The boxes open on the game's current options, and each click inverts only its own box.
TEST_F(OptionsDialogTest, TheBoxesOpenOnTheGamesOptions) {
    const struct {
        bool sound;
        bool autosave;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        app->game->sound_on = c.sound;
        app->game->autosave = c.autosave;
        OpenOptions();
        EXPECT_EQ(options->SoundChecked(), c.sound);
        EXPECT_EQ(options->AutosaveChecked(), c.autosave);
        Toggle(options->sound_box);
        Toggle(options->autosave_box);
        EXPECT_EQ(options->SoundChecked(), !c.sound);
        EXPECT_EQ(options->AutosaveChecked(), !c.autosave);
        Press(platform::vk::kEscape);
        UntilClosed(options);
    }
}

}  // namespace

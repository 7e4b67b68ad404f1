#pragma once

// The options dialog: difficulty (three round boxes that act as one choice),
// game speed, the sound and music volumes (sliders of six positions), sound
// effects, music and autosave (check boxes). Volumes and music take effect
// at once and Cancel puts them back; the rest reaches the game when the
// dialog is confirmed (result 0), when the main game screen reads the
// controls. Another difficulty needs a new game, so OK asks first.

#include <array>

#include "screens/AFramedWnd.h"

class OClipCheckBox;
class OClipSlider;

class AOptionsWnd : public AFramedWnd {
  public:
    static constexpr int kDifficulties = 3;
    static constexpr int kLoudest = 65535;

    AOptionsWnd(OMainWindow* app, int x, int y, int width, int height);

    bool Build() override;
    // The controls take the game's and the players' values, then the doors open.
    void Activate(OEngine** slot) override;
    // A toggled check box acts at once (music plays or stops, a difficulty
    // box becomes the one chosen).
    OClip* OnLButtonUp(int x, int y) override;
    // A moved volume slider sets its player's volume at once.
    void OnControlClick(OClip* control) override;
    // The restart question: yes closes this dialog too; no keeps it open
    // with the difficulty it opened with.
    void OnChildClosed(OEngine* child, int result) override;
    void Confirm() override;
    void Cancel() override;

    // What the main game screen takes over on confirmation.
    int ChosenDifficulty() const { return chosen_difficulty; }
    int ChosenGameSpeed() const;
    bool SoundChecked() const;
    bool AutosaveChecked() const;

    // Volume 0..65535 of a slider position 0..5, and the position nearest to
    // a volume.
    static int VolumeOfPosition(int position) { return position * kLoudest / 5; }
    static int PositionOfVolume(int volume);

    // Owned by the dialog's clip list.
    std::array<OClipCheckBox*, kDifficulties> difficulty_boxes{};
    OClipSlider* speed_slider = nullptr;
    OClipSlider* sound_volume_slider = nullptr;
    OClipSlider* music_volume_slider = nullptr;
    OClipCheckBox* sound_box = nullptr;
    OClipCheckBox* music_box = nullptr;
    OClipCheckBox* autosave_box = nullptr;

    int difficulty_at_activation = 0;
    int chosen_difficulty = 0;
    bool speed_changed = false;

  private:
    // How the players stood when the dialog opened, for Cancel.
    struct Players {
        bool music_on = true;
        bool sound_enabled = true;
        int music_volume = 0;
        int sound_volume = 0;
    };
    // What the boxes and sliders showed before a release reached them.
    struct Controls {
        std::array<bool, kDifficulties> difficulty{};
        bool music = false;
        bool sound = false;
        bool autosave = false;
        bool operator==(const Controls&) const = default;
    };

    OClipCheckBox* AddCheckBox(int image, art::Placement at);
    OClipSlider* AddSlider(art::Placement at);
    void AddLabel(int image, art::Placement at, int frame = 0);
    Controls ReadControls() const;
    void ShowDifficulty(int difficulty);
    void FollowMusicOption() const;

    Players at_activation_;
};

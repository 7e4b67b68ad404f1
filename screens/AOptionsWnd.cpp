/*
 * Runs the options dialog. Build places the difficulty radio boxes, the speed and volume sliders,
 * the check boxes and their labels. Activate copies the game's and application's settings into the
 * controls and records the music and sound state for Cancel. A release compares the controls
 * before and after the frame handles it, to find the box that toggled. A slider applies its volume
 * at once. Confirm closes straight away unless the difficulty changed; in that case it opens the
 * restart dialog, whose answer reaches OnChildClosed.
 */
#include "screens/AOptionsWnd.h"

#include <algorithm>

#include "app/OMainWindow.h"
#include "gfx/OClipCheckBox.h"
#include "gfx/OClipSlider.h"
#include "screens/AMyGame.h"
#include "screens/ARestartWnd.h"

namespace {

// Controls (-5) lie over their labels (-3).
constexpr double kControlDepth = -5;
constexpr double kLabelDepth = -3;

}  // namespace

AOptionsWnd::AOptionsWnd(OMainWindow* application, int px, int py, int w, int h)
    : AFramedWnd(application, px, py, w, h) {}

bool AOptionsWnd::Build() {
    if (!AFramedWnd::Build()) return false;
    SetCaption(app->NewBackground(art::kBgCaptionOptions, 0, 0, 0));

    AddLabel(art::kBgLabelDifficulty, art::kOptDifficultyLabel);
    // Each difficulty box is paired with frame d of the names image.
    for (int d = 0; d < kDifficulties; ++d) {
        difficulty_boxes[d] = AddCheckBox(art::kButRadio, art::kOptDifficultyBox[d]);
        AddLabel(art::kBgDifficultyNames, art::kOptDifficultyName[d], d);
    }
    AddLabel(art::kBgLabelGameSpeed, art::kOptSpeedLabel);
    speed_slider = AddSlider(art::kOptSpeedSlider);
    AddLabel(art::kBgSpeedScale, art::kOptSpeedScale);
    AddLabel(art::kBgLabelSoundVolume, art::kOptSoundVolumeLabel);
    sound_volume_slider = AddSlider(art::kOptSoundVolumeSlider);
    AddLabel(art::kBgLabelMusicVolume, art::kOptMusicVolumeLabel);
    music_volume_slider = AddSlider(art::kOptMusicVolumeSlider);
    sound_box = AddCheckBox(art::kButCheckBox, art::kOptSoundBox);
    AddLabel(art::kBgLabelSound, art::kOptSoundLabel);
    music_box = AddCheckBox(art::kButCheckBox, art::kOptMusicBox);
    AddLabel(art::kBgLabelMusic, art::kOptMusicLabel);
    autosave_box = AddCheckBox(art::kButCheckBox, art::kOptAutosaveBox);
    AddLabel(art::kBgLabelAutosave, art::kOptAutosaveLabel);
    return true;
}

OClipCheckBox* AOptionsWnd::AddCheckBox(int image, art::Placement at) {
    const OClip* looks = app->Button(image);
    auto* box = new OClipCheckBox(looks ? looks->atlas : nullptr);
    box->Copy(looks, 0);
    box->x = at.x;
    box->y = at.y;
    box->depth = kControlDepth;
    // Boxes and sliders start cleared; Activate loads the real settings before the dialog is
    // shown.
    box->SetChecked(false);
    AddControl(box);
    return box;
}

OClipSlider* AOptionsWnd::AddSlider(art::Placement at) {
    const OClip* positions = app->Button(art::kButSlider);
    auto* slider = new OClipSlider(positions ? positions->atlas : nullptr);
    slider->Copy(positions, 0);
    slider->x = at.x;
    slider->y = at.y;
    slider->depth = kControlDepth;
    slider->SetStops(art::kSliderStops);
    slider->SetValue(0);
    AddControl(slider);
    return slider;
}

void AOptionsWnd::AddLabel(int image, art::Placement at, int frame) {
    OClip* label = app->NewBackground(image, at.x, at.y, kLabelDepth);
    if (!label) return;
    // The frame picks which picture of the strip this label shows; stopped keeps it from animating
    // past that frame.
    label->SetFrame(frame, -1);
    label->stopped = true;
    AddClip(label);
}

// Maps a volume to the nearest of six slider positions, 0 to 5, by rounding volume * 5 / kLoudest.
// Out-of-range volumes are clamped first. So 0 gives 0, kLoudest gives 5, and an even kLoudest / 2
// gives (2.5k + 0.5k) / k = 3.
int AOptionsWnd::PositionOfVolume(int volume) {
    const int clamped = std::clamp(volume, 0, kLoudest);
    return (clamped * 5 + kLoudest / 2) / kLoudest;
}

int AOptionsWnd::ChosenGameSpeed() const {
    return speed_slider->value;
}

bool AOptionsWnd::SoundChecked() const {
    return sound_box->checked;
}

bool AOptionsWnd::AutosaveChecked() const {
    return autosave_box->checked;
}

void AOptionsWnd::Activate(OEngine** slot) {
    // Needs the game screen and the sound and music objects to exist.
    const AGameWnd& game = *app->game;
    // The speed change flag starts clear on every opening and is set only by a speed slider click.
    speed_changed = false;
    speed_slider->SetValue(game.game_speed);
    difficulty_at_activation = game.difficulty;
    chosen_difficulty = game.difficulty;

    sound_box->SetChecked(game.sound_on);
    music_box->SetChecked(app->music_on);

    // This record is all that Cancel restores.
    at_activation_.music_on = app->music_on;
    at_activation_.sound_enabled = app->sound->IsEnabled();
    at_activation_.music_volume = app->music->GetVolume();
    at_activation_.sound_volume = app->sound->GetVolume();
    sound_volume_slider->SetValue(PositionOfVolume(at_activation_.sound_volume));
    music_volume_slider->SetValue(PositionOfVolume(at_activation_.music_volume));

    autosave_box->SetChecked(game.autosave);
    ShowDifficulty(chosen_difficulty);

    // The base class is activated only after every control holds its value.
    AFramedWnd::Activate(slot);
}

AOptionsWnd::Controls AOptionsWnd::ReadControls() const {
    Controls shown;
    for (int d = 0; d < kDifficulties; ++d)
        shown.difficulty[d] = difficulty_boxes[d]->checked;
    shown.music = music_box->checked;
    shown.sound = sound_box->checked;
    shown.autosave = autosave_box->checked;
    return shown;
}

OClip* AOptionsWnd::OnLButtonUp(int px, int py) {
    // Check boxes toggle on any release over them and never count as
    // clicked, so the box that took the release is the one that changed.
    const Controls before = ReadControls();
    // The frame's result is taken between the two snapshots, so any difference comes from this
    // release.
    OClip* clicked = AFramedWnd::OnLButtonUp(px, py);
    const Controls after = ReadControls();
    // A difficulty box that toggled either way becomes the choice. ShowDifficulty then leaves only
    // it checked, so a release on the checked box unchecks it and checks it again.
    for (int d = 0; d < kDifficulties; ++d) {
        if (after.difficulty[d] == before.difficulty[d]) continue;
        chosen_difficulty = d;
        ShowDifficulty(d);
    }
    // Music follows its box at once; the sound box only changes what the controls show.
    if (after.music != before.music) {
        app->music_on = after.music;
        FollowMusicOption();
    }
    // The click sound plays only for box changes; a control that reports a click leaves the sound
    // to the frame.
    if (after != before && !clicked) app->PlaySound(kSoundClick);
    return clicked;
}

void AOptionsWnd::OnControlClick(OClip* control) {
    // Volumes change before the frame's click sounds, so it is heard at the new one.
    if (control == sound_volume_slider) {
        // Volumes take effect while the dialog is open; Cancel puts back the recorded ones.
        app->sound->SetVolume(VolumeOfPosition(sound_volume_slider->value));
    } else if (control == music_volume_slider) {
        app->music->SetVolume(VolumeOfPosition(music_volume_slider->value));
    } else if (control == speed_slider) {
        // The speed is only flagged as changed here and is not applied.
        speed_changed = true;
    } else {
        AFramedWnd::OnControlClick(control);
    }
}

void AOptionsWnd::ShowDifficulty(int difficulty) {
    // Exactly one difficulty box is left checked.
    for (int d = 0; d < kDifficulties; ++d)
        difficulty_boxes[d]->SetChecked(d == difficulty);
}

// Plays when the option is on (unless already playing, which would switch
// the tune) and stops when it is off.
void AOptionsWnd::FollowMusicOption() const {
    if (!app->music_on) {
        app->music->Stop();
    } else if (!app->music->IsPlaying()) {
        app->music->PlayTrack(OMusic::kRandomTrack);
    }
}

void AOptionsWnd::Confirm() {
    // An unchanged difficulty closes the dialog with result 0 without asking to restart.
    if (chosen_difficulty == difficulty_at_activation) {
        Deactivate(0);
        return;
    }
    // The restart dialog takes the current screen slot, and its answer reaches OnChildClosed.
    app->restart_dialog->Activate(&app->current_screen);
}

void AOptionsWnd::OnChildClosed(OEngine* child, int result) {
    if (child != app->restart_dialog) return;
    // Result 0 closes the options with the new difficulty kept. Any other result restores the
    // starting difficulty and keeps the options open.
    if (result == 0) {
        Deactivate(0);
        return;
    }
    chosen_difficulty = difficulty_at_activation;
    ShowDifficulty(chosen_difficulty);
}

void AOptionsWnd::Cancel() {
    // The four recorded values come back, and FollowMusicOption then starts or stops the music to
    // match.
    app->music_on = at_activation_.music_on;
    app->sound->SetEnabled(at_activation_.sound_enabled);
    app->music->SetVolume(at_activation_.music_volume);
    app->sound->SetVolume(at_activation_.sound_volume);
    FollowMusicOption();
    // Result 1 tells a cancel apart from a confirm's 0.
    Deactivate(1);
}

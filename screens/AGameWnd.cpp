/*
 * Builds the main screen from shared backgrounds, buttons loaded from numbered files and digit
 * displays, then restores the saved options. Each tick RunSteps works through fixed steps in
 * order: a pending start, pausing when the window loses the foreground, window dragging, label
 * blinking, refreshing changed displays, following the door and handing a finished game to the
 * game-over dialog; the first three end the tick early. Keys and clicks end demonstration and
 * pause, open dialogs through Open and choose games, and OnChildClosed takes the restart and
 * options answers. Changing the game closes the door, and the new game starts once it has
 * reopened.
 */
#include "screens/AGameWnd.h"

#include <string>

#include "app/OMainWindow.h"
#include "config/PlayerOptions.h"
#include "gfx/OClipButton.h"
#include "screens/AClipNum.h"
#include "screens/ADoor.h"
#include "screens/AExitWnd.h"
#include "screens/AGameOverWnd.h"
#include "screens/AHelpWnd.h"
#include "screens/AOptionsWnd.h"
#include "screens/ARestartWnd.h"
#include "screens/ATop10Wnd.h"
#include "screens/ArtCatalog.h"

namespace {

constexpr uint32_t kBackground = 0;
// Depths sorted by SortByDepth in Build: labels -10, buttons and displays -5, door -2, frames -1,
// the middle backdrop 5.
constexpr double kFrontDepth = -5;
constexpr double kLabelDepth = -10;
constexpr double kDisplayDepth = -5;
// The labels are centred in the glass's column.
constexpr int kLabelColumnX = 180;
constexpr int kLabelColumnWidth = 288;
constexpr int kLabelTitleY = 250;
constexpr int kLabelHintY = 300;

constexpr int kKeyPause = 19;
constexpr int kKeyEscape = 27;

}  // namespace

AGameWnd::AGameWnd(OMainWindow* application, int x, int y, int width, int height)
    : OEngine(application, x, y, width, height), app(application) {}

AGameWnd::~AGameWnd() = default;

// --- Building ---------------------------------------------------------------

bool AGameWnd::Build() {
    // Defaults for the build; LoadState at its end replaces them with the values from the player's
    // file.
    sound_on = true;
    autosave = true;
    background_colour = kBackground;
    // Short-circuits: the first failing builder stops the rest from running.
    if (!BuildPanels() || !BuildDoor() || !BuildButtons() || !BuildKindButtons() ||
        !LoadDemoTitle()) {
        return false;
    }
    score_display =
        MakeDisplay(art::kScoreDigits, art::kScoreDisplayPos.x, art::kScoreDisplayPos.y);
    if (score_display == nullptr) return false;
    if (app->sound) app->sound->SetEnabled(sound_on);
    SortByDepth();
    // Whether the options came from the file does not affect the build's result.
    LoadState();
    return true;
}

std::unique_ptr<AClipNum> AGameWnd::MakeDisplay(int digits, int x, int y) {
    auto display =
        std::make_unique<AClipNum>(this, digits, x, y, art::kDigitSpacing, kDisplayDepth);
    // A display whose images failed is destroyed as the unique_ptr leaves scope; callers treat
    // null as failure.
    if (!display->Loaded()) return nullptr;
    return display;
}

OClip* AGameWnd::AddBackground(int image, int x, int y, double depth) {
    OClip* clip = app->NewBackground(image, x, y, depth);
    if (clip != nullptr) AddClip(clip);
    return clip;
}

OClip* AGameWnd::AddBackground(int image, int x, int y, double depth, int32_t colour_key) {
    OClip* clip = AddBackground(image, x, y, depth);
    if (clip != nullptr) clip->SetColourKey(static_cast<uint32_t>(colour_key));
    return clip;
}

OClipButton* AGameWnd::AddButton(int image, int x, int y) {
    OClipButton* button = app->NewButton(image, x, y, kFrontDepth);
    if (button != nullptr) AddControl(button);
    return button;
}

bool AGameWnd::BuildPanels() {
    screen_frame = AddBackground(art::kBgScreenFrame, art::kScreenFramePos.x,
                                 art::kScreenFramePos.y, -1, art::kKeyFrame);
    middle_backdrop = AddBackground(art::kBgMiddleBackdrop, art::kMiddleBackdropPos.x,
                                    art::kMiddleBackdropPos.y, 5, art::kKeyFrame);
    right_panel = AddBackground(art::kBgRightPanel, art::kRightPanelPos.x, art::kRightPanelPos.y,
                                -1, art::kKeyFrame);
    left_panel = AddBackground(art::kBgLeftPanel, art::kLeftPanelPos.x, art::kLeftPanelPos.y, -3,
                               art::kKeyPanel);
    // Sits the foot on the screen's bottom edge: a 40-pixel-high foot on a 600-high screen lands
    // at y 560.
    const int foot_y = art::kScreenHeight - art::kBackgroundSize[art::kBgMiddleFoot].height;
    middle_foot = AddBackground(art::kBgMiddleFoot, art::kMiddleFootX, foot_y, -1, art::kKeyPanel);
    difficulty_label = AddBackground(art::kBgDifficulty, art::kDifficultyPos.x,
                                     art::kDifficultyPos.y, kFrontDepth);
    // Every panel is attempted before this check, so one missing image does not stop the others
    // being added.
    return screen_frame && middle_backdrop && right_panel && left_panel && middle_foot &&
           difficulty_label;
}

bool AGameWnd::BuildDoor() {
    const OClip* image = app->Background(art::kBgDoor);
    if (image == nullptr) return false;
    door = new ADoor(image, 0);
    door->x = art::kDoorPos.x;
    door->y = art::kDoorPos.y;
    door->depth = -2;
    door->moving = true;
    door->stop_x = art::kDoorPos.x;
    // The stop starts at the open position; MoveDoor later sets the velocity and the stop
    // together.
    door->stop_y = kDoorOpenY;
    AddClip(door);
    return true;
}

bool AGameWnd::LoadDemoTitle() {
    // Kept as a standalone clip, not added to the screen; ShowLabels makes a screen clip from it.
    demo_title = std::make_unique<OClip>();
    if (demo_title->Load(art::kDemoTitleFile)) return true;
    FailStartup(kExitMissingImage, "Error: file %s not found!", art::kDemoTitleFile);
    return false;
}

bool AGameWnd::BuildButtons() {
    new_game_button = AddButton(art::kButNewGame, art::kNewGamePos.x, art::kNewGamePos.y);
    options_button = AddButton(art::kButOptions, art::kOptionsPos.x, art::kOptionsPos.y);
    high_scores_button =
        AddButton(art::kButHighScores, art::kHighScoresPos.x, art::kHighScoresPos.y);
    demo_button = AddButton(art::kButDemo, art::kDemoPos.x, art::kDemoPos.y);
    exit_button = AddButton(art::kButExit, art::kExitPos.x, art::kExitPos.y);
    minimise_button = AddButton(art::kButMinimise, art::kMinimisePos.x, art::kMinimisePos.y);
    help_button = AddButton(art::kButHelp, art::kHelpPos.x, art::kHelpPos.y);
    window_mode_button =
        AddButton(art::kButWindowMode, art::kWindowModePos.x, art::kWindowModePos.y);
    pause_button = AddButton(art::kButPause, art::kPausePos.x, art::kPausePos.y);
    return new_game_button && options_button && high_scores_button && demo_button && exit_button &&
           minimise_button && help_button && window_mode_button && pause_button;
}

bool AGameWnd::BuildKindButtons() {
    for (int i = 0; i < kKindButtons; ++i) {
        // Files clp/sb0.clp to clp/sb17.clp; index i sits in column i % 6 and row i / 6, so i 13
        // is column 1, row 2.
        const std::string path = "clp/sb" + std::to_string(i) + ".clp";
        auto* button = new OClipButton;
        if (!button->Load(path.c_str())) {
            delete button;
            FailStartup(kExitMissingImage, "Error: file %s not found!", path.c_str());
            return false;
        }
        button->x = art::kGameButtonX[i % 6];
        button->y = art::kGameButtonY[i / 6];
        button->depth = kFrontDepth;
        kind_buttons[i] = button;
        AddControl(button);
    }
    return true;
}

// --- Games, demonstration and pause -----------------------------------------

void AGameWnd::StartGame() {
    score = 0;
    score_display->SetValue(0, true);
    // Kept equal to the display so ShowChangedValues does not set it again on the next tick.
    shown_score = 0;
    demo = false;
    RemoveLabels();
    if (paused) LeavePause();
    // Clearing the request stops StartRequested from starting another game on the next tick.
    app->start_request = false;
    input_blocked = false;
}

void AGameWnd::StartDemo() {
    // StartGame clears demo and the labels, so demo is set and the title shown only after it
    // returns.
    StartGame();
    demo = true;
    ShowLabels(demo_title.get());
    // Runs after demo changes so the controller takes over the new state.
    ApplyOptions();
}

void AGameWnd::EndDemo() {
    demo = false;
    RemoveLabels();
    ApplyOptions();
    // The thinker's game is no game of the player's: a fresh one follows.
    app->start_request = true;
}

void AGameWnd::EnterPause() {
    paused = true;
    ShowLabels(app->Background(art::kBgPausedTitle));
}

void AGameWnd::LeavePause() {
    paused = false;
    // A pause taken during demonstration play returns to the blinking demo title rather than to no
    // labels.
    if (demo) {
        ShowLabels(demo_title.get());
    } else {
        RemoveLabels();
    }
}

void AGameWnd::ShowLabels(const OClip* title) {
    RemoveLabels();
    const OClip* images[2] = {title, app->Background(art::kBgPausedHint)};
    const int rows[2] = {kLabelTitleY, kLabelHintY};
    for (int i = 0; i < 2; ++i) {
        if (images[i] == nullptr) continue;
        auto* label = new OClip(images[i], 0);
        // Centred in the 288-wide column starting at 180: a 100-wide image gets x = 94 + 180 =
        // 274.
        label->x = (kLabelColumnWidth - label->width) / 2 + kLabelColumnX;
        label->y = rows[i];
        label->depth = kLabelDepth;
        labels[i] = label;
        AddClip(label);
    }
    blink_ms = 0;
}

void AGameWnd::RemoveLabels() {
    for (OClip*& label : labels) {
        if (label != nullptr) RemoveClip(label, true);
        label = nullptr;
    }
}

void AGameWnd::ApplyOptions() {}

// Here no game ever ends, so HandOverGameOver returns false and OnControlClick never returns
// early.
bool AGameWnd::IsGameOver() const {
    return false;
}

bool AGameWnd::LoadData() {
    return true;
}

// --- Options and the player's file ------------------------------------------

bool AGameWnd::LoadOptions() {
    PlayerOptions options;
    // The players' current volumes, or 0 without a player, go to LoadOptions alongside the file.
    const int sound_volume = app->sound ? app->sound->GetVolume() : 0;
    const int music_volume = app->music ? app->music->GetVolume() : 0;
    const bool from_file = options.LoadOptions(player_file, sound_volume, music_volume);
    autosave = options.autosave;
    sound_on = options.sound;
    app->music_on = options.music;
    paused = options.paused;
    difficulty = options.level;
    game_speed = options.game_speed;
    score = options.score;
    game_kind = options.game_kind;
    pending_kind = game_kind;
    player_name = options.player_name;
    full_screen = options.window_mode;
    if (app->sound) {
        app->sound->SetVolume(options.sound_volume);
        app->sound->SetEnabled(sound_on);
    }
    if (app->music) app->music->SetVolume(options.music_volume);
    // Cleared first so the loaded entries replace, rather than join, the table in memory.
    scores.Clear();
    scores.LoadFromText(options.scores_table);
    // Without autosave StartGame resets score to 0, so the saved score is dropped before it is
    // displayed.
    if (!autosave) StartGame();
    score_display->SetValue(score, true);
    shown_score = score;
    return from_file;
}

void AGameWnd::SaveOptions() {
    PlayerOptions options;
    options.autosave = autosave;
    options.sound = sound_on;
    options.sound_volume = app->sound ? app->sound->GetVolume() : 0;
    options.music = app->music_on;
    options.music_volume = app->music ? app->music->GetVolume() : 0;
    options.paused = paused;
    options.level = difficulty;
    options.game_speed = game_speed;
    options.score = score;
    options.game_kind = game_kind;
    options.player_name = player_name;
    options.window_mode = full_screen;
    options.scores_table = scores.ToText();
    options.SaveOptions(player_file);
}

void AGameWnd::SaveState() {
    SaveOptions();
}

void AGameWnd::LoadState() {
    LoadOptions();
}

// --- The tick ---------------------------------------------------------------

void AGameWnd::Update(int elapsed_ms) {
    // The steps run before the base update; the game buttons' highlight is refreshed only when no
    // step ended the tick.
    const bool stopped = RunSteps(elapsed_ms);
    OEngine::Update(elapsed_ms);
    if (!stopped) HighlightChosenGame();
}

bool AGameWnd::RunSteps(int elapsed_ms) {
    // Short-circuit order matters: a pending start wins over pausing, which wins over dragging,
    // and each ends the tick.
    if (StartRequested() || PauseWhenLeft() || FollowDrag()) return true;
    BlinkLabels(elapsed_ms);
    ShowChangedValues();
    FollowDoor();
    return HandOverGameOver();
}

bool AGameWnd::StartRequested() {
    // While the door moves the request stays set, so the start waits until the door is still.
    if (!app->start_request || input_blocked) return false;
    StartGame();
    app->start_request = false;
    return true;
}

bool AGameWnd::PauseWhenLeft() {
    // Losing the foreground pauses a player's game once; demonstration play and an existing pause
    // are left alone.
    if (window->IsForeground() || demo || paused) return false;
    EnterPause();
    return true;
}

bool AGameWnd::FollowDrag() {
    if (!dragging) return false;
    int cursor_x = 0;
    int cursor_y = 0;
    window->GetCursorPos(&cursor_x, &cursor_y);
    // Keeps the grab point under the cursor: grabbed at x 40 with the cursor now at 55, the window
    // moves 15 right.
    window->MoveTo(window->left + cursor_x - drag_x, window->top + cursor_y - drag_y, window->width,
                   window->height);
    return true;
}

void AGameWnd::BlinkLabels(int elapsed_ms) {
    if (!demo && !paused) return;
    blink_ms += elapsed_ms;
    // Toggles only once the sum exceeds 600 ms: at 20 ms ticks, the 31st tick (620 ms) flips the
    // labels.
    if (blink_ms <= kBlinkMs) return;
    blink_ms = 0;
    if (labels[0] != nullptr) labels[0]->visible = !labels[0]->visible;
    if (!demo && labels[1] != nullptr) labels[1]->visible = !labels[1]->visible;
}

void AGameWnd::ShowChangedValues() {
    // shown_difficulty starts at -1, outside 0..2, so the first check that runs sets the label.
    if (difficulty != shown_difficulty) {
        difficulty_label->SetFrame(difficulty, -1);
        shown_difficulty = difficulty;
    }
    if (score != shown_score) {
        score_display->SetValue(score, true);
        shown_score = score;
    }
}

void AGameWnd::FollowDoor() {
    // A finished close turns straight into opening; a finished opening starts the requested game,
    // completing ChooseGame's close and reopen.
    if (door_state == kDoorClosing && !door->IsMoving()) {
        OpenDoor();
    } else if (door_state == kDoorOpening && !door->IsMoving()) {
        door_state = kDoorStill;
        if (app->start_request) StartGame();
    }
    // Recomputed whenever this step runs, which undoes MoveDoor's blocking once the door is still.
    input_blocked = door_state != kDoorStill;
}

bool AGameWnd::HandOverGameOver() {
    if (!IsGameOver() || demo) return false;
    score_display->SetValue(score, false);
    score_display->Settle(false);
    shown_score = score;
    Redraw();
    Open(app->game_over);
    return true;
}

void AGameWnd::HighlightChosenGame() {
    for (int i = 0; i < kKindButtons; ++i) {
        // Frame 1 marks the chosen game and 0 the rest; SetFrame runs only on a change.
        const int frame = i == game_kind ? 1 : 0;
        if (kind_buttons[i]->current_frame != frame) kind_buttons[i]->SetFrame(frame, -1);
    }
}

// --- The door ---------------------------------------------------------------

void AGameWnd::CloseDoor() {
    door_state = kDoorClosing;
    // At 3 pixels per tick from 90 to 130, 13 ticks reach 129 and ADoor clamps the 14th to 130.
    MoveDoor(kDoorSpeed, kDoorClosedY, kSoundDoorClose);
}

void AGameWnd::OpenDoor() {
    door_state = kDoorOpening;
    MoveDoor(-kDoorSpeed, kDoorOpenY, kSoundDoorOpen);
}

void AGameWnd::MoveDoor(int velocity, int stop_y, int sound) {
    input_blocked = true;
    door->velocity_y = velocity;
    door->stop_y = stop_y;
    app->PlaySound(sound);
}

// --- Input ------------------------------------------------------------------

void AGameWnd::OnKeyDown(int key, uint32_t modifiers) {
    if (demo) EndDemo();
    if (paused) LeavePause();
    // Pause or Escape during a pause leaves it and re-enters it, so the screen stays paused.
    if (key == kKeyPause || key == kKeyEscape) EnterPause();
    OEngine::OnKeyDown(key, modifiers);
}

OClip* AGameWnd::OnLButtonDown(int x, int y) {
    // Presses in the top 11 rows start a window drag and reach no control.
    if (y < kDragRows) {
        drag_x = x;
        drag_y = y;
        dragging = true;
        return nullptr;
    }
    OClip* hit = OEngine::OnLButtonDown(x, y);
    // Only a press that hits no clip ends demonstration play here.
    if (demo && hit == nullptr) EndDemo();
    if (paused) LeavePause();
    return hit;
}

OClip* AGameWnd::OnLButtonUp(int x, int y) {
    dragging = false;
    return OEngine::OnLButtonUp(x, y);
}

void AGameWnd::OnControlClick(OClip* control) {
    if (IsGameOver()) return;
    app->PlaySound(kSoundClick);
    if (control == options_button) {
        ShowOptions();
    } else if (control == demo_button) {
        // Restarting the demo: EndDemo sets the start request, and StartDemo's StartGame clears it
        // again.
        if (demo) EndDemo();
        StartDemo();
    } else if (control == high_scores_button) {
        Open(app->top10);
    } else if (control == exit_button) {
        // With autosave on outside demonstration play the program quits at once; otherwise the
        // exit dialog asks first.
        if (autosave && !demo) {
            app->quit_request = true;
        } else {
            Open(app->exit_dialog);
        }
    } else if (control == minimise_button) {
        window->ShowMinimized(false);
    } else if (control == help_button) {
        ShowHelp();
    } else if (control == window_mode_button) {
        app->ApplyWindowMode();
    } else if (control == new_game_button) {
        if (score > 0) {
            // A game chosen earlier and then declined must not come back.
            pending_kind = game_kind;
            AskRestart();
        } else {
            app->start_request = true;
        }
    } else if (control == pause_button) {
        EnterPause();
    } else {
        for (int i = 0; i < kKindButtons; ++i) {
            if (control == kind_buttons[i]) ChooseGame(i);
        }
    }
}

void AGameWnd::ChooseGame(int choice) {
    // Choosing the current game does nothing; below 100 points the switch is immediate, the door
    // closing and the new game starting once it reopens.
    if (choice == game_kind) return;
    if (score < kScoreWorthAsking) {
        game_kind = choice;
        app->start_request = true;
        CloseDoor();
    } else {
        pending_kind = choice;
        AskRestart();
    }
}

void AGameWnd::AskRestart() {
    Open(app->restart_dialog);
}

void AGameWnd::Open(OEngine* dialog) {
    if (dialog != nullptr) dialog->Activate(&app->current_screen);
}

void AGameWnd::ShowHelp() {
    Open(app->help);
}

void AGameWnd::ShowOptions() {
    Open(app->options);
}

void AGameWnd::OnChildClosed(OEngine* child, int result) {
    // Only a close with result 0 is acted on; any other result is ignored.
    if (result != 0) return;
    if (child == app->restart_dialog) {
        app->start_request = true;
        // Restarting the same game needs no door: the start request alone starts it at a later
        // tick.
        if (pending_kind != game_kind) {
            game_kind = pending_kind;
            CloseDoor();
        }
    } else if (child == app->options) {
        TakeOptionsFromDialog();
        if (app->sound) app->sound->SetEnabled(sound_on);
        ApplyOptions();
    }
}

void AGameWnd::TakeOptionsFromDialog() {
    const AOptionsWnd& dialog = *app->options;
    difficulty = dialog.ChosenDifficulty();
    sound_on = dialog.SoundChecked();
    autosave = dialog.AutosaveChecked();
    game_speed = dialog.ChosenGameSpeed();
}

void AGameWnd::Activate(OEngine** slot) {
    full_screen = !full_screen;
    app->ApplyWindowMode();
    OEngine::Activate(slot);
    score_display->SetValue(score, true);
    shown_score = score;
}

#include "screens/AGameWnd.h"

// A stand-in until the main game screen is written: the screen's frame,
// panels, door, displays and buttons at their places, and the buttons that
// open the shared dialogs. No game is played.

#include "app/OMainWindow.h"
#include "gfx/OClipButton.h"
#include "screens/AClipNum.h"
#include "screens/ADoor.h"
#include "screens/AExitWnd.h"
#include "screens/AHelpWnd.h"
#include "screens/ARestartWnd.h"
#include "screens/ArtCatalog.h"

AGameWnd::AGameWnd(OMainWindow* application, int px, int py, int w, int h)
    : OEngine(application, px, py, w, h), app(application) {}

AGameWnd::~AGameWnd() {
    delete score_display;
    delete level_display;
    delete count_display;
}

bool AGameWnd::Build() {
    const OMainWindow& shared = *app;
    screen_frame = shared.NewBackground(art::kBgScreenFrame, 1, 0, -1);
    middle_backdrop = shared.NewBackground(art::kBgMiddleBackdrop, 179, 0, 5);
    right_panel = shared.NewBackground(art::kBgRightPanel, 467, 0, -1);
    left_panel = shared.NewBackground(art::kBgLeftPanel, 39, 128, -3);
    middle_foot = shared.NewBackground(
        art::kBgMiddleFoot, 179, height - art::kBackgroundSize[art::kBgMiddleFoot].height, -1);
    difficulty_label =
        shared.NewBackground(art::kBgDifficulty, art::kDifficultyPos.x, art::kDifficultyPos.y, -5);
    for (OClip* clip :
         {screen_frame, middle_backdrop, right_panel, left_panel, middle_foot, difficulty_label})
        AddClip(clip);
    door = new ADoor(shared.Background(art::kBgDoor), 0);
    door->x = art::kDoorPos.x;
    door->y = art::kDoorPos.y;
    door->depth = -2;
    AddClip(door);
    const struct {
        OClipButton** button;
        int image;
        art::Placement at;
    } buttons[] = {
        {&new_game_button, art::kButNewGame, art::kNewGamePos},
        {&options_button, art::kButOptions, art::kOptionsPos},
        {&high_scores_button, art::kButHighScores, art::kHighScoresPos},
        {&demo_button, art::kButDemo, art::kDemoPos},
        {&exit_button, art::kButExit, art::kExitPos},
        {&minimise_button, art::kButMinimise, art::kMinimisePos},
        {&help_button, art::kButHelp, art::kHelpPos},
        {&window_mode_button, art::kButWindowMode, art::kWindowModePos},
        {&pause_button, art::kButPause, art::kPausePos},
    };
    for (const auto& entry : buttons) {
        *entry.button = shared.NewButton(entry.image, entry.at.x, entry.at.y, -5);
        AddControl(*entry.button);
    }
    score_display = new AClipNum(this, art::kScoreDigits, art::kScoreDisplayPos.x,
                                 art::kScoreDisplayPos.y, art::kDigitSpacing, -5);
    if (!score_display->Loaded()) return false;
    SortByDepth();
    LoadState();
    return true;
}

void AGameWnd::StartGame() {}

void AGameWnd::ShowHelp() {
    app->help->Activate(&app->current_screen);
}

void AGameWnd::ShowOptions() {}
void AGameWnd::SaveState() {}
void AGameWnd::LoadState() {}
void AGameWnd::LoadOptions() {}
void AGameWnd::SaveOptions() {}
void AGameWnd::StartDemo() {}
void AGameWnd::EndDemo() {}
void AGameWnd::ApplyOptions() {}
void AGameWnd::EnterPause() {}
void AGameWnd::LeavePause() {}

bool AGameWnd::LoadData() {
    level_display = new AClipNum(this, art::kLevelDigits, art::kLevelDisplayPos.x,
                                 art::kLevelDisplayPos.y, art::kDigitSpacing, -5);
    if (!level_display->Loaded()) return false;
    count_display = new AClipNum(this, art::kCountDigits, art::kCountDisplayPos.x,
                                 art::kCountDisplayPos.y, art::kDigitSpacing, -5);
    return count_display->Loaded();
}

bool AGameWnd::IsGameOver() const {
    return false;
}

void AGameWnd::Update(int elapsed_ms) {
    OEngine::Update(elapsed_ms);
}

void AGameWnd::OnKeyDown(int key, uint32_t modifiers) {
    OEngine::OnKeyDown(key, modifiers);
}

OClip* AGameWnd::OnLButtonDown(int px, int py) {
    return OEngine::OnLButtonDown(px, py);
}

OClip* AGameWnd::OnLButtonUp(int px, int py) {
    return OEngine::OnLButtonUp(px, py);
}

void AGameWnd::OnControlClick(OClip* control) {
    app->PlaySound(kSoundClick);
    if (control == help_button) {
        ShowHelp();
    } else if (control == exit_button) {
        app->exit_dialog->Activate(&app->current_screen);
    } else if (control == new_game_button) {
        app->restart_dialog->Activate(&app->current_screen);
    } else if (control == minimise_button) {
        app->ShowMinimized(false);
    } else if (control == window_mode_button) {
        app->ApplyWindowMode();
    }
}

void AGameWnd::OnChildClosed(OEngine* /*child*/, int /*result*/) {}

void AGameWnd::Activate(OEngine** slot) {
    full_screen = !full_screen;
    app->ApplyWindowMode();
    OEngine::Activate(slot);
}

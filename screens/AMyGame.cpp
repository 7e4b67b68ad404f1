#include "screens/AMyGame.h"

#include "app/OMainWindow.h"
#include "config/Selection.h"
#include "game/RMosaicEngine.h"
#include "game/RQuadroEngine.h"
#include "game/SavedGame.h"
#include "platform/Platform.h"
#include "screens/AClipNum.h"
#include "screens/ArtCatalog.h"

AMyGame::AMyGame(OMainWindow* app, int x, int y, int width, int height)
    : AGameWnd(app, x, y, width, height) {}

// The controller's figures and glass take their clips off this screen, which
// must still be whole then.
AMyGame::~AMyGame() {
    controller.reset();
}

// --- Data -------------------------------------------------------------------

bool AMyGame::LoadData() {
    level_display =
        MakeDisplay(art::kLevelDigits, art::kLevelDisplayPos.x, art::kLevelDisplayPos.y);
    if (level_display == nullptr) return false;
    count_display =
        MakeDisplay(art::kCountDigits, art::kCountDisplayPos.x, art::kCountDisplayPos.y);
    if (count_display == nullptr) return false;
    // A missing game sound stops the loading of the others; the game runs
    // without them.
    if (app->sound) app->sound->LoadGameSounds();
    if (!sprite_sets.Load()) {
        FailStartup(kExitBadData, "Error loading data. Please reinstall game.");
        return false;
    }
    // The tables start from their defaults; the file overwrites what it gives.
    if (!LoadGameData(&game_data, &tables)) {
        FailStartup(kExitBadData, "Error loading global settings. Please reinstall game.");
        return false;
    }
    return true;
}

// --- Games ------------------------------------------------------------------

void AMyGame::StartGame() {
    AGameWnd::StartGame();
    if (controller != nullptr && controller_choice_ == game_kind) {
        controller->EndGame();
        controller->ReloadSettings();
    } else {
        MakeController(game_kind);
    }
    // A gamepad's stick points and clicks in the games played by pointing.
    platform::Get().SetGamepadPointerMode(IsPlacementKind(KindOfChoice(game_kind)));
    controller->NewGame();
}

void AMyGame::MakeController(int choice) {
    // The old game's glass and figures leave the screen before the new glass
    // comes: both would share the program-wide selection.
    controller.reset();
    const int kind = KindOfChoice(choice);
    const int grid = GridOfChoice(choice);
    if (IsPlacementKind(kind)) {
        controller = std::make_unique<RMosaicEngine>(this, kind, grid);
    } else {
        controller = std::make_unique<RQuadroEngine>(this, kind, grid);
    }
    controller_choice_ = choice;
}

bool AMyGame::IsGameOver() const {
    return controller != nullptr && !demo && controller->IsIdle();
}

void AMyGame::ApplyOptions() {
    if (controller != nullptr) controller->ReloadSettings();
}

void AMyGame::EnterPause() {
    AGameWnd::EnterPause();
    ApplyOptions();
}

void AMyGame::LeavePause() {
    AGameWnd::LeavePause();
    ApplyOptions();
}

// --- The player's file ------------------------------------------------------

void AMyGame::SaveState() {
    SavedGame(snapshot, player_file.tree).Store(controller.get(), autosave);
    SaveOptions();
}

void AMyGame::LoadState() {
    const bool from_file = LoadOptions();
    if (!SavedGame::MayResume(autosave, from_file)) return;
    StartGame();
    SavedGame(snapshot, player_file.tree).Resume(*controller);
}

// --- Time and input ---------------------------------------------------------

void AMyGame::Update(int elapsed_ms) {
    if (ControllerListens()) controller->Tick(elapsed_ms);
    AGameWnd::Update(elapsed_ms);
}

void AMyGame::OnKeyDown(int key, uint32_t modifiers) {
    if (ControllerListens()) controller->KeyDown(key, modifiers);
    AGameWnd::OnKeyDown(key, modifiers);
}

// The controller works in the screen's own coordinates (the glass's pixels),
// which the full-screen layout moves away from the window's.
OClip* AMyGame::OnMouseMove(int px, int py) {
    if (ControllerListens()) controller->PointerMoved(px - x, py - y);
    return AGameWnd::OnMouseMove(px, py);
}

OClip* AMyGame::OnLButtonDown(int px, int py) {
    if (ControllerListens()) controller->PointerClicked(px - x, py - y);
    return AGameWnd::OnLButtonDown(px, py);
}

// --- GameHost ---------------------------------------------------------------

void AMyGame::ShowScore(int value) {
    // The tick shows it, rolling.
    score = value;
}

void AMyGame::ShowLevel(int value) {
    level_display->SetValue(value, true);
}

void AMyGame::ShowCount(int value) {
    count_display->SetValue(value, true);
}

void AMyGame::PlaySound(int id) {
    app->PlaySound(id);
}

void AMyGame::ShowMessage(const char* text) {
    ::ShowMessage("%s", text);
}

void AMyGame::RequestRedraw() {
    // New figures append their clips: they go to their depth, under the
    // displays. The redraw itself follows at the next tick, for what changed.
    SortByDepth();
}

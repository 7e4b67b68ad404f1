#include "screens/AMyGame.h"

// A stand-in until the main game screen is written: no controller, no game.

AMyGame::AMyGame(OMainWindow* application, int px, int py, int w, int h)
    : AGameWnd(application, px, py, w, h) {}

AMyGame::~AMyGame() = default;

void AMyGame::StartGame() {}
void AMyGame::SaveState() {}
void AMyGame::LoadState() {}
void AMyGame::ApplyOptions() {}
void AMyGame::EnterPause() {}
void AMyGame::LeavePause() {}

bool AMyGame::LoadData() {
    return AGameWnd::LoadData();
}

bool AMyGame::IsGameOver() const {
    return false;
}

void AMyGame::Update(int elapsed_ms) {
    AGameWnd::Update(elapsed_ms);
}

void AMyGame::OnKeyDown(int key, uint32_t modifiers) {
    AGameWnd::OnKeyDown(key, modifiers);
}

OClip* AMyGame::OnMouseMove(int px, int py) {
    return AGameWnd::OnMouseMove(px, py);
}

OClip* AMyGame::OnLButtonDown(int px, int py) {
    return AGameWnd::OnLButtonDown(px, py);
}

void AMyGame::ShowScore(int) {}
void AMyGame::ShowLevel(int) {}
void AMyGame::ShowCount(int) {}
void AMyGame::PlaySound(int) {}
void AMyGame::ShowMessage(const char*) {}
void AMyGame::RequestRedraw() {}

#pragma once

// The main game screen with its game: it owns the game controller of the
// chosen kind (RQuadroEngine for the falling kinds, RMosaicEngine for the
// placement kinds), loads the game data, sounds and cell images, passes time
// and input to the controller while the door is still, and is the
// controller's host (GameHost).

#include <memory>

#include "board/RSpriteSets.h"
#include "config/GameData.h"
#include "config/OConfig.h"
#include "game/GameHost.h"
#include "screens/AGameWnd.h"

class RQuadroEngine;

class AMyGame : public AGameWnd, public GameHost {
  public:
    AMyGame(OMainWindow* app, int x, int y, int width, int height);
    ~AMyGame() override;

    // --- AGameWnd slots -----------------------------------------------------
    // Keeps the controller when kind and grid are those it plays, else makes
    // the one for game_kind; then a new game.
    void StartGame() override;
    void SaveState() override;
    void LoadState() override;
    void ApplyOptions() override;
    void EnterPause() override;
    void LeavePause() override;
    bool LoadData() override;
    bool IsGameOver() const override;

    // --- OEngine operations: the controller first ---------------------------
    void Update(int elapsed_ms) override;
    void OnKeyDown(int key, uint32_t modifiers) override;
    OClip* OnMouseMove(int x, int y) override;
    OClip* OnLButtonDown(int x, int y) override;

    // --- GameHost -----------------------------------------------------------
    OEngine* Scene() override { return this; }
    const RSpriteSets* SpriteSets() const override { return &sprite_sets; }
    const GameTables& Tables() const override { return tables; }
    OConfig& GameData() override { return game_data; }
    OConfig& Snapshot() override { return snapshot; }
    bool Paused() const override { return paused; }
    bool Demo() const override { return demo; }
    int Difficulty() const override { return difficulty; }
    int GameSpeed() const override { return game_speed; }
    void ShowScore(int value) override;
    void ShowLevel(int value) override;
    void ShowCount(int value) override;
    void PlaySound(int id) override;
    void ShowMessage(const char* text) override;
    void RequestRedraw() override;

    // The controller of the game on the glass; null before the first game.
    std::unique_ptr<RQuadroEngine> controller;
    RSpriteSets sprite_sets;
    GameTables tables{};
    // The game data tree, for the whole run.
    OConfig game_data;

  private:
    // Time and input reach the controller only while the door is still.
    bool ControllerListens() const { return controller != nullptr && !input_blocked; }
    void MakeController(int choice);

    // The game choice (kind * 3 + grid) the controller plays; -1 without one.
    int controller_choice_ = -1;
};

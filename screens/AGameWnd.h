#pragma once

// The main game screen's layout and reactions: the glass's frame and panels,
// the eighteen buttons choosing the game and the other buttons, the score,
// level and count displays, the door over the glass, the option values,
// pause, demonstration play, window dragging and the hand-over to the
// game-over dialog. AMyGame adds the game controller and its data.
//
// The program-wide start request lives in the application
// (OMainWindow::start_request): the restart and game-over dialogs set it, and
// this screen starts a new game at its next tick while its door is still.

#include <array>
#include <cstdint>
#include <string>

#include "config/OConfig.h"
#include "ui/OEngine.h"

class AClipNum;
class ADoor;
class OClipButton;
class OMainWindow;

class AGameWnd : public OEngine {
  public:
    static constexpr int kKindButtons = 18;

    // The door's states.
    enum DoorState : int { kDoorStill = 0, kDoorOpening = 1, kDoorClosing = 2 };

    AGameWnd(OMainWindow* app, int x, int y, int width, int height);
    ~AGameWnd() override;

    // --- Slots after the 24 of OEngine -------------------------------------
    // 24: every clip and button at its place, then LoadState.
    bool Build() override;
    // 25: a new game of game_kind at the difficulty; score 0, no demo, no pause.
    virtual void StartGame();
    // 26, 27: the help screen or the options dialog over this one.
    virtual void ShowHelp();
    virtual void ShowOptions();
    // 29, 30: the options and the running game to and from the player's file.
    virtual void SaveState();
    virtual void LoadState();
    // 31, 32: the options alone.
    virtual void LoadOptions();
    virtual void SaveOptions();
    // 34, 35: demonstration play by the thinker.
    virtual void StartDemo();
    virtual void EndDemo();
    // 36: the controller takes over changed options.
    virtual void ApplyOptions();
    // 37, 38: the pause labels come and go.
    virtual void EnterPause();
    virtual void LeavePause();
    // 39: the game data, the game sounds and the cell images, at start-up;
    // false after a start-up failure (the program has been told to end).
    virtual bool LoadData();
    // 41: a game was played and has ended (no demonstration runs).
    virtual bool IsGameOver() const;

    // --- OEngine operations -------------------------------------------------
    void Update(int elapsed_ms) override;
    void OnKeyDown(int key, uint32_t modifiers) override;
    OClip* OnLButtonDown(int x, int y) override;
    OClip* OnLButtonUp(int x, int y) override;
    void OnControlClick(OClip* control) override;
    void OnChildClosed(OEngine* child, int result) override;
    // Applies the stored window mode (inverts full_screen, then the
    // application's ApplyWindowMode), activates, shows the score.
    void Activate(OEngine** slot) override;

    OMainWindow* app;

    // --- Options ("Game.Options.*" in the player's file) --------------------
    bool sound_on = true;      // Sound; also switches the sound player
    bool autosave = true;      // Autosave
    bool demo = false;         // a demonstration game runs
    bool paused = false;       // Paused; copied into the controller
    int difficulty = 0;        // Level, 0..2
    int game_kind = 0;         // GameKind, kind * 3 + grid, 0..17
    int pending_kind = 0;      // chosen while the restart question is open
    int game_speed = 3;        // GameSpeed, 0..5
    bool full_screen = false;  // WindowMode
    int score = 0;             // Score; the controller writes it
    std::string player_name;   // PlayerName, offered by the name entry

    // --- Screen state -------------------------------------------------------
    bool input_blocked = false;  // the door moves: no time, no input for the controller
    int door_state = kDoorStill;
    bool dragging = false;
    int drag_x = 0;  // the grab point, client coordinates
    int drag_y = 0;
    int blink_ms = 0;           // time since the pause labels last blinked
    int shown_difficulty = -1;  // what the difficulty label shows
    int shown_score = -1;       // what the score display shows

    // --- Clips and buttons (owned by the screen's clip list) ----------------
    OClip* screen_frame = nullptr;
    OClip* middle_backdrop = nullptr;
    OClip* right_panel = nullptr;
    OClip* left_panel = nullptr;
    OClip* middle_foot = nullptr;
    OClip* difficulty_label = nullptr;
    ADoor* door = nullptr;
    OClipButton* new_game_button = nullptr;
    OClipButton* options_button = nullptr;
    OClipButton* high_scores_button = nullptr;
    OClipButton* demo_button = nullptr;
    OClipButton* exit_button = nullptr;
    OClipButton* minimise_button = nullptr;
    OClipButton* help_button = nullptr;
    OClipButton* window_mode_button = nullptr;
    OClipButton* pause_button = nullptr;
    std::array<OClipButton*, kKindButtons> kind_buttons{};
    // Present only while paused.
    std::array<OClip*, 2> pause_labels{};

    // The displays own the digit images; their places are clips of the screen.
    AClipNum* score_display = nullptr;
    AClipNum* level_display = nullptr;
    AClipNum* count_display = nullptr;

    // The options and the saved game as written to the player's file, and
    // the game as it stood at the last new figure.
    OConfig persistent;
    OConfig snapshot;
};

#pragma once

// The main game screen's layout and reactions: the glass's frame and panels,
// the eighteen buttons choosing the game and the other buttons, the score,
// level and count displays, the door, the option values, pause, demonstration
// play, window dragging and the hand-over to the game-over dialog. AMyGame
// adds the game controller and its data.
//
// The program-wide start request lives in the application
// (OMainWindow::start_request): the restart and game-over dialogs set it, and
// this screen starts a new game at its next tick while its door is still.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "config/OConfig.h"
#include "config/PlayerFile.h"
#include "game/TScoresTable.h"
#include "ui/OEngine.h"

class AClipNum;
class ADoor;
class OClipButton;
class OMainWindow;

class AGameWnd : public OEngine {
  public:
    static constexpr int kKindButtons = 18;
    // A score from which choosing another game asks first.
    static constexpr int kScoreWorthAsking = 100;
    // Pressing the left button this close to the top drags the window.
    static constexpr int kDragRows = 11;
    static constexpr int kBlinkMs = 600;
    // The door: pixels per tick period, and where it rests open and closed.
    static constexpr int kDoorSpeed = 3;
    static constexpr int kDoorOpenY = 90;
    static constexpr int kDoorClosedY = 130;

    // The door's states.
    enum DoorState : int { kDoorStill = 0, kDoorOpening = 1, kDoorClosing = 2 };

    AGameWnd(OMainWindow* app, int x, int y, int width, int height);
    ~AGameWnd() override;

    // --- Slots after the 24 of OEngine -------------------------------------
    // 24: every clip and button at its place, then LoadState. False after a
    // start-up failure (the program has been told to end).
    bool Build() override;
    // 25: a new game of game_kind at the difficulty; score 0, no demo, no pause.
    virtual void StartGame();
    // 26, 27: the help screen or the options dialog over this one.
    virtual void ShowHelp();
    virtual void ShowOptions();
    // 29: at exit: the running game (AMyGame) and the options to the player's file.
    virtual void SaveState();
    // 30: at start-up: the options, then the running game (AMyGame).
    virtual void LoadState();
    // 31: reads the options from the player's file and takes them over; with
    // autosave off a new game starts. True when they came from the file.
    virtual bool LoadOptions();
    // 32: writes the options, the player name and the high scores into the
    // player's file (the saved game already in its tree stays there).
    virtual void SaveOptions();
    // 34, 35: demonstration play by the thinker. Ending it gives the player
    // a new game at the next tick.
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

    // The game button of game choice `choice` (kind * 3 + grid).
    OClipButton* KindButton(int choice) const { return kind_buttons[choice]; }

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
    int blink_ms = 0;           // time since the labels last blinked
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
    // Present only while paused or in demonstration play: the title
    // ("PAUSED" or "DEMO") blinks, the hint below it blinks only while paused.
    std::array<OClip*, 2> labels{};

    // The displays keep the digit images; their places are clips of the screen.
    std::unique_ptr<AClipNum> score_display;
    std::unique_ptr<AClipNum> level_display;
    std::unique_ptr<AClipNum> count_display;

    // The player's file; its tree holds the options and the saved game as
    // written to disk and lives for the whole run.
    PlayerFile player_file;
    // The high scores of every game, kept in the player's file.
    TScoresTable scores;
    // The game as it stood at the last new figure.
    OConfig snapshot;

  protected:
    // The screen's steps of a tick; true when one of them ends the tick
    // (after the clips have been moved and drawn).
    bool RunSteps(int elapsed_ms);
    // Each returns true when it ends the tick.
    bool StartRequested();
    bool PauseWhenLeft();
    bool FollowDrag();
    void BlinkLabels(int elapsed_ms);
    void ShowChangedValues();
    void FollowDoor();
    bool HandOverGameOver();
    void HighlightChosenGame();

    void CloseDoor();
    void OpenDoor();
    void MoveDoor(int velocity, int stop_y, int sound);
    void ChooseGame(int choice);
    void AskRestart();
    void TakeOptionsFromDialog();
    // A digit display at (x, y); null when its images did not load (the
    // program has been told to end).
    std::unique_ptr<AClipNum> MakeDisplay(int digits, int x, int y);
    // Shows `dialog` over this screen.
    void Open(OEngine* dialog);
    // `title` over the glass with the hint below it.
    void ShowLabels(const OClip* title);
    void RemoveLabels();

  private:
    bool BuildPanels();
    bool BuildDoor();
    bool BuildButtons();
    bool BuildKindButtons();
    bool LoadDemoTitle();
    // A shared background image as a clip of this screen; with a colour key
    // when the layout gives one.
    OClip* AddBackground(int image, int x, int y, double depth);
    OClip* AddBackground(int image, int x, int y, double depth, int32_t colour_key);
    OClipButton* AddButton(int image, int x, int y);

    std::unique_ptr<OClip> demo_title;
};

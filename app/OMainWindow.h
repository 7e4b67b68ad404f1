#pragma once

// The application: the program's one window. It creates every screen at
// start-up, forwards the tick and the player's input to the screen on top of
// the stack, owns the global keys (F1, F2, F3; Alt+F4 through the window),
// keeps the music in step with the window's focus, lays the window out for
// windowed or full-screen play and shuts down in order.
//
// There is one application object. Every screen is constructed with a pointer
// to it (OMainWindow*, x, y, width, height) and reaches the program-wide state
// below through that pointer; nothing of it is global.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/OWindow.h"
#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "gfx/OClip.h"

class OClipButton;
class OEngine;
class AMyGame;
class AIntroWnd;
class AHelpWnd;
class AGameOverWnd;
class AOptionsWnd;
class ATop10Wnd;
class AExitWnd;
class ARestartWnd;
class AClearTop10Wnd;

// Exit codes of start-up failures.
constexpr int kExitBadData = 1;         // the game data or the cell images
constexpr int kExitMissingImage = 255;  // a clp image file

// Interface sounds besides those audio/OSound.h names.
enum InterfaceSound : int {
    kSoundTallDialogOpens = 101,
    kSoundDialogContentShown = 102,
    kSoundPop = 105,
    kSoundGameOver = 106,
    kSoundSmallDialogOpens = 107,
    kSoundDialogCloses = 108,
    kSoundTallDialogClosed = 109,
};

// A start-up failure: shows the message box, then ends the program with
// `exit_code`. On a platform that cannot end the process (the tests' fake,
// which records the code) it returns; the caller then gives up and returns
// false, up to OnCreate.
void FailStartup(int exit_code, const char* format, ...) __attribute__((format(printf, 2, 3)));

class OMainWindow : public OWindow {
  public:
    OMainWindow();
    ~OMainWindow() override;

    // Start-up in its written order; false after a failure (the program has
    // then been told to end).
    bool OnCreate() override;
    // Shutdown: a running demonstration ends, the main game screen saves, the
    // screens are deleted, then the shared images and the players go.
    void OnExit() override;
    void OnCloseRequest() override;
    // Music follows the focus, then the current screen's update.
    void OnTick(uint32_t elapsed_ms) override;
    // Repaints the whole stack of screens.
    void OnPaint() override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    // F1, F2 and F3 first; other keys (and F3 too) go to the current screen.
    void OnKeyDown(int key, uint32_t modifiers) override;
    void OnChar(int ch, uint32_t modifiers) override;

    // A toggle on the main game screen's full_screen flag: set, the window
    // becomes the centred octagon with the game at x 0 and the dialogs at
    // x 179; clear, it goes full screen with the game at x 79 and the dialogs
    // at x 258. Afterwards the flag tells the mode actually in force.
    void ApplyWindowMode();

    // The shared images, entry n of "clp/bg%d.clp" and "clp/but%d.clp"
    // (numbers in screens/ArtCatalog.h); null before they are loaded.
    const OClip* Background(int number) const;
    const OClip* Button(int number) const;
    // New clips sharing those images, placed at (x, y) with `depth`. The
    // caller adds them to its screen, which then owns them.
    OClip* NewBackground(int number, double x, double y, double depth) const;
    OClipButton* NewButton(int number, double x, double y, double depth) const;

    // Plays a sound id with the restart rule of its id: game sounds and 100,
    // 105, 106 never cut themselves off; the other interface sounds restart.
    void PlaySound(int id) const;

    // --- Program-wide state -------------------------------------------------
    // Set by a screen to end the program at the next tick.
    bool quit_request = false;
    // The main game screen starts a new game at its next tick (while its door
    // is still); the game-over and restart dialogs set it.
    bool start_request = false;
    // The screen on top of the stack; screens hand its address to Activate.
    OEngine* current_screen = nullptr;

    // The screens, owned from start-up to shutdown; null until created.
    AMyGame* game = nullptr;
    AIntroWnd* intro = nullptr;
    AHelpWnd* help = nullptr;
    AGameOverWnd* game_over = nullptr;
    AOptionsWnd* options = nullptr;
    ATop10Wnd* top10 = nullptr;
    AExitWnd* exit_dialog = nullptr;
    ARestartWnd* restart_dialog = nullptr;
    AClearTop10Wnd* clear_dialog = nullptr;

    // Made at the start of OnCreate (they need the installed platform).
    std::unique_ptr<OSound> sound;
    std::unique_ptr<OMusic> music;
    // Background music wanted (the options' "Game.Options.Music").
    bool music_on = true;

  private:
    // Screens in the order OnExit deletes them.
    enum ScreenIndex : int {
        kIntroScreen,
        kGameScreen,
        kGameOverScreen,
        kHelpScreen,
        kExitScreen,
        kRestartScreen,
        kClearScreen,
        kTop10Screen,
        kOptionsScreen,
        kScreenCount,
    };

    // Records a screen for shutdown and returns it.
    template <class Screen>
    Screen* Own(ScreenIndex index, Screen* screen);
    // A dialog at its place (tall at (179, 19), small at (179, 420)): made,
    // recorded, built through slot 24, background 0. Null when Build failed.
    template <class Screen>
    Screen* CreateDialog(ScreenIndex index, bool tall);
    bool LoadSharedImages();
    bool LoadImageList(const char* pattern, int count, std::vector<std::unique_ptr<OClip>>* list);
    void FollowFocusWithMusic();
    // F2: back to the window; the windowed layout returns when the
    // full-screen one was in force.
    void LeaveFullScreenMode();
    void LayOutWindowed();
    void LayOutFullScreen();
    void PlaceDialogs(int x);
    void RepaintStack();
    void DeleteScreens();

    std::array<OEngine*, kScreenCount> owned_{};
    std::vector<std::unique_ptr<OClip>> backgrounds_;
    std::vector<std::unique_ptr<OClip>> buttons_;
    bool started_ = false;  // OnCreate ran to its end
};

/*
 * Builds the application's screens on top of the OWindow base and runs them. OnCreate makes the
 * sound and music players, the intro (which is shown at once), the shared background and button
 * images, the main game screen and the dialogs. Each screen is recorded in owned_, so that OnExit
 * and the destructor can delete them all in ScreenIndex order. While running, ticks, paints and
 * input go to current_screen, and the F1 to F3 keys and the focus-driven music are handled first.
 * The layout methods switch between a centred octagonal window and full screen, moving the game
 * and the dialogs by a fixed horizontal shift.
 */
#include "app/OMainWindow.h"

#include <cstdarg>
#include <cstdio>

#include "gfx/OClipButton.h"
#include "screens/AClearTop10Wnd.h"
#include "screens/AExitWnd.h"
#include "screens/AGameOverWnd.h"
#include "screens/AHelpWnd.h"
#include "screens/AIntroWnd.h"
#include "screens/AMyGame.h"
#include "screens/AOptionsWnd.h"
#include "screens/ARestartWnd.h"
#include "screens/ATop10Wnd.h"
#include "screens/ArtCatalog.h"

// vsnprintf cuts longer text to 1023 characters and always ends it with a zero. With no platform
// installed, ShowMessage writes to stderr and nothing ends the process here.
void FailStartup(int exit_code, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ShowMessage("%s", text);
    if (platform::IsInstalled()) platform::Get().EndProcess(exit_code);
}

OMainWindow::OMainWindow() = default;

OMainWindow::~OMainWindow() {
    DeleteScreens();
    buttons_.clear();
    backgrounds_.clear();
    music.reset();
    sound.reset();
}

template <class Screen>
Screen* OMainWindow::Own(ScreenIndex index, Screen* screen) {
    // The screen is recorded before the caller's Build runs, so a screen whose build fails is
    // still deleted by DeleteScreens.
    owned_[index] = screen;
    return screen;
}

template <class Screen>
Screen* OMainWindow::CreateDialog(ScreenIndex index, bool tall) {
    const art::Placement at = tall ? art::kTallDialogPos : art::kSmallDialogPos;
    const art::Size size = tall ? art::kTallDialogSize : art::kSmallDialogSize;
    Screen* dialog = Own(index, new Screen(this, at.x, at.y, size.width, size.height));
    // A failed dialog stays in owned_ and is freed at shutdown; the null return makes OnCreate
    // give up.
    if (!dialog->Build()) return nullptr;
    dialog->background_colour = 0;
    return dialog;
}

// --- Start-up and shutdown ---------------------------------------------------------

bool OMainWindow::OnCreate() {
    // 1. The players, and the interface sounds as ids 100..109.
    sound = std::make_unique<OSound>();
    music = std::make_unique<OMusic>();
    sound->SetMode(1);
    sound->LoadInterfaceSounds();

    // 2. The main game screen; it loads and builds later.
    game = Own(kGameScreen, new AMyGame(this, 0, 0, art::kScreenWidth, art::kScreenHeight));

    // 3. The intro, first on view, in a centred 400 by 400 window.
    intro = Own(kIntroScreen, new AIntroWnd(this, 0, 0, art::kIntroSide, art::kIntroSide));
    // On a false return, Create calls OnExit. With started_ still false, OnExit saves nothing and
    // deletes only the screens recorded so far.
    if (!intro->Loaded()) return false;
    intro->background_colour = art::kIntroBackground;
    int screen_width = 0;
    int screen_height = 0;
    GetScreenSize(&screen_width, &screen_height);
    // Centring: on a 1920 by 1080 display the 400-pixel intro lands at (760, 340).
    MoveTo((screen_width - art::kIntroSide) / 2, (screen_height - art::kIntroSide) / 2,
           art::kIntroSide, art::kIntroSide);
    current_screen = nullptr;
    intro->redraw_mode = 1;
    intro->Activate(&current_screen);

    // 4.
    background_colour = 0;
    platform::Get().SetBackgroundColour(background_colour);

    // 5.
    if (!LoadSharedImages()) return false;

    // 6.
    game->background_colour = 0;
    game->redraw_mode = 3;

    // 7.
    help = CreateDialog<AHelpWnd>(kHelpScreen, true);
    if (!help) return false;

    // 8. Game data, sounds and cell images, then the buttons, displays and
    // the player's options and saved game.
    if (!game->LoadData() || !game->Build()) return false;

    // 9. The dialogs.
    game_over = CreateDialog<AGameOverWnd>(kGameOverScreen, true);
    if (!game_over) return false;
    options = CreateDialog<AOptionsWnd>(kOptionsScreen, true);
    if (!options) return false;
    top10 = CreateDialog<ATop10Wnd>(kTop10Screen, true);
    if (!top10) return false;
    exit_dialog = CreateDialog<AExitWnd>(kExitScreen, false);
    if (!exit_dialog) return false;
    restart_dialog = CreateDialog<ARestartWnd>(kRestartScreen, false);
    if (!restart_dialog) return false;
    clear_dialog = CreateDialog<AClearTop10Wnd>(kClearScreen, false);
    if (!clear_dialog) return false;

    // Only from here on will OnExit save the game; every earlier return leaves this flag false.
    started_ = true;
    return true;
}

bool OMainWindow::LoadSharedImages() {
    return LoadImageList("clp/bg%d.clp", art::kBackgroundCount, &backgrounds_) &&
           LoadImageList("clp/but%d.clp", art::kButtonCount, &buttons_);
}

bool OMainWindow::LoadImageList(const char* pattern, int count,
                                std::vector<std::unique_ptr<OClip>>* list) {
    // Clearing first makes a reload replace the list instead of appending to it. On a failure, the
    // images loaded before the missing one stay in the list.
    list->clear();
    for (int number = 0; number < count; ++number) {
        char path[64];
        // The pattern's %d takes the index, so "clp/bg%d.clp" with number 3 names clp/bg3.clp.
        std::snprintf(path, sizeof path, pattern, number);
        auto clip = std::make_unique<OClip>();
        if (!clip->Load(path)) {
            // FailStartup may already have ended the process. When it returns, the false travels
            // through LoadSharedImages up to OnCreate.
            FailStartup(kExitMissingImage, "Error: file %s not found!", path);
            return false;
        }
        list->push_back(std::move(clip));
    }
    return true;
}

void OMainWindow::OnExit() {
    // Nothing is saved from a start-up that failed half way.
    if (started_ && game) {
        // A demonstration ends here; the player's own game is left running,
        // so that SaveState keeps it (it saves no game that is over).
        if (game->demo) game->EndDemo();
        game->SaveState();
    }
    started_ = false;
    // The destructor repeats these steps; after this call it finds only null pointers and empty
    // lists.
    DeleteScreens();
    buttons_.clear();
    backgrounds_.clear();
    music.reset();
    sound.reset();
}

void OMainWindow::DeleteScreens() {
    current_screen = nullptr;
    // Deletion follows ScreenIndex order. Deleting a null slot does nothing, so screens that were
    // never created are skipped.
    for (OEngine*& screen : owned_) {
        delete screen;
        screen = nullptr;
    }
    // These typed pointers alias entries of owned_; they are cleared so that nothing reaches a
    // deleted screen.
    game = nullptr;
    intro = nullptr;
    help = nullptr;
    game_over = nullptr;
    options = nullptr;
    top10 = nullptr;
    exit_dialog = nullptr;
    restart_dialog = nullptr;
    clear_dialog = nullptr;
}

void OMainWindow::OnCloseRequest() {
    // Setting closing makes RequestClose destroy the window instead of calling back into
    // OnCloseRequest; the window is minimised first.
    closing = true;
    ShowMinimized(false);
    RequestClose();
}

// --- The tick and input ------------------------------------------------------------

void OMainWindow::OnTick(uint32_t elapsed_ms) {
    if (quit_request) {
        // The flag is cleared first so that the quit is handled once. Because closing is still
        // false, RequestClose calls OnCloseRequest, which sets closing and calls RequestClose
        // again to destroy the window.
        quit_request = false;
        ShowMinimized(false);
        RequestClose();
        return;
    }
    FollowFocusWithMusic();
    if (current_screen) current_screen->Update(static_cast<int>(elapsed_ms));
}

// Music pauses while another application has the focus. Only a playing
// player is told to stop: a stopped one is silent already.
void OMainWindow::FollowFocusWithMusic() {
    if (!music) return;
    if (IsForeground()) {
        // A track that has ended is replaced by a random one on the next foreground tick, unless
        // F1 has cleared music_on.
        if (!music->IsPlaying() && music_on) music->PlayTrack(OMusic::kRandomTrack);
    } else if (music->IsPlaying()) {
        music->Stop();
    }
}

void OMainWindow::OnPaint() {
    RepaintStack();
}

void OMainWindow::RepaintStack() {
    if (!current_screen) return;
    current_screen->RedrawStack();
    current_screen->Redraw();
}

void OMainWindow::OnMouseMove(int x, int y) {
    if (current_screen) current_screen->OnMouseMove(x, y);
}

void OMainWindow::OnLButtonDown(int x, int y) {
    if (current_screen) current_screen->OnLButtonDown(x, y);
}

void OMainWindow::OnLButtonUp(int x, int y) {
    if (current_screen) current_screen->OnLButtonUp(x, y);
}

void OMainWindow::OnChar(int ch, uint32_t modifiers) {
    if (current_screen) current_screen->OnChar(ch, modifiers);
}

void OMainWindow::OnKeyDown(int key, uint32_t modifiers) {
    switch (key) {
        case platform::vk::kF3:
            // F3 leaves music_on set, so a random track starts again once the window has the
            // focus.
            if (music) music->Stop();
            ShowMinimized(false);
            break;  // the screen gets F3 too
        case platform::vk::kF2:
            LeaveFullScreenMode();
            return;
        case platform::vk::kF1:
            // Clearing music_on keeps the focus check from restarting the music. F1, like F2,
            // never reaches the current screen.
            music_on = false;
            if (music) music->Stop();
            return;
        default:
            break;
    }
    if (current_screen) current_screen->OnKeyDown(key, modifiers);
}

// --- Window layout -----------------------------------------------------------------

void OMainWindow::ApplyWindowMode() {
    if (!game) return;
    // When the flag is set, the window leaves full screen, the flag takes the window's full_screen
    // (now false) and the windowed layout follows. When it is clear, the reverse happens.
    const bool to_window = game->full_screen;
    if (to_window) {
        LeaveFullScreen();
    } else {
        EnterFullScreen();
    }
    game->full_screen = full_screen;
    if (to_window) {
        LayOutWindowed();
    } else {
        LayOutFullScreen();
    }
}

void OMainWindow::LeaveFullScreenMode() {
    // As the full-screen layout stood, the game would sit 79 pixels to the
    // right in a window only as wide as the game.
    const bool full_layout = full_screen || (game && game->x != 0);
    // full_layout was read before this call, which clears full_screen. A game at a nonzero x shows
    // that the full-screen layout is still in place even when the window no longer is.
    LeaveFullScreen();
    if (!game) return;
    game->full_screen = false;
    if (!full_layout) return;
    LayOutWindowed();
    RepaintStack();
}

void OMainWindow::LayOutWindowed() {
    int screen_width = 0;
    int screen_height = 0;
    GetScreenSize(&screen_width, &screen_height);
    // This runs after LeaveFullScreen has cleared full_screen, because MoveTo ignores every call
    // while full_screen is set.
    MoveTo((screen_width - art::kScreenWidth) / 2, (screen_height - art::kScreenHeight) / 2,
           art::kScreenWidth, art::kScreenHeight);
    std::vector<platform::Point> octagon;
    // Each corner pair of kOctagon becomes one point of the window region.
    for (const auto& corner : art::kOctagon)
        octagon.push_back({corner[0], corner[1]});
    SetRegion(octagon);
    // The game is moved back to x 0 only when it was shifted; its size is kept.
    if (game->x != 0) game->SetBounds(0, 0, game->width, game->height);
    PlaceDialogs(art::kTallDialogPos.x);
}

void OMainWindow::LayOutFullScreen() {
    const int w = art::kFullScreenWidth;
    const int h = art::kFullScreenHeight;
    SetRegion({{0, 0}, {w, 0}, {w, h}, {0, h}});
    MoveTo(0, 0, w, h);
    const int game_x = art::kFullScreenShift;
    if (game->x != game_x) game->SetBounds(game_x, 0, game->width, game->height);
    // The dialogs shift by the same kFullScreenShift as the game, so they keep their place
    // relative to it.
    PlaceDialogs(art::kTallDialogPos.x + art::kFullScreenShift);
}

void OMainWindow::PlaceDialogs(int x) {
    for (OEngine* screen : owned_) {
        // Only dialogs move: null slots, the game, the intro and screens already at x are skipped.
        // Each moved screen keeps its y and its size.
        if (!screen || screen == game || screen == intro || screen->x == x) continue;
        screen->SetBounds(x, screen->y, screen->width, screen->height);
    }
}

// --- Shared images and sounds ------------------------------------------------------

const OClip* OMainWindow::Background(int number) const {
    // Numbers out of range, and any number before LoadSharedImages has filled the list, give null.
    if (number < 0 || number >= static_cast<int>(backgrounds_.size())) return nullptr;
    return backgrounds_[number].get();
}

const OClip* OMainWindow::Button(int number) const {
    if (number < 0 || number >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[number].get();
}

OClip* OMainWindow::NewBackground(int number, double x, double y, double depth) const {
    const OClip* image = Background(number);
    if (!image) return nullptr;
    // The shared image in backgrounds_ stays owned by this window; only the new clip made on it
    // goes to the caller.
    auto* clip = new OClip(image, 0);
    clip->x = x;
    clip->y = y;
    clip->depth = depth;
    return clip;
}

OClipButton* OMainWindow::NewButton(int number, double x, double y, double depth) const {
    const OClip* image = Button(number);
    if (!image) return nullptr;
    // The button is built on the shared image's atlas and then copied from it; the shared image
    // itself is not handed over.
    auto* button = new OClipButton(image->atlas);
    button->Copy(image, 0);
    button->x = x;
    button->y = y;
    button->depth = depth;
    return button;
}

void OMainWindow::StopSound(int id) const {
    // Negative ids, and calls made while no player exists, are ignored.
    if (sound && id >= 0) sound->Stop(id);
}

void OMainWindow::PlaySound(int id) const {
    if (!sound || id < 0) return;
    // Game sounds and the click, pop and game-over sounds never cut
    // themselves off; the other interface sounds start again.
    const bool restart =
        id >= kSoundInterfaceFirst && id != kSoundClick && id != kSoundPop && id != kSoundGameOver;
    // Example: 108, kSoundDialogCloses, lies in the interface range and is none of the three
    // exceptions, so it restarts. kSoundPop (105), and any id below kSoundInterfaceFirst, play
    // with restart false.
    sound->Play(id, restart);
}

#pragma once

// The platform for real play, on SDL2. The game's images are copied into a
// canvas of the client's size; changed parts of it go to the window's own
// surface (software only: no graphics driver is loaded), enlarged by a whole
// factor on large displays or, in desktop full screen, scaled over the
// display with black bars. SDL events become the window's messages, and game
// controllers play as keys and mouse.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/DirtyRegion.h"
#include "platform/GamepadInput.h"
#include "platform/Platform.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;

namespace platform {

class SdlPlatform : public Platform {
  public:
    static constexpr int kFullScreenWidth = 800;
    static constexpr int kFullScreenHeight = 600;
    // The windowed game, by which the window scale is chosen.
    static constexpr int kWindowedWidth = 643;
    static constexpr int kWindowedHeight = 600;
    static constexpr int kMaxWindowScale = 4;

    SdlPlatform() = default;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    // Starts SDL's video, events and game controllers; false, with the reason
    // on standard error, when there is no display to open.
    bool Initialize();

    // Enlarges the windowed game by a whole factor, 1 to 4; 0 picks the
    // largest whose 643 by 600 window fits in 80 % of the display's usable
    // area. Takes effect at CreateWindow. The game still sees its own sizes:
    // client and screen sizes, window positions and pointer positions are
    // divided by the factor. Full screen is not affected.
    void SetWindowScale(int factor);
    int WindowScale() const { return scale_; }

    // The colour (0xRRGGBB) the window shows at window pixel (x, y), after
    // bringing it up to date; false when it cannot be read back.
    bool ReadWindowPixel(int x, int y, uint32_t* rgb);
    std::string WindowTitle() const;
    // Whether the window can take a polygon shape.
    bool IsShaped() const { return shaped_; }
    size_t GamepadCount() const { return gamepads_.Count(); }
    // The SDL window itself, for tests and diagnostics.
    SDL_Window* Window() const { return window_; }

    bool CreateWindow(const std::string& title, int width, int height, bool decorated) override;
    void SetBackgroundColour(uint32_t rgb) override { background_ = rgb; }
    void SetWindowIcon(const std::string& png_path) override;
    void ShowWindow() override;
    void MinimizeWindow() override;
    void RestoreWindow() override;
    void DestroyWindow() override;
    void MoveWindow(int left, int top, int width, int height) override;
    void GetWindowPos(int* left, int* top) const override;
    void GetClientSize(int* width, int* height) const override;
    bool IsForeground() const override;
    void GetCursorPos(int* x, int* y) const override;
    void GetScreenSize(int* width, int* height) const override;
    void SetWindowShape(const std::vector<Point>& polygon) override;
    bool EnterFullScreen() override;
    void LeaveFullScreen() override;
    void SetGamepadPointerMode(bool on) override;
    bool PollEvent(Event* event) override;
    void PostEvent(const Event& event) override;
    void WaitForInput(uint32_t timeout_ms) override;
    uint32_t Milliseconds() const override;
    uint32_t Modifiers() const override;
    void PresentImage(const ImageView& image, const Rect& source, int dest_x, int dest_y) override;
    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    bool GetClipboardText(std::string* text) override;
    LocalDate Today() const override;
    uint32_t CalendarSeconds() const override;
    void EndProcess(int exit_code) override;
    void ReturnFreeMemory() override;

  private:
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Makes the window (physical pixels); a shaped one when try_shape is set
    // and the driver has them.
    bool OpenWindow(const Area& place, bool try_shape, uint32_t flags);
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateKey(const SDL_KeyboardEvent& event);
    void TranslateText(const char* utf8);
    void TranslateButton(const SDL_MouseButtonEvent& event);
    void Queue(EventType type);
    // Reports a pointer move unless the pointer is where it was last reported.
    void QueueMove(Point client);
    // Remembers the pointer seen at window position (x, y) on the screen, so
    // it stays put when the window moves under it.
    void NotePointer(int window_x, int window_y);
    // Key repeats and pointer steps of the game controllers.
    void UpdateGamepads();
    void MovePointerBy(Point step);

    // The client's size, also while minimised.
    void ClientExtent(int* width, int* height) const;
    // Where the client image lies in the window, in window coordinates.
    Rect ImageArea() const;
    Point ToClient(int window_x, int window_y) const;
    Point WindowOrigin() const;
    int Scale() const { return full_screen_ ? 1 : scale_; }
    // Makes the canvas hold a client of this size; a new size starts from the
    // background colour.
    bool EnsureCanvas(int width, int height);
    void FitCanvasToClient();
    // Brings the window up to date with the canvas where it changed.
    void Flush();
    void ApplyShape();
    void HandOverFocus(bool had_focus);
    void ReleaseWindow();

    bool sdl_started_ = false;
    std::string title_;
    bool decorated_ = false;
    std::string icon_path_;
    int scale_request_ = 1;
    int scale_ = 1;
    SDL_Window* window_ = nullptr;
    SDL_Surface* canvas_ = nullptr;  // the client image, top-down
    int canvas_width_ = 0;           // the client size it holds
    int canvas_height_ = 0;
    DirtyRegion dirty_;        // client rectangles not yet in the window
    bool redraw_all_ = false;  // the whole window, bars included
    bool first_frame_shown_ = false;
    uint32_t background_ = 0xFFFFFF;
    bool shaped_ = false;
    std::vector<Point> shape_;
    bool full_screen_ = false;
    bool swapped_ = false;  // a plain window stands in for the shaped one
    // A window swapped in by a mode switch gets the focus a moment after it
    // is made; until it hears either way, the game stays in the foreground.
    bool focus_handover_ = false;
    uint32_t focus_handover_until_ = 0;
    Area windowed_;  // placement to return to when full screen ends
    bool has_pointer_ = false;
    Point pointer_;  // screen position, from the window's own pointer events
    bool has_reported_move_ = false;
    Point reported_move_;
    GamepadInput gamepads_;
    std::deque<Event> queue_;
};

}  // namespace platform

#pragma once

// The platform for real play, on SDL2: one window whose client area is a
// streaming texture the game's images are copied into, SDL events turned
// into the window's messages, and desktop full screen that scales the
// 800 by 600 client area to the display with black bars.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;

namespace platform {

class SdlPlatform : public Platform {
  public:
    static constexpr int kFullScreenWidth = 800;
    static constexpr int kFullScreenHeight = 600;

    SdlPlatform() = default;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    // Starts SDL's video and events; false, with the reason on standard error,
    // when there is no display to open.
    bool Initialize();

    // The colour (0xRRGGBB) the window shows at client pixel (x, y); false
    // when it cannot be read back.
    bool ReadWindowPixel(int x, int y, uint32_t* rgb);
    std::string WindowTitle() const;
    // Whether the window can take a polygon shape.
    bool IsShaped() const { return shaped_; }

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
    bool PollEvent(Event* event) override;
    void PostEvent(const Event& event) override;
    void WaitForInput(uint32_t timeout_ms) override;
    uint32_t Milliseconds() const override;
    uint32_t Modifiers() const override;
    void PresentImage(const ImageView& image, const Rect& source, int dest_x, int dest_y) override;
    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    bool GetClipboardText(std::string* text) override;
    LocalDate Today() const override;
    void EndProcess(int exit_code) override;

  private:
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Makes the window, its renderer and its canvas; a shaped window when
    // try_shape is set and the driver has them.
    bool OpenWindow(const Area& place, bool try_shape, uint32_t flags);
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateKey(const SDL_KeyboardEvent& event);
    void TranslateText(const char* utf8);
    void TranslateButton(const SDL_MouseButtonEvent& event);
    void Queue(EventType type);

    // Where the client image lies in the window, in window coordinates.
    Area ImageArea() const;
    Point ToClient(int window_x, int window_y) const;
    bool EnsureCanvas(int width, int height);
    void FillCanvas();
    // Draws the canvas into the window's back buffer.
    void Compose();
    // Shows the canvas when something changed since it was last shown.
    void Flush();
    void ApplyShape();
    void ReleaseWindow();

    bool sdl_started_ = false;
    std::string title_;
    bool decorated_ = false;
    std::string icon_path_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;
    int canvas_width_ = 0;
    int canvas_height_ = 0;
    bool dirty_ = false;
    uint32_t background_ = 0xFFFFFF;
    bool shaped_ = false;
    std::vector<Point> shape_;
    bool full_screen_ = false;
    bool swapped_ = false;  // a plain window stands in for the shaped one
    Area windowed_;         // placement to return to when full screen ends
    std::deque<Event> queue_;
};

}  // namespace platform

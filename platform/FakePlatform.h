#pragma once

// A deterministic platform for tests and headless runs. Time is virtual: it
// moves only when the game waits for input (to the next scripted event or to
// the end of the wait) or when a test advances it. Input is scripted at
// virtual times; presented images land in an 800 by 600 frame a test can
// read; every request made of the window is recorded.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

// Event makers for scripts.
Event KeyDown(int key);
Event KeyUp(int key);
Event SysKeyDown(int key);
Event SysKeyUp(int key);
Event CharTyped(int ch);
Event MouseMove(int x, int y);
Event MouseEvent(EventType type, int x, int y);
Event SysCommandEvent(SysCommand command);
Event Activation(bool active);
Event OfType(EventType type);

class FakePlatform : public Platform {
  public:
    static constexpr int kFrameWidth = 800;
    static constexpr int kFrameHeight = 600;
    // A run that forgets to quit ends here with exit code -1.
    static constexpr uint32_t kDefaultTimeLimitMs = 10 * 60 * 1000;

    FakePlatform();

    // --- Script ---------------------------------------------------------------
    // Queues `event` when the clock reaches at_ms. With `modifiers`, the held
    // Shift/Ctrl/Alt become those bits as the event is taken from the queue.
    void Script(uint32_t at_ms, const Event& event);
    void Script(uint32_t at_ms, const Event& event, uint32_t modifiers);
    bool ScriptDone() const { return script_.empty() && queue_.empty(); }
    // Moves the clock on, as if a handler had been busy.
    void Advance(uint32_t ms) { now_ms_ += ms; }
    void SetTimeLimit(uint32_t ms) { time_limit_ms_ = ms; }

    // --- Settable state -------------------------------------------------------
    void SetForeground(bool foreground) { foreground_ = foreground; }
    void SetCursor(int x, int y) { cursor_ = {x, y}; }
    void SetScreenSize(int width, int height) { screen_ = {width, height}; }
    void SetClipboard(const std::string& latin1) {
        clipboard_ = latin1;
        has_clipboard_ = true;
    }
    void ClearClipboard() { has_clipboard_ = false; }
    void SetModifiers(uint32_t modifiers) { modifiers_ = modifiers; }
    void SetToday(const LocalDate& date) { today_ = date; }
    void SetFullScreenAvailable(bool available) { full_screen_available_ = available; }
    void SetCreateFails(bool fails) { create_fails_ = fails; }

    // --- What was asked -------------------------------------------------------
    // One line per request, e.g. "Move 10 20 643 600", "Minimize", "Shape 8",
    // "FullScreen on", "MessageBox Error: Can't create window".
    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    bool HasLogged(const std::string& line) const;
    const std::string& Title() const { return title_; }
    const std::string& IconPath() const { return icon_path_; }
    bool WindowExists() const { return exists_; }
    bool Decorated() const { return decorated_; }
    uint32_t BackgroundColour() const { return background_; }
    bool Visible() const { return visible_; }
    bool Minimized() const { return minimized_; }
    bool FullScreen() const { return full_screen_; }
    // Where the window was last placed (client rectangle on the screen).
    Rect WindowRect() const;
    const std::vector<Point>& Shape() const { return shape_; }
    struct Message {
        std::string caption;
        std::string text;
    };
    const std::vector<Message>& Messages() const { return messages_; }
    // The code EndProcess was asked to end with; -1 while it was not.
    int EndedWith() const { return ended_with_; }
    // Destination rectangles of every PresentImage, clipped to the frame.
    const std::vector<Rect>& Presented() const { return presented_; }
    void ClearPresented() { presented_.clear(); }

    // --- Captured frame -------------------------------------------------------
    // 0xRRGGBB of client pixel (x, y); 0 outside the frame.
    uint32_t Pixel(int x, int y) const;
    void FillFrame(uint32_t rgb);
    bool SaveFramePng(const std::string& path, std::string* error = nullptr) const;

    // --- Platform -------------------------------------------------------------
    bool CreateWindow(const std::string& title, int width, int height, bool decorated) override;
    void SetBackgroundColour(uint32_t rgb) override;
    void SetWindowIcon(const std::string& png_path) override;
    void ShowWindow() override;
    void MinimizeWindow() override;
    void RestoreWindow() override;
    void DestroyWindow() override;
    void MoveWindow(int left, int top, int width, int height) override;
    void GetWindowPos(int* left, int* top) const override;
    void GetClientSize(int* width, int* height) const override;
    bool IsForeground() const override { return foreground_; }
    void GetCursorPos(int* x, int* y) const override;
    void GetScreenSize(int* width, int* height) const override;
    void SetWindowShape(const std::vector<Point>& polygon) override;
    bool EnterFullScreen() override;
    void LeaveFullScreen() override;
    bool PollEvent(Event* event) override;
    void PostEvent(const Event& event) override;
    void WaitForInput(uint32_t timeout_ms) override;
    uint32_t Milliseconds() const override { return now_ms_; }
    uint32_t Modifiers() const override { return modifiers_; }
    // No controllers here; the mode is only kept for tests to read.
    void SetGamepadPointerMode(bool on) override { gamepad_pointer_mode_ = on; }
    bool GamepadPointerMode() const { return gamepad_pointer_mode_; }
    void PresentImage(const ImageView& image, const Rect& source, int dest_x, int dest_y) override;
    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    bool GetClipboardText(std::string* text) override;
    LocalDate Today() const override { return today_; }
    // Midnight of the first today plus the virtual clock: a run seeds the
    // same way every time.
    uint32_t CalendarSeconds() const override { return kStartSeconds + now_ms_ / 1000; }
    // Records the code ("End 255") and returns: the test process lives on.
    void EndProcess(int exit_code) override;
    void ReturnFreeMemory() override { ++free_memory_returns_; }
    // How often ReturnFreeMemory was called.
    int FreeMemoryReturns() const { return free_memory_returns_; }

  private:
    struct Queued {
        Event event;
        bool sets_modifiers = false;
        uint32_t modifiers = 0;
    };

    void Record(const std::string& line) { log_.push_back(line); }
    void Queue(const Event& event) { queue_.push_back({event, false, 0}); }
    // Moves scripted events that are due into the queue.
    void ReleaseDue();
    // A new client size clears the frame and asks for a paint.
    void FollowClientSize();
    void CheckTimeLimit();

    uint32_t now_ms_ = 0;
    uint32_t time_limit_ms_ = kDefaultTimeLimitMs;
    bool time_limit_hit_ = false;
    std::multimap<uint32_t, Queued> script_;  // equal times keep script order
    std::deque<Queued> queue_;

    bool create_fails_ = false;
    bool exists_ = false;
    bool decorated_ = false;
    uint32_t background_ = 0xFFFFFF;
    bool visible_ = false;
    bool minimized_ = false;
    bool full_screen_ = false;
    bool full_screen_available_ = true;
    bool foreground_ = false;
    std::string title_;
    std::string icon_path_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<Point> shape_;

    Point cursor_;
    Point screen_{1024, 768};
    std::string clipboard_;
    bool has_clipboard_ = false;
    uint32_t modifiers_ = 0;
    bool gamepad_pointer_mode_ = false;
    LocalDate today_{12, 12, 2026};
    static constexpr uint32_t kStartSeconds = 1797033600;  // 2026-12-12 00:00 UTC

    std::vector<std::string> log_;
    std::vector<Message> messages_;
    int ended_with_ = -1;
    int free_memory_returns_ = 0;
    std::vector<Rect> presented_;
    std::vector<uint32_t> frame_;
    Point frame_client_;  // the client size the frame last showed
};

}  // namespace platform

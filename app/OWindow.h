#pragma once

// The one top-level window: creation, the message and tick loop, the
// translation of platform events into virtual handlers, window placement,
// full screen, and the small services the screens use (cursor, clipboard,
// presenting an image).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

class OBitmap;

// Show commands handed to the entry function, with the desktop's values.
enum ShowCommand : int {
    kShowHide = 0,
    kShowNormal = 1,
    kShowMinimized = 2,
    kShowMaximized = 3,
    kShowNoActivate = 4,
    kShowShow = 5,
    kShowMinimize = 6,
    kShowMinNoActive = 7,
    kShowNa = 8,
    kShowRestore = 9,
    kShowDefault = 10,
};

class OWindow {
  public:
    // Used when Create is given a zero width or height.
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 480;

    OWindow() = default;
    OWindow(const OWindow&) = delete;
    OWindow& operator=(const OWindow&) = delete;

    // Slots, in order.
    virtual ~OWindow() = default;
    virtual bool OnCreate() { return false; }
    virtual void OnExit() {}
    virtual void OnCloseRequest();
    virtual void OnActivate() {}
    virtual void OnTick(uint32_t /*elapsed_ms*/) {}
    virtual void OnPaint() {}
    virtual void OnMouseMove(int /*x*/, int /*y*/) {}
    virtual void OnLButtonDown(int /*x*/, int /*y*/) {}
    virtual void OnRButtonDown(int /*x*/, int /*y*/) {}
    virtual void OnLButtonUp(int /*x*/, int /*y*/) {}
    virtual void OnRButtonUp(int /*x*/, int /*y*/) {}
    virtual void OnLButtonDblClk(int /*x*/, int /*y*/) {}
    virtual void OnKeyDown(int /*key*/, uint32_t /*modifiers*/) {}
    virtual void OnKeyUp(int /*key*/, uint32_t /*modifiers*/) {}
    virtual void OnChar(int /*ch*/, uint32_t /*modifiers*/) {}
    virtual void OnSize() {}
    virtual void OnCommand(int /*item*/) {}
    virtual void ShowMinimized(bool restore);

    // Makes the window (hidden) and calls OnCreate; false when either fails.
    bool Create(const char* title_text, const char* class_name, int width_request,
                int height_request, int show);
    void SetTickPeriod(uint32_t ms) { tick_period_ms = ms; }
    uint32_t GetTickPeriod() const { return tick_period_ms; }
    // Shows the window with the stored show command and paints it at once.
    void Show();
    // The message and tick loop; returns the quit code.
    int Run();
    // One pass of the loop: handles one queued event, or waits up to a tick
    // period for input and ticks when a period has passed. False once the
    // quit message has been taken, its code in *exit_code.
    bool Pump(int* exit_code);
    void Close();
    void RequestClose();
    void GetCursorPos(int* x, int* y) const;
    void GetScreenSize(int* width, int* height) const;
    void MoveTo(int new_left, int new_top, int new_width, int new_height);
    bool EnterFullScreen();
    void LeaveFullScreen();
    // Copies `rect` of the image (its whole area when null), shifted by the
    // image's own origin, to the same place in the client area moved by (x, y).
    void PresentImage(const OBitmap* image, int x, int y, const platform::Rect* rect = nullptr);
    // At most `capacity` clipboard characters, then a terminating zero; the
    // buffer is left alone when the clipboard holds no text.
    void PasteText(char* buffer, int capacity);
    bool IsForeground() const;
    // Cuts the window to a polygon; an empty list gives the plain rectangle.
    void SetRegion(const std::vector<platform::Point>& polygon);
    // Command items whose identifiers OnCommand receives.
    void RegisterCommand(int item) { command_items_.push_back(item); }

    // Handles one platform event as the message table says.
    void HandleEvent(const platform::Event& event);

    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::string title;
    uint32_t background_colour = 0xFFFFFF;
    bool no_caption = false;
    bool no_frame = false;
    bool window = false;  // the window exists
    uint32_t tick_period_ms = 100;
    bool closing = false;
    int show_command = 0;
    uint32_t last_tick_ms = 0;
    bool outside_paint = true;
    bool full_screen = false;
    bool reposition_pending = false;

  private:
    void HandleSize();
    void HandleSysCommand(platform::SysCommand command);
    uint32_t Modifiers() const;

    std::vector<int> command_items_;
};

// printf-style message box with an empty caption, the one way the program
// tells the user of failures.
void ShowMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

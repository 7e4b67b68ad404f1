#pragma once

// The one top-level window: creation, the message and tick loop, the
// translation of platform events into virtual handlers, window placement,
// full screen, and the small services the screens use (cursor, clipboard,
// presenting an image).

#include <cstdint>
#include <string>

#include "platform/Platform.h"

class OBitmap;

class OWindow {
public:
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

    bool Create(const char* title, const char* class_name, int width, int height,
                int show_command);
    void SetTickPeriod(uint32_t ms) { tick_period_ms = ms; }
    uint32_t GetTickPeriod() const { return tick_period_ms; }
    void Show();
    int Run();
    void Close();
    void RequestClose();
    void GetCursorPos(int* x, int* y) const;
    void GetScreenSize(int* width, int* height) const;
    void MoveTo(int left, int top, int width, int height);
    bool EnterFullScreen();
    void LeaveFullScreen();
    // Copies `rect` of the image (its whole area when null) to the client
    // area, moved by (x, y).
    void PresentImage(const OBitmap* image, int x, int y, const platform::Rect* rect = nullptr);
    // At most `capacity` clipboard characters, then a terminating zero.
    void PasteText(char* buffer, int capacity);
    bool IsForeground() const;
    // Cuts the window to a polygon; an empty list gives the plain rectangle.
    void SetRegion(const std::vector<platform::Point>& polygon);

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
    uint32_t tick_period_ms = 100;
    bool closing = false;
    int show_command = 0;
    uint32_t last_tick_ms = 0;
    bool outside_paint = true;
    bool full_screen = false;
    bool reposition_pending = false;
};

// printf-style message box, the one way the program tells the user of failures.
void ShowMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

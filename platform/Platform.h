#pragma once

// The one interface between the game and the operating system. The game sees
// the services of the desktop it was designed for: Windows virtual-key codes,
// a bottom-up 24-bit image presented rectangle by rectangle, a message queue
// drained between ticks. Two implementations exist: SdlPlatform for real play
// and FakePlatform for tests and headless runs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/TextRasterizer.h"

namespace platform {

// Modifier bits handed to key and character handlers.
enum Modifier : uint32_t {
    kModShift = 1,
    kModCtrl = 2,
    kModAlt = 4,
};

// Windows virtual-key codes used by the game and its text fields. Letters and
// digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).
namespace vk {
constexpr int kBack = 0x08;
constexpr int kTab = 0x09;
constexpr int kReturn = 0x0D;
constexpr int kShift = 0x10;
constexpr int kControl = 0x11;
constexpr int kAlt = 0x12;
constexpr int kClear = 0x0C;
constexpr int kPause = 0x13;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kPrior = 0x21;
constexpr int kNext = 0x22;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kInsert = 0x2D;
constexpr int kDelete = 0x2E;
constexpr int kNumpad0 = 0x60;
constexpr int kMultiply = 0x6A;
constexpr int kAdd = 0x6B;
constexpr int kSubtract = 0x6D;
constexpr int kDecimal = 0x6E;
constexpr int kDivide = 0x6F;
constexpr int kF1 = 0x70;
constexpr int kF2 = 0x71;
constexpr int kF3 = 0x72;
constexpr int kF4 = 0x73;
constexpr int kF12 = 0x7B;
}  // namespace vk

// What arrives in the window's queue; the window class turns each into the
// calls of its message table.
enum class EventType {
    kSize,        // client size changed (also after restore)
    kActivate,    // the window gained or lost the focus
    kPaint,       // the window must be repainted
    kShowWindow,  // the window was shown or hidden
    kKeyDown,     // key: virtual-key code; repeats arrive as further presses
    kKeyUp,       // key: virtual-key code
    kChar,        // ch: typed character, Latin-1 code 1..255
    kSysKeyDown,  // key pressed while Alt is held, and Alt itself
    kSysKeyUp,    // key released while Alt is held, and Alt itself
    kSysCommand,  // command: a window-menu command
    kCommand,     // key: a command item identifier
    kMouseMove,   // x, y: client coordinates
    kLButtonDown,
    kLButtonUp,
    kRButtonDown,
    kRButtonUp,
    kLButtonDblClk,
    kCloseRequest,  // window manager close button or SIGINT/SIGTERM
    kDestroy,       // the window is gone
    kQuit,          // exit_code: ends the loop
};

// Window-menu commands that can reach the window.
enum class SysCommand { kMaximize, kKeyMenu, kMove, kMinimize, kRestore, kOther };

struct Event {
    EventType type = EventType::kPaint;
    int key = 0;
    int ch = 0;
    int x = 0;
    int y = 0;
    bool active = false;  // kActivate: true when gained
    SysCommand command = SysCommand::kOther;
    int exit_code = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

// Left, top, right, bottom; right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
};

// A 24-bit blue-green-red image stored bottom-up: `bits` is the first byte of
// the bottom row, rows are `pitch` bytes apart going up.
struct ImageView {
    const uint8_t* bits = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// Clips a present request: `source` to the image, then the destination to a
// target of target_width by target_height. On true, *clipped is the part of
// the image to copy and *dest where its top-left corner lands.
bool ClipPresent(const ImageView& image, const Rect& source, int dest_x, int dest_y,
                 int target_width, int target_height, Rect* clipped, Point* dest);

struct LocalDate {
    int day = 1;      // 1..31
    int month = 1;    // 1..12
    int year = 1900;  // full year, e.g. 2026
};

class Platform {
  public:
    Platform();
    virtual ~Platform();

    // --- Window -------------------------------------------------------------
    // Creates the one top-level window with the given client size, hidden;
    // without `decorated` it has neither title bar nor border.
    virtual bool CreateWindow(const std::string& title, int width, int height, bool decorated) = 0;
    // What the client area shows where nothing has been presented (0xRRGGBB).
    virtual void SetBackgroundColour(uint32_t rgb) = 0;
    virtual void SetWindowIcon(const std::string& png_path) = 0;
    virtual void ShowWindow() = 0;
    virtual void MinimizeWindow() = 0;
    virtual void RestoreWindow() = 0;
    // Destroys the window: input still queued for it is dropped and a
    // kDestroy event follows.
    virtual void DestroyWindow() = 0;
    // Places the window so its client area covers the rectangle, and shows it.
    virtual void MoveWindow(int left, int top, int width, int height) = 0;
    // Screen position of the client area's top-left corner.
    virtual void GetWindowPos(int* left, int* top) const = 0;
    // The client size; 0 by 0 while minimised.
    virtual void GetClientSize(int* width, int* height) const = 0;
    virtual bool IsForeground() const = 0;
    // Client coordinates; outside the client area they may be negative.
    virtual void GetCursorPos(int* x, int* y) const = 0;
    virtual void GetScreenSize(int* width, int* height) const = 0;
    // Cuts the window to a polygon (winding rule); an empty list restores
    // the plain rectangle.
    virtual void SetWindowShape(const std::vector<Point>& polygon) = 0;
    // Shows an 800 by 600 client area scaled over the whole display; sizes
    // and pointer positions stay in that client's coordinates. False, with
    // nothing changed, when the display cannot be taken over.
    virtual bool EnterFullScreen() = 0;
    virtual void LeaveFullScreen() = 0;

    // --- Events and time ----------------------------------------------------
    // Takes one event from the queue without waiting.
    virtual bool PollEvent(Event* event) = 0;
    // Appends an event to the queue (used for the quit message).
    virtual void PostEvent(const Event& event) = 0;
    // Sleeps until input arrives or timeout_ms has passed; returns at once
    // when an event is already queued.
    virtual void WaitForInput(uint32_t timeout_ms) = 0;
    virtual uint32_t Milliseconds() const = 0;
    // Shift, Ctrl and Alt as they are held now.
    virtual uint32_t Modifiers() const = 0;
    // Game controllers arrive as keys: the d-pad and the left stick as the
    // arrows, the south button as Up, the east button as Space, Start as
    // Pause and Back as Escape, held directions repeating like keys. With
    // pointer mode on (for the kinds played by pointing), the left stick
    // moves the pointer (kMouseMove) and the south button is the left mouse
    // button; the d-pad and the other buttons stay keys. Off at start.
    virtual void SetGamepadPointerMode(bool on) = 0;

    // --- Output -------------------------------------------------------------
    // Copies rectangle `source` of the image (image coordinates, row 0 at the
    // top) to the client area at (dest_x, dest_y), clipped to both. Only that
    // rectangle is converted and uploaded.
    virtual void PresentImage(const ImageView& image, const Rect& source, int dest_x,
                              int dest_y) = 0;
    // A modal message box; the text also goes to standard error.
    virtual void ShowMessageBox(const std::string& caption, const std::string& text) = 0;

    // --- Services -----------------------------------------------------------
    // Clipboard text in the game's 8-bit character set; false when there is none.
    virtual bool GetClipboardText(std::string* text) = 0;
    virtual LocalDate Today() const = 0;
    // Seconds of the calendar clock, as the random generator is seeded from.
    virtual uint32_t CalendarSeconds() const = 0;
    // Ends the program at once with `exit_code`, as a fatal start-up failure
    // does: nothing more runs. A platform that must not end the process (a
    // test's) records the code and returns instead.
    virtual void EndProcess(int exit_code) = 0;
    // Gives memory the program has freed back to the system, as after
    // start-up, whose images and buffers are gone by then.
    virtual void ReturnFreeMemory() = 0;

    // Text and sound are separate back ends plugged into either platform.
    // Until one is set, text measures nothing and the device is silent.
    TextRasterizer& Text() { return *text_; }
    AudioDevice& Audio() { return *audio_; }
    void SetTextRasterizer(std::unique_ptr<TextRasterizer> text);
    void SetAudioDevice(std::unique_ptr<AudioDevice> audio);

  private:
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<AudioDevice> audio_;
};

// The platform in use. Installed once by the entry point (or by a test) before
// anything else runs; it stands for the operating system, which is global.
Platform& Get();
void Install(Platform* platform);
bool IsInstalled();

}  // namespace platform

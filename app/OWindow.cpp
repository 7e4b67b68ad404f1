/*
 * Provides the base window. Create makes the platform window and calls the subclass's OnCreate,
 * Show displays it, and Run loops on Pump. Pump handles one platform event at a time through
 * HandleEvent or, when the queue is empty, waits and calls OnTick with the real elapsed time.
 * HandleEvent maps each event to a virtual handler, converting mouse coordinates and reading the
 * modifier keys. Closing takes two steps that share the closing flag: RequestClose first asks
 * OnCloseRequest, and once closing is set it destroys the window, whose destroy event posts the
 * quit that ends Run.
 */
#include "app/OWindow.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "gfx/OBitmap.h"

namespace {

using platform::Event;
using platform::EventType;
using platform::SysCommand;

// Mouse positions travel as two unsigned 16-bit halves of one word.
int MouseCoordinate(int value) {
    // Only the low 16 bits count, read as unsigned: -1 becomes 65535 and 70000 becomes 4464.
    return static_cast<uint16_t>(value);
}

bool IsMinimizeCommand(int show) {
    // These are the three show commands that start the window minimised; Show uses this test after
    // making the window visible.
    return show == kShowMinimized || show == kShowMinimize || show == kShowMinNoActive;
}

}  // namespace

void OWindow::OnCloseRequest() {
    Close();
}

void OWindow::ShowMinimized(bool restore) {
    if (restore) {
        platform::Get().RestoreWindow();
    } else {
        platform::Get().MinimizeWindow();
    }
}

bool OWindow::Create(const char* title_text, const char* /*class_name*/, int width_request,
                     int height_request, int show) {
    if (width_request != 0) width = width_request;
    if (height_request != 0) height = height_request;
    show_command = show;

    platform::Platform& os = platform::Get();
    os.SetBackgroundColour(background_colour);
    int create_width = width;
    int create_height = height;
    // If either request is zero the window is created at the default size, so a request of (800,
    // 0) still creates 640 by 480. The client size read afterwards then replaces width and height.
    if (width_request == 0 || height_request == 0) {
        create_width = kDefaultWidth;
        create_height = kDefaultHeight;
    }
    // The window is undecorated only when both no_caption and no_frame are set.
    const bool decorated = !no_caption || !no_frame;
    if (!os.CreateWindow(title_text, create_width, create_height, decorated)) {
        os.ShowMessageBox("Error", "Can't create window");
        return false;
    }
    window = true;
    os.SetWindowIcon("gravonia.png");
    title = title_text;
    os.GetClientSize(&width, &height);
    // Where the desktop put it is where it belongs until moved.
    os.GetWindowPos(&left, &top);

    // A failed OnCreate gets its OnExit here, so a subclass can leave its cleanup to OnExit.
    if (!OnCreate()) {
        OnExit();
        return false;
    }
    return true;
}

void OWindow::Show() {
    platform::Platform& os = platform::Get();
    // kShowHide leaves the window hidden and unpainted.
    if (show_command == kShowHide) return;
    os.ShowWindow();
    if (IsMinimizeCommand(show_command)) os.MinimizeWindow();
    // The first paint goes straight through HandleEvent, so it happens before any queued event is
    // handled.
    Event paint;
    paint.type = EventType::kPaint;
    HandleEvent(paint);
}

int OWindow::Run() {
    // The tick clock starts at loop entry, so the first OnTick does not count the time spent in
    // Create.
    last_tick_ms = platform::Get().Milliseconds();
    int exit_code = 0;
    while (Pump(&exit_code)) {
    }
    OnExit();
    return exit_code;
}

bool OWindow::Pump(int* exit_code) {
    platform::Platform& os = platform::Get();
    Event event;
    // Only one event is handled per call, and a waiting event always comes before a tick.
    if (os.PollEvent(&event)) {
        // The quit event carries the code that Run returns; the destroy handler posts it with 0.
        if (event.type == EventType::kQuit) {
            *exit_code = event.exit_code;
            return false;
        }
        HandleEvent(event);
        return true;
    }
    // Ticks only happen on an empty queue, with the true elapsed time;
    // missed periods are not caught up.
    os.WaitForInput(tick_period_ms);
    const uint32_t now = os.Milliseconds();
    // Unsigned subtraction survives the millisecond counter wrapping: last_tick_ms 4294967290 and
    // now 10 give 16.
    const uint32_t elapsed = now - last_tick_ms;
    // With a 100 ms period, a wake after 60 ms ticks nothing and keeps last_tick_ms. A later wake
    // at 130 ms then delivers OnTick(130).
    if (elapsed >= tick_period_ms) {
        last_tick_ms = now;
        OnTick(elapsed);
    }
    return true;
}

void OWindow::Close() {
    closing = true;
    RequestClose();
}

void OWindow::RequestClose() {
    if (!closing) {
        OnCloseRequest();
        return;
    }
    if (!window) return;
    // window is cleared before DestroyWindow, so a repeated request does nothing.
    window = false;
    platform::Get().DestroyWindow();
}

void OWindow::GetCursorPos(int* x, int* y) const {
    platform::Get().GetCursorPos(x, y);
}

void OWindow::GetScreenSize(int* screen_width, int* screen_height) const {
    platform::Get().GetScreenSize(screen_width, screen_height);
}

void OWindow::MoveTo(int new_left, int new_top, int new_width, int new_height) {
    // While full screen, the call is ignored and the stored position is not updated either. A zero
    // width or height keeps the current one.
    if (full_screen) return;
    left = new_left;
    top = new_top;
    if (new_width != 0) width = new_width;
    if (new_height != 0) height = new_height;
    platform::Get().MoveWindow(left, top, width, height);
}

bool OWindow::EnterFullScreen() {
    if (full_screen) return true;
    platform::Platform& os = platform::Get();
    if (!os.EnterFullScreen()) return false;
    // The shape becomes the full rectangle of the stored width and height. If the platform refuses
    // full screen, full_screen stays false.
    os.SetWindowShape({{0, 0}, {width, 0}, {width, height}, {0, height}});
    full_screen = true;
    return true;
}

void OWindow::LeaveFullScreen() {
    platform::Platform& os = platform::Get();
    if (full_screen) os.LeaveFullScreen();
    full_screen = false;
    // The window always moves back to its stored place and size, even when it was not full screen.
    os.MoveWindow(left, top, width, height);
}

void OWindow::PresentImage(const OBitmap* image, int x, int y, const platform::Rect* rect) {
    if (image == nullptr || !window) return;
    const platform::ImageView view = image->View();
    if (view.bits == nullptr) return;
    platform::Rect source = rect ? *rect : platform::Rect{0, 0, image->Width(), image->Height()};
    // Both the source rectangle and the destination follow the image's offsets. A whole image with
    // x_offset 10 drawn at x 5 is read from column 10 and lands at column 15.
    source.left += image->x_offset;
    source.right += image->x_offset;
    source.top += image->y_offset;
    source.bottom += image->y_offset;
    platform::Get().PresentImage(view, source, source.left + x, source.top + y);
}

void OWindow::PasteText(char* buffer, int capacity) {
    std::string text;
    if (!window || !platform::Get().GetClipboardText(&text)) return;
    // The text ends at its first zero, as a C string would.
    const size_t length =
        std::min({text.find('\0'), text.size(), static_cast<size_t>(std::max(capacity, 0))});
    // length is the smallest of three values: the first zero (npos when there is none), the text
    // size, and capacity raised to at least 0. The buffer must therefore hold capacity + 1
    // characters to fit the terminator.
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = '\0';
}

bool OWindow::IsForeground() const {
    return window && platform::Get().IsForeground();
}

void OWindow::SetRegion(const std::vector<platform::Point>& polygon) {
    platform::Get().SetWindowShape(polygon);
}

uint32_t OWindow::Modifiers() const {
    return platform::Get().Modifiers();
}

void OWindow::HandleSize() {
    int client_width = 0;
    int client_height = 0;
    platform::Get().GetClientSize(&client_width, &client_height);
    // Back from a minimised state (or a changed display): put the window
    // where it belongs once it has a real size again.
    if (reposition_pending && client_width != 0 && client_height != 0) {
        platform::Get().MoveWindow(left, top, width, height);
        reposition_pending = false;
    }
    OnSize();
}

void OWindow::HandleSysCommand(SysCommand command) {
    switch (command) {
        case SysCommand::kMaximize:
        case SysCommand::kKeyMenu:
        case SysCommand::kMove:
            // Maximise, the keyboard menu and move are swallowed without reaching any handler, as
            // is kOther.
            return;
        case SysCommand::kMinimize:
            platform::Get().MinimizeWindow();
            return;
        case SysCommand::kRestore:
            platform::Get().RestoreWindow();
            return;
        case SysCommand::kOther:
            return;
    }
}

void OWindow::HandleEvent(const Event& event) {
    switch (event.type) {
        case EventType::kSize:
            HandleSize();
            break;
        case EventType::kActivate:
            // An activation marks the window to be moved back to left and top at its next size
            // event with a nonzero size.
            reposition_pending = true;
            OnActivate();
            break;
        case EventType::kPaint:
            // outside_paint is false only while OnPaint runs for a paint event; a show-window
            // paint leaves it true.
            outside_paint = false;
            OnPaint();
            outside_paint = true;
            break;
        case EventType::kShowWindow:
            OnPaint();
            break;
        case EventType::kKeyDown:
            OnKeyDown(event.key, Modifiers());
            break;
        case EventType::kKeyUp:
            OnKeyUp(event.key, Modifiers());
            break;
        case EventType::kChar:
            // The character byte is read as signed, so 0xE9 arrives as -23.
            OnChar(static_cast<int8_t>(event.ch), Modifiers());
            break;
        case EventType::kSysKeyDown:
            // Alt+F4 arrives as a system key and becomes a close request; the Alt key alone goes
            // to the ordinary key handlers.
            if (event.key == platform::vk::kF4) RequestClose();
            if (event.key == platform::vk::kAlt) OnKeyDown(platform::vk::kAlt, Modifiers());
            break;
        case EventType::kSysKeyUp:
            if (event.key == platform::vk::kAlt) OnKeyUp(platform::vk::kAlt, Modifiers());
            break;
        case EventType::kCommand:
            for (const int item : command_items_) {
                // Only the low 16 bits of key identify the item. An item registered twice receives
                // OnCommand twice.
                if (item == (event.key & 0xFFFF)) OnCommand(item);
            }
            break;
        case EventType::kSysCommand:
            HandleSysCommand(event.command);
            break;
        case EventType::kMouseMove:
            OnMouseMove(MouseCoordinate(event.x), MouseCoordinate(event.y));
            break;
        case EventType::kLButtonDown:
            OnLButtonDown(MouseCoordinate(event.x), MouseCoordinate(event.y));
            break;
        case EventType::kLButtonUp:
            OnLButtonUp(MouseCoordinate(event.x), MouseCoordinate(event.y));
            break;
        case EventType::kRButtonDown:
            OnRButtonDown(MouseCoordinate(event.x), MouseCoordinate(event.y));
            break;
        case EventType::kRButtonUp:
            OnRButtonUp(MouseCoordinate(event.x), MouseCoordinate(event.y));
            break;
        case EventType::kLButtonDblClk:
            OnLButtonDblClk(MouseCoordinate(event.x), MouseCoordinate(event.y));
            break;
        case EventType::kCloseRequest:
            RequestClose();
            break;
        case EventType::kDestroy: {
            Event quit;
            quit.type = EventType::kQuit;
            quit.exit_code = 0;
            // Turning the destroy into a quit with code 0 is what makes Pump return false and Run
            // end.
            platform::Get().PostEvent(quit);
            break;
        }
        case EventType::kQuit:
            break;
    }
}

void ShowMessage(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 characters.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Without a platform (a command-line tool) the terminal is the only way.
    if (!platform::IsInstalled()) {
        std::fprintf(stderr, "%s\n", text);
        return;
    }
    platform::Get().ShowMessageBox("", text);
}

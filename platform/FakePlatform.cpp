/*
 * Implements the recording fake platform. The event makers build Event values for scripts. Each
 * window call updates the window state, appends a line to the log and queues the events a desktop
 * would send. Scripted events wait in a time-ordered multimap until the virtual clock reaches
 * them, then move to the first-in, first-out queue that PollEvent drains. WaitForInput is the only
 * method here that moves the clock, and a run that passes the time limit gets a quit event.
 * Presented images are copied into a fixed frame of 0xRRGGBB values, which FollowClientSize clears
 * whenever the client size changes.
 */
#include "platform/FakePlatform.h"

#include <algorithm>
#include <cstdio>

#include "platform/PngFile.h"

namespace platform {

// Every other event maker starts from this, so all fields other than the type keep Event's
// defaults.
Event OfType(EventType type) {
    Event event;
    event.type = type;
    return event;
}

namespace {

Event KeyEvent(EventType type, int key) {
    Event event = OfType(type);
    event.key = key;
    return event;
}

}  // namespace

Event KeyDown(int key) {
    return KeyEvent(EventType::kKeyDown, key);
}
Event KeyUp(int key) {
    return KeyEvent(EventType::kKeyUp, key);
}
Event SysKeyDown(int key) {
    return KeyEvent(EventType::kSysKeyDown, key);
}
Event SysKeyUp(int key) {
    return KeyEvent(EventType::kSysKeyUp, key);
}

Event CharTyped(int ch) {
    Event event = OfType(EventType::kChar);
    event.ch = ch;
    return event;
}

Event MouseEvent(EventType type, int x, int y) {
    Event event = OfType(type);
    event.x = x;
    event.y = y;
    return event;
}

Event MouseMove(int x, int y) {
    return MouseEvent(EventType::kMouseMove, x, y);
}

Event SysCommandEvent(SysCommand command) {
    Event event = OfType(EventType::kSysCommand);
    event.command = command;
    return event;
}

Event Activation(bool active) {
    Event event = OfType(EventType::kActivate);
    event.active = active;
    return event;
}

// The frame starts all zero, black, until CreateWindow fills it with the background colour.
FakePlatform::FakePlatform() : frame_(kFrameWidth * kFrameHeight, 0) {}

void FakePlatform::Script(uint32_t at_ms, const Event& event) {
    // Without modifiers the queued entry leaves the held modifiers unchanged when it is polled;
    // emplace into the multimap places an entry after others of the same time, so script order is
    // kept.
    script_.emplace(at_ms, Queued{event, false, 0});
}

void FakePlatform::Script(uint32_t at_ms, const Event& event, uint32_t modifiers) {
    script_.emplace(at_ms, Queued{event, true, modifiers});
}

bool FakePlatform::HasLogged(const std::string& line) const {
    return std::find(log_.begin(), log_.end(), line) != log_.end();
}

Rect FakePlatform::WindowRect() const {
    return {left_, top_, left_ + width_, top_ + height_};
}

uint32_t FakePlatform::Pixel(int x, int y) const {
    // Reads outside the frame return 0, which cannot be told apart from a black pixel.
    if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return 0;
    return frame_[y * kFrameWidth + x];
}

void FakePlatform::FillFrame(uint32_t rgb) {
    std::fill(frame_.begin(), frame_.end(), rgb);
}

bool FakePlatform::SaveFramePng(const std::string& path, std::string* error) const {
    RgbaImage image;
    image.width = kFrameWidth;
    image.height = kFrameHeight;
    // Four bytes per pixel: red, green and blue taken from the 0xRRGGBB value, then an opaque
    // alpha.
    image.pixels.reserve(frame_.size() * 4);
    for (const uint32_t rgb : frame_) {
        image.pixels.push_back(static_cast<uint8_t>(rgb >> 16));
        image.pixels.push_back(static_cast<uint8_t>(rgb >> 8));
        image.pixels.push_back(static_cast<uint8_t>(rgb));
        image.pixels.push_back(255);
    }
    return WritePng(path, image, error);
}

void FakePlatform::SetBackgroundColour(uint32_t rgb) {
    background_ = rgb;
}

bool FakePlatform::CreateWindow(const std::string& title, int width, int height, bool decorated) {
    // A failing create changes nothing else: the window stays absent and no events are queued.
    if (create_fails_) {
        Record("Create failed");
        return false;
    }
    exists_ = true;
    decorated_ = decorated;
    title_ = title;
    width_ = width;
    height_ = height;
    FillFrame(background_);
    // Recording the client size the frame now shows keeps the next FollowClientSize from clearing
    // the frame again for the same size.
    GetClientSize(&frame_client_.x, &frame_client_.y);
    // Centred, as a desktop places a new window.
    left_ = (screen_.x - width) / 2;
    top_ = (screen_.y - height) / 2;
    Record("Create " + title + " " + std::to_string(width) + " " + std::to_string(height));
    return true;
}

void FakePlatform::SetWindowIcon(const std::string& png_path) {
    icon_path_ = png_path;
    Record("Icon " + png_path);
}

// Showing activates the window and asks for a paint, as a desktop would.
void FakePlatform::ShowWindow() {
    Record("Show");
    // The request is logged even without a window, but then no state changes and nothing is
    // queued.
    if (!exists_) return;
    visible_ = true;
    minimized_ = false;
    foreground_ = true;
    Queue(OfType(EventType::kShowWindow));
    Queue(Activation(true));
    Queue(OfType(EventType::kPaint));
}

void FakePlatform::MinimizeWindow() {
    Record("Minimize");
    // A second minimise while already minimised queues nothing.
    if (!exists_ || minimized_) return;
    minimized_ = true;
    foreground_ = false;
    Queue(Activation(false));
    Queue(OfType(EventType::kSize));
}

void FakePlatform::RestoreWindow() {
    Record("Restore");
    if (!exists_ || !minimized_) return;
    minimized_ = false;
    foreground_ = true;
    Queue(Activation(true));
    Queue(OfType(EventType::kSize));
    Queue(OfType(EventType::kPaint));
}

void FakePlatform::DestroyWindow() {
    Record("Destroy");
    if (!exists_) return;
    exists_ = false;
    visible_ = false;
    // Input has no window left to go to.
    queue_.clear();
    script_.clear();
    Queue(OfType(EventType::kDestroy));
}

void FakePlatform::MoveWindow(int left, int top, int width, int height) {
    Record("Move " + std::to_string(left) + " " + std::to_string(top) + " " +
           std::to_string(width) + " " + std::to_string(height));
    if (!exists_) return;
    // Compared before the fields are overwritten below.
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    visible_ = true;
    // kSize is queued only for a normally shown window. FollowClientSize still runs: while
    // minimised or full screen the client size it sees does not change, so it neither clears the
    // frame nor queues a paint.
    if (resized && !minimized_ && !full_screen_) Queue(OfType(EventType::kSize));
    FollowClientSize();
}

void FakePlatform::GetWindowPos(int* left, int* top) const {
    *left = left_;
    *top = top_;
}

void FakePlatform::GetClientSize(int* width, int* height) const {
    *width = 0;
    *height = 0;
    // Without a window, or while minimised, the size is 0 by 0, which FollowClientSize treats as
    // nothing to show.
    if (!exists_ || minimized_) return;
    // Full screen shows the whole frame; a placement made meanwhile waits.
    *width = full_screen_ ? kFrameWidth : width_;
    *height = full_screen_ ? kFrameHeight : height_;
}

void FakePlatform::FollowClientSize() {
    Point client;
    GetClientSize(&client.x, &client.y);
    if (client.x == 0 || client.y == 0) return;  // minimised: the image waits
    if (client.x == frame_client_.x && client.y == frame_client_.y) return;
    frame_client_ = client;
    // As on the real window: what a client of another size left would stay
    // where no screen draws, so the frame starts from the background.
    FillFrame(background_);
    Queue(OfType(EventType::kPaint));
}

void FakePlatform::GetCursorPos(int* x, int* y) const {
    *x = cursor_.x;
    *y = cursor_.y;
}

void FakePlatform::GetScreenSize(int* width, int* height) const {
    *width = screen_.x;
    *height = screen_.y;
}

void FakePlatform::SetWindowShape(const std::vector<Point>& polygon) {
    shape_ = polygon;
    Record("Shape " + std::to_string(polygon.size()));
}

bool FakePlatform::EnterFullScreen() {
    if (!full_screen_available_) {
        Record("FullScreen failed");
        return false;
    }
    Record("FullScreen on");
    full_screen_ = true;
    FollowClientSize();
    return true;
}

void FakePlatform::LeaveFullScreen() {
    Record("FullScreen off");
    full_screen_ = false;
    FollowClientSize();
}

void FakePlatform::ReleaseDue() {
    // The multimap is ordered by time, so the loop stops at the first entry not yet due; an entry
    // at exactly the current time is due.
    while (!script_.empty() && script_.begin()->first <= now_ms_) {
        queue_.push_back(script_.begin()->second);
        script_.erase(script_.begin());
    }
}

void FakePlatform::CheckTimeLimit() {
    // The quit is queued once, on the first wait that ends at or after the limit.
    if (time_limit_hit_ || now_ms_ < time_limit_ms_) return;
    time_limit_hit_ = true;
    Record("TimeLimit");
    Event quit = OfType(EventType::kQuit);
    quit.exit_code = -1;
    Queue(quit);
}

bool FakePlatform::PollEvent(Event* event) {
    ReleaseDue();
    if (queue_.empty()) return false;
    const Queued next = queue_.front();
    queue_.pop_front();
    // Modifiers take effect when the event is taken from the queue, not when it was released, so
    // Modifiers() read while handling it already gives the new bits.
    if (next.sets_modifiers) modifiers_ = next.modifiers;
    *event = next.event;
    return true;
}

void FakePlatform::PostEvent(const Event& event) {
    Queue(event);
}

void FakePlatform::WaitForInput(uint32_t timeout_ms) {
    ReleaseDue();
    if (!queue_.empty()) return;
    // Example: at 100 ms with a 50 ms wait, an event scripted for 120 moves the clock to 120 and
    // is released. With the next event at 200, the clock stops at 150.
    const uint32_t deadline = now_ms_ + timeout_ms;
    if (!script_.empty() && script_.begin()->first <= deadline) {
        // std::max keeps the clock from ever moving back.
        now_ms_ = std::max(now_ms_, script_.begin()->first);
    } else {
        now_ms_ = deadline;
    }
    ReleaseDue();
    CheckTimeLimit();
}

void FakePlatform::PresentImage(const ImageView& image, const Rect& source, int dest_x,
                                int dest_y) {
    Rect clipped;
    Point dest;
    // Nothing is drawn or recorded when the window is gone or ClipPresent returns false.
    if (!exists_ ||
        !ClipPresent(image, source, dest_x, dest_y, kFrameWidth, kFrameHeight, &clipped, &dest))
        return;
    presented_.push_back({dest.x, dest.y, dest.x + clipped.Width(), dest.y + clipped.Height()});
    for (int row = clipped.top; row < clipped.bottom; ++row) {
        // Source rows are stored bottom-up, three bytes per pixel in blue, green, red order, with
        // pitch bytes per stored row, so image row 0 is the last row in memory.
        const uint8_t* pixel =
            image.bits + (image.height - 1 - row) * image.pitch + clipped.left * 3;
        // The destination row is the source row's offset within the clipped rectangle, added to
        // dest.y.
        uint32_t* out = &frame_[(dest.y + row - clipped.top) * kFrameWidth + dest.x];
        for (int col = 0; col < clipped.Width(); ++col, pixel += 3) {
            *out++ = (uint32_t{pixel[2]} << 16) | (uint32_t{pixel[1]} << 8) | pixel[0];
        }
    }
}

void FakePlatform::ShowMessageBox(const std::string& caption, const std::string& text) {
    Record("MessageBox " + caption + ": " + text);
    messages_.push_back({caption, text});
    // The message is also echoed to stderr; when the caption is empty, the caption and its colon
    // are left out.
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
}

bool FakePlatform::GetClipboardText(std::string* text) {
    // Without a clipboard the caller's text is left untouched.
    if (!has_clipboard_) return false;
    *text = clipboard_;
    return true;
}

void FakePlatform::EndProcess(int exit_code) {
    Record("End " + std::to_string(exit_code));
    // Later calls are still logged, but they replace the kept code only while it is negative.
    if (ended_with_ < 0) ended_with_ = exit_code;
}

}  // namespace platform

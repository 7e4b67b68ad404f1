#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_shape.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/KeyMap.h"
#include "platform/Latin1.h"
#include "platform/Letterbox.h"
#include "platform/NearestScale.h"
#include "platform/PngFile.h"
#include "platform/PolygonMask.h"
#include "platform/StartupTrace.h"

namespace platform {

namespace {

// The canvas holds the client image as 0x00RRGGBB words.
constexpr uint32_t kCanvasFormat = SDL_PIXELFORMAT_RGB888;

// How often a wait looks for input: once a tick period, since frames change
// only on ticks anyway.
constexpr uint32_t kInputPollMs = 10;

// How long a window made by a mode switch may take to receive the focus.
constexpr uint32_t kFocusHandoverMs = 1000;

uint32_t ModifierBits(uint16_t sdl_mods) {
    uint32_t bits = 0;
    if (sdl_mods & KMOD_SHIFT) bits |= kModShift;
    if (sdl_mods & KMOD_CTRL) bits |= kModCtrl;
    if (sdl_mods & KMOD_ALT) bits |= kModAlt;
    return bits;
}

Event MakeEvent(EventType type) {
    Event event;
    event.type = type;
    return event;
}

// Floor division, so window positions left of or above the screen divide
// the same way as those on it.
int DivideDown(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

PixelRows RowsOf(SDL_Surface* surface, int width, int height) {
    return {static_cast<uint8_t*>(surface->pixels), surface->pitch, width, height};
}

}  // namespace

SdlPlatform::~SdlPlatform() {
    // The back ends may hold SDL resources of their own: they go first.
    SetTextRasterizer(nullptr);
    SetAudioDevice(nullptr);
    gamepads_.CloseAll();
    ReleaseWindow();
    if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
    if (sdl_started_) SDL_Quit();
}

bool SdlPlatform::Initialize() {
    // The pointer is never captured: outside the window the game sees nothing.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // Closing the window is a request the game answers, not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Cannot start the display: %s\n", SDL_GetError());
        return false;
    }
    sdl_started_ = true;
    // Frames are composed in software: on X11 the window surface stays a
    // plain framebuffer rather than a texture, which would load a graphics
    // driver. Displays without such a framebuffer (Wayland) keep the texture.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without controllers the game is still whole.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "No game controllers: %s\n", SDL_GetError());
    return true;
}

void SdlPlatform::SetWindowScale(int factor) {
    scale_request_ = std::clamp(factor, 0, kMaxWindowScale);
}

// --- Window -------------------------------------------------------------------

bool SdlPlatform::CreateWindow(const std::string& title, int width, int height, bool decorated) {
    if (!sdl_started_ || window_ != nullptr || width <= 0 || height <= 0) return false;
    title_ = title;
    decorated_ = decorated;
    scale_ = scale_request_;
    if (scale_ == 0) {
        SDL_Rect usable{0, 0, 0, 0};
        SDL_GetDisplayUsableBounds(0, &usable);
        scale_ = FittingScale(usable.w, usable.h, kWindowedWidth, kWindowedHeight, kMaxWindowScale);
    }
    if (!EnsureCanvas(width, height)) {
        std::fprintf(stderr, "Cannot make the window's image: %s\n", SDL_GetError());
        return false;
    }
    const Area centred{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale_,
                       height * scale_};
    return OpenWindow(centred, !decorated, SDL_WINDOW_HIDDEN);
}

bool SdlPlatform::OpenWindow(const Area& place, bool try_shape, uint32_t flags) {
    const std::string utf8_title = Latin1ToUtf8(title_);
    flags |= decorated_ ? 0 : SDL_WINDOW_BORDERLESS;
    if (try_shape) {
        window_ = SDL_CreateShapedWindow(utf8_title.c_str(), place.x, place.y, place.width,
                                         place.height, flags);
    }
    if (window_ == nullptr) {
        window_ = SDL_CreateWindow(utf8_title.c_str(), place.x, place.y, place.width, place.height,
                                   flags);
    }
    if (window_ == nullptr) {
        std::fprintf(stderr, "Cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    shaped_ = SDL_IsShapedWindow(window_);
    // A shaped window is made off the screen; it comes back with its shape.
    // Until a polygon is set it is a plain rectangle, which costs nothing:
    // cutting it to its full size would take milliseconds of start-up.
    if (shaped_) {
        if (!shape_.empty()) ApplyShape();
        SDL_SetWindowPosition(window_, place.x, place.y);
    }
    if (!icon_path_.empty()) SetWindowIcon(icon_path_);
    SDL_StartTextInput();
    redraw_all_ = true;
    return true;
}

std::string SdlPlatform::WindowTitle() const {
    return window_ != nullptr ? Utf8ToLatin1(SDL_GetWindowTitle(window_)) : std::string();
}

void SdlPlatform::SetWindowIcon(const std::string& png_path) {
    icon_path_ = png_path;
    RgbaImage icon;
    if (window_ == nullptr || !ReadPng(png_path, &icon)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlPlatform::ShowWindow() {
    if (window_ == nullptr) return;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    redraw_all_ = true;
}

void SdlPlatform::MinimizeWindow() {
    if (window_ != nullptr) SDL_MinimizeWindow(window_);
}

void SdlPlatform::RestoreWindow() {
    if (window_ != nullptr) SDL_RestoreWindow(window_);
}

void SdlPlatform::ReleaseWindow() {
    if (window_ != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);  // its surface goes with it
    }
    window_ = nullptr;
    shaped_ = false;
}

void SdlPlatform::DestroyWindow() {
    if (window_ == nullptr) return;
    ReleaseWindow();
    full_screen_ = false;
    swapped_ = false;
    // Whatever was on its way to the window has nowhere to go now.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    queue_.clear();
    Queue(EventType::kDestroy);
}

void SdlPlatform::MoveWindow(int left, int top, int width, int height) {
    if (window_ == nullptr || width <= 0 || height <= 0) return;
    const Area place{left * scale_, top * scale_, width * scale_, height * scale_};
    if (full_screen_) {
        // Takes effect when full screen ends.
        windowed_ = place;
        return;
    }
    int old_width = 0;
    int old_height = 0;
    SDL_GetWindowSize(window_, &old_width, &old_height);
    if (place.width != old_width || place.height != old_height) {
        SDL_SetWindowSize(window_, place.width, place.height);
        EnsureCanvas(width, height);
        ApplyShape();
    }
    SDL_SetWindowPosition(window_, place.x, place.y);
    SDL_ShowWindow(window_);
    redraw_all_ = true;
}

void SdlPlatform::GetWindowPos(int* left, int* top) const {
    *left = 0;
    *top = 0;
    if (window_ == nullptr) return;
    Point origin{windowed_.x, windowed_.y};
    if (!full_screen_) origin = WindowOrigin();
    *left = DivideDown(origin.x, scale_);
    *top = DivideDown(origin.y, scale_);
}

Point SdlPlatform::WindowOrigin() const {
    Point origin;
    if (window_ != nullptr) SDL_GetWindowPosition(window_, &origin.x, &origin.y);
    return origin;
}

void SdlPlatform::ClientExtent(int* width, int* height) const {
    *width = 0;
    *height = 0;
    if (window_ == nullptr) return;
    if (full_screen_) {
        *width = kFullScreenWidth;
        *height = kFullScreenHeight;
        return;
    }
    SDL_GetWindowSize(window_, width, height);
    *width /= scale_;
    *height /= scale_;
}

void SdlPlatform::GetClientSize(int* width, int* height) const {
    *width = 0;
    *height = 0;
    if (window_ == nullptr || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return;
    ClientExtent(width, height);
}

bool SdlPlatform::IsForeground() const {
    if (window_ == nullptr) return false;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) return true;
    return focus_handover_ && !SDL_TICKS_PASSED(SDL_GetTicks(), focus_handover_until_);
}

void SdlPlatform::HandOverFocus(bool had_focus) {
    focus_handover_ = had_focus;
    focus_handover_until_ = SDL_GetTicks() + kFocusHandoverMs;
}

void SdlPlatform::GetCursorPos(int* x, int* y) const {
    Point screen = pointer_;
    // Until the window has seen the pointer, ask where it is.
    if (!has_pointer_) SDL_GetGlobalMouseState(&screen.x, &screen.y);
    const Point origin = WindowOrigin();
    const Point client = ToClient(screen.x - origin.x, screen.y - origin.y);
    *x = client.x;
    *y = client.y;
}

void SdlPlatform::GetScreenSize(int* width, int* height) const {
    const int display = window_ != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) {
        *width = kFullScreenWidth;
        *height = kFullScreenHeight;
        return;
    }
    // The game places its window on a desktop as large as it sees itself.
    *width = mode.w / scale_;
    *height = mode.h / scale_;
}

void SdlPlatform::SetWindowShape(const std::vector<Point>& polygon) {
    shape_ = polygon;
    ApplyShape();
}

void SdlPlatform::ApplyShape() {
    if (!shaped_ || window_ == nullptr) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // The client's own pixels decide, so the cut follows the enlarged image;
    // full screen shows the whole display, bars included.
    const int scale = Scale();
    const int mask_width = (width + scale - 1) / scale;
    const int mask_height = (height + scale - 1) / scale;
    const std::vector<uint8_t> inside =
        PolygonMask(full_screen_ ? std::vector<Point>{} : shape_, mask_width, mask_height);
    if (inside.empty()) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_LockSurface(surface);
    for (int row = 0; row < height; ++row) {
        uint8_t* pixel = static_cast<uint8_t*>(surface->pixels) + row * surface->pitch;
        const uint8_t* mask_row = inside.data() + static_cast<size_t>(row / scale) * mask_width;
        for (int col = 0; col < width; ++col, pixel += 4) {
            pixel[0] = pixel[1] = pixel[2] = 0;
            pixel[3] = mask_row[col / scale] ? 255 : 0;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_WindowShapeMode mode;
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    if (SDL_SetWindowShape(window_, surface, &mode) != 0)
        std::fprintf(stderr, "Cannot shape the window: %s\n", SDL_GetError());
    SDL_FreeSurface(surface);
}

bool SdlPlatform::EnterFullScreen() {
    if (window_ == nullptr) return false;
    if (full_screen_) return true;
    Area windowed;
    SDL_GetWindowPosition(window_, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window_, &windowed.width, &windowed.height);
    if (shaped_) {
        // A shaped window cannot follow the size change of a full screen
        // switch: a plain window takes its place until full screen ends.
        const bool had_focus = IsForeground();
        ReleaseWindow();
        const Area display{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFullScreenWidth,
                           kFullScreenHeight};
        if (!OpenWindow(display, false, SDL_WINDOW_FULLSCREEN_DESKTOP)) {
            OpenWindow(windowed, true, 0);
            HandOverFocus(had_focus);
            return false;
        }
        swapped_ = true;
        HandOverFocus(had_focus);
    } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "Cannot switch to full screen: %s\n", SDL_GetError());
        return false;
    }
    windowed_ = windowed;
    full_screen_ = true;
    EnsureCanvas(kFullScreenWidth, kFullScreenHeight);
    redraw_all_ = true;
    return true;
}

void SdlPlatform::LeaveFullScreen() {
    if (window_ == nullptr || !full_screen_) return;
    full_screen_ = false;
    if (swapped_) {
        swapped_ = false;
        const bool had_focus = IsForeground();
        ReleaseWindow();
        if (!OpenWindow(windowed_, true, 0)) return;
        HandOverFocus(had_focus);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    FitCanvasToClient();
    ApplyShape();
    redraw_all_ = true;
}

// --- Events and time -------------------------------------------------------------

void SdlPlatform::Queue(EventType type) {
    queue_.push_back(MakeEvent(type));
}

bool SdlPlatform::PollEvent(Event* event) {
    UpdateGamepads();
    SDL_Event sdl_event;
    while (queue_.empty() && SDL_PollEvent(&sdl_event))
        Translate(sdl_event);
    if (queue_.empty()) return false;
    *event = queue_.front();
    queue_.pop_front();
    return true;
}

void SdlPlatform::PostEvent(const Event& event) {
    queue_.push_back(event);
}

void SdlPlatform::WaitForInput(uint32_t timeout_ms) {
    Flush();
    if (!queue_.empty()) return;
    // A key repeat or a pointer step of a controller is input too.
    const uint32_t limit_ms = gamepads_.WaitLimit(Milliseconds(), timeout_ms);
    // Not SDL's own wait: on X11 it wakes itself by a message to a window,
    // and once the full-screen switch has replaced that window the message
    // ends the process with BadWindow. With a controller open it would also
    // look every millisecond, 3 to 4 % of a core while idle.
    // Every look at the server costs system calls. The caller has just read
    // the queue dry and reads it again, with a look, once the wait is over;
    // in between only a wait longer than one poll step looks.
    const uint32_t start = Milliseconds();
    for (;;) {
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        const uint32_t waited = Milliseconds() - start;
        if (waited >= limit_ms) return;
        SDL_Delay(std::min(kInputPollMs, limit_ms - waited));
        if (Milliseconds() - start >= limit_ms) return;
        SDL_PumpEvents();
    }
}

uint32_t SdlPlatform::Milliseconds() const {
    return SDL_GetTicks();
}

uint32_t SdlPlatform::Modifiers() const {
    return ModifierBits(SDL_GetModState());
}

void SdlPlatform::SetGamepadPointerMode(bool on) {
    Point pointer;
    GetCursorPos(&pointer.x, &pointer.y);
    gamepads_.SetPointerMode(on, pointer, &queue_);
}

void SdlPlatform::UpdateGamepads() {
    const Point step = gamepads_.Update(Milliseconds(), &queue_);
    if (step.x != 0 || step.y != 0) MovePointerBy(step);
}

void SdlPlatform::MovePointerBy(Point step) {
    int width = 0;
    int height = 0;
    ClientExtent(&width, &height);
    if (width == 0 || height == 0) return;
    Point client;
    GetCursorPos(&client.x, &client.y);
    // The stick keeps the pointer on the client area.
    client.x = std::clamp(client.x + step.x, 0, width - 1);
    client.y = std::clamp(client.y + step.y, 0, height - 1);
    // The middle of the window pixels that show that client pixel.
    const Rect shown = ClientToWindow(ImageArea(), width, height,
                                      {client.x, client.y, client.x + 1, client.y + 1});
    const Point spot{(shown.left + shown.right - 1) / 2, (shown.top + shown.bottom - 1) / 2};
    NotePointer(spot.x, spot.y);
    // The desktop's pointer follows, where the window may move it.
    if (IsForeground()) SDL_WarpMouseInWindow(window_, spot.x, spot.y);
    QueueMove(client);
}

void SdlPlatform::NotePointer(int window_x, int window_y) {
    const Point origin = WindowOrigin();
    pointer_ = {origin.x + window_x, origin.y + window_y};
    has_pointer_ = true;
}

void SdlPlatform::QueueMove(Point client) {
    if (has_reported_move_ && client.x == reported_move_.x && client.y == reported_move_.y) return;
    has_reported_move_ = true;
    reported_move_ = client;
    Event move = MakeEvent(EventType::kMouseMove);
    move.x = client.x;
    move.y = client.y;
    queue_.push_back(move);
}

void SdlPlatform::Translate(const SDL_Event& event) {
    // Controller events, from plugging in to the last sensor report.
    if (event.type >= SDL_CONTROLLERAXISMOTION && event.type < SDL_FINGERDOWN) {
        Point pointer;
        GetCursorPos(&pointer.x, &pointer.y);
        gamepads_.Handle(event, Milliseconds(), pointer, &queue_);
        return;
    }
    switch (event.type) {
        case SDL_QUIT:  // SIGINT and SIGTERM arrive this way
            Queue(EventType::kCloseRequest);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key);
            break;
        case SDL_TEXTINPUT:
            TranslateText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            NotePointer(event.motion.x, event.motion.y);
            QueueMove(ToClient(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateButton(event.button);
            break;
        default:
            break;
    }
}

void SdlPlatform::TranslateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
            Queue(EventType::kShowWindow);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            redraw_all_ = true;
            Queue(EventType::kPaint);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            if (window_ != nullptr && event.windowID == SDL_GetWindowID(window_))
                focus_handover_ = false;
            Event activate = MakeEvent(EventType::kActivate);
            activate.active = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            queue_.push_back(activate);
            break;
        }
        case SDL_WINDOWEVENT_MAXIMIZED: {
            // The window has a fixed size; the request is the game's to answer.
            SDL_RestoreWindow(window_);
            Event command = MakeEvent(EventType::kSysCommand);
            command.command = SysCommand::kMaximize;
            queue_.push_back(command);
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FitCanvasToClient();
            ApplyShape();
            redraw_all_ = true;
            Queue(EventType::kSize);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            redraw_all_ = true;
            Queue(EventType::kSize);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Queue(EventType::kCloseRequest);
            break;
        default:
            break;
    }
}

void SdlPlatform::TranslateKey(const SDL_KeyboardEvent& event) {
    const int key =
        VirtualKeyFor(event.keysym.sym, event.keysym.scancode, (event.keysym.mod & KMOD_NUM) != 0);
    const bool down = event.type == SDL_KEYDOWN;
    const bool system = IsSystemKey(key, ModifierBits(event.keysym.mod));
    Event out = MakeEvent(system ? (down ? EventType::kSysKeyDown : EventType::kSysKeyUp)
                                 : (down ? EventType::kKeyDown : EventType::kKeyUp));
    out.key = key;
    queue_.push_back(out);
    // These keys type a character of their own; text input does not report them.
    const int ch = down && !system ? ControlCharFor(key) : 0;
    if (ch != 0) {
        Event typed = MakeEvent(EventType::kChar);
        typed.ch = ch;
        queue_.push_back(typed);
    }
}

void SdlPlatform::TranslateText(const char* utf8) {
    // With Alt alone held, typing is a system key, not text.
    const uint32_t mods = Modifiers();
    if ((mods & kModAlt) && !(mods & kModCtrl)) return;
    for (const char c : Utf8ToLatin1(utf8)) {
        Event typed = MakeEvent(EventType::kChar);
        typed.ch = static_cast<uint8_t>(c);
        if (typed.ch != 0) queue_.push_back(typed);
    }
}

void SdlPlatform::TranslateButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    EventType type;
    // The window never asks for double clicks: every press of a quick series
    // is a press of its own, whatever SDL counts.
    if (event.button == SDL_BUTTON_LEFT) {
        type = down ? EventType::kLButtonDown : EventType::kLButtonUp;
    } else if (event.button == SDL_BUTTON_RIGHT) {
        type = down ? EventType::kRButtonDown : EventType::kRButtonUp;
    } else {
        return;
    }
    NotePointer(event.x, event.y);
    Event out = MakeEvent(type);
    const Point client = ToClient(event.x, event.y);
    out.x = client.x;
    out.y = client.y;
    queue_.push_back(out);
}

// --- Output --------------------------------------------------------------------

Rect SdlPlatform::ImageArea() const {
    if (window_ == nullptr) return {};
    if (!full_screen_) {
        int width = 0;
        int height = 0;
        ClientExtent(&width, &height);
        return {0, 0, width * scale_, height * scale_};
    }
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(window_, &window_width, &window_height);
    return LetterboxArea(window_width, window_height, kFullScreenWidth, kFullScreenHeight);
}

void SdlPlatform::FitCanvasToClient() {
    int width = 0;
    int height = 0;
    ClientExtent(&width, &height);
    EnsureCanvas(width, height);
}

Point SdlPlatform::ToClient(int window_x, int window_y) const {
    int width = 0;
    int height = 0;
    ClientExtent(&width, &height);
    return WindowToClient(ImageArea(), width, height, window_x, window_y);
}

bool SdlPlatform::EnsureCanvas(int width, int height) {
    // Minimised: the client keeps its image for the restore.
    if (width <= 0 || height <= 0) return canvas_ != nullptr;
    if (canvas_ != nullptr && width == canvas_width_ && height == canvas_height_) return true;
    if (canvas_ == nullptr || width > canvas_->w || height > canvas_->h) {
        const int old_width = canvas_ != nullptr ? canvas_->w : 0;
        const int old_height = canvas_ != nullptr ? canvas_->h : 0;
        // Sized to the client: the full-screen size is paid for only once used.
        SDL_Surface* grown = SDL_CreateRGBSurfaceWithFormat(
            0, std::max(width, old_width), std::max(height, old_height), 32, kCanvasFormat);
        if (grown == nullptr) return false;
        if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
        canvas_ = grown;
    }
    canvas_width_ = width;
    canvas_height_ = height;
    // A client of another size starts from the background: what the old one
    // left would otherwise stay where no screen draws (the full-screen sides).
    // The game is asked to paint it anew, as a desktop does after a resize.
    SDL_FillRect(canvas_, nullptr, background_ & 0xFFFFFF);
    redraw_all_ = true;
    if (window_ != nullptr) Queue(EventType::kPaint);
    return true;
}

void SdlPlatform::PresentImage(const ImageView& image, const Rect& source, int dest_x, int dest_y) {
    int client_width = 0;
    int client_height = 0;
    GetClientSize(&client_width, &client_height);
    if (canvas_ == nullptr || !EnsureCanvas(client_width, client_height)) return;
    Rect clipped;
    Point dest;
    if (!ClipPresent(image, source, dest_x, dest_y, client_width, client_height, &clipped, &dest))
        return;
    // Blue-green-red rows, bottom-up, into 32-bit rows top-down.
    for (int row = 0; row < clipped.Height(); ++row) {
        const uint8_t* in =
            image.bits +
            static_cast<ptrdiff_t>(image.height - 1 - (clipped.top + row)) * image.pitch +
            clipped.left * 3;
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas_->pixels) +
                                                    (dest.y + row) * canvas_->pitch) +
                        dest.x;
        for (int col = 0; col < clipped.Width(); ++col, in += 3)
            out[col] = (uint32_t{in[2]} << 16) | (uint32_t{in[1]} << 8) | in[0];
    }
    dirty_.Add({dest.x, dest.y, dest.x + clipped.Width(), dest.y + clipped.Height()});
    // The first picture of a shown window goes out at once: start-up goes on
    // loading for a while, and the player sees it meanwhile.
    if (!first_frame_shown_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)) Flush();
}

void SdlPlatform::Flush() {
    if (window_ == nullptr || (!redraw_all_ && dirty_.Empty())) return;
    int client_width = 0;
    int client_height = 0;
    GetClientSize(&client_width, &client_height);
    // Minimised: restoring redraws it all.
    if (client_width == 0 || client_height == 0) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    const Rect area = ImageArea();
    const PixelRows client = RowsOf(canvas_, client_width, client_height);
    const PixelRows window = RowsOf(surface, surface->w, surface->h);
    const bool same_format = surface->format->format == kCanvasFormat;
    std::vector<SDL_Rect> shown;
    const auto show = [&](const Rect& part) {
        Rect target;
        if (same_format) {
            target = ScaleNearest(client, part, area, window);
        } else {
            // A display of another depth: SDL converts, a little slower.
            target = ClientToWindow(area, client_width, client_height, part);
            SDL_Rect from{part.left, part.top, part.Width(), part.Height()};
            SDL_Rect to{target.left, target.top, target.Width(), target.Height()};
            SDL_BlitScaled(canvas_, &from, surface, &to);
        }
        if (!target.Empty())
            shown.push_back({target.left, target.top, target.Width(), target.Height()});
    };
    SDL_LockSurface(surface);
    if (redraw_all_) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        show({0, 0, client_width, client_height});
    } else {
        for (const Rect& part : dirty_.Rects())
            show(part);
    }
    SDL_UnlockSurface(surface);
    const bool updated = redraw_all_
                             ? SDL_UpdateWindowSurface(window_) == 0
                             : SDL_UpdateWindowSurfaceRects(window_, shown.data(),
                                                            static_cast<int>(shown.size())) == 0;
    redraw_all_ = false;
    dirty_.Clear();
    if (updated && !first_frame_shown_) {
        first_frame_shown_ = true;
        TraceFirstFrame();
    }
}

bool SdlPlatform::ReadWindowPixel(int x, int y, uint32_t* rgb) {
    if (window_ == nullptr) return false;
    Flush();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return false;
    SDL_LockSurface(surface);
    const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    uint32_t pixel = 0;
    SDL_memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    SDL_GetRGB(pixel, surface->format, &red, &green, &blue);
    *rgb = (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue;
    return true;
}

void SdlPlatform::ShowMessageBox(const std::string& caption, const std::string& text) {
    const std::string utf8_caption = Latin1ToUtf8(caption);
    const std::string utf8_text = Latin1ToUtf8(text);
    std::fprintf(stderr, "%s%s%s\n", utf8_caption.c_str(), caption.empty() ? "" : ": ",
                 utf8_text.c_str());
    // Headless drivers have no one to click the box away: standard error is all.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_strcmp(driver, "dummy") == 0 ||
        SDL_strcmp(driver, "offscreen") == 0)
        return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8_caption.c_str(), utf8_text.c_str(),
                             window_);
}

// --- Services ------------------------------------------------------------------

bool SdlPlatform::GetClipboardText(std::string* text) {
    if (!sdl_started_ || !SDL_HasClipboardText()) return false;
    char* utf8 = SDL_GetClipboardText();
    if (utf8 == nullptr) return false;
    *text = Utf8ToLatin1(utf8);
    SDL_free(utf8);
    return true;
}

LocalDate SdlPlatform::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

uint32_t SdlPlatform::CalendarSeconds() const {
    return static_cast<uint32_t>(std::time(nullptr));
}

// The message has been shown; the half-built program must not run its
// destructors (screens, players, threads), so the process ends here.
void SdlPlatform::EndProcess(int exit_code) {
    std::fflush(nullptr);
    std::_Exit(exit_code);
}

void SdlPlatform::ReturnFreeMemory() {
    malloc_trim(0);
}

}  // namespace platform

#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/KeyMap.h"
#include "platform/Latin1.h"
#include "platform/Letterbox.h"
#include "platform/PngFile.h"
#include "platform/PolygonMask.h"

namespace platform {

namespace {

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

}  // namespace

SdlPlatform::~SdlPlatform() {
    // The back ends may hold SDL resources of their own: they go first.
    SetTextRasterizer(nullptr);
    SetAudioDevice(nullptr);
    ReleaseWindow();
    if (sdl_started_) SDL_Quit();
}

bool SdlPlatform::Initialize() {
    // The pointer is never captured: outside the window the game sees nothing.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // Closing the window is a request the game answers, not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Cannot start the display: %s\n", SDL_GetError());
        return false;
    }
    sdl_started_ = true;
    return true;
}

// --- Window -------------------------------------------------------------------

bool SdlPlatform::CreateWindow(const std::string& title, int width, int height, bool decorated) {
    if (!sdl_started_ || window_ != nullptr || width <= 0 || height <= 0) return false;
    title_ = title;
    decorated_ = decorated;
    const Area centred{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    return OpenWindow(centred, !decorated, SDL_WINDOW_HIDDEN);
}

bool SdlPlatform::OpenWindow(const Area& place, bool try_shape, uint32_t flags) {
    const std::string utf8_title = Latin1ToUtf8(title_);
    flags |= decorated_ ? 0 : SDL_WINDOW_BORDERLESS;
    if (try_shape) {
        // Made for OpenGL from the start: a renderer that had to remake the
        // window for it would lose the shape support.
        window_ = SDL_CreateShapedWindow(utf8_title.c_str(), place.x, place.y, place.width,
                                         place.height, flags | SDL_WINDOW_OPENGL);
    }
    if (window_ == nullptr) {
        window_ = SDL_CreateWindow(utf8_title.c_str(), place.x, place.y, place.width, place.height,
                                   flags);
    }
    if (window_ == nullptr) {
        std::fprintf(stderr, "Cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr || !EnsureCanvas(place.width, place.height)) {
        std::fprintf(stderr, "Cannot draw into the window: %s\n", SDL_GetError());
        ReleaseWindow();
        return false;
    }
    shaped_ = SDL_IsShapedWindow(window_);
    // A shaped window is made off the screen; it comes back with its shape.
    if (shaped_) {
        ApplyShape();
        SDL_SetWindowPosition(window_, place.x, place.y);
    }
    if (!icon_path_.empty()) SetWindowIcon(icon_path_);
    SDL_StartTextInput();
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
    dirty_ = true;
}

void SdlPlatform::MinimizeWindow() {
    if (window_ != nullptr) SDL_MinimizeWindow(window_);
}

void SdlPlatform::RestoreWindow() {
    if (window_ != nullptr) SDL_RestoreWindow(window_);
}

void SdlPlatform::ReleaseWindow() {
    if (window_ != nullptr) SDL_StopTextInput();
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    canvas_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    canvas_width_ = 0;
    canvas_height_ = 0;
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
    if (full_screen_) {
        // Takes effect when full screen ends.
        windowed_ = {left, top, width, height};
        return;
    }
    int old_width = 0;
    int old_height = 0;
    SDL_GetWindowSize(window_, &old_width, &old_height);
    if (width != old_width || height != old_height) {
        SDL_SetWindowSize(window_, width, height);
        EnsureCanvas(width, height);
        ApplyShape();
    }
    SDL_SetWindowPosition(window_, left, top);
    SDL_ShowWindow(window_);
    dirty_ = true;
}

void SdlPlatform::GetWindowPos(int* left, int* top) const {
    *left = 0;
    *top = 0;
    if (window_ == nullptr) return;
    if (full_screen_) {
        *left = windowed_.x;
        *top = windowed_.y;
        return;
    }
    SDL_GetWindowPosition(window_, left, top);
}

void SdlPlatform::GetClientSize(int* width, int* height) const {
    *width = 0;
    *height = 0;
    if (window_ == nullptr || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return;
    if (full_screen_) {
        *width = kFullScreenWidth;
        *height = kFullScreenHeight;
        return;
    }
    SDL_GetWindowSize(window_, width, height);
}

bool SdlPlatform::IsForeground() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
}

void SdlPlatform::GetCursorPos(int* x, int* y) const {
    int global_x = 0;
    int global_y = 0;
    SDL_GetGlobalMouseState(&global_x, &global_y);
    int window_x = 0;
    int window_y = 0;
    if (window_ != nullptr) SDL_GetWindowPosition(window_, &window_x, &window_y);
    const Point client = ToClient(global_x - window_x, global_y - window_y);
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
    *width = mode.w;
    *height = mode.h;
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
    // Full screen shows the whole display: bars included.
    const std::vector<uint8_t> inside =
        PolygonMask(full_screen_ ? std::vector<Point>{} : shape_, width, height);
    if (inside.empty()) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_LockSurface(surface);
    for (int row = 0; row < height; ++row) {
        uint8_t* pixel = static_cast<uint8_t*>(surface->pixels) + row * surface->pitch;
        for (int col = 0; col < width; ++col, pixel += 4) {
            pixel[0] = pixel[1] = pixel[2] = 0;
            pixel[3] = inside[static_cast<size_t>(row) * width + col] ? 255 : 0;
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
        ReleaseWindow();
        const Area display{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFullScreenWidth,
                           kFullScreenHeight};
        if (!OpenWindow(display, false, SDL_WINDOW_FULLSCREEN_DESKTOP)) {
            OpenWindow(windowed, true, 0);
            dirty_ = true;
            return false;
        }
        swapped_ = true;
    } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "Cannot switch to full screen: %s\n", SDL_GetError());
        return false;
    }
    windowed_ = windowed;
    full_screen_ = true;
    EnsureCanvas(kFullScreenWidth, kFullScreenHeight);
    dirty_ = true;
    return true;
}

void SdlPlatform::LeaveFullScreen() {
    if (window_ == nullptr || !full_screen_) return;
    full_screen_ = false;
    if (swapped_) {
        swapped_ = false;
        ReleaseWindow();
        if (!OpenWindow(windowed_, true, 0)) return;
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    ApplyShape();
    dirty_ = true;
}

// --- Events and time -------------------------------------------------------------

void SdlPlatform::Queue(EventType type) {
    queue_.push_back(MakeEvent(type));
}

bool SdlPlatform::PollEvent(Event* event) {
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
    SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout_ms));
}

uint32_t SdlPlatform::Milliseconds() const {
    return SDL_GetTicks();
}

uint32_t SdlPlatform::Modifiers() const {
    return ModifierBits(SDL_GetModState());
}

void SdlPlatform::Translate(const SDL_Event& event) {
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
        case SDL_MOUSEMOTION: {
            Event move = MakeEvent(EventType::kMouseMove);
            const Point client = ToClient(event.motion.x, event.motion.y);
            move.x = client.x;
            move.y = client.y;
            queue_.push_back(move);
            break;
        }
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
            dirty_ = true;
            Queue(EventType::kPaint);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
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
            ApplyShape();
            dirty_ = true;
            Queue(EventType::kSize);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            dirty_ = true;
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
    const int key = VirtualKeyFor(event.keysym.sym, (event.keysym.mod & KMOD_NUM) != 0);
    if (key == 0) return;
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
    if (event.button == SDL_BUTTON_LEFT) {
        // Every second press of a quick series is a double click.
        const bool double_click = down && event.clicks % 2 == 0;
        type = !down ? EventType::kLButtonUp
                     : (double_click ? EventType::kLButtonDblClk : EventType::kLButtonDown);
    } else if (event.button == SDL_BUTTON_RIGHT) {
        type = down ? EventType::kRButtonDown : EventType::kRButtonUp;
    } else {
        return;
    }
    Event out = MakeEvent(type);
    const Point client = ToClient(event.x, event.y);
    out.x = client.x;
    out.y = client.y;
    queue_.push_back(out);
}

// --- Output --------------------------------------------------------------------

SdlPlatform::Area SdlPlatform::ImageArea() const {
    Area area;
    if (window_ == nullptr) return area;
    SDL_GetWindowSize(window_, &area.width, &area.height);
    if (!full_screen_) return area;
    const Rect fit = LetterboxArea(area.width, area.height, kFullScreenWidth, kFullScreenHeight);
    return {fit.left, fit.top, fit.Width(), fit.Height()};
}

Point SdlPlatform::ToClient(int window_x, int window_y) const {
    if (!full_screen_) return {window_x, window_y};
    const Area area = ImageArea();
    const Rect fit{area.x, area.y, area.x + area.width, area.y + area.height};
    return WindowToClient(fit, kFullScreenWidth, kFullScreenHeight, window_x, window_y);
}

bool SdlPlatform::EnsureCanvas(int width, int height) {
    if (renderer_ == nullptr) return false;
    if (canvas_ != nullptr && width <= canvas_width_ && height <= canvas_height_) return true;
    const int new_width = std::max({width, canvas_width_, kFullScreenWidth});
    const int new_height = std::max({height, canvas_height_, kFullScreenHeight});
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                             SDL_TEXTUREACCESS_STREAMING, new_width, new_height);
    if (texture == nullptr) return false;
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    canvas_ = texture;
    canvas_width_ = new_width;
    canvas_height_ = new_height;
    FillCanvas();
    return true;
}

void SdlPlatform::FillCanvas() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(canvas_, nullptr, &pixels, &pitch) != 0) return;
    for (int row = 0; row < canvas_height_; ++row) {
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + row * pitch);
        std::fill(out, out + canvas_width_, background_ & 0xFFFFFF);
    }
    SDL_UnlockTexture(canvas_);
    dirty_ = true;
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
    const SDL_Rect target{dest.x, dest.y, clipped.Width(), clipped.Height()};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(canvas_, &target, &pixels, &pitch) != 0) return;
    // Blue-green-red rows, bottom-up, into 32-bit rows top-down.
    for (int row = 0; row < target.h; ++row) {
        const uint8_t* in =
            image.bits +
            static_cast<ptrdiff_t>(image.height - 1 - (clipped.top + row)) * image.pitch +
            clipped.left * 3;
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + row * pitch);
        for (int col = 0; col < target.w; ++col, in += 3)
            out[col] = (uint32_t{in[2]} << 16) | (uint32_t{in[1]} << 8) | in[0];
    }
    SDL_UnlockTexture(canvas_);
    dirty_ = true;
}

void SdlPlatform::Compose() {
    int client_width = 0;
    int client_height = 0;
    GetClientSize(&client_width, &client_height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (client_width == 0 || client_height == 0) return;
    int output_width = 0;
    int output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(window_, &window_width, &window_height);
    // Window coordinates to output pixels, for displays that scale.
    const Area area = ImageArea();
    const SDL_Rect to{area.x * output_width / std::max(1, window_width),
                      area.y * output_height / std::max(1, window_height),
                      area.width * output_width / std::max(1, window_width),
                      area.height * output_height / std::max(1, window_height)};
    const SDL_Rect from{0, 0, std::min(client_width, canvas_width_),
                        std::min(client_height, canvas_height_)};
    SDL_RenderCopy(renderer_, canvas_, &from, &to);
}

void SdlPlatform::Flush() {
    if (!dirty_ || renderer_ == nullptr) return;
    Compose();
    SDL_RenderPresent(renderer_);
    dirty_ = false;
}

bool SdlPlatform::ReadWindowPixel(int x, int y, uint32_t* rgb) {
    if (renderer_ == nullptr) return false;
    Compose();
    uint32_t pixel = 0;
    const SDL_Rect spot{x, y, 1, 1};
    const bool read =
        SDL_RenderReadPixels(renderer_, &spot, SDL_PIXELFORMAT_RGB888, &pixel, 4) == 0;
    SDL_RenderPresent(renderer_);
    dirty_ = false;
    if (read) *rgb = pixel & 0xFFFFFF;
    return read;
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

// The message has been shown; the half-built program must not run its
// destructors (screens, players, threads), so the process ends here.
void SdlPlatform::EndProcess(int exit_code) {
    std::fflush(nullptr);
    std::_Exit(exit_code);
}

}  // namespace platform

/*
 * Starts an Xvfb server and the evilwm window manager as child processes, connects to the server
 * through Xlib, and plays a player's part on it with XTEST events. Start must succeed before any
 * other call, since each one uses display_. It learns the display number from a pipe that Xvfb
 * writes to, installs an error handler that ignores X errors, and waits until the window manager
 * holds the root window's redirection. WindowOf walks the window tree for the largest viewable
 * window carrying the process's _NET_WM_PID, and Capture reads pictures straight off the root
 * window.
 */
#include "tests/e2e/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <thread>

namespace e2e {

namespace {

constexpr int kServerStartMs = 10000;
// Between a press and its release, as a quick finger does.
constexpr auto kPressHold = std::chrono::milliseconds(30);

void Pause(std::chrono::milliseconds length) {
    std::this_thread::sleep_for(length);
}

// Reads the display number Xvfb writes once it listens.
std::string ReadDisplayNumber(int fd) {
    // Collects bytes one at a time until a newline, a failed read or the deadline; poll keeps a
    // silent pipe from blocking past it. An empty result means no number arrived.
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerStartMs);
    while (std::chrono::steady_clock::now() < end) {
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    return number;
}

int WindowPid(Display* display, Window window) {
    // With only_if_exists True, an atom nobody created means no window carries a pid, so -1 comes
    // at once.
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", True);
    if (pid_atom == None) return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    int pid = -1;
    // One 32-bit item is requested; Xlib returns format-32 data as longs, hence the read through
    // unsigned long.
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        pid = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) XFree(data);
    return pid;
}

// Walks the tree under `parent`: the window manager puts clients in frames.
void Collect(Display* display, Window parent, int depth, std::vector<Window>* all) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A window that vanished during the walk makes XQueryTree fail, and its subtree is skipped.
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
        all->push_back(children[i]);
        // Called from the root with depth 2, this gathers three levels of windows under it.
        if (depth > 0) Collect(display, children[i], depth - 1, all);
    }
    if (children != nullptr) XFree(children);
}

// Replaces Xlib's default handler, which ends the program, with one that does nothing.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XSession::~XSession() {
    if (display_ != nullptr) XCloseDisplay(display_);
    window_manager_.Kill();
    server_.Kill();
}

bool XSession::Start(const std::string& log_folder, std::string* problem) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        *problem = "no pipe for the X server's display number";
        return false;
    }
    Launch server;
    server.argv = {
        "Xvfb",      "-displayfd",
        "3",         "-screen",
        "0",         std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
        "-nolisten", "tcp"};
    server.output_file = log_folder + "/xvfb.log";
    server.pass_fd = pipe_fds[1];
    const bool started = server_.Start(server);
    // Closing the parent's write end lets a read hit end of file once Xvfb closes its copy,
    // instead of waiting out the deadline.
    close(pipe_fds[1]);
    const std::string number = started ? ReadDisplayNumber(pipe_fds[0]) : "";
    close(pipe_fds[0]);
    if (number.empty()) {
        *problem = "Xvfb did not start (see " + server.output_file + ")";
        return false;
    }
    display_name_ = ":" + number;
    display_ = XOpenDisplay(display_name_.c_str());
    if (display_ == nullptr) {
        *problem = "cannot connect to Xvfb on " + display_name_;
        return false;
    }
    // Windows vanish while the test looks at them; that is no failure.
    XSetErrorHandler(IgnoreErrors);
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    // Every click and key goes through XTEST, so a server without it fails here rather than at the
    // first input.
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        *problem = "the X server has no XTEST extension";
        return false;
    }
    Launch manager;
    manager.argv = {"evilwm", "--bw", "0", "--fn", "fixed"};
    manager.environment = {{"DISPLAY", display_name_}};
    manager.output_file = log_folder + "/evilwm.log";
    if (!window_manager_.Start(manager) || !WaitForWindowManager()) {
        *problem = "evilwm did not start (see " + manager.output_file + ")";
        return false;
    }
    return true;
}

// A window manager owns the root's redirection; until it does, asking for it
// succeeds.
bool XSession::WaitForWindowManager() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerStartMs);
    while (std::chrono::steady_clock::now() < end) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, DefaultRootWindow(display_), &attributes);
        // all_event_masks joins every client's selection on the root, so this bit appears once the
        // manager has selected it.
        if (attributes.all_event_masks & SubstructureRedirectMask) return true;
        // A manager that has died ends the wait early.
        if (!window_manager_.Running()) return false;
        Pause(std::chrono::milliseconds(20));
    }
    return false;
}

void XSession::Sync() {
    XSync(display_, False);
}

WindowPlace XSession::WindowOf(pid_t pid) {
    std::vector<Window> all;
    const Window root = DefaultRootWindow(display_);
    Collect(display_, root, 2, &all);
    WindowPlace best;
    for (const Window window : all) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes)) continue;
        if (attributes.map_state != IsViewable || WindowPid(display_, window) != pid) continue;
        // Keeps the largest area; ties keep the window found first, and a window of area 0 is
        // never chosen.
        if (attributes.width * attributes.height <= best.width * best.height) continue;
        Window child = 0;
        int x = 0;
        int y = 0;
        // The window's own (0, 0) translated to root coordinates gives its corner on the screen,
        // inside any frame around it.
        XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child);
        best = {window, x, y, attributes.width, attributes.height};
    }
    return best;
}

bool XSession::ShapeHolds(unsigned long window, int x, int y) {
    int count = 0;
    int ordering = 0;
    XRectangle* rectangles =
        XShapeGetRectangles(display_, window, ShapeBounding, &count, &ordering);
    bool holds = false;
    // Right and bottom edges of each rectangle are exclusive; no rectangles returned means false.
    for (int i = 0; i < count && !holds; ++i) {
        const XRectangle& r = rectangles[i];
        holds = x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
    }
    if (rectangles != nullptr) XFree(rectangles);
    return holds;
}

void XSession::Focus(unsigned long window) {
    XRaiseWindow(display_, window);
    // With RevertToParent, focus passes to the parent if this window goes away.
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    // Sync makes the server carry out both requests before the caller goes on.
    Sync();
}

Picture XSession::Capture(int x, int y, int width, int height) {
    Picture picture(width, height);
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), x, y, width, height, AllPlanes, ZPixmap);
    // A failed read returns an empty picture, not the zero-filled one.
    if (image == nullptr) return {};
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const unsigned long pixel = XGetPixel(image, col, row);
            // Each channel is masked, then shifted to its place; with a red mask of 0xFF0000,
            // pixel 0x5FE3FF gives red 0x5F.
            const uint32_t red = (pixel & image->red_mask) >> 16;
            const uint32_t green = (pixel & image->green_mask) >> 8;
            const uint32_t blue = pixel & image->blue_mask;
            picture.Set(col, row, (red << 16) | (green << 8) | blue);
        }
    }
    XDestroyImage(image);
    return picture;
}

void XSession::MovePointer(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    Sync();
}

void XSession::Click(int x, int y) {
    MovePointer(x, y);
    Pause(kPressHold);
    // Each event is synced before the next pause, so the press and release reach the server 30 ms
    // apart.
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    Sync();
    Pause(kPressHold);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    Sync();
}

bool XSession::PressKey(const std::string& name) {
    const KeySym symbol = XStringToKeysym(name.c_str());
    // A name missing from keysymdef and a keysym with no key on this keyboard both return false
    // with nothing sent.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
    if (code == 0) return false;
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    Sync();
    Pause(kPressHold);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    Sync();
    // The pause after the release spaces successive keys apart.
    Pause(kPressHold);
    return true;
}

bool XSession::TypeText(const std::string& text) {
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    for (const char c : text) {
        const bool capital = std::isupper(static_cast<unsigned char>(c)) != 0;
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string name = c == ' ' ? "space" : std::string(1, lower);
        // A capital holds Shift_L around its lower-case key; a space is sent by its keysym name.
        if (capital) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
        const bool pressed = PressKey(name);
        if (capital) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
        Sync();
        // Stops at the first character without a key; characters before it stay typed.
        if (!pressed) return false;
    }
    return true;
}

}  // namespace e2e

#pragma once

// A virtual X server of the test's own with a small window manager, and what
// a player does on it: look at windows, move the pointer, click and type,
// all through real X input events.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/Picture.h"

struct _XDisplay;

namespace e2e {

struct WindowPlace {
    unsigned long id = 0;  // 0: no window
    int x = 0;             // on the screen
    int y = 0;
    int width = 0;
    int height = 0;
    bool Found() const { return id != 0; }
};

class XSession {
  public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;

    XSession() = default;
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Starts the server and the window manager; false with *problem set.
    bool Start(const std::string& log_folder, std::string* problem);
    const std::string& DisplayName() const { return display_name_; }

    // The largest viewable window of the process, or none.
    WindowPlace WindowOf(pid_t pid);
    // Whether the window's bounding shape holds the window pixel (x, y).
    bool ShapeHolds(unsigned long window, int x, int y);
    void Focus(unsigned long window);

    Picture Capture(int x, int y, int width, int height);
    Picture CaptureScreen() { return Capture(0, 0, kScreenWidth, kScreenHeight); }

    void MovePointer(int x, int y);
    void Click(int x, int y);
    // A press and release of the key named as in <X11/keysymdef.h>, "Left".
    bool PressKey(const std::string& name);
    bool TypeText(const std::string& text);

  private:
    bool WaitForWindowManager();
    void Sync();

    ChildProcess server_;
    ChildProcess window_manager_;
    _XDisplay* display_ = nullptr;
    std::string display_name_;
};

}  // namespace e2e

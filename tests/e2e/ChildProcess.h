#pragma once

// A program the test starts: the X server, the window manager, the game.
// Whatever still runs when the object goes is killed.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct Launch {
    std::vector<std::string> argv;
    // Variables set on top of the test's own environment.
    std::vector<std::pair<std::string, std::string>> environment;
    std::string output_file;  // standard output and error; /dev/null if empty
    int pass_fd = -1;         // handed to the child as its descriptor 3
};

class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess() { Kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Start(const Launch& launch);
    pid_t Pid() const { return pid_; }
    bool Running();
    // Waits up to `timeout_ms` for the end; false if it still runs. *code
    // is the exit status, or 128 + the signal that ended it.
    bool WaitExit(int timeout_ms, int* code);
    void Kill();

  private:
    bool Reap(int options);

    pid_t pid_ = -1;
    int code_ = -1;
};

}  // namespace e2e

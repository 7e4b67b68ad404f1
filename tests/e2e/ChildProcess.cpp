/*
 * Runs a program as a child process with fork and execvp, tracks it by pid, and collects how it
 * ended. Requested variables are set in this process just across the fork, so the child inherits
 * them, and are then put back. Reap is the one place that collects the status: Running polls it
 * without waiting, WaitExit polls it every 20 ms until a deadline, and Kill sends SIGKILL and
 * waits. A pid_ of -1 means no child is tracked.
 */
#include "tests/e2e/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace e2e {

namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void Exec(const Launch& launch, std::vector<char*>& argv) {
    // Both standard output and standard error go to the file, which is truncated; without a file
    // name they go to /dev/null.
    const char* output = launch.output_file.empty() ? "/dev/null" : launch.output_file.c_str();
    const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    if (launch.pass_fd >= 0) dup2(launch.pass_fd, 3);
    execvp(argv[0], argv.data());
    // Status 127 is reported when execvp cannot start the program.
    _exit(127);
}

}  // namespace

bool ChildProcess::Start(const Launch& launch) {
    // A second start is refused while a child is still tracked.
    if (pid_ > 0 || launch.argv.empty()) return false;
    std::vector<char*> argv;
    for (const std::string& arg : launch.argv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // The child's variables are set here, before the fork, and put back after.
    std::vector<std::pair<std::string, std::string>> previous;
    for (const auto& [name, value] : launch.environment) {
        const char* old = std::getenv(name.c_str());
        // The value "\x01" marks a variable that was not set, so restoring it means unsetting it.
        previous.emplace_back(name, old ? old : "\x01");
        setenv(name.c_str(), value.c_str(), 1);
    }
    const pid_t pid = fork();
    if (pid == 0) Exec(launch, argv);
    // Restoring runs in the parent whether or not fork succeeded.
    for (const auto& [name, value] : previous) {
        if (value == "\x01") {
            unsetenv(name.c_str());
        } else {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    if (pid < 0) return false;
    pid_ = pid;
    code_ = -1;
    return true;
}

bool ChildProcess::Reap(int options) {
    if (pid_ <= 0) return true;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, options);
    if (done == 0) return false;
    // A child ended by a signal gets 128 plus the signal number as its code.
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    return true;
}

bool ChildProcess::Running() {
    return !Reap(WNOHANG);
}

bool ChildProcess::WaitExit(int timeout_ms, int* code) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Running()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    *code = code_;
    return true;
}

void ChildProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // Waiting after the kill collects the child, so it does not stay as a zombie.
    Reap(0);
}

}  // namespace e2e

#pragma once

// Things that are not plain files, put where a file is expected by the tests
// of the file readers and writers.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace file_hazards {

inline bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

// A file of `size` bytes that takes no room on disk.
inline bool MakeSparseFile(const std::string& path, uintmax_t size) {
    std::error_code error;
    std::filesystem::remove(path, error);
    { std::ofstream create(path); }
    std::filesystem::resize_file(path, size, error);
    return !error;
}

// Calls `call`, which opens the named pipe `fifo` and must not wait for a
// writer. False when it is still waiting after a few seconds: the pipe is
// then opened for writing and closed, which lets the stuck call return, so
// that the test fails instead of hanging.
template <typename Call>
bool ReturnsWithoutAWriter(const std::string& fifo, Call call) {
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    done.wait();
    return false;
}

}  // namespace file_hazards

#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

std::string WithSlashes(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `component` ignoring case, or
// `component` itself when there is none.
std::string MatchComponent(const std::string& folder, const std::string& component) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return component;
    std::string found = component;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, component.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// The system's words for the last failure.
std::string SystemText() {
    return std::strerror(errno);
}

std::string TooLargeText(size_t max_size) {
    return "larger than " + std::to_string(max_size) + " bytes";
}

// Opens a regular file for reading. The type is checked by name first, so
// that no device is ever opened, then again on what was opened, in case the
// name changed in between; a named pipe opened without a writer would block,
// so the open never waits.
int OpenRegularFile(const std::string& path, struct stat* info, std::string* error) {
    if (::stat(path.c_str(), info) != 0) {
        SetError(error, SystemText());
        return -1;
    }
    if (!S_ISREG(info->st_mode)) {
        SetError(error, "not a regular file");
        return -1;
    }
    // O_NONBLOCK has no effect on the reads of a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, SystemText());
        return -1;
    }
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        ::close(fd);
        SetError(error, "not a regular file");
        return -1;
    }
    return fd;
}

// Appends what is left of the file; fails once it grows past max_size.
bool ReadToEnd(int fd, size_t max_size, std::vector<uint8_t>* data, std::string* error) {
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            SetError(error, SystemText());
            return false;
        }
        if (got == 0) return true;
        if (static_cast<size_t>(got) > max_size - data->size()) {
            SetError(error, TooLargeText(max_size));
            return false;
        }
        data->insert(data->end(), chunk, chunk + got);
    }
}

// The regular file a write replaces, and where its temporary file goes.
struct WriteTarget {
    std::string path;    // symbolic links followed
    std::string folder;  // of `path`
    std::string base;    // file name of `path`
    bool exists = false;
    struct stat info {};  // when it exists
};

// The last component of a path.
std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

// The folder a path names its file in: "." for a bare name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool FindWriteTarget(const std::string& path, WriteTarget* target, std::string* error) {
    target->path = path;
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0) {
        target->exists = true;
        target->info = info;
        if (S_ISLNK(info.st_mode)) {
            char* real = ::realpath(path.c_str(), nullptr);
            if (real == nullptr) {
                SetError(error,
                         errno == ENOENT ? "a symbolic link to a missing file" : SystemText());
                return false;
            }
            target->path = real;
            std::free(real);
            if (::stat(target->path.c_str(), &target->info) != 0) {
                SetError(error, SystemText());
                return false;
            }
        }
        if (!S_ISREG(target->info.st_mode)) {
            SetError(error, "not a regular file");
            return false;
        }
    } else if (errno != ENOENT) {
        SetError(error, SystemText());
        return false;
    }
    target->base = BaseName(target->path);
    target->folder = FolderOf(target->path);
    if (target->base.empty()) {
        SetError(error, "no file name");
        return false;
    }
    return true;
}

uint64_t RandomNumber() {
    uint64_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == sizeof value) return value;
    // No entropy yet: the clock still tells apart the writers of one moment
    // often enough, and a clash only costs another try.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15u ^
           static_cast<uint64_t>(::getpid()) << 32 ^ static_cast<uint64_t>(now.tv_sec);
}

// Names longer than this are cut for the temporary name, which must stay
// within the 255 bytes a file name may have.
constexpr size_t kMaxTempStem = 200;

// A hidden name of its own beside the target: the rename then stays within
// one file system, and no two writers ever share a temporary file.
std::string TempName(const WriteTarget& target) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016" PRIx64 ".tmp", RandomNumber());
    std::string folder = target.folder;
    if (folder.back() != '/') folder += '/';
    return folder + "." + target.base.substr(0, kMaxTempStem) + suffix;
}

// Created exclusively, so that nothing already there (a file, a link planted
// under the name) is ever opened; with the target's permissions and owner
// when it exists.
int CreateTempFile(const WriteTarget& target, NewFileAccess access, std::string* temp,
                   std::string* error) {
    constexpr int kAttempts = 16;
    const mode_t mode = access == NewFileAccess::kPrivate ? 0600 : 0666;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        *temp = TempName(target);
        fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    target.exists ? 0600 : mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        SetError(error, SystemText());
        return -1;
    }
    if (!target.exists) return fd;
    if (::fchmod(fd, target.info.st_mode & 0777) != 0) {
        SetError(error, SystemText());
        ::close(fd);
        ::unlink(temp->c_str());
        return -1;
    }
    // Only an administrator can give the new file back to the old one's
    // owner; anyone else's write leaves it theirs, as an editor's save does.
    const bool owner_differs =
        target.info.st_uid != ::geteuid() || target.info.st_gid != ::getegid();
    if (owner_differs && ::fchown(fd, target.info.st_uid, target.info.st_gid) != 0) {
        // Not a failure: the file stays the writer's.
    }
    return fd;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Some file systems cannot flush a folder (EINVAL) and a folder that cannot be
// opened cannot be flushed; neither is a failure of the write.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

}  // namespace

std::string ResolvePath(std::string_view name) {
    const std::string path = WithSlashes(name);
    if (path.empty() || Exists(path)) return path;

    std::string resolved;
    size_t start = 0;
    if (path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(start, end - start);
        if (!component.empty()) {
            const std::string folder = resolved.empty() ? "" : resolved;
            const std::string candidate = (component == "." || component == "..")
                                              ? component
                                              : MatchComponent(folder, component);
            if (!resolved.empty() && resolved.back() != '/') resolved += '/';
            resolved += candidate;
        }
        if (end == path.size()) break;
        start = end + 1;
    }
    if (path.back() == '/' && !resolved.empty() && resolved.back() != '/') resolved += '/';
    return resolved;
}

FILE* OpenFile(std::string_view name, const char* mode) {
    const std::string path = ResolvePath(name);
    const bool reading = mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
    if (!reading) return std::fopen(path.c_str(), mode);
    struct stat info;
    const int fd = OpenRegularFile(path, &info, nullptr);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, mode);
    if (file == nullptr) ::close(fd);
    return file;
}

bool ReadWholeFile(std::string_view name, std::vector<uint8_t>* bytes, size_t max_size,
                   std::string* error) {
    struct stat info;
    const int fd = OpenRegularFile(ResolvePath(name), &info, error);
    if (fd < 0) return false;
    std::vector<uint8_t> data;
    bool ok = static_cast<uintmax_t>(info.st_size) <= max_size;
    if (!ok) {
        SetError(error, TooLargeText(max_size));
    } else {
        data.reserve(static_cast<size_t>(info.st_size));
        ok = ReadToEnd(fd, max_size, &data, error);
    }
    ::close(fd);
    if (ok) *bytes = std::move(data);
    return ok;
}

bool ReadWholeFile(std::string_view name, std::vector<uint8_t>* bytes) {
    return ReadWholeFile(name, bytes, kMaxReadSize, nullptr);
}

bool WriteFileAtomically(std::string_view name, const void* data, size_t size, NewFileAccess access,
                         std::string* error) {
    WriteTarget target;
    if (!FindWriteTarget(ResolvePath(name), &target, error)) return false;
    std::string temp;
    const int fd = CreateTempFile(target, access, &temp, error);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    if (!ok) SetError(error, SystemText());
    if (::close(fd) != 0 && ok) {
        SetError(error, SystemText());
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.path.c_str()) != 0) {
        SetError(error, SystemText());
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Without this the rename itself may not survive a power cut.
    if (!SyncFolder(target.folder)) {
        SetError(error, "written, but the folder could not be flushed to disk: " + SystemText());
        return false;
    }
    return true;
}

bool WriteFileAtomically(std::string_view name, const void* data, size_t size) {
    return WriteFileAtomically(name, data, size, NewFileAccess::kShared, nullptr);
}

std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern) {
    std::vector<std::string> names;
    const std::string dir_path = ResolvePath(folder);
    DIR* dir = ::opendir(dir_path.empty() ? "." : dir_path.c_str());
    if (dir == nullptr) return names;
    const std::string glob(pattern);
    while (const dirent* entry = ::readdir(dir)) {
        if (::fnmatch(glob.c_str(), entry->d_name, FNM_CASEFOLD) != 0) continue;
        std::string full = dir_path;
        if (!full.empty() && full.back() != '/') full += '/';
        full += entry->d_name;
        struct stat st;
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) return ".";
    return buffer;
}

}  // namespace platform

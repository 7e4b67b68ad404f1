/*
 * Locates and prepares the game's folders using POSIX calls. The executable's own folder comes
 * from the /proc/self/exe link. The data folder is chosen by probing candidate folders for a
 * regular main.dat file, and the per-user folder is built from environment variables. MakeFolders
 * and ChangeDirectory then create and enter a chosen folder. Paths are built by joining strings
 * with '/' and are returned without a trailing slash.
 */
#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

constexpr const char* kGameFolderName = "gravonia2";

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HoldsGameData(const std::string& folder) {
    struct stat st;
    const std::string marker = folder + "/main.dat";
    return ::stat(marker.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Examples: "/usr/bin" gives "/usr", "/game" gives "/" and "game" gives "."; "/" and "." are their
// own parents, which ends the recursion in MakeFolders.
std::string ParentOf(const std::string& folder) {
    const size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return folder.substr(0, slash);
}

// An environment variable's value when it is an absolute path, else "".
std::string AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return "";
    return value;
}

}  // namespace

std::string ExecutableFolder() {
    std::vector<char> buffer(4096);
    // readlink adds no terminator and silently truncates, so a length reaching size - 1 is treated
    // as possibly cut and the result is empty.
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size() - 1) return "";
    return ParentOf(std::string(buffer.data(), static_cast<size_t>(length)));
}

std::string FindDataFolder(const std::string& executable_folder) {
    if (executable_folder.empty()) return "";
    const std::string installed =
        ParentOf(executable_folder) + "/share/" + std::string(kGameFolderName);
    if (HoldsGameData(installed)) return installed;
    if (HoldsGameData(executable_folder)) return executable_folder;
    return "";
}

std::string UserDataFolder() {
    std::string base = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = AbsoluteFromEnvironment("HOME");
        if (home.empty()) return "";
        base = home + "/.local/share";
    }
    return base + "/" + kGameFolderName;
}

bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return false;
    if (IsFolder(folder)) return true;
    const std::string parent = ParentOf(folder);
    if (parent != folder && !MakeFolders(parent)) return false;
    if (::mkdir(folder.c_str(), 0700) == 0) return true;
    // mkdir can fail with EEXIST when the folder appeared after the IsFolder test; that counts as
    // success only if what exists now is really a folder and not a file.
    return errno == EEXIST && IsFolder(folder);
}

bool ChangeDirectory(const std::string& folder) {
    return !folder.empty() && ::chdir(folder.c_str()) == 0;
}

}  // namespace platform

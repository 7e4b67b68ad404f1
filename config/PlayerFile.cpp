/*
 * Reads and writes the player's options file, sorting a failed read into missing, damaged or
 * unparsed, and keeping an unusable file from being overwritten. Read fills problem_ and the tree.
 * KeepDamaged renames the unusable file aside; while that rename keeps failing, keep_pending_
 * stays set, so each Write retries it first and refuses to save. Write makes the parent folder
 * when the path has one, then writes the serialized tree.
 */
#include "config/PlayerFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "config/ConfigFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

// A missing file is a first start; anything else at its name is the player's.
bool Exists(const std::string& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link at the path counts as a file that
    // exists rather than a first start.
    return std::filesystem::exists(
        std::filesystem::symlink_status(platform::ResolvePath(path), ignored));
}

std::string FolderOf(const std::string& path) {
    // "data/gravonia.dat" gives "data", "/gravonia.dat" gives "/", and a bare name gives "", which
    // Write takes as no folder to make.
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

PlayerFile::PlayerFile() : PlayerFile(DefaultPath()) {}

PlayerFile::PlayerFile(std::string path) : path_(std::move(path)) {}

std::string PlayerFile::DefaultPath() {
    const std::string folder = platform::UserDataFolder();
    if (folder.empty()) return kPlayerFileName;
    return folder + "/" + kPlayerFileName;
}

PlayerFileRead PlayerFile::Read() {
    problem_.clear();
    std::string text;
    // The length leaves out the key's closing NUL, so nine characters are passed. On failure,
    // whether the path exists tells a first start from a damaged file.
    if (!ReadConfigFile(path_, &text, kPlayerFileKey, sizeof kPlayerFileKey - 1, &problem_)) {
        return Exists(path_) ? PlayerFileRead::kDamaged : PlayerFileRead::kMissing;
    }
    // Parse clears the tree first, so nothing from before this read survives it.
    tree.Parse(text);
    if (tree.status == kConfigOk) return PlayerFileRead::kRead;
    problem_ = "its text does not parse";
    return PlayerFileRead::kUnparsed;
}

bool PlayerFile::KeepDamaged() {
    const std::string from = platform::ResolvePath(path_);
    const std::string to = platform::ResolvePath(DamagedPath());
    // errno is taken at once, before the fprintf calls below can change it.
    const int failure = std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    const std::string why = problem_.empty() ? "" : ": " + problem_;
    if (failure == 0) {
        std::fprintf(stderr,
                     "gravonia2: %s could not be used%s; it is kept as %s and the defaults apply\n",
                     from.c_str(), why.c_str(), to.c_str());
        keep_pending_ = false;
        return true;
    }
    if (failure == ENOENT) {
        // Gone already: nothing left that a save could take away.
        keep_pending_ = false;
        return true;
    }
    // The message is printed only on the first failure, so repeated saves do not repeat it.
    if (!keep_pending_) {
        std::fprintf(stderr,
                     "gravonia2: %s could not be used%s, nor kept as %s (%s); it will not be "
                     "overwritten\n",
                     from.c_str(), why.c_str(), to.c_str(), std::strerror(failure));
    }
    keep_pending_ = true;
    return false;
}

bool PlayerFile::Write() {
    if (keep_pending_ && !KeepDamaged()) return false;
    const std::string folder = FolderOf(path_);
    // This text is reported only when making the folder fails, because the writer is then never
    // called.
    std::string error = "its folder could not be made";
    if ((folder.empty() || platform::MakeFolders(folder)) &&
        WriteConfigFile(path_, tree.Serialize(), kPlayerFileKey, sizeof kPlayerFileKey - 1,
                        &error)) {
        return true;
    }
    std::fprintf(stderr, "gravonia2: could not write %s (%s); the previous file stays\n",
                 path_.c_str(), error.c_str());
    return false;
}

#include "config/PlayerFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "config/ConfigFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

// A player's file is a few kilobytes; anything far beyond cannot be one, and
// reading it whole could exhaust memory.
constexpr size_t kLargestFile = 64u << 20;

enum class RawRead { kRead, kMissing, kFailed };

RawRead ReadBounded(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* file = platform::OpenFile(path, "rb");
    if (file == nullptr) {
        return errno == ENOENT || errno == ENOTDIR ? RawRead::kMissing : RawRead::kFailed;
    }
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    size_t got;
    while (data.size() <= kLargestFile && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    const bool ok = std::ferror(file) == 0 && data.size() <= kLargestFile;
    std::fclose(file);
    if (!ok) return RawRead::kFailed;
    *bytes = std::move(data);
    return RawRead::kRead;
}

std::string FolderOf(const std::string& path) {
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
    std::vector<uint8_t> bytes;
    switch (ReadBounded(path_, &bytes)) {
        case RawRead::kMissing:
            return PlayerFileRead::kMissing;
        case RawRead::kFailed:
            return PlayerFileRead::kDamaged;
        case RawRead::kRead:
            break;
    }
    std::string text;
    if (!DecodeConfigBytes(bytes.data(), bytes.size(), &text, kPlayerFileKey,
                           sizeof kPlayerFileKey - 1)) {
        return PlayerFileRead::kDamaged;
    }
    tree.Parse(text);
    return tree.status == kConfigOk ? PlayerFileRead::kRead : PlayerFileRead::kUnparsed;
}

bool PlayerFile::KeepDamaged() {
    const std::string from = platform::ResolvePath(path_);
    const std::string to = platform::ResolvePath(DamagedPath());
    const int failure = std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    if (failure == 0) {
        std::fprintf(stderr,
                     "gravonia2: %s could not be used; it is kept as %s and the defaults apply\n",
                     from.c_str(), to.c_str());
        keep_pending_ = false;
        return true;
    }
    if (failure == ENOENT) {
        // Gone already: nothing left that a save could take away.
        keep_pending_ = false;
        return true;
    }
    if (!keep_pending_) {
        std::fprintf(stderr,
                     "gravonia2: %s could not be used, nor kept as %s (%s); it will not be "
                     "overwritten\n",
                     from.c_str(), to.c_str(), std::strerror(failure));
    }
    keep_pending_ = true;
    return false;
}

bool PlayerFile::Write() {
    if (keep_pending_ && !KeepDamaged()) return false;
    const std::string folder = FolderOf(path_);
    const std::string text = tree.Serialize();
    if ((folder.empty() || platform::MakeFolders(folder)) &&
        WriteConfigFile(path_, text, kPlayerFileKey, sizeof kPlayerFileKey - 1)) {
        return true;
    }
    std::fprintf(stderr, "gravonia2: could not write %s; the previous file stays\n", path_.c_str());
    return false;
}

/*
 * Creates a private temporary folder and points XDG_DATA_HOME at it for the object's lifetime. On
 * destruction it restores the earlier value, or unsets the variable when there was none, and
 * deletes the folder with everything in it. PlayerFolder, PlayerFile and DamagedFile name paths
 * under its gravonia2 folder. The static ReadBytes and WriteBytes let a test plant or inspect raw
 * file contents. Copying is deleted, so only one object restores the variable.
 */
#pragma once

// Points XDG_DATA_HOME at a fresh folder while it lives, so that the player's
// file of a test lands there and never in the real user's folder.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

class ScopedDataHome {
  public:
    ScopedDataHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gvdataXXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so pattern itself becomes the folder's
        // name; when mkdtemp fails, the path stays empty.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
        // The old value is kept as an optional so the destructor can tell an unset variable from
        // one set to an empty string.
        if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old;
        setenv("XDG_DATA_HOME", path_.c_str(), 1);
    }
    ~ScopedDataHome() {
        if (previous_) {
            setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path PlayerFolder() const { return path_ / "gravonia2"; }
    std::filesystem::path PlayerFile() const { return PlayerFolder() / "gravonia.dat"; }
    std::filesystem::path DamagedFile() const { return PlayerFolder() / "gravonia.dat.bad"; }

    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // An unopened stream yields no characters, so a missing file reads as an empty vector.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
        // Creates the gravonia2 folder first, so a test can plant a player file before the game
        // has made one.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

  private:
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

/*
 * Makes a unique folder under the system temporary directory and switches the working directory
 * into it for the object's lifetime; the destructor switches back first and then deletes the
 * folder with all its contents. The static helpers write and read whole files by name, so relative
 * names resolve inside the folder.
 */
#pragma once

// A fresh folder for one test, made the working directory while it lives so
// that files opened by relative names land there.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gvconfigXXXXXX").string();
        // mkdtemp rewrites the Xs in place, so the buffer then holds the new folder's name; on
        // failure path_ is left empty.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        // Errors while deleting are collected and ignored rather than thrown from the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    static std::vector<uint8_t> ReadBytes(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

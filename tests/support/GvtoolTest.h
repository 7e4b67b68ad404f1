#pragma once

// Runs the built programs in a scratch folder of their own, one per test.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gvtool_test {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A path in single quotes for the shell (the test folders hold no quotes).
inline std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += "'";
    return quoted;
}

// Runs a shell command in `folder`, capturing both streams in files there.
inline RunResult RunInFolder(const std::filesystem::path& folder, const std::string& command) {
    const std::filesystem::path out = folder / "stdout.txt";
    const std::filesystem::path err = folder / "stderr.txt";
    const std::string line =
        "cd " + Quoted(folder) + " && " + command + " >" + Quoted(out) + " 2>" + Quoted(err);
    RunResult result;
    const int raw = std::system(line.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadText(out);
    result.err = ReadText(err);
    return result;
}

class GvtoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* game_dir = std::getenv("GV_GAME_DIR");
        ASSERT_NE(nullptr, game_dir) << "GV_GAME_DIR is not set";
        tool_ = std::filesystem::path(game_dir) / "gvtool";
        ASSERT_TRUE(std::filesystem::exists(tool_)) << tool_;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ =
            std::filesystem::temp_directory_path() / ("gvtool_" + std::to_string(getpid()) + "_" +
                                                      info->test_suite_name() + "_" + info->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs `gvtool <args>` in the scratch folder, capturing both streams.
    RunResult Run(const std::string& args) const {
        return RunInFolder(dir_, Quoted(tool_) + " " + args);
    }

    std::filesystem::path tool_;
    std::filesystem::path dir_;
};

}  // namespace gvtool_test

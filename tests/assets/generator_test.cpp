// The generator writes the same bytes on every run and fails cleanly when it
// cannot write.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "tests/assets/GameFolder.h"

namespace {

namespace fs = std::filesystem;

// The generator is found relative to the game folder, under its parent's tools/assetgen directory.
std::string Generator() {
    return (fs::path(assets_test::GameFolder()) / ".." / "tools" / "assetgen" / "assetgen")
        .string();
}

// Discards all output. Returns the exit code, or -1 when the process did not exit normally, such
// as when killed by a signal.
int RunQuietly(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Generator())) << Generator();
        // The process id in the name keeps concurrent runs apart, and remove_all first clears
        // anything left by an earlier run.
        root = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

// Sorted relative paths let two trees' listings be compared with a single ==.
std::vector<std::string> RelativeFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> Bytes(const fs::path& path) {
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(path.string(), &bytes);
    return bytes;
}

TEST_F(GeneratorTest, TwoRunsWriteIdenticalFiles) {
    const fs::path first = root / "first", second = root / "second";
    ASSERT_EQ(RunQuietly(Generator() + " " + first.string()), 0);
    ASSERT_EQ(RunQuietly(Generator() + " " + second.string()), 0);
    const std::vector<std::string> names = RelativeFiles(first);
    ASSERT_EQ(names, RelativeFiles(second));
    // Requires at least 121 files in total.
    EXPECT_GE(names.size(), 99u + 16u + 4u + 2u) << "pictures, sounds, tunes, data and icon";
    for (const std::string& name : names) {
        EXPECT_TRUE(Bytes(first / name) == Bytes(second / name)) << name << " differs";
    }
    // The build's own copy is the same too.
    for (const std::string& name : names) {
        EXPECT_TRUE(Bytes(first / name) == Bytes(fs::path(assets_test::GameFolder()) / name))
            << name << " differs from the built game folder";
    }
}

TEST_F(GeneratorTest, AnUnwritableFolderFailsWithAMessage) {
    const fs::path blocker = root / "file";
    // A regular file where a folder is needed makes blocker/game impossible to create.
    ASSERT_TRUE(platform::WriteFileAtomically(blocker.string(), "x", 1));
    const std::string log = (root / "log").string();
    const int status =
        std::system((Generator() + " " + (blocker / "game").string() + " 2>" + log).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::vector<uint8_t> message = Bytes(log);
    // stderr goes to the log, which must contain the "assetgen:" prefix.
    EXPECT_NE(std::string(message.begin(), message.end()).find("assetgen:"), std::string::npos);
}

TEST_F(GeneratorTest, WrongArgumentsShowTheUsage) {
    // Both no argument and two arguments must exit with status 2.
    EXPECT_EQ(RunQuietly(Generator()), 2);
    EXPECT_EQ(RunQuietly(Generator() + " a b"), 2);
}

}  // namespace

/*
 * Tests the path helpers. UserDataFolder picks a folder from XDG_DATA_HOME or HOME, MakeFolders
 * creates a chain of folders, FindDataFolder locates the folder holding main.dat relative to an
 * executable folder, and ExecutableFolder is checked as well. ScratchFolder gives each file test a
 * temporary folder that is removed afterwards. ScopedEnv changes one environment variable and
 * restores it when its scope ends, so no case leaks settings into another.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A scratch folder removed at the end of the test.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "gvpathsXXXXXX").string();
        // mkdtemp replaces the Xs in place and returns null on failure, which leaves path_ empty.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error code absorbs failures, so a failed removal cannot throw from the destructor.
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Sets an environment variable for one scope, then puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Only a variable that was set is remembered; one that was unset is unset again on exit.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Kept as a raw pointer, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(PathsTest, UserDataFolderFollowsTheXdgRules) {
    // A fixed HOME makes the fallback path predictable.
    const ScopedEnv home("HOME", "/home/player");
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
    // HOME plus .local/share.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/gravonia2"},
        {nullptr, "/home/player/.local/share/gravonia2"},
        {"", "/home/player/.local/share/gravonia2"},
        {"relative/path", "/home/player/.local/share/gravonia2"},
    };
    for (const Case& c : cases) {
        // Constructed inside the loop, so each case restores the variable before the next one
        // starts.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(platform::UserDataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(PathsTest, NoUsableVariableGivesNoFolder) {
    const ScopedEnv home("HOME", nullptr);
    const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(platform::UserDataFolder(), "");
}

TEST(PathsTest, MakeFoldersCreatesPrivateParentsAndAcceptsExisting) {
    ScratchFolder scratch;
    const std::string folder = scratch.path() + "/a/b/gravonia2";
    ASSERT_TRUE(platform::MakeFolders(folder));
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // Only the permission bits are compared; the created folder must be 0700, owner-only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second call on the now existing folder still succeeds.
    EXPECT_TRUE(platform::MakeFolders(folder));

    Touch(scratch.path() + "/file");
    // A plain file in the way makes the call fail, whether it is the target or a parent.
    EXPECT_FALSE(platform::MakeFolders(scratch.path() + "/file"));
    EXPECT_FALSE(platform::MakeFolders(scratch.path() + "/file/below"));
}

TEST(PathsTest, DataFolderPrefersTheInstalledShareFolder) {
    ScratchFolder scratch;
    const std::string bin = scratch.path() + "/bin";
    fs::create_directories(bin);
    // No main.dat exists anywhere yet, so there is no data folder.
    EXPECT_EQ(platform::FindDataFolder(bin), "");

    Touch(bin + "/main.dat");
    EXPECT_EQ(platform::FindDataFolder(bin), bin);

    Touch(scratch.path() + "/share/gravonia2/main.dat");
    // With main.dat in both places, the share folder beside bin's parent wins over bin itself.
    EXPECT_EQ(platform::FindDataFolder(bin), scratch.path() + "/share/gravonia2");
    // An empty executable folder yields an empty result even though data exists elsewhere.
    EXPECT_EQ(platform::FindDataFolder(""), "");
}

TEST(PathsTest, ExecutableFolderHoldsThisTestProgram) {
    const std::string folder = platform::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace

// The built game's own command line and its start without data, run as a
// player would run them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Version.h"
#include "tests/support/GvtoolTest.h"

namespace {

namespace fs = std::filesystem;
using gvtool_test::Quoted;
using gvtool_test::RunInFolder;
using gvtool_test::RunResult;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class GameProgramTest : public gvtool_test::GvtoolTest {
  protected:
    void SetUp() override {
        GvtoolTest::SetUp();
        game_ = tool_.parent_path() / "gravonia";
        ASSERT_TRUE(fs::exists(game_)) << game_;
    }

    RunResult Game(const fs::path& program, const std::string& args) const {
        return RunInFolder(dir_, Quoted(program) + " " + args);
    }

    fs::path game_;
};

TEST_F(GameProgramTest, CommandLineAnswersAndExitCodes) {
    const RunResult help = Game(game_, "--help");
    EXPECT_EQ(0, help.status);
    EXPECT_THAT(help.out, StartsWith("Usage: gravonia"));

    const RunResult version = Game(game_, "--version");
    EXPECT_EQ(0, version.status);
    EXPECT_EQ(std::string("gravonia (Gravonia 2) ") + GV_VERSION + "\n", version.out);

    for (const char* args : {"--fullscreen", "--scale 7", "--scale", "level1"}) {
        SCOPED_TRACE(args);
        const RunResult misuse = Game(game_, args);
        EXPECT_EQ(2, misuse.status);
        EXPECT_EQ("", misuse.out);
        EXPECT_THAT(misuse.err, StartsWith("gravonia: "));
        EXPECT_THAT(misuse.err, HasSubstr("Usage: gravonia"));
    }
}

TEST_F(GameProgramTest, WithoutItsDataTheGameSaysWhereItLookedAndExitsOne) {
    // A copy of the program in a folder of its own has no data beside it or
    // in ../share/gravonia2.
    const fs::path lonely = dir_ / "bin" / "gravonia";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(game_, lonely);
    const RunResult run = Game(lonely, "");
    EXPECT_EQ(1, run.status);
    EXPECT_THAT(run.err, HasSubstr("Cannot find the game's data (main.dat) in " +
                                   lonely.parent_path().string() + "/../share/gravonia2 or in " +
                                   lonely.parent_path().string()));
    // One message, told once.
    EXPECT_EQ(run.err.find("Cannot find"), run.err.rfind("Cannot find"));
}

}  // namespace

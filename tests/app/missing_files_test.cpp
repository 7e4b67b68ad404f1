// The real program, on SDL's dummy drivers, started in a copy of the game
// folder with one image file missing: it must say which and end with 255.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/AppFixture.h"

namespace {

namespace fs = std::filesystem;

// What one run left: its exit status, or -1 when the process did not end by exiting, and all it
// wrote to standard error.
struct Outcome {
    int status = -1;
    std::string err;
};

// Each parameter pairs a data file left out of the copied game folder with the line the program
// must print about it.
class MissingFileTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
  protected:
    void SetUp() override {
        const fs::path binary = fs::path(app_test::GameFolder()) / "gravonia";
        if (!fs::exists(binary)) GTEST_SKIP() << "no game binary in this build";
        // The process id in the folder name keeps separate test processes from sharing one copy.
        folder_ = fs::current_path() / ("missing_" + std::to_string(getpid()));
        ASSERT_TRUE(app_test::LinkGameFolderWithout(folder_, GetParam().first));
        // The program looks for its data beside itself: it runs from the copy.
        std::error_code error;
        // Any binary left in a copy of the same name is removed first, since create_hard_link
        // fails when the target exists; an error here is overwritten by the next call.
        fs::remove(folder_ / "gravonia", error);
        fs::create_hard_link(binary, folder_ / "gravonia", error);
        // A hard link saves copying; if linking fails the binary is copied, and copy_file clears
        // the error on success, so only a failed copy fails set-up.
        if (error) fs::copy_file(binary, folder_ / "gravonia", error);
        ASSERT_FALSE(error) << error.message();
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    Outcome Start() const {
        const fs::path err = folder_ / "stderr.txt";
        // Runs inside the copy on SDL's dummy drivers, with XDG_DATA_HOME pointed at the copy so
        // anything written there is removed with it, a 60 second limit, standard output discarded
        // and standard error saved to a file.
        const std::string command = "cd '" + folder_.string() +
                                    "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                                    "XDG_DATA_HOME='" +
                                    folder_.string() + "' timeout 60 ./gravonia >/dev/null 2>'" +
                                    err.string() + "'";
        Outcome run;
        const int raw = std::system(command.c_str());
        // timeout exits with its own status when the limit runs out, so a hang never passes as
        // 255.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(err);
        std::ostringstream text;
        text << in.rdbuf();
        run.err = text.str();
        return run;
    }

  private:
    fs::path folder_;
};

TEST_P(MissingFileTest, EndsWithItsMessageAndCode255) {
    const Outcome run = Start();
    EXPECT_EQ(run.status, 255);
    // The message must be followed by a newline; on failure the whole of standard error is
    // printed.
    EXPECT_NE(run.err.find(std::string(GetParam().second) + "\n"), std::string::npos) << run.err;
}

// The intro's five pieces, and the first and last of each numbered set.
INSTANTIATE_TEST_SUITE_P(
    Files, MissingFileTest,
    ::testing::Values(std::pair{"clp/i1.clp", "File i1.clp not found!!!"},
                      std::pair{"clp/i2.clp", "File i2.clp not found!!!"},
                      std::pair{"clp/i3.clp", "File i3.clp not found!!!"},
                      std::pair{"clp/i4.clp", "File i4.clp not found!!!"},
                      std::pair{"clp/i5.clp", "File i5.clp not found!!!"},
                      std::pair{"clp/bg0.clp", "Error: file clp/bg0.clp not found!"},
                      std::pair{"clp/bg34.clp", "Error: file clp/bg34.clp not found!"},
                      std::pair{"clp/but0.clp", "Error: file clp/but0.clp not found!"},
                      std::pair{"clp/but24.clp", "Error: file clp/but24.clp not found!"},
                      std::pair{"clp/num0.clp", "Error: file clp/num0.clp not found!"},
                      std::pair{"clp/num9.clp", "Error: file clp/num9.clp not found!"}),
    [](const auto& info) {
        // Keeps only letters and digits of the path, so clp/bg34.clp names its test clpbg34clp.
        std::string name;
        for (const char* c = info.param.first; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace

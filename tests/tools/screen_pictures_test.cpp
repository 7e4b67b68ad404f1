// The screen pictures program, run as the review script runs it: every
// screen's picture is written at the window's size and shows a real screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/PngFile.h"
#include "tests/support/GvtoolTest.h"

namespace {

namespace fs = std::filesystem;
using gvtool_test::Quoted;
using gvtool_test::RunInFolder;
using gvtool_test::RunResult;
using ::testing::HasSubstr;

// One picture the program must produce, with its file name without ".png" and its size in pixels.
struct Expected {
    std::string name;
    int width;
    int height;
    bool octagon;  // the windowed game's shape: its corners are cut away
};

// The list has 31 entries: 2 intro pictures at 400×400, 18 main-screen pictures (6 kinds × 3
// grids) and 10 other screens, all at 643×600, and one fullscreen picture at 800×600.
std::vector<Expected> ExpectedPictures() {
    std::vector<Expected> pictures = {{"intro_closing", 400, 400, false},
                                      {"intro_closed", 400, 400, false}};
    for (const char* kind : {"quadro", "vivoro", "columns", "pictris", "mosaic", "color_mosaic"}) {
        for (const char* grid : {"square", "hexagon", "triangle"})
            pictures.push_back({std::string("main_") + kind + "_" + grid, 643, 600, true});
    }
    for (const char* name : {"paused", "demo", "dialog_options", "dialog_high_scores",
                             "dialog_game_over", "dialog_help_page1", "dialog_help_page2",
                             "dialog_exit", "dialog_restart", "dialog_clear_table"})
        pictures.push_back({name, 643, 600, true});
    pictures.push_back({"fullscreen", 800, 600, false});
    return pictures;
}

uint8_t Alpha(const platform::RgbaImage& image, int x, int y) {
    // Pixels are 4 bytes each, in RGBA order, so alpha is at offset 3. The index is worked out in
    // size_t so that y × width cannot overflow int. For example, x=1, y=2 and width 10 give
    // (2×10+1)×4+3 = 87.
    return image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

// Distinct colours among the picture's opaque pixels.
size_t OpaqueColours(const platform::RgbaImage& image) {
    // The colour key packs R, G and B into 24 bits and leaves out alpha. Fully transparent pixels
    // are skipped, and the i + 3 bound stops the loop before any incomplete pixel at the end of
    // the buffer.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        if (image.pixels[i + 3] == 0) continue;
        colours.insert(image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2]);
    }
    return colours.size();
}

class ScreenPicturesTest : public gvtool_test::GvtoolTest {
  protected:
    void SetUp() override {
        GvtoolTest::SetUp();
        // The picture program is found through the build folder named by GV_BUILD_DIR. The game
        // folder is taken to be the one holding the gvtool binary from the base fixture.
        const char* build = std::getenv("GV_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "GV_BUILD_DIR is not set";
        program_ = fs::path(build) / "tools" / "screen_pictures" / "screen_pictures";
        ASSERT_TRUE(fs::exists(program_)) << program_;
        game_ = tool_.parent_path();
    }

    // Run with the player's folder in the scratch folder, to see it stays unused.
    RunResult Pictures(const fs::path& game, const fs::path& out) const {
        // XDG_DATA_HOME points at a folder the test never creates, so finding that folder
        // afterwards would show the program wrote into the player's data.
        return RunInFolder(dir_, "XDG_DATA_HOME=" + Quoted(PlayerHome()) + " " + Quoted(program_) +
                                     " " + Quoted(game) + " " + Quoted(out));
    }
    fs::path PlayerHome() const { return dir_ / "home"; }

    fs::path program_;
    fs::path game_;
};

TEST_F(ScreenPicturesTest, EveryScreenIsPicturedAtTheWindowsSize) {
    const fs::path out = dir_ / "pictures";
    const RunResult run = Pictures(game_, out);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Expected> expected = ExpectedPictures();
    std::set<std::vector<uint8_t>> distinct;
    for (const Expected& picture : expected) {
        SCOPED_TRACE(picture.name);
        platform::RgbaImage image;
        std::string problem;
        ASSERT_TRUE(platform::ReadPng((out / (picture.name + ".png")).string(), &image, &problem))
            << problem;
        ASSERT_EQ(image.width, picture.width);
        ASSERT_EQ(image.height, picture.height);
        // Only octagon pictures may have a transparent top-left pixel. The centre pixel must be
        // fully opaque in every picture.
        EXPECT_EQ(Alpha(image, 0, 0) == 0, picture.octagon);
        EXPECT_EQ(Alpha(image, image.width / 2, image.height / 2), 255);
        // Artwork, text and figures, not an empty or single-colour frame.
        EXPECT_GT(OpaqueColours(image), 64u);
        // The whole pixel buffer is added to a set, so duplicate pictures collapse into one entry.
        // The set ends up the size of the list only if no two pictures are identical.
        distinct.insert(image.pixels);
    }
    EXPECT_EQ(distinct.size(), expected.size()) << "every picture shows something of its own";
    // The summary on standard error must give the same count, 31 here.
    EXPECT_THAT(run.err, HasSubstr(std::to_string(expected.size()) + " pictures in"));
    // The player's own folder was never touched: the program kept its own.
    EXPECT_FALSE(fs::exists(PlayerHome()));
}

TEST_F(ScreenPicturesTest, WithoutGameDataItSaysSoAndWritesNothing) {
    const fs::path out = dir_ / "pictures";
    // A game folder with no main.dat must give exit status 1, and the output folder must not be
    // created.
    const RunResult run = Pictures(dir_ / "nowhere", out);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("screen_pictures: no game data (main.dat) in"));
    EXPECT_FALSE(fs::exists(out));

    // Running with no arguments is a usage error and exits with status 2, which is separate from
    // the data error's status 1.
    const RunResult usage = RunInFolder(dir_, Quoted(program_));
    EXPECT_EQ(usage.status, 2);
    EXPECT_THAT(usage.err, HasSubstr("usage: screen_pictures GAME_FOLDER PICTURE_FOLDER"));
}

}  // namespace

/*
 * Tests the clp-info, clp-png and clp-sheet commands of the built gvtool against clp files that
 * ClpWriter writes into each test's scratch folder. The fixture writes sprite.clp, with three
 * images, an atlas size and two animations, and plain.clp, with one image and no animations. Each
 * test runs gvtool through the shell. It then checks the printed text and exit status, or reads
 * the produced PNGs back with ReadPng. Failing commands must exit with 1, print nothing on
 * standard output and write exactly one line starting with "gvtool: ". They must also leave no
 * output file behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/ClpWriter.h"
#include "platform/PngFile.h"
#include "tests/support/GvtoolTest.h"

namespace {

using namespace gvtool_test;

// Pixels are stored blue first, so the 0xRRGGBB colour 0xFF0000 gives the bytes 00 00 FF for each
// pixel. A kClpRawMask image also gets an all-zero mask, one byte per pixel.
ClpImage Solid(int width, int height, uint32_t colour, int32_t kind = kClpRaw) {
    ClpImage image;
    image.width = width;
    image.height = height;
    image.kind = kind;
    image.bgr.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < image.bgr.size(); i += 3) {
        image.bgr[i] = static_cast<uint8_t>(colour);
        image.bgr[i + 1] = static_cast<uint8_t>(colour >> 8);
        image.bgr[i + 2] = static_cast<uint8_t>(colour >> 16);
    }
    if (kind == kClpRawMask) image.mask.assign(static_cast<size_t>(width) * height, 0);
    return image;
}

// Pixel (x, y) of an RGBA picture as 0xRRGGBBAA.
uint32_t RgbaAt(const platform::RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    // Packs the channels in stored order, red into the top byte, so opaque red reads 0xFF0000FF.
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Runs the built gvtool in a scratch folder holding a small clp fixture.
class ClpCommandTest : public GvtoolTest {
  protected:
    void SetUp() override {
        GvtoolTest::SetUp();
        // Skipped after a fatal failure in the base setup, which may have stopped before creating
        // the scratch folder.
        if (!HasFatalFailure()) WriteFixture();
    }

    // Two animations over three images: a masked red square, a green square
    // keyed on magenta, and a blue bar keyed on its own top-left colour.
    void WriteFixture() {
        ClpWriter writer;
        ClpImage red = Solid(2, 2, 0xFF0000, kClpRawMask);
        // Mask values count transparency: alpha is 255 minus the mask. So 55 gives 0xC8 and 255
        // gives a fully clear pixel, as the png test checks.
        red.mask = {0, 55, 255, 0};  // top row: opaque, mostly opaque
        writer.AddImage(red);
        ClpImage green = Solid(3, 2, 0x00FF00);
        for (size_t i : {0, 5}) {  // the top-left and bottom-right pixels magenta
            green.bgr[i * 3] = 0xFF;
            green.bgr[i * 3 + 1] = 0;
            green.bgr[i * 3 + 2] = 0xFF;
        }
        writer.AddImage(green);
        writer.AddImage(Solid(4, 1, 0x0000FF));
        // clp-info reports this back as atlas 9x2.
        writer.SetAtlas(9, 2);
        // Frame fields, in the order clp-info prints them: x and y offset, image index, colour
        // key, then three action values. Key 0x1000000 lies outside the 24-bit colour range. Key
        // -1 keys the frame on its image's own top-left colour, as the sheet test relies on.
        writer.AddAnimation().frames = {{0, 0, 0, 0x1000000, 0, 0, 0},
                                        {1, -2, 1, 0xFF00FF, 3, 0, -1}};
        writer.AddAnimation().frames = {{5, 6, 2, -1, 4, 1, 1000}};
        std::string error;
        ASSERT_TRUE(writer.WriteFile((dir_ / "sprite.clp").string(), &error)) << error;

        ClpWriter plain;
        // plain.clp has no animations, which clp-png treats as one clip whose frame 0 is image 0.
        plain.AddImage(Solid(2, 3, 0x123456));
        ASSERT_TRUE(plain.WriteFile((dir_ / "plain.clp").string(), &error)) << error;
    }

    platform::RgbaImage ReadPicture(const std::string& name) const {
        platform::RgbaImage image;
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function returning a
        // value. On failure the test goes on with a default picture, which later size checks
        // reject.
        EXPECT_TRUE(platform::ReadPng((dir_ / name).string(), &image, &error)) << error;
        return image;
    }

    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
};

TEST_F(ClpCommandTest, InfoListsImagesAnimationsAndFrames) {
    // Kind 4 is what image 0 was given, kClpRawMask; kind 0 is the plain kind that Solid uses by
    // default.
    const RunResult result = Run("clp-info sprite.clp");
    ASSERT_EQ(0, result.status) << result.err;
    EXPECT_EQ("", result.err);
    EXPECT_EQ(
        "images 3 clips 2 atlas 9x2\n"
        "image 0 2x2 kind 4\n"
        "image 1 3x2 kind 0\n"
        "image 2 4x1 kind 0\n"
        "clip 0 frames 2\n"
        "frame 0 image 0 offset 0,0 key 0x1000000 action 0,0,0\n"
        "frame 1 image 1 offset 1,-2 key 0xFF00FF action 3,0,-1\n"
        "clip 1 frames 1\n"
        "frame 0 image 2 offset 5,6 key -1 action 4,1,1000\n",
        result.out);

    const RunResult plain = Run("clp-info PLAIN.CLP");  // names resolve ignoring case
    ASSERT_EQ(0, plain.status) << plain.err;
    // With no animations the clip count is 0, and the atlas, never set, prints as 0x0.
    EXPECT_EQ("images 1 clips 0 atlas 0x0\nimage 0 2x3 kind 0\n", plain.out);
}

TEST_F(ClpCommandTest, PngTakesAlphaFromMaskOrColourKey) {
    ASSERT_EQ(0, Run("clp-png sprite.clp first.png").status);
    const platform::RgbaImage first = ReadPicture("first.png");
    ASSERT_EQ(2, first.width);
    ASSERT_EQ(2, first.height);
    EXPECT_EQ(0xFF0000FFu, RgbaAt(first, 0, 0));
    EXPECT_EQ(0xFF0000C8u, RgbaAt(first, 1, 0));  // 255 - 55
    EXPECT_EQ(0xFF000000u, RgbaAt(first, 0, 1));
    EXPECT_EQ(0xFF0000FFu, RgbaAt(first, 1, 1));

    // The arguments 0 1 pick animation 0, frame 1: the green image keyed on magenta. Its magenta
    // corners become clear, 0xFF00FF00, and the rest stays opaque green.
    ASSERT_EQ(0, Run("clp-png sprite.clp keyed.png 0 1").status);
    const platform::RgbaImage keyed = ReadPicture("keyed.png");
    ASSERT_EQ(3, keyed.width);
    EXPECT_EQ(0xFF00FF00u, RgbaAt(keyed, 0, 0));
    EXPECT_EQ(0x00FF00FFu, RgbaAt(keyed, 1, 0));
    EXPECT_EQ(0xFF00FF00u, RgbaAt(keyed, 2, 1));

    // Animation 1, frame 0 is the 4x1 blue bar.
    ASSERT_EQ(0, Run("clp-png sprite.clp bar.png 1 0").status);
    EXPECT_EQ(4, ReadPicture("bar.png").width);

    // Without child animations the clip itself is animation 0.
    ASSERT_EQ(0, Run("clp-png plain.clp plain.png 0 0").status);
    const platform::RgbaImage plain = ReadPicture("plain.png");
    EXPECT_EQ(3, plain.height);
    // Keyed on its own top-left pixel, like every frame of such a file.
    EXPECT_EQ(0x12345600u, RgbaAt(plain, 1, 2));
}

TEST_F(ClpCommandTest, SheetShowsEveryAnimationOverACheckerboard) {
    ASSERT_EQ(0, Run("clp-sheet sprite.clp sheet.png").status);
    const platform::RgbaImage sheet = ReadPicture("sheet.png");
    // Rows: 2 + 3 wide with gaps of 4, and 4 wide; heights 2 and 1.
    EXPECT_EQ(4 + 2 + 4 + 3 + 4, sheet.width);
    EXPECT_EQ(4 + 2 + 4 + 1 + 4, sheet.height);
    // The sheet's top-left corner falls on a white square of the board.
    EXPECT_EQ(0xFFFFFFFFu, RgbaAt(sheet, 0, 0));
    // (4,4) is the first image's top-left pixel, just inside the 4-pixel margin.
    EXPECT_EQ(0xFF0000FFu, RgbaAt(sheet, 4, 4));   // opaque red
    EXPECT_EQ(0xFFFFFFFFu, RgbaAt(sheet, 4, 5));   // fully transparent: the board
    // The green image starts at x 10 (4 margin, 2 red, 4 gap), so x 11 is its second column; x 10
    // is its magenta corner.
    EXPECT_EQ(0x00FF00FFu, RgbaAt(sheet, 11, 4));  // green
    EXPECT_EQ(0xCCCCCCFFu, RgbaAt(sheet, 10, 4));  // keyed pixel on a dark square
    // The bar is keyed on its own top-left colour (-1), so the board shows.
    EXPECT_EQ(0xCCCCCCFFu, RgbaAt(sheet, 7, 10));
}

TEST_F(ClpCommandTest, FailuresExitOneWithOneLine) {
    std::ifstream in(dir_ / "sprite.clp", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy three bytes short of its end.
    WriteBytes("cut.clp", bytes.substr(0, bytes.size() - 3));
    // Text long enough to fill a header, but not a clp file.
    WriteBytes("notclp.clp", "Kelvarin CLP and some more bytes to fill a header");
    std::string bad_index = bytes;
    bad_index[bad_index.size() - 20] = 9;  // last frame's image index
    WriteBytes("badindex.clp", bad_index);

    // Each command lacks arguments, names a missing or damaged file, picks an animation or frame
    // out of range, gives negative or non-numeric indices, or writes into a folder that does not
    // exist.
    const char* commands[] = {
        "clp-info",
        "clp-info missing.clp",
        "clp-info cut.clp",
        "clp-info notclp.clp",
        "clp-info badindex.clp",
        "clp-png sprite.clp out.png 2 0",
        "clp-png sprite.clp out.png 0 2",
        "clp-png plain.clp out.png 7 0",
        "clp-png plain.clp out.png 0 1",
        "clp-png sprite.clp out.png -1 0",
        "clp-png sprite.clp out.png 0",
        "clp-png sprite.clp out.png x y",
        "clp-png cut.clp out.png",
        "clp-png sprite.clp no/such/folder/out.png",
        "clp-sheet badindex.clp out.png",
        "clp-sheet sprite.clp",
    };
    for (const char* command : commands) {
        const RunResult result = Run(command);
        EXPECT_EQ(1, result.status) << command;
        EXPECT_EQ("", result.out) << command;
        // Exactly one newline: a single message line ending in a line break.
        EXPECT_EQ(1, std::count(result.err.begin(), result.err.end(), '\n'))
            << command << ": " << result.err;
        // rfind from position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(0u, result.err.rfind("gvtool: ", 0)) << command << ": " << result.err;
        // No failing command may leave out.png behind, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out.png")) << command;
    }
}

}  // namespace

/*
 * Tests gvtool's dat-encode and dat-decode in a scratch folder. Text encoded with a key must give
 * a file that the game's ReadConfigFile decodes back to the same text, and dat-decode must print
 * that text to standard output. A wrong key, a bad file or a wrong argument count must exit with
 * status 1. In each such case gvtool must write a single error line prefixed "gvtool: " and print
 * nothing else.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/ConfigFile.h"
#include "tests/support/GvtoolTest.h"

namespace {

using namespace gvtool_test;

// Adds nothing: GvtoolTest's scratch folder and Run are all these tests need.
class DatCommandTest : public GvtoolTest {};

TEST_F(DatCommandTest, EncodeThenDecodeGivesTheTextBack) {
    const std::string text = "Signature=\"MAIN CONFIG\"\ngames = {\n\tx=1\n}\n";
    WriteText(dir_ / "main.txt", text);
    const RunResult encoded = Run("dat-encode main.txt main.dat QWZKQWZK");
    ASSERT_EQ(0, encoded.status) << encoded.err;
    EXPECT_EQ("", encoded.err);

    // The game's own reader accepts what the tool wrote.
    std::string read;
    // The last argument is the key's length, 8 for QWZKQWZK.
    ASSERT_TRUE(ReadConfigFile((dir_ / "main.dat").string(), &read, "QWZKQWZK", 8));
    EXPECT_EQ(text, read);

    const RunResult decoded = Run("dat-decode main.dat QWZKQWZK");
    EXPECT_EQ(0, decoded.status) << decoded.err;
    EXPECT_EQ(text, decoded.out);

    // The player file's nine-letter key works as the game hands it over.
    ASSERT_EQ(0, Run("dat-encode main.txt gravonia.dat MiNoTaUrS").status);
    // Nine letters, one more than the key above, round-trip too, so key length is not fixed at 8.
    EXPECT_EQ(text, Run("dat-decode gravonia.dat MiNoTaUrS").out);
}

TEST_F(DatCommandTest, FailuresExitOneWithOneLineReason) {
    WriteText(dir_ / "plain.txt", "a=1\n");
    ASSERT_EQ(0, Run("dat-encode plain.txt good.dat QWZKQWZK").status);
    WriteText(dir_ / "short.dat", "ab");

    const char* cases[] = {
        "dat-decode good.dat MiNoTaUr",        // another key
        "dat-decode missing.dat QWZKQWZK",     // no such file
        "dat-decode short.dat QWZKQWZK",       // shorter than its CRC
        "dat-decode plain.txt QWZKQWZK",       // not a stored file
        "dat-decode good.dat",                 // too few arguments
        "dat-decode good.dat QWZKQWZK extra",  // too many
        "dat-decode good.dat ''",              // empty key
        "dat-encode missing.txt out.dat QWZKQWZK",
        "dat-encode plain.txt no/such/folder/out.dat QWZKQWZK",
        "dat-encode plain.txt out.dat",
    };
    // The trace names the arguments in every failure message of this pass, including the ASSERT
    // that ends the test early.
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        const RunResult result = Run(args);
        EXPECT_EQ(1, result.status);
        EXPECT_EQ("", result.out);
        ASSERT_FALSE(result.err.empty());
        EXPECT_EQ(0u, result.err.rfind("gvtool: ", 0)) << result.err;
        EXPECT_EQ(1, std::count(result.err.begin(), result.err.end(), '\n')) << result.err;
    }
    // Checked once after the loop: none of the dat-encode cases may leave out.dat behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.dat"));
}

}  // namespace

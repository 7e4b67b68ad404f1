/*
 * Checks the scores command of the gvtool program end to end: each test writes a player file the
 * way the game saves it, runs the tool and compares its exact standard output, standard error and
 * exit status. WritePlayerFile is the one path a table takes into a file: it serialises the table
 * into PlayerOptions and saves it through PlayerFile. Tests that read the default file first point
 * the user's data folder at a scratch place through ScopedDataHome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "config/PlayerFile.h"
#include "config/PlayerOptions.h"
#include "game/TScoresTable.h"
#include "tests/support/GvtoolTest.h"
#include "tests/support/ScopedDataHome.h"

namespace {

using namespace gvtool_test;

class ScoresCommandTest : public GvtoolTest {
  protected:
    // A player's file as the game writes it, holding `table`.
    void WritePlayerFile(const std::filesystem::path& path, const TScoresTable& table) {
        // A failed ASSERT_TRUE here only returns from this helper, so the calling test keeps
        // running and reports the failure.
        PlayerFile file(path.string());
        PlayerOptions options;
        options.scores_table = table.ToText();
        ASSERT_TRUE(options.SaveOptions(file));
    }
};

TEST_F(ScoresCommandTest, PrintsEachGameInRankOrder) {
    TScoresTable table;
    // The expected text prints 2003 as 103 and 2026 as 126. Games are listed as 0, 902, abc
    // whatever order they were added in. Between Bob and Ann, who both score 1500, Bob is ranked
    // first.
    table.AddResult({3, 4, 2026}, "Ann", "902", 1500);
    table.AddResult({5, 6, 2026}, "Bob", "902", 1500);
    table.AddResult({1, 1, 2003}, "Cid", "0", 70);
    // A raw line with an unknown game id is still printed, under a "?" heading, with its date
    // written out as stored.
    table.AddLine("1-1-100\tOdd\tabc\t5");
    WritePlayerFile(dir_ / "player.dat", table);

    const RunResult result = Run("scores player.dat");
    ASSERT_EQ(0, result.status) << result.err;
    EXPECT_EQ("", result.err);
    EXPECT_EQ(
        "0 quadro square novice\n"
        "   1  Cid                    70  1-1-103\n"
        "\n"
        "902 pictris square master\n"
        "   1  Bob                  1500  5-6-126\n"
        "   2  Ann                  1500  3-4-126\n"
        "\n"
        "abc ?\n"
        "   1  Odd                     5  1-1-100\n",
        result.out);
}

TEST_F(ScoresCommandTest, ReadsTheUsersFileByDefault) {
    // ScopedDataHome has to be constructed before Run so that the bare "scores" command finds this
    // home's player file.
    ScopedDataHome home;
    TScoresTable table;
    // TopUp fills game 1701's table with placeholder rows. The tenth row is expected to read
    // NOBODY with score 0 and an all-zero date.
    table.TopUp("1701");
    WritePlayerFile(home.PlayerFile(), table);

    const RunResult result = Run("scores");
    ASSERT_EQ(0, result.status) << result.err;
    EXPECT_EQ(0u, result.out.find("1701 color_mosaic triangle expert\n")) << result.out;
    EXPECT_NE(std::string::npos, result.out.find("  10  NOBODY                  0  00-00-00\n"));

    // Rewriting the file with an empty table must print "no results" instead of an empty listing.
    WritePlayerFile(home.PlayerFile(), TScoresTable());
    EXPECT_EQ("no results\n", Run("scores").out);
}

TEST_F(ScoresCommandTest, UnreadableFilesExitOneAndStayAsTheyAre) {
    WriteText(dir_ / "noise.dat", "not a player file at all");
    PlayerFile no_table((dir_ / "no_table.dat").string());
    no_table.tree.SetInt("Game.Options.Sound", 1);
    ASSERT_TRUE(no_table.Write());

    // The cases are a missing file, a file that is not a player file, a valid player file with no
    // scores table, and a valid command followed by a stray extra argument.
    const char* cases[] = {
        "scores missing.dat",
        "scores noise.dat",
        "scores no_table.dat",
        "scores noise.dat extra",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        const RunResult result = Run(args);
        EXPECT_EQ(1, result.status);
        EXPECT_EQ("", result.out);
        // Every failure writes exactly one error line, starting with the program's name, and
        // nothing at all to standard output.
        EXPECT_EQ(0u, result.err.find("gvtool: ")) << result.err;
        EXPECT_EQ(1, std::count(result.err.begin(), result.err.end(), '\n')) << result.err;
    }
    // Failing to read the file must leave it byte for byte as it was, with no ".bad" copy made
    // beside it.
    EXPECT_EQ("not a player file at all", ReadText(dir_ / "noise.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "noise.dat.bad"));
}

}  // namespace

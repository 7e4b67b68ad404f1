/*
 * Tests OConfig, which parses text into a flat map from dotted keys to raw value strings and
 * serializes that map back as nested blocks. The parse tests cover each value form (plain, quoted,
 * bracketed and matrix), along with comments and blocks. They also check that a syntax error sets
 * status to failed while keeping the entries read before it. The serialize tests check the block
 * layout and that Parse reads back exactly what Serialize wrote. The typed accessors are checked
 * for escaping, number reading, row padding, and for returning the default and setting status to
 * failed when a key is missing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/OConfig.h"

namespace {

using Values = std::map<std::string, std::string>;

// One named input and the exact map Parse must leave; the name is shown by SCOPED_TRACE when a
// case fails.
struct ParseCase {
    const char* name;
    const char* text;
    Values expected;
};

TEST(OConfigParseTest, ReadsEveryValueForm) {
    // Block names join with dots, so w inside game = { glass = { w=10 } } is stored as
    // game.glass.w. Plain values end at whitespace or a closing brace and keep any // inside them.
    // Quoted, bracketed and matrix values are stored with their delimiters, and a matrix keeps
    // only its rows, dropping the blanks and comments between them.
    const ParseCase cases[] = {
        {"empty", "", {}},
        {"blanks and comments only", " \t\r\n// nothing = 1\n//", {}},
        {"plain value", "a=1", {{"a", "1"}}},
        {"blanks around equals", "a \t=\r\n 1", {{"a", "1"}}},
        {"value ends at brace", "a = {b=2}", {{"a.b", "2"}}},
        {"nested blocks",
         "game = {\n\tlevel=3\n\tglass = { w=10 }\n}\nz=1",
         {{"game.level", "3"}, {"game.glass.w", "10"}, {"z", "1"}}},
        {"comment between entries", "a=1 // b=2\nc=3", {{"a", "1"}, {"c", "3"}}},
        {"comment after block brace", "a = { // note\n b=1 }", {{"a.b", "1"}}},
        {"comment ends a name", "a// note\n= 1\nb//=2\n=3", {{"a", "1"}, {"b", "3"}}},
        {"plain value keeps comment marks", "a=x//y z=1", {{"a", "x//y"}, {"z", "1"}}},
        {"quoted keeps quotes and escapes", "s = \"x \\\"y\\\" z\"", {{"s", "\"x \\\"y\\\" z\""}}},
        {"two backslashes do not escape",
         "s=\"a\\\\\" t=\"b\"",
         {{"s", "\"a\\\\\""}, {"t", "\"b\""}}},
        {"quoted holds braces and comments", "s=\"} // {\"", {{"s", "\"} // {\""}}},
        {"bracketed value", "v = [1 2 3]", {{"v", "[1 2 3]"}}},
        {"matrix drops what lies between rows",
         "m = {\n [a b] // row one\n   [c d]\n}",
         {{"m", "{[a b][c d]}"}}},
        {"matrix keeps comment text inside a row", "m={[a//b]}", {{"m", "{[a//b]}"}}},
        {"later value replaces earlier", "a=1\na=2", {{"a", "2"}}},
        {"dotted name at top level meets block",
         "a.b=1\na = { c=2 }",
         {{"a.b", "1"}, {"a.c", "2"}}},
        {"block reopened", "a={x=1}\na={y=2}", {{"a.x", "1"}, {"a.y", "2"}}},
        {"unclosed block at end", "a = { b=1", {{"a.b", "1"}}},
        {"value may contain equals", "a=b=c", {{"a", "b=c"}}},
        {"empty value before brace", "a={b=}", {{"a.b", ""}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        OConfig tree;
        // Status starts as failed, so the later check proves that Parse itself sets it to ok
        // rather than leaving it alone.
        tree.status = kConfigFailed;
        tree.Parse(c.text);
        EXPECT_EQ(kConfigOk, tree.status);
        EXPECT_EQ(c.expected, tree.values);
    }
}

TEST(OConfigParseTest, NulInsideTextSeparatesEntries) {
    OConfig tree;
    // The explicit length 7 keeps the NUL inside the string, and the parser treats it as a
    // separator between entries.
    tree.Parse(std::string("a=1\0b=2", 7));
    EXPECT_EQ(kConfigOk, tree.status);
    EXPECT_EQ((Values{{"a", "1"}, {"b", "2"}}), tree.values);
}

TEST(OConfigParseTest, SyntaxErrorsKeepWhatWasReadBefore) {
    // In each case the entries before the bad spot are kept and nothing after it is read; for
    // example, after the bare "=2" the entry b=3 is never stored.
    const ParseCase cases[] = {
        {"missing equals", "a=1 b 2", {{"a", "1"}}},
        {"end after name", "a=1 b", {{"a", "1"}}},
        {"end after equals", "a=1 b =  ", {{"a", "1"}}},
        {"unterminated quote", "a=1 s=\"abc", {{"a", "1"}}},
        {"quote escaped at end", "a=1 s=\"abc\\\"", {{"a", "1"}}},
        {"unterminated bracket", "a=1 v=[1 2", {{"a", "1"}}},
        {"unterminated matrix", "a=1 m={[a b]", {{"a", "1"}}},
        {"unterminated matrix row", "a=1 m={[a b", {{"a", "1"}}},
        {"close without block", "a=1 }", {{"a", "1"}}},
        {"equals without a name", "a=1 =2 b=3", {{"a", "1"}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        OConfig tree;
        // No expected map contains this key, which shows that Parse empties values before reading.
        tree.values.emplace("stale", "1");
        tree.Parse(c.text);
        EXPECT_EQ(kConfigFailed, tree.status);
        EXPECT_EQ(c.expected, tree.values);
    }
}

// Keys are split at the dots, and each level opens a "name = {" line. Each depth is indented with
// one tab, and leaves are written as name=value with no spaces.
TEST(OConfigSerializeTest, WritesTheNestedLayout) {
    OConfig tree;
    tree.values["game.current_level"] = "3";
    tree.values["game.glass.area"] = "{[0 0][1 1]}";
    EXPECT_EQ(
        "game = {\n"
        "\tcurrent_level=3\n"
        "\tglass = {\n"
        "\t\tarea={[0 0][1 1]}\n"
        "\t}\n"
        "}\n",
        tree.Serialize());
}

TEST(OConfigSerializeTest, SharedBlocksOpenAndCloseOnce) {
    OConfig tree;
    tree.values["a.b"] = "1";
    tree.values["a.c"] = "2";
    tree.values["a.d.e"] = "3";
    tree.values["f.g.h"] = "4";
    tree.values["top"] = "5";
    // Keys come out in sorted map order, and a block stays open across neighbouring keys that
    // share its prefix, so the block a opens once for b, c and d.e. The key top follows f.g.h
    // because of that order.
    EXPECT_EQ(
        "a = {\n"
        "\tb=1\n"
        "\tc=2\n"
        "\td = {\n"
        "\t\te=3\n"
        "\t}\n"
        "}\n"
        "f = {\n"
        "\tg = {\n"
        "\t\th=4\n"
        "\t}\n"
        "}\n"
        "top=5\n",
        tree.Serialize());
    // An empty map serializes to an empty string.
    EXPECT_EQ("", OConfig().Serialize());
}

TEST(OConfigSerializeTest, ParseReadsBackWhatSerializeWrote) {
    OConfig tree;
    // Game, game and games sort as separate top-level blocks, so the round trip also covers
    // several blocks at the top.
    tree.SetInt("Game.Options.Level", 2);
    tree.SetInt("Game.Options.Score", -12345);
    tree.SetString("Game.Options.PlayerName", "Ann \"the\" {best}");
    const char rows[] = "ab cd";
    // Width 5 and height 1 make the five characters of rows, including its space, a single row of
    // five cells.
    tree.SetMatrix("game.glass.area", rows, 5, 1, ' ');
    tree.values["games.novice.square.quadro.fft_start"] = "900";

    OConfig copy;
    copy.Parse(tree.Serialize());
    EXPECT_EQ(kConfigOk, copy.status);
    EXPECT_EQ(tree.values, copy.values);
}

TEST(OConfigStringTest, SpecialCharactersSurviveTheRoundTrip) {
    const std::string text = std::string("q\"t\tn\nz") + '\0' + "b\\e" + "\\\"";
    OConfig tree;
    tree.SetString("a.name", text);
    EXPECT_EQ("\"q\\\"t\\tn\\nz\\0b\\\\e\\\\\\\"\"", tree.values["a.name"]);

    OConfig copy;
    copy.Parse(tree.Serialize());
    ASSERT_EQ(kConfigOk, copy.status);
    // GetString undoes every escape, giving back the same bytes, including the NUL.
    EXPECT_EQ(text, copy.GetString("a.name", nullptr));
    EXPECT_EQ(kConfigOk, copy.status);
}

TEST(OConfigStringTest, UnknownEscapesAndMissingKeys) {
    OConfig tree;
    tree.values["s"] =
        "\"a\\xb\\\"";  // an unknown escape, and a backslash before the closing quote
    // The unknown escape \x is kept as a backslash followed by x. The backslash right before the
    // last quote stays as a backslash, and that quote still ends the string.
    EXPECT_EQ("a\\xb\\", tree.GetString("s", nullptr));
    tree.values["bare"] = "x";
    // A stored value that does not start with a quote reads as an empty string, not as the
    // default, and status stays ok.
    EXPECT_EQ("", tree.GetString("bare", "unused"));
    EXPECT_EQ(kConfigOk, tree.status);

    // A missing key returns the default and sets failed; with a nullptr default the result is an
    // empty string.
    EXPECT_EQ("NOBODY", tree.GetString("missing", "NOBODY"));
    EXPECT_EQ(kConfigFailed, tree.status);
    tree.status = kConfigOk;
    EXPECT_EQ("", tree.GetString("missing", nullptr));
    EXPECT_EQ(kConfigFailed, tree.status);
}

// Values are read like atoi: leading blanks and a sign are skipped, reading stops at the first
// non-digit, and no digits gives 0. Only a lowercase 0x prefix is read as hex, and 0xffffffff
// wraps to -1. Decimal overflow clamps to the int limits, while 0X10 stops at the X and gives 0.
TEST(OConfigIntTest, ReadsAsAtoiOrHex) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"1000", 1000},
        {"-17", -17},
        {"+5", 5},
        {"  \t42", 42},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"0x1F", 31},
        {"0xffffffff", -1},
        {"0x", 0},
        {"0X10", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    OConfig tree;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tree.values["k"] = c.text;
        // Status is reset to failed each time, so the check after the call proves that finding the
        // key sets it to ok.
        tree.status = kConfigFailed;
        EXPECT_EQ(c.expected, tree.GetInt("k", -1));
        EXPECT_EQ(kConfigOk, tree.status);
    }
    EXPECT_EQ(-1, tree.GetInt("absent", -1));
    EXPECT_EQ(kConfigFailed, tree.status);
}

TEST(OConfigIntTest, NegativeValuesRoundTrip) {
    OConfig tree;
    tree.SetInt("a.b", -42);
    // INT_MIN is written as -2147483648, which reads back inside the clamp range.
    tree.SetInt("a.c", -2147483647 - 1);
    EXPECT_EQ("-42", tree.values["a.b"]);
    OConfig copy;
    copy.Parse(tree.Serialize());
    EXPECT_EQ(-42, copy.GetInt("a.b", 0));
    EXPECT_EQ(-2147483647 - 1, copy.GetInt("a.c", 0));
}

TEST(OConfigMatrixTest, SetMatrixWritesRowsWithSeparators) {
    OConfig tree;
    // Cells of each row are split by the separator, and each row is wrapped in brackets: "abcdef"
    // at 3 by 2 gives {[a b c][d e f]}. With width 1 the separator never appears, and 0 by 0 gives
    // {}.
    tree.SetMatrix("m", "abcdef", 3, 2, ' ');
    EXPECT_EQ("{[a b c][d e f]}", tree.values["m"]);
    tree.SetMatrix("one", "xyz", 1, 3, ',');
    EXPECT_EQ("{[x][y][z]}", tree.values["one"]);
    tree.SetMatrix("none", "", 0, 0, ' ');
    EXPECT_EQ("{}", tree.values["none"]);

    int width = 0;
    int height = 0;
    // GetMatrix drops the separators inside rows and reports the cell counts as the width and
    // height.
    EXPECT_EQ("abcdef", tree.GetMatrix("m", &width, &height, ' ', nullptr));
    EXPECT_EQ(3, width);
    EXPECT_EQ(2, height);
}

TEST(OConfigMatrixTest, RaggedRowsArePaddedWithTheSeparator) {
    OConfig tree;
    tree.Parse("m = {\n  [1 2]\n  [3 4 5 6] // longest\n  []\n  [7]\n}");
    ASSERT_EQ(kConfigOk, tree.status);
    int width = 0;
    int height = 0;
    // The width is the longest row (4 cells) and the height is the 4 rows. Shorter rows are padded
    // with the separator, which gives "12  ", "3456", "    " and "7   ", 16 characters in all.
    EXPECT_EQ("12  3456    7   ", tree.GetMatrix("m", &width, &height, ' ', nullptr));
    EXPECT_EQ(4, width);
    EXPECT_EQ(4, height);
    EXPECT_EQ(kConfigOk, tree.status);

    tree.values["e"] = "{}";
    EXPECT_EQ("", tree.GetMatrix("e", &width, &height, ' ', nullptr));
    EXPECT_EQ(0, width);
    EXPECT_EQ(0, height);
}

TEST(OConfigMatrixTest, MissingKeyGivesTheDefaultWithItsNul) {
    OConfig tree;
    int width = 0;
    int height = 0;
    // A missing key gives the default string with its closing NUL as one row, so "abc" reads as
    // width 4 and height 1, and status becomes failed.
    EXPECT_EQ(std::string("abc\0", 4), tree.GetMatrix("m", &width, &height, ' ', "abc"));
    EXPECT_EQ(4, width);
    EXPECT_EQ(1, height);
    EXPECT_EQ(kConfigFailed, tree.status);

    // A nullptr default gives a single NUL, read as a 1 by 1 matrix.
    EXPECT_EQ(std::string(1, '\0'), tree.GetMatrix("m", &width, &height, ' ', nullptr));
    EXPECT_EQ(1, width);
    EXPECT_EQ(1, height);
}

}  // namespace

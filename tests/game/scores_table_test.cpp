// The high-score table: its text form, the ranking of equal scores, the ten
// places of a player in a game, and the resets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/TScoresTable.h"
#include "platform/Platform.h"

namespace {

// This equals GameKey(9, 2), as the NamesDatesAndKeys test shows.
const std::string kGame = "902";
const platform::LocalDate kToday{12, 12, 2026};

std::string Line(const std::string& name, int score, const std::string& game = kGame) {
    // Builds one record in the text form: date, name, game key and score, separated by tabs and
    // ended by a line feed. In the date, "126" is the year 2026 written as year minus 1900,
    // matching DateText.
    return "1-1-126\t" + name + "\t" + game + "\t" + std::to_string(score) + "\n";
}

std::vector<std::string> Names(const std::vector<TScoresResult>& results) {
    std::vector<std::string> names;
    for (const TScoresResult& result : results)
        names.push_back(result.record.name);
    return names;
}

int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    // Searching again from at + 1 counts every occurrence, including ones that overlap.
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

TEST(ScoresTableTest, ReadsRecordsAsTheTextFormWritesThem) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Each text is loaded and then written back. A record needs at least four fields, and fields
    // beyond the fourth are dropped. The score is read like atoi and clamped to the int range.
    // Empty fields are kept, and an empty score becomes 0.
    const Case cases[] = {
        {"d\tn\t5\t42\n", "d\tn\t5\t42\n"},
        {"d\tn\t5\t42", "d\tn\t5\t42\n"},  // the end of the text ends a record too
        {"d\tn\t5\n", ""},                 // fewer than four fields
        {"just a line\n\n\t\t\n", ""},
        {"d\tn\t5\t  +42xyz\n", "d\tn\t5\t42\n"},  // read as atoi does
        {"d\tn\t5\tabc\n", "d\tn\t5\t0\n"},
        {"d\tn\t5\t-7\n", "d\tn\t5\t-7\n"},
        {"d\tn\t5\t99999999999\n", "d\tn\t5\t2147483647\n"},  // saturates
        {"d\tn\t5\t-99999999999\n", "d\tn\t5\t-2147483648\n"},
        {"d\tn\t5\t8\textra\tfields\n", "d\tn\t5\t8\n"},
        {"\t\t\t\n", "\t\t\t0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TScoresTable table;
        table.LoadFromText(c.text);
        EXPECT_EQ(c.written, table.ToText());
    }
}

TEST(ScoresTableTest, AnEqualNewScoreRanksAboveTheOld) {
    TScoresTable table;
    table.AddLine(Line("First", 500));
    table.AddLine(Line("Higher", 900));
    table.AddLine(Line("Second", 500));
    // Among equal scores the later addition ranks higher. Second, added after First, already ranks
    // above it, and Third, added last, ranks above both.
    table.AddResult(kToday, "Third", kGame, 500);
    EXPECT_EQ((std::vector<std::string>{"Higher", "Third", "Second", "First"}),
              Names(table.Results(kGame)));
}

// The order of equal scores is part of the ranking and must survive a save
// and a load, however often.
TEST(ScoresTableTest, EqualScoresKeepTheirRanksThroughTheTextForm) {
    TScoresTable table;
    for (const char* name : {"A", "B", "C"})
        table.AddLine(Line(name, 100));
    const std::vector<std::string> ranked = Names(table.Results(kGame));
    ASSERT_EQ((std::vector<std::string>{"C", "B", "A"}), ranked);

    std::string text = table.ToText();
    // Each round reloads the previous round's text. The ranking and the text must stay the same
    // every time, so the order of equal scores is preserved through the text.
    for (int run = 0; run < 3; ++run) {
        TScoresTable loaded;
        loaded.LoadFromText(text);
        EXPECT_EQ(ranked, Names(loaded.Results(kGame))) << "after load " << run;
        EXPECT_EQ(text, loaded.ToText());
        text = loaded.ToText();
    }
}

TEST(ScoresTableTest, TenLinesForEachPlayerInEachGame) {
    TScoresTable table;
    // Ann gets twelve results in kGame and twelve in game "0". Saving keeps only the top ten of
    // each name and game pair.
    for (int i = 1; i <= 12; ++i) {
        table.AddLine(Line("Ann", i * 10));
        table.AddLine(Line("Ann", i * 10, "0"));
    }
    for (int i = 1; i <= 3; ++i)
        table.AddLine(Line("Bob", i));
    // Name and game are counted as a pair: these two must not share ten lines.
    for (int i = 1; i <= 10; ++i) {
        // If name and game were simply joined, "Al1" with "5" and "Al" with "15" would both give
        // "Al15".
        table.AddLine(Line("Al1", i, "5"));
        table.AddLine(Line("Al", i, "15"));
    }

    const std::string text = table.ToText();
    TScoresTable saved;
    saved.LoadFromText(text);
    std::vector<TScoresResult> ann;
    for (const auto& [score, record] : saved.records) {
        if (record.name == "Ann" && record.game_key == kGame) ann.push_back({score, record});
    }
    ASSERT_EQ(10u, ann.size());
    EXPECT_EQ(30, ann.front().score) << "the two lowest are the ones cut";
    // The saved count is Ann 10 + 10, Bob 3, Al1 10 and Al 10, which is 43. In memory all 24 + 3 +
    // 20 = 47 remain.
    EXPECT_EQ(10u + 10 + 3 + 10 + 10, saved.records.size());
    EXPECT_EQ(24u + 3 + 20, table.records.size()) << "nothing is cut in memory";
}

TEST(ScoresTableTest, AResetGameShowsTenNobodiesAndSavesTen) {
    TScoresTable table;
    table.AddLine(Line("Ann", 700));
    table.AddLine(Line("Ann", 800, "0"));
    table.ResetGame(kGame);

    const std::vector<TScoresResult> shown = table.Results(kGame);
    ASSERT_EQ(10u, shown.size());
    for (const TScoresResult& result : shown) {
        EXPECT_EQ("NOBODY", result.record.name);
        EXPECT_EQ("00-00-00", result.record.date);
        EXPECT_EQ(0, result.score);
    }
    const std::string text = table.ToText();
    // Exactly ten reset lines of kGame are written.
    EXPECT_EQ(10, CountLines(text, TScoresTable::ResetLine(kGame) + "\n"));
    // Game "0" still shows only its one real result, with no padding to ten.
    EXPECT_EQ(1u, table.Results("0").size()) << "other games are left alone";
}

TEST(ScoresTableTest, ManyTopUpsNeverSaveMoreThanTenResetLines) {
    std::string text = Line("Ann", 300);
    for (int run = 0; run < 6; ++run) {
        TScoresTable table;
        table.LoadFromText(text);
        // Two top-ups per run, repeated over six save and load runs, keep the table at ten shown
        // results with only ten NOBODY lines. The top-up fills up to ten rather than adding ten
        // each time.
        table.TopUp(kGame);
        table.TopUp(kGame);
        ASSERT_EQ(10u, table.Results(kGame).size());
        EXPECT_EQ("Ann", table.Results(kGame).front().record.name);
        text = table.ToText();
        EXPECT_EQ(10, CountLines(text, "NOBODY")) << "run " << run;
    }
}

TEST(ScoresTableTest, EraseAndClear) {
    TScoresTable table;
    table.AddLine(Line("Ann", 1));
    table.AddLine(Line("Bob", 2, "0"));
    table.AddLine(Line("Cid", 3));
    // Every record of kGame is removed, and the record of game "0" is the only one left.
    table.EraseGame(kGame);
    EXPECT_EQ("1-1-126\tBob\t0\t2\n", table.ToText());
    table.Clear();
    EXPECT_EQ("", table.ToText());
}

TEST(ScoresTableTest, NamesDatesAndKeys) {
    // Names are cut to fifteen characters, an empty name becomes "Anonymous", and each tab or line
    // feed becomes a space.
    EXPECT_EQ("ABCDEFGHIJKLMNO", TScoresTable::RecordName("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ("Anonymous", TScoresTable::RecordName(""));
    // A tab or line feed would split the record when the text is read back.
    EXPECT_EQ("Tab in name", TScoresTable::RecordName("Tab\tin\nname"));
    EXPECT_EQ("12-12-126", TScoresTable::DateText({12, 12, 2026}));
    EXPECT_EQ("1-1-103", TScoresTable::DateText({1, 1, 2003}));
    // All three cases agree with first times 100 plus second, written in decimal.
    EXPECT_EQ("0", TScoresTable::GameKey(0, 0));
    EXPECT_EQ("902", TScoresTable::GameKey(9, 2));
    EXPECT_EQ("1701", TScoresTable::GameKey(17, 1));

    TScoresTable table;
    table.AddResult(kToday, "Tab\tname that is far too long", kGame, 1200);
    // The name is cleaned first and then cut, so "Tab name that i" is exactly fifteen characters.
    EXPECT_EQ("12-12-126\tTab name that i\t902\t1200\n", table.ToText());
}

TEST(ScoresTableTest, WhoEarnsAPlace) {
    TScoresTable empty;
    // With no results at all, any positive score earns a place, while zero and negative scores do
    // not.
    EXPECT_TRUE(empty.EarnsPlace(kGame, 1)) << "the first game ever";
    EXPECT_FALSE(empty.EarnsPlace(kGame, 0));
    EXPECT_FALSE(empty.EarnsPlace(kGame, -5));

    // Eleven results of the game, the eleventh scoring 10.
    TScoresTable full;
    // The scores run from 10 to 110, so the eleventh-ranked result is the one scoring 10. The
    // result in game "0" plays no part here.
    for (int i = 0; i < 11; ++i)
        full.AddLine(Line(std::string("P").append(std::to_string(i)), 10 + i * 10));
    full.AddLine(Line("Low", 1, "0"));
    EXPECT_TRUE(full.EarnsPlace(kGame, 10)) << "a tie with the eleventh";
    EXPECT_FALSE(full.EarnsPlace(kGame, 9));
    EXPECT_TRUE(full.EarnsPlace(kGame, 5000));

    // Fewer than eleven: the lowest result of the whole table decides.
    TScoresTable few;
    // The game has fewer than eleven results, so the lowest in the whole table decides: Mine at
    // 300, and a tie earns a place.
    few.AddLine(Line("Other", 400, "0"));
    few.AddLine(Line("Mine", 300));
    EXPECT_TRUE(few.EarnsPlace(kGame, 300));
    EXPECT_FALSE(few.EarnsPlace(kGame, 299));
    // Topping up game "0" adds reset results scoring 0, which lowers the bar to 1. A score of 0
    // still earns nothing, as with the empty table.
    few.TopUp("0");
    EXPECT_TRUE(few.EarnsPlace(kGame, 1)) << "reset results score 0";
    EXPECT_FALSE(few.EarnsPlace(kGame, 0));
}

}  // namespace

/*
 * Checks how ParseMciCommand splits an MCI command string into a verb, a target and the remaining
 * words, how a parsed command compares words without regard to case, and that the silent
 * interpreter refuses every string. Each case parses into a fresh MciCommand, and the text goes
 * into every failure message so the case that broke is named.
 */
#include "platform/MciCommand.h"

#include <gtest/gtest.h>

namespace {

using platform::MciCommand;
using platform::ParseMciCommand;

TEST(MciCommandTest, TakesCommandsApart) {
    struct Case {
        const char* text;
        const char* verb;
        const char* target;
        std::vector<std::string> words;
    };
    // Quotes only group the target: the quoted path keeps its spaces and backslashes, blanks and
    // tabs around words are dropped, and an empty pair of quotes still gives an empty target.
    const Case cases[] = {
        {"open \"C:\\My Games\\music\\a b.mid\" type sequencer alias OMusic_Bkground_Music",
         "open",
         "C:\\My Games\\music\\a b.mid",
         {"type", "sequencer", "alias", "OMusic_Bkground_Music"}},
        {"close OMusic_Bkground_Music wait", "close", "OMusic_Bkground_Music", {"wait"}},
        {"  play\tOMusic_Bkground_Music  ", "play", "OMusic_Bkground_Music", {}},
        {"status OMusic_Bkground_Music mode wait",
         "status",
         "OMusic_Bkground_Music",
         {"mode", "wait"}},
        {"open \"\" type sequencer", "open", "", {"type", "sequencer"}},
    };
    for (const Case& c : cases) {
        MciCommand command;
        ASSERT_TRUE(ParseMciCommand(c.text, &command)) << c.text;
        EXPECT_EQ(command.verb, c.verb) << c.text;
        EXPECT_EQ(command.target, c.target) << c.text;
        EXPECT_EQ(command.words, c.words) << c.text;
    }
}

TEST(MciCommandTest, RefusesIncompleteCommands) {
    // Each text lacks a usable target: nothing at all, only blanks, a verb alone, or a quote that
    // is never closed.
    for (const char* text : {"", "   ", "play", "open \"a.mid type sequencer", "\""}) {
        MciCommand command;
        EXPECT_FALSE(ParseMciCommand(text, &command)) << "'" << text << "'";
    }
}

TEST(MciCommandTest, WordsCompareWithoutCase) {
    MciCommand command;
    ASSERT_TRUE(ParseMciCommand("OPEN \"x.mid\" Type Sequencer ALIAS Tune", &command));
    EXPECT_TRUE(command.IsVerb("open"));
    // A prefix of the verb does not match; the whole verb must match, in any case.
    EXPECT_FALSE(command.IsVerb("ope"));
    EXPECT_TRUE(command.Has("sequencer"));
    // ValueOf returns the word that follows the key, with that word's own case kept.
    EXPECT_EQ(command.ValueOf("alias"), "Tune");
    EXPECT_EQ(command.ValueOf("type"), "Sequencer");
    EXPECT_EQ(command.ValueOf("Tune"), "");  // the last word has no value
    EXPECT_EQ(command.ValueOf("wait"), "");
}

TEST(MciCommandTest, SilentInterpreterRefusesEverything) {
    std::string reply = "untouched";
    const auto silent = platform::SilentMciInterpreter();
    EXPECT_FALSE(silent->SendString("open \"a.mid\" type sequencer alias A", &reply));
    EXPECT_FALSE(silent->SendString("status A mode wait", &reply));
    // A refused send leaves the reply string as it was.
    EXPECT_EQ(reply, "untouched");
}

}  // namespace

/*
 * Checks ParseCommandLine against a table of argument lists, and that ReportCommandLine writes
 * help, version and misuse to the right stream with the right exit code.
 */
#include "app/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Version.h"

namespace {

using Action = CommandLine::Action;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Puts a program name first, as in a real argv, so each case lists only the arguments.
CommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "gravonia");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// An expected problem of "" checks nothing, since every string contains the empty one; the
// expected scale is 0 in every case that is not play.
TEST(CommandLineTest, ReadsEachFormAndRefusesTheRest) {
    const struct {
        std::vector<const char*> arguments;
        Action action;
        int scale;
        const char* problem;  // a part of the reason given
    } cases[] = {
        {{}, Action::kPlay, 0, ""},
        {{"--scale", "1"}, Action::kPlay, 1, ""},
        {{"--scale", "4"}, Action::kPlay, 4, ""},
        {{"--scale=3"}, Action::kPlay, 3, ""},
        {{"--scale", "2", "--scale", "3"}, Action::kPlay, 3, ""},
        {{"--help"}, Action::kHelp, 0, ""},
        {{"-h"}, Action::kHelp, 0, ""},
        {{"--version"}, Action::kVersion, 0, ""},
        // The first answer wins; what follows it is not read.
        {{"--version", "--bogus"}, Action::kVersion, 0, ""},
        {{"--help", "--version"}, Action::kHelp, 0, ""},
        {{"--bogus", "--help"}, Action::kMisuse, 0, "unknown option '--bogus'"},
        {{"play"}, Action::kMisuse, 0, "unknown option 'play'"},
        {{"-"}, Action::kMisuse, 0, "unknown option '-'"},
        {{""}, Action::kMisuse, 0, "unknown option ''"},
        {{"--SCALE", "2"}, Action::kMisuse, 0, "unknown option '--SCALE'"},
        {{"--scale"}, Action::kMisuse, 0, "needs a value"},
        {{"--scale", "0"}, Action::kMisuse, 0, "not '0'"},
        {{"--scale", "5"}, Action::kMisuse, 0, "not '5'"},
        {{"--scale", "-1"}, Action::kMisuse, 0, "not '-1'"},
        {{"--scale", "2x"}, Action::kMisuse, 0, "not '2x'"},
        {{"--scale", " 2"}, Action::kMisuse, 0, "not ' 2'"},
        {{"--scale", "1.5"}, Action::kMisuse, 0, "not '1.5'"},
        {{"--scale", "99999999999999999999"}, Action::kMisuse, 0, "from 1 to 4"},
        {{"--scale="}, Action::kMisuse, 0, "not ''"},
        {{"--scale", "--help"}, Action::kMisuse, 0, "not '--help'"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Brackets make empty and space-led arguments visible in a failure's trace: "" shows as []
        // and " 2" as [ 2].
        for (const char* argument : c.arguments)
            shown += std::string("[") + argument + "]";
        SCOPED_TRACE(shown);
        const CommandLine parsed = Parse(c.arguments);
        EXPECT_EQ(c.action, parsed.action);
        EXPECT_EQ(c.scale, parsed.scale);
        EXPECT_THAT(parsed.problem, HasSubstr(c.problem));
        // A misuse reason must be one line: the report prints it after "gravonia: " and before the
        // usage text.
        if (c.action == Action::kMisuse) {
            EXPECT_THAT(parsed.problem, ::testing::Not(HasSubstr("\n")));
        }
    }
}

// What a report prints, on which stream, and the exit code.
struct Printed {
    std::string out;
    std::string err;
    int exit_code = -1;
};

// Rewinds to read from the start what was written, then closes the file, which also removes a
// tmpfile.
std::string ReadBack(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// Captures both streams in temporary files and returns them with the exit code.
Printed Report(const CommandLine& command_line) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Printed printed;
    printed.exit_code = ReportCommandLine(command_line, out, err);
    printed.out = ReadBack(out);
    printed.err = ReadBack(err);
    return printed;
}

// Help and version print on the output stream with exit 0, misuse prints the reason and usage on
// the error stream with exit 2, and plain play prints nothing.
TEST(CommandLineTest, ReportsPrintOnTheRightStreamWithTheRightExitCode) {
    const Printed help = Report(Parse({"--help"}));
    EXPECT_EQ(0, help.exit_code);
    EXPECT_EQ(UsageText(), help.out);
    EXPECT_EQ("", help.err);
    EXPECT_THAT(help.out, StartsWith("Usage: gravonia"));
    EXPECT_THAT(help.out, HasSubstr("--scale N"));

    const Printed version = Report(Parse({"--version"}));
    EXPECT_EQ(0, version.exit_code);
    // The version line names the program, the game and the built version.
    EXPECT_EQ(std::string("gravonia (Gravonia 2) ") + GV_VERSION + "\n", version.out);
    EXPECT_EQ("", version.err);

    const Printed misuse = Report(Parse({"--bogus"}));
    EXPECT_EQ(2, misuse.exit_code);
    EXPECT_EQ("", misuse.out);
    EXPECT_EQ("gravonia: unknown option '--bogus'\n" + UsageText(), misuse.err);

    const Printed play = Report(Parse({"--scale", "2"}));
    EXPECT_EQ(0, play.exit_code);
    // Joining both streams checks at once that neither got any text.
    EXPECT_EQ("", play.out + play.err);
}

}  // namespace

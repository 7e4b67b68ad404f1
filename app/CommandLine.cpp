/*
 * Turns the program's arguments into one CommandLine answer and then reports that answer.
 * ParseCommandLine walks the arguments once and stops at help, at version or at the first error.
 * Misuse packages an error together with its message. ReportCommandLine then prints the matching
 * text, built by UsageText or VersionText, and returns the exit code.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

#include "app/Version.h"

namespace {

constexpr const char* kProgram = "gravonia";

CommandLine Misuse(std::string problem) {
    CommandLine misuse;
    misuse.action = CommandLine::Action::kMisuse;
    misuse.problem = std::move(problem);
    return misuse;
}

// A whole number 1..kMaxScale written as plain digits, else 0.
int ParseScale(std::string_view text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Rejects empty text and anything from_chars cannot read, such as a sign in "+3" or a number
    // too large for int. It also rejects trailing characters, as in "3x", where stop halts before
    // end. "07" passes as 7, while "-1" and "5" parse but then fail the range test below.
    if (text.empty() || error != std::errc() || stop != end) return 0;
    return value >= 1 && value <= CommandLine::kMaxScale ? value : 0;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            result.action = CommandLine::Action::kHelp;
            return result;
        }
        if (argument == "--version") {
            result.action = CommandLine::Action::kVersion;
            return result;
        }
        std::string_view value;
        if (argument == "--scale") {
            // A bare --scale as the last argument has no value. Otherwise the next argument is
            // taken whatever it is, so "--scale --help" is read as a bad scale rather than as a
            // help request.
            if (i + 1 >= argc) return Misuse("option '--scale' needs a value");
            value = argv[++i];
        } else if (argument.starts_with("--scale=")) {
            value = argument.substr(std::strlen("--scale="));
        } else {
            return Misuse("unknown option '" + std::string(argument) + "'");
        }
        // Each --scale replaces the one before it, so "--scale 2 --scale 3" ends with scale 3.
        // "--scale=" gives empty text and fails here.
        result.scale = ParseScale(value);
        if (result.scale == 0) {
            return Misuse("'--scale' takes a whole number from 1 to " +
                          std::to_string(CommandLine::kMaxScale) + ", not '" + std::string(value) +
                          "'");
        }
    }
    return result;
}

std::string UsageText() {
    return std::string("Usage: ") + kProgram +
           " [--scale N]\n"
           "A collection of falling-block and placement puzzles on square, hexagonal\n"
           "and triangular grids.\n"
           "\n"
           "  --scale N   draw the window N times as large (1 to 4); by default the\n"
           "              game picks the largest size that fits the display\n"
           "  --help      show this help and exit\n"
           "  --version   show the version and exit\n";
}

std::string VersionText() {
    return std::string(kProgram) + " (Gravonia 2) " + GV_VERSION + "\n";
}

int ReportCommandLine(const CommandLine& command_line, std::FILE* out, std::FILE* err) {
    switch (command_line.action) {
        case CommandLine::Action::kPlay:
            return 0;
        case CommandLine::Action::kHelp:
            std::fputs(UsageText().c_str(), out);
            return 0;
        case CommandLine::Action::kVersion:
            std::fputs(VersionText().c_str(), out);
            return 0;
        case CommandLine::Action::kMisuse:
            std::fprintf(err, "%s: %s\n%s", kProgram, command_line.problem.c_str(),
                         UsageText().c_str());
            return 2;
    }
    // A value outside the four cases also ends with the misuse code.
    return 2;
}

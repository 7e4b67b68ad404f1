#pragma once

// The game's command line: help, version and the window scale. Nothing else
// is read, so anything else is a mistake the player hears about.

#include <cstdio>
#include <string>

struct CommandLine {
    enum class Action { kPlay, kHelp, kVersion, kMisuse };

    static constexpr int kMaxScale = 4;

    Action action = Action::kPlay;
    // Whole factor the windowed game is drawn at, 1..kMaxScale; 0 lets the
    // game choose from the display's size.
    int scale = 0;
    // kMisuse: what was wrong, one line without the program's name.
    std::string problem;
};

// Reads the arguments after the program's name (argv[0] is skipped). The
// first --help or --version ends the reading, as does the first mistake.
CommandLine ParseCommandLine(int argc, const char* const argv[]);

std::string UsageText();
std::string VersionText();

// Prints what a help, version or misuse answer asks for (help and version on
// `out`, a misuse on `err`) and returns the exit code: 0, or 2 for a misuse.
// Prints nothing for kPlay.
int ReportCommandLine(const CommandLine& command_line, std::FILE* out, std::FILE* err);

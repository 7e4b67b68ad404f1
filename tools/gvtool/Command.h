#pragma once

// gvtool's sub-commands. Each command file registers its commands with a
// static GvCommandRegistration; main() dispatches on the first argument.

#include <string>
#include <vector>

struct GvCommand {
    const char* name;
    const char* usage;  // the arguments after the name
    // args excludes the program and command names. Returns the exit status;
    // on failure prints one line to standard error and returns 1.
    int (*run)(const std::vector<std::string>& args);
};

const std::vector<GvCommand>& RegisteredCommands();

struct GvCommandRegistration {
    explicit GvCommandRegistration(const GvCommand& command);
};

// Prints "gvtool: <message>" to standard error and returns 1.
int Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "tools/gvtool/Command.h"

namespace {

std::vector<GvCommand>& Registry() {
    static std::vector<GvCommand> commands;
    return commands;
}

int PrintUsage() {
    std::fprintf(stderr, "usage: gvtool COMMAND [ARGS]\n");
    for (const GvCommand& command : RegisteredCommands()) {
        std::fprintf(stderr, "  gvtool %s %s\n", command.name, command.usage);
    }
    return 1;
}

}  // namespace

const std::vector<GvCommand>& RegisteredCommands() {
    return Registry();
}

GvCommandRegistration::GvCommandRegistration(const GvCommand& command) {
    Registry().push_back(command);
}

int Fail(const char* format, ...) {
    std::fputs("gvtool: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    return 1;
}

int main(int argc, char** argv) {
    if (argc < 2) return PrintUsage();
    for (const GvCommand& command : RegisteredCommands()) {
        if (std::strcmp(command.name, argv[1]) != 0) continue;
        return command.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    Fail("unknown command '%s'", argv[1]);
    return PrintUsage();
}

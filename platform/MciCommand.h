#pragma once

// The command strings the music player sends to its sequencer ("open "<file>"
// type sequencer alias <name>", "play <name>", "close <name> wait", "status
// <name> mode wait"), and the interface of whatever carries them out.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class MciInterpreter {
  public:
    virtual ~MciInterpreter() = default;
    // Carries out one command; a reply, when the command has one, goes to
    // `reply`. False when the command fails. May be called from any thread.
    virtual bool SendString(const std::string& command, std::string* reply) = 0;
    // Called by a thread that sent commands, just before it ends, so that the
    // back end can free what it keeps per thread.
    virtual void ThreadEnding() {}
};

// Answers every command with a failure: the music of the silent device.
std::shared_ptr<MciInterpreter> SilentMciInterpreter();

// One command string taken apart: the verb, the device name (or the quoted
// file name of "open") and the words that follow, all as written.
struct MciCommand {
    std::string verb;
    std::string target;
    std::vector<std::string> words;

    bool IsVerb(std::string_view name) const;
    // The word after `key` ("alias" -> the alias); empty when there is none.
    std::string ValueOf(std::string_view key) const;
    bool Has(std::string_view word) const;
};

// False when the verb or the target is missing or a quote is not closed.
// Words compare without regard to case.
bool ParseMciCommand(std::string_view text, MciCommand* command);

}  // namespace platform

/*
 * Splits command strings into a verb, a target and the words that follow, and supplies an
 * interpreter that refuses everything. Word comparisons ignore ASCII case through strncasecmp,
 * bounded by length because a string_view need not end in a NUL.
 */
#include "platform/MciCommand.h"

#include <strings.h>

namespace platform {

namespace {

class SilentMci : public MciInterpreter {
  public:
    bool SendString(const std::string&, std::string*) override { return false; }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Splits at blanks; a double-quoted run is one token without its quotes.
bool Tokenize(std::string_view text, std::vector<std::string>* tokens) {
    size_t i = 0;
    while (i < text.size()) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        // Only a token that starts with a quote is quoted: two quotes in a row yield an empty
        // token, and a quote inside a word stays part of that word.
        if (text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            tokens->emplace_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        tokens->emplace_back(text.substr(i, end - i));
        i = end;
    }
    return true;
}

}  // namespace

std::shared_ptr<MciInterpreter> SilentMciInterpreter() {
    // A function-local static, so a single instance is built on the first call and shared by every
    // caller.
    static const std::shared_ptr<MciInterpreter> silent = std::make_shared<SilentMci>();
    return silent;
}

bool MciCommand::IsVerb(std::string_view name) const {
    return SameWord(verb, name);
}

std::string MciCommand::ValueOf(std::string_view key) const {
    // The first match wins, and the last word can never be a key because no value follows it; in
    // open "x.mid" type sequencer alias song, alias gives song.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (SameWord(words[i], key)) return words[i + 1];
    }
    return {};
}

bool MciCommand::Has(std::string_view word) const {
    for (const std::string& w : words) {
        if (SameWord(w, word)) return true;
    }
    return false;
}

bool ParseMciCommand(std::string_view text, MciCommand* command) {
    std::vector<std::string> tokens;
    // Tokens go into a local vector first, so on failure *command is left as it was.
    if (!Tokenize(text, &tokens) || tokens.size() < 2) return false;
    command->verb = tokens[0];
    command->target = tokens[1];
    command->words.assign(tokens.begin() + 2, tokens.end());
    return true;
}

}  // namespace platform

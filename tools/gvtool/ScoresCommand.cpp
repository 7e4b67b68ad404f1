// scores: the high-score table of a player's file, one block per game.

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "config/PlayerFile.h"
#include "config/PlayerOptions.h"
#include "config/Selection.h"
#include "game/TScoresTable.h"
#include "tools/gvtool/Command.h"

namespace {

// "902" -> "pictris square master"; "?" for a key no game has.
std::string DescribeGameKey(const std::string& key) {
    int number = -1;
    if (!key.empty() && key.size() <= 4 && key.find_first_not_of("0123456789") == key.npos)
        number = std::stoi(key);
    const int choice = number / 100;
    const int difficulty = number % 100;
    if (number < 0 || choice >= kGameChoiceCount || difficulty >= kDifficultyCount) return "?";
    return std::string(kKindKeys[KindOfChoice(choice)]) + " " +
           std::string(kGridKeys[GridOfChoice(choice)]) + " " +
           std::string(kDifficultyKeys[difficulty]);
}

// Game keys in numeric order, keys that are not numbers last.
std::vector<std::string> GameKeys(const TScoresTable& table) {
    const auto numeric_order = [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return a.size() < b.size();
        return a < b;
    };
    std::set<std::string, decltype(numeric_order)> keys(numeric_order);
    for (const auto& [score, record] : table.records)
        keys.insert(record.game_key);
    return {keys.begin(), keys.end()};
}

int Scores(const std::vector<std::string>& args) {
    if (args.size() > 1) return Fail("usage: scores [FILE]");
    PlayerFile file(args.empty() ? PlayerFile::DefaultPath() : args[0]);
    const char* path = file.Path().c_str();
    const PlayerFileRead read = file.Read();
    if (read == PlayerFileRead::kMissing) return Fail("%s does not exist", path);
    if (read != PlayerFileRead::kRead) {
        return Fail("%s cannot be used: %s", path, file.Problem().c_str());
    }
    if (!file.tree.Has(kScoresTableKey)) return Fail("%s holds no high-score table", path);

    TScoresTable table;
    table.LoadFromText(file.tree.GetString(kScoresTableKey, ""));
    if (table.records.empty()) std::printf("no results\n");
    const char* separator = "";
    for (const std::string& key : GameKeys(table)) {
        std::printf("%s%s %s\n", separator, key.c_str(), DescribeGameKey(key).c_str());
        separator = "\n";
        int rank = 0;
        for (const TScoresResult& result : table.Results(key)) {
            std::printf("%4d  %-15s %9d  %s\n", ++rank, result.record.name.c_str(), result.score,
                        result.record.date.c_str());
        }
    }
    if (std::fflush(stdout) != 0) return Fail("cannot write to standard output");
    return 0;
}

const GvCommandRegistration kScores({"scores", "[FILE]", Scores});

}  // namespace

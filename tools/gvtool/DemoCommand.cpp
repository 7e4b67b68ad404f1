// gvtool demo: headless demonstration play of one or all selections.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/GameData.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "game/DemoPlayer.h"
#include "tools/gvtool/Command.h"

namespace {

struct DemoOptions {
    int game = 0;
    int difficulty = 0;
    bool all = false;
    int seconds = 60;
    unsigned seed = 1;
};

bool ParseNumber(const std::string& text, int low, int high, int* out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) return false;
    *out = static_cast<int>(value);
    return true;
}

// On failure `bad` names the argument that was not understood.
bool ParseOptions(const std::vector<std::string>& args, DemoOptions* options, std::string* bad) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        *bad = flag;
        if (flag == "--all") {
            options->all = true;
            continue;
        }
        if (i + 1 >= args.size()) return false;
        *bad = flag + " " + args[i + 1];
        const std::string& value = args[++i];
        int number = 0;
        if (flag == "--game" && ParseNumber(value, 0, kGameChoiceCount - 1, &number)) {
            options->game = number;
        } else if (flag == "--level" && ParseNumber(value, 0, kDifficultyCount - 1, &number)) {
            options->difficulty = number;
        } else if (flag == "--seconds" && ParseNumber(value, 1, 1000000, &number)) {
            options->seconds = number;
        } else if (flag == "--seed" && ParseNumber(value, 0, 2147483647, &number)) {
            options->seed = static_cast<unsigned>(number);
        } else {
            return false;
        }
    }
    return true;
}

void PrintStats(int index, const DemoStats& stats) {
    std::printf(
        "g=%d difficulty=%s kind=%s grid=%s games=%d figures=%d units=%d best_score=%d "
        "max_level=%d think_us_mean=%lld think_us_max=%lld\n",
        index, std::string(kDifficultyKeys[DifficultyOfSelection(index)]).c_str(),
        std::string(kKindKeys[KindOfSelection(index)]).c_str(),
        std::string(kGridKeys[GridOfSelection(index)]).c_str(), stats.games, stats.figures,
        stats.units, stats.best_score, stats.max_level, static_cast<long long>(stats.ThinkMeanUs()),
        static_cast<long long>(stats.think_us_max));
    std::fflush(stdout);
}

int RunDemoCommand(const std::vector<std::string>& args) {
    DemoOptions options;
    std::string bad;
    if (!ParseOptions(args, &options, &bad)) {
        return Fail("demo: bad argument \"%s\" (G is 0..17, D is 0..2, S at least 1)", bad.c_str());
    }
    GameTables tables;
    OConfig game_data;
    // The data file is optional: without it every selection plays with the
    // default tables (and the picture kind without pictures).
    if (!LoadGameData(&game_data, &tables)) {
        ResetGameTables(&tables);
        game_data.Clear();
    }
    for (int index = 0; index < kSelectionCount; ++index) {
        const int difficulty = DifficultyOfSelection(index);
        const int kind = KindOfSelection(index);
        const int grid = GridOfSelection(index);
        if (!options.all &&
            (difficulty != options.difficulty || GameChoice(kind, grid) != options.game)) {
            continue;
        }
        DemoRequest request;
        request.difficulty = difficulty;
        request.kind = kind;
        request.grid = grid;
        request.virtual_seconds = options.seconds;
        request.seed = options.seed;
        const DemoStats stats = RunDemo(request, tables, game_data);
        PrintStats(index, stats);
        if (!stats.broken.empty()) return Fail("demo: g=%d: %s", index, stats.broken.c_str());
    }
    return 0;
}

const GvCommandRegistration kDemo({"demo",
                                   "[--game G] [--level D] [--all] [--seconds S] [--seed N]",
                                   RunDemoCommand});

}  // namespace

#pragma once

// Runs demonstration play of one selection without a window, on virtual
// time, as fast as the machine allows, and checks the game's invariants as
// it goes. Used by the headless demo tool, the tests and the benchmarks.

#include <cstdint>
#include <string>

class OConfig;
struct GameTables;

struct DemoStats {
    int games = 0;
    int figures = 0;  // figures brought into play
    int units = 0;    // removal units
    int best_score = 0;
    int max_level = 0;
    int64_t think_us_total = 0;
    int64_t think_us_max = 0;
    int searches = 0;
    std::string broken;  // the first invariant that broke, empty when none

    int64_t ThinkMeanUs() const { return searches > 0 ? think_us_total / searches : 0; }
};

struct DemoRequest {
    int difficulty = 0;
    int kind = 0;
    int grid = 0;
    int virtual_seconds = 60;
    unsigned seed = 1;
    int game_speed = 3;
};

// Plays the selection with the given tables and game data (picture levels).
DemoStats RunDemo(const DemoRequest& request, const GameTables& tables, const OConfig& game_data);

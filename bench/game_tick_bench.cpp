// CPU time of one tick of the main game screen (controller, thinker, redraw
// and present) in demonstration play, for every one of the 54 selections:
// the real application on the fake platform with the generated data, on
// virtual time, 10 ms a tick. Prints the worst and the mean tick per
// selection with the removals, level rises and games that the run saw.
//
//   game_tick_bench [--seconds N] [--selection G] [--game-folder DIR]
//
// N virtual seconds per selection (default 120); G runs one selection only
// (0..53, for callgrind). Levels rise every few removals here, so that every
// selection changes level within the run.
//
// Each selection is played twice from the same seed in a fresh program, and
// each tick counts with the lower of its two times: on a shared machine a
// tick now and then takes far longer for reasons of its own, and the same
// tick played again shows whether the game or the machine was slow. The raw
// worst of both runs is printed too.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/OMainWindow.h"
#include "board/GameWide.h"
#include "config/Selection.h"
#include "game/RQuadroEngine.h"
#include "platform/FakeAudioDevice.h"
#include "platform/FakePlatform.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "screens/AIntroWnd.h"
#include "screens/AMyGame.h"

namespace {

constexpr int kTickMs = 10;
constexpr int kUnitsPerLevel = 5;

struct Options {
    int seconds = 120;
    int selection = -1;
    std::string game_folder;
};

struct Figures {
    double worst_ms = 0;
    double raw_worst_ms = 0;
    double mean_ms = 0;
    int units = 0;
    int level_rises = 0;
    int games = 0;
};

// One run of a selection: the CPU time of every tick, and what happened.
struct Run {
    std::vector<double> tick_ms;
    int units = 0;
    int level_rises = 0;
    int games = 0;
};

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--seconds") {
            options->seconds = std::atoi(argv[i + 1]);
        } else if (name == "--selection") {
            options->selection = std::atoi(argv[i + 1]);
        } else if (name == "--game-folder") {
            options->game_folder = argv[i + 1];
        } else {
            return false;
        }
    }
    if (options->game_folder.empty()) {
        const char* from_build = std::getenv("GV_GAME_DIR");
        options->game_folder = from_build ? from_build : platform::ExecutableFolder() + "/../game";
    }
    return argc % 2 == 1 && options->seconds > 0 && options->selection < kSelectionCount;
}

// CPU time of this thread: the music player's worker is not the tick's.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e6;
}

// The application started as the entry function starts it, past its intro.
class Program {
  public:
    Program() {
        auto audio = std::make_unique<platform::FakeAudioDevice>();
        fake_.SetAudioDevice(std::move(audio));
        fake_.SetForeground(true);
        platform::Install(&fake_);
    }
    ~Program() {
        app_.reset();
        platform::Install(nullptr);
    }

    bool Start() {
        app_ = std::make_unique<OMainWindow>();
        app_->background_colour = 0;
        app_->no_caption = true;
        app_->no_frame = true;
        if (!app_->Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal)) return false;
        app_->SetTickPeriod(kTickMs);
        app_->Show();
        for (int i = 0; i < 2000 && !app_->intro->DoorsStopped(); ++i)
            Tick();
        app_->HandleEvent(platform::KeyDown(platform::vk::kSpace));
        for (int i = 0; i < 100 && app_->current_screen != app_->game; ++i)
            Tick();
        return app_->current_screen == app_->game;
    }

    Run Play(int selection, int seconds) {
        AMyGame& game = *app_->game;
        for (int& units : game.tables.elems_by_level)
            units = std::min(units, kUnitsPerLevel);
        game.difficulty = DifficultyOfSelection(selection);
        game.game_kind = GameChoice(KindOfSelection(selection), GridOfSelection(selection));
        std::srand(static_cast<unsigned>(selection) + 1);
        game.StartDemo();
        Run run;
        int units = 0;
        int level = 1;
        const long ticks = seconds * 1000L / kTickMs;
        run.tick_ms.reserve(static_cast<size_t>(ticks));
        for (long tick = 0; tick < ticks; ++tick) {
            const double start = CpuMs();
            Tick();
            run.tick_ms.push_back(CpuMs() - start);
            Observe(*game.controller, &units, &level, &run);
        }
        return run;
    }

  private:
    void Tick() {
        fake_.Advance(kTickMs);
        app_->OnTick(kTickMs);
        fake_.ClearPresented();
    }

    static void Observe(const RQuadroEngine& engine, int* units, int* level, Run* run) {
        if (engine.elem_count < *units) {
            ++run->games;
        } else {
            run->units += engine.elem_count - *units;
        }
        if (engine.level > *level) run->level_rises += engine.level - *level;
        *units = engine.elem_count;
        *level = engine.level;
    }

    platform::FakePlatform fake_;
    std::unique_ptr<OMainWindow> app_;
};

// Plays the selection twice, each in a fresh program; false when the
// program does not start.
bool Measure(int selection, int seconds, Figures* figures) {
    Run runs[2];
    for (Run& run : runs) {
        Program program;
        if (!program.Start()) return false;
        run = program.Play(selection, seconds);
    }
    double total = 0;
    for (size_t tick = 0; tick < runs[0].tick_ms.size(); ++tick) {
        const double first = runs[0].tick_ms[tick];
        const double second = tick < runs[1].tick_ms.size() ? runs[1].tick_ms[tick] : first;
        figures->worst_ms = std::max(figures->worst_ms, std::min(first, second));
        figures->raw_worst_ms = std::max({figures->raw_worst_ms, first, second});
        total += std::min(first, second);
    }
    figures->mean_ms = total / static_cast<double>(std::max<size_t>(runs[0].tick_ms.size(), 1));
    // The second run must have played the same game for the ticks to pair up.
    if (runs[0].units != runs[1].units || runs[0].games != runs[1].games) {
        std::fprintf(stderr, "game_tick_bench: selection %d played differently twice\n", selection);
    }
    figures->units = runs[0].units;
    figures->level_rises = runs[0].level_rises;
    figures->games = runs[0].games;
    return true;
}

std::string Name(int selection) {
    return std::string(kDifficultyKeys[DifficultyOfSelection(selection)]) + "/" +
           std::string(kKindKeys[KindOfSelection(selection)]) + "/" +
           std::string(kGridKeys[GridOfSelection(selection)]);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: game_tick_bench [--seconds N] [--selection G] [--game-folder DIR]\n");
        return 2;
    }
    if (!platform::ChangeDirectory(options.game_folder)) {
        std::fprintf(stderr, "game_tick_bench: no game folder at %s\n",
                     options.game_folder.c_str());
        return 1;
    }
    // The player's file goes to a folder of the run's own.
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                       ("gv_tick_bench_" + std::to_string(std::time(nullptr)));
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    std::printf("%-30s %9s %9s %9s %6s %6s %6s\n", "selection", "worst ms", "mean ms", "raw worst",
                "units", "levels", "games");
    double worst = 0;
    double mean_worst = 0;
    const int first = options.selection >= 0 ? options.selection : 0;
    const int last = options.selection >= 0 ? options.selection : kSelectionCount - 1;
    for (int selection = first; selection <= last; ++selection) {
        Figures figures;
        if (!Measure(selection, options.seconds, &figures)) {
            std::fprintf(stderr, "game_tick_bench: the program did not start\n");
            return 1;
        }
        std::printf("%2d %-27s %9.3f %9.4f %9.3f %6d %6d %6d\n", selection, Name(selection).c_str(),
                    figures.worst_ms, figures.mean_ms, figures.raw_worst_ms, figures.units,
                    figures.level_rises, figures.games);
        worst = std::max(worst, figures.worst_ms);
        mean_worst = std::max(mean_worst, figures.mean_ms);
    }
    std::printf("worst tick %.3f ms (goal <= 3), highest mean %.4f ms (goal < 0.5)\n", worst,
                mean_worst);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}

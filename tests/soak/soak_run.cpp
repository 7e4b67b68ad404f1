// A long run of the whole application on the fake platform, virtual time at
// full speed: demonstration play through all 54 games, dialogs opened and
// closed, pause and resume, window mode toggles, focus lost and found, saves
// and restarts of the application object on its saved file, and random keys
// and clicks in between. It checks the rules a player relies on after every
// step, that the player's file decodes after every save, and that memory
// does not grow.
//
// GV_SOAK_MINUTES (real minutes, default 0.5) and GV_SOAK_SEED (default from
// the clock) set the run; the seed is printed so that a failing run can be
// replayed, and GV_SOAK_TRACE=1 prints every step. The first faults leave
// pictures of the window in frames/. scripts/soak.sh runs it for longer on
// the sanitizer build.

#include <sys/stat.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
// From the sanitizer's allocator interface, whose header GCC does not ship.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <array>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "config/PlayerFile.h"
#include "config/PlayerOptions.h"
#include "config/Selection.h"
#include "game/RQuadroEngine.h"
#include "game/SavedGame.h"
#include "game/TScoresTable.h"
#include "gfx/OClipButton.h"
#include "gfx/OClipCheckBox.h"
#include "gfx/OClipSlider.h"
#include "screens/AGameOverWnd.h"
#include "screens/AOptionsWnd.h"
#include "screens/ATop10Wnd.h"
#include "tests/screens/RunningApp.h"

namespace {

namespace vk = platform::vk;
using Clock = std::chrono::steady_clock;

// Resident size of this process in bytes; 0 when /proc cannot tell.
long ResidentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    long pages = 0;
    long resident = 0;
    const bool read = std::fscanf(file, "%ld %ld", &pages, &resident) == 2;
    std::fclose(file);
    return read ? resident * sysconf(_SC_PAGESIZE) : 0;
}

// Bytes the program holds on the heap under AddressSanitizer, whose own
// bookkeeping also counts in the resident size; 0 in other builds.
long LiveHeapBytes() {
#ifdef __SANITIZE_ADDRESS__
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return 0;
#endif
}

double MinutesFromEnvironment() {
    const char* text = std::getenv("GV_SOAK_MINUTES");
    const double minutes = text ? std::atof(text) : 0.0;
    return minutes > 0 ? minutes : 0.5;
}

unsigned SeedFromEnvironment() {
    if (const char* text = std::getenv("GV_SOAK_SEED")) return std::strtoul(text, nullptr, 10);
    return static_cast<unsigned>(Clock::now().time_since_epoch().count() % 1000000007);
}

// Which version of the player's file is on disk: every save renames a new
// file over the old one.
struct FileVersion {
    ino_t inode = 0;
    long long modified_ns = -1;
    off_t size = -1;
    bool operator==(const FileVersion&) const = default;
};

FileVersion VersionOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return {};
    return {info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec, info.st_size};
}

// What the player's file says, decoded by the code the game reads it with;
// `problem` is empty when it decoded whole.
struct PlayerFileContent {
    std::string problem;
    PlayerOptions options;
    bool game_saved = false;
    // The saved game's counts, -1 where a key is missing.
    int saved_score = -1;
    int saved_level = -1;
    int saved_elem_count = -1;
};

PlayerFileContent DecodePlayerFile(const std::string& path) {
    PlayerFileContent content;
    PlayerFile file(path);
    if (file.Read() != PlayerFileRead::kRead) {
        content.problem = "the player's file does not read: " + file.Problem();
        return content;
    }
    PlayerFile copy(path);
    if (!content.options.LoadOptions(copy, 0, 0)) {
        content.problem = "the player's file lost its options";
        return content;
    }
    TScoresTable scores;
    scores.LoadFromText(content.options.scores_table);
    if (scores.ToText() != content.options.scores_table) {
        content.problem = "the high-score table does not read back as written";
        return content;
    }
    content.game_saved = file.tree.GetInt(kGameSavedKey, 0) != 0;
    content.saved_score = file.tree.GetInt("game.current_score", -1);
    content.saved_level = file.tree.GetInt("game.current_level", -1);
    content.saved_elem_count = file.tree.GetInt("game.elem_count", -1);
    if (content.game_saved && !file.tree.Has("game.glass_state"))
        content.problem = "\"GameSaved\" is set without a saved game";
    return content;
}

// Keys a player presses, the steering keys more often.
constexpr int kSteeringKeys[] = {vk::kLeft, vk::kRight, vk::kUp, vk::kDown, vk::kSpace};
constexpr int kOtherKeys[] = {vk::kReturn, vk::kEscape,  vk::kPause,   vk::kTab, vk::kBack,
                              vk::kHome,   vk::kEnd,     vk::kDelete,  vk::kF1,  vk::kF2,
                              vk::kF3,     vk::kF12,     'A',          'Z',      '5',
                              vk::kShift,  vk::kControl, vk::kNumpad0, vk::kAdd, vk::kInsert};

// The steps a run is made of, and how often each comes.
enum class Step {
    kSwitchGame,
    kDemo,
    kPlayerInput,
    kDialog,
    kPause,
    kWindowMode,
    kFocus,
    kRestart
};
struct StepWeight {
    Step step;
    int weight;
};
constexpr std::array kStepWeights = {
    StepWeight{Step::kSwitchGame, 4},  StepWeight{Step::kDemo, 4},
    StepWeight{Step::kPlayerInput, 4}, StepWeight{Step::kDialog, 3},
    StepWeight{Step::kPause, 2},       StepWeight{Step::kWindowMode, 1},
    StepWeight{Step::kFocus, 1},       StepWeight{Step::kRestart, 1},
};

struct Figures {
    uint64_t virtual_ms = 0;
    int steps = 0;
    int games_started = 0;
    int switches = 0;
    std::bitset<kSelectionCount> selections_played;
    int saves = 0;
    int restarts = 0;
    int resumed_games = 0;
    int dialogs = 0;
    int pauses = 0;
    int mode_toggles = 0;
    int focus_changes = 0;
    double baseline_seconds = 0;
    long resident_at_baseline = 0;
    long resident_at_end = 0;
    long heap_at_baseline = 0;
    long heap_at_end = 0;
};

class SoakRun : public RunningAppTest {
  protected:
    static constexpr int kMaxFaults = 20;

    void SetUp() override {
        seed_ = SeedFromEnvironment();
        minutes_ = MinutesFromEnvironment();
        std::printf("soak: seed %u, %.1f minutes (GV_SOAK_SEED=%u replays it)\n", seed_, minutes_,
                    seed_);
        std::fflush(stdout);
        random_.seed(seed_);
        // The game draws its own choices from the C library's generator.
        std::srand(seed_);
        RunningAppTest::SetUp();
        fake.SetTimeLimit(UINT32_MAX);
        last_clock_ms_ = fake.Milliseconds();
        file_version_ = VersionOf(PlayerFilePath());
    }

    // --- Randomness ---------------------------------------------------------
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    template <class List>
    auto Pick(const List& list) {
        return list[Uniform(0, static_cast<int>(std::size(list)) - 1)];
    }

    // --- The run ------------------------------------------------------------
    void RunAll() {
        const auto start = Clock::now();
        const auto length = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double, std::ratio<60>>(minutes_));
        const auto end = start + length;
        // The first minute settles caches and pools; a shorter run measures from its middle.
        const auto baseline_at =
            start + std::min<Clock::duration>(std::chrono::minutes(1), length / 2);
        while (Clock::now() < end && faults_ < kMaxFaults) {
            RunStep(PickStep());
            if (figures_.resident_at_baseline == 0 && Clock::now() >= baseline_at) {
                figures_.resident_at_baseline = ResidentBytes();
                figures_.heap_at_baseline = LiveHeapBytes();
                figures_.baseline_seconds =
                    std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        figures_.resident_at_end = ResidentBytes();
        figures_.heap_at_end = LiveHeapBytes();
    }

    void RunStep(Step step) {
        ++figures_.steps;
        ComeBackToTheWindow();
        switch (step) {
            case Step::kSwitchGame:
                SwitchToNextGame();
                break;
            case Step::kDemo:
                WatchDemo();
                break;
            case Step::kPlayerInput:
                PlayerInput();
                break;
            case Step::kDialog:
                OpenADialog();
                break;
            case Step::kPause:
                PauseAndResume();
                break;
            case Step::kWindowMode:
                ToggleWindowMode();
                break;
            case Step::kFocus:
                LoseAndFindFocus();
                break;
            case Step::kRestart:
                SaveAndRestart();
                break;
        }
        AfterStep();
    }

    Step PickStep() {
        int total = 0;
        for (const StepWeight& entry : kStepWeights)
            total += entry.weight;
        int pick = Uniform(0, total - 1);
        for (const StepWeight& entry : kStepWeights) {
            if (pick < entry.weight) return entry.step;
            pick -= entry.weight;
        }
        return Step::kDemo;
    }

    // The program may have ended in a step (the exit button, a random key);
    // its file is checked and it starts again. The fake's records are
    // cleared, so that only the program's own memory can grow.
    void AfterStep() {
        if (ended) Restart();
        CheckFileIfSaved();
        if (!ended && app->current_screen == nullptr) Fault("no screen is current");
        CheckNoMessageBox();
        fake.ClearLog();
        fake.ClearPresented();
    }

    // A message box in play tells of a fault: the data are all there.
    void CheckNoMessageBox() {
        const auto& messages = fake.Messages();
        for (size_t i = messages_seen_; i < messages.size(); ++i)
            Fault("a message box: \"" + messages[i].text + "\"");
        messages_seen_ = messages.size();
    }

    // --- Steps --------------------------------------------------------------
    // Games in a shuffled order, so every one of the 54 comes in each round.
    void SwitchToNextGame() {
        if (selection_order_.empty()) {
            for (int s = 0; s < kSelectionCount; ++s)
                selection_order_.push_back(s);
            std::shuffle(selection_order_.begin(), selection_order_.end(), random_);
        }
        const int selection = selection_order_.back();
        selection_order_.pop_back();
        Note("switch to selection " + std::to_string(selection));
        if (!ReturnToGame()) return;
        const int difficulty = DifficultyOfSelection(selection);
        const int choice = GameChoice(KindOfSelection(selection), GridOfSelection(selection));
        if (game()->difficulty != difficulty && !ChooseDifficulty(difficulty)) return;
        if (game()->game_kind != choice && !ChooseGame(choice)) return;
        ++figures_.switches;
        figures_.selections_played.set(selection);
        StartDemo();
        RunWatching(Uniform(5000, 40000));
    }

    void WatchDemo() {
        Note("demo");
        if (!ReturnToGame()) return;
        if (!game()->demo) StartDemo();
        RunWatching(Uniform(5000, 90000));
        if (OnGame() && !game()->demo) Fault("the demonstration ended by itself");
    }

    // Random keys, characters, moves and clicks, the glass more often.
    void PlayerInput() {
        const int count = Uniform(10, 150);
        Note("player input x" + std::to_string(count));
        for (int i = 0; i < count && !ended; ++i) {
            switch (Uniform(0, 9)) {
                case 0:
                case 1:
                case 2:
                    Press(Pick(kSteeringKeys));
                    break;
                case 3:
                    Press(Pick(kOtherKeys));
                    break;
                case 4:
                    Send(platform::CharTyped(Uniform(1, 255)));
                    break;
                case 5:
                    MoveMouse(Uniform(0, 799), Uniform(0, 599));
                    break;
                case 6:
                    ClickInGlass();
                    break;
                case 7:
                    Click(Uniform(0, 799), Uniform(0, 599));
                    break;
                default:
                    RunWatching(Uniform(10, 3000));
                    break;
            }
        }
    }

    void OpenADialog() {
        if (!ReturnToGame()) return;
        ++figures_.dialogs;
        switch (Uniform(0, 5)) {
            case 0:
                UseOptions();
                break;
            case 1:
                LookAtHighScores();
                break;
            case 2:
                ReadHelp();
                break;
            case 3:
                AskForNewGame();
                break;
            case 4:
                AskToExit();
                break;
            default:
                WaitForGameOver();
                break;
        }
    }

    void PauseAndResume() {
        Note("pause");
        if (!ReturnToGame() || !EndDemo()) return;
        ++figures_.pauses;
        if (Uniform(0, 1)) {
            ClickOn(game(), game()->pause_button);
        } else {
            Press(Uniform(0, 1) ? vk::kPause : vk::kEscape);
        }
        if (!game()->paused) return Fault("the pause did not pause");
        const RQuadroEngine* engine = game()->controller.get();
        const int state = engine->state;
        const int timer = engine->timer;
        const int score = engine->score;
        RunWatching(Uniform(100, 20000));
        if (ended) return;
        if (engine->state != state || engine->timer != timer || engine->score != score)
            Fault("the game went on while paused");
        if (!OnGame()) return;
        Press(vk::kSpace);
        if (game()->paused) Fault("a key did not resume the game");
    }

    void ToggleWindowMode() {
        Note("window mode");
        if (!ReturnToGame()) return;
        ++figures_.mode_toggles;
        if (Uniform(0, 2) == 0) {
            Press(vk::kF2);
        } else {
            ClickOn(game(), game()->window_mode_button);
        }
        const bool full = game()->full_screen;
        if (full != fake.FullScreen()) Fault("the screen's window mode and the window's differ");
        if (game()->x != (full ? 79 : 0))
            Fault("the main game screen is not where its mode puts it");
        RunWatching(Uniform(100, 2000));
    }

    void LoseAndFindFocus() {
        Note("focus");
        if (!ReturnToGame()) return;
        ++figures_.focus_changes;
        const bool playing = !game()->demo && !game()->paused;
        if (Uniform(0, 1)) {
            Press(vk::kF3);
        } else {
            fake.SetForeground(false);
            Send(platform::Activation(false));
        }
        RunWatching(Uniform(50, 5000));
        if (playing && OnGame() && !game()->paused) Fault("the game went on without the focus");
        ComeBackToTheWindow();
        RunWatching(Uniform(50, 500));
    }

    // Ends the program one of the ways a player can; the next step starts it
    // again on the saved file.
    void SaveAndRestart() {
        Note("exit");
        // Half the time the player's own game is left running with autosave on,
        // so that the next start has a game to bring back.
        if (Uniform(0, 1) && ReturnToGame() && SwitchAutosaveOn()) EndDemo();
        if (ended) return;
        switch (Uniform(0, 2)) {
            case 0:
                Send(platform::OfType(platform::EventType::kCloseRequest));
                break;
            case 1:
                fake.Script(fake.Milliseconds(), platform::SysKeyDown(vk::kF4), platform::kModAlt);
                while (!ended && !fake.ScriptDone())
                    Pump();
                break;
            default:
                if (!ReturnToGame()) return;
                ClickOn(game(), game()->exit_button);
                if (!ended && !app->quit_request) AnswerDialog(app->exit_dialog, true);
                break;
        }
        RunFor(5000);
        if (!ended) Fault("the program did not end");
    }

    // --- Dialogs ------------------------------------------------------------
    void UseOptions() {
        Note("options");
        AOptionsWnd* options = app->options;
        ClickOn(game(), game()->options_button);
        if (!WaitOpen(options)) return;
        const std::array<OClip*, 6> controls = {
            options->sound_box,    options->music_box,           options->autosave_box,
            options->speed_slider, options->sound_volume_slider, options->music_volume_slider};
        for (int i = Uniform(0, 4); i > 0; --i)
            ClickOn(options, Pick(controls));
        if (Uniform(0, 3) == 0) ClickOn(options, Pick(options->difficulty_boxes));
        ClickOn(options, Uniform(0, 2) ? options->ok_button : options->cancel_button);
        if (app->restart_dialog->IsActive()) AnswerDialog(app->restart_dialog, Uniform(0, 1));
        ReturnToGame();
    }

    void LookAtHighScores() {
        Note("high scores");
        ClickOn(game(), game()->high_scores_button);
        if (!WaitOpen(app->top10)) return;
        if (Uniform(0, 4) == 0) {
            ClickOn(app->top10, app->top10->clear_button);
            AnswerDialog(app->clear_dialog, Uniform(0, 1));
        }
        ReturnToGame();
    }

    void ReadHelp() {
        Note("help");
        ClickOn(game(), game()->help_button);
        if (!WaitOpen(app->help)) return;
        for (int i = Uniform(0, 4); i > 0; --i)
            Press(Uniform(0, 1) ? vk::kDown : vk::kUp);
        ReturnToGame();
    }

    void AskForNewGame() {
        Note("new game");
        ClickOn(game(), game()->new_game_button);
        if (app->restart_dialog->IsActive()) AnswerDialog(app->restart_dialog, Uniform(0, 1));
        ReturnToGame();
    }

    void AskToExit() {
        Note("exit question");
        const bool quits = game()->autosave && !game()->demo;
        ClickOn(game(), game()->exit_button);
        if (quits) {
            RunFor(5000);
            if (!ended) Fault("the exit button with autosave did not end the program");
            return;
        }
        AnswerDialog(app->exit_dialog, false);
        ReturnToGame();
    }

    // The player's own game runs to its end (drops, or placements where the
    // clicks fall); the game-over dialog takes a name or is cancelled.
    void WaitForGameOver() {
        Note("play to the end");
        if (!EndDemo()) return;
        // Drops, or clicks where the figure is placed.
        const bool placing = IsPlacementKind(KindOfChoice(game()->game_kind));
        const bool over = RunUntilLive(
            [&] {
                if (app->current_screen == app->game_over) return true;
                if (OnGame() && Uniform(0, 20) == 0) {
                    if (placing) {
                        ClickInGlass();
                    } else {
                        Press(vk::kSpace);
                    }
                }
                return false;
            },
            600000);
        if (!over || ended) return;
        if (!WaitOpen(app->game_over)) return;
        if (app->game_over->AsksForName() && Uniform(0, 1)) {
            Type("Soak " + std::to_string(Uniform(0, 99)));
            Press(vk::kReturn);
        }
        ReturnToGame();
    }

    bool SwitchAutosaveOn() {
        if (game()->autosave) return true;
        AOptionsWnd* options = app->options;
        ClickOn(game(), game()->options_button);
        if (!WaitOpen(options)) return false;
        ClickOn(options, options->autosave_box);
        ClickOn(options, options->ok_button);
        if (!ReturnToGame()) return false;
        if (!game()->autosave) Fault("the options did not switch autosave on");
        return game()->autosave;
    }

    bool ChooseDifficulty(int difficulty) {
        AOptionsWnd* options = app->options;
        ClickOn(game(), game()->options_button);
        if (!WaitOpen(options)) return false;
        ClickOn(options, options->difficulty_boxes[difficulty]);
        ClickOn(options, options->ok_button);
        AnswerDialog(app->restart_dialog, true);
        if (!ReturnToGame()) return false;
        if (game()->difficulty != difficulty) {
            Fault("the options did not change the difficulty");
            return false;
        }
        return true;
    }

    bool ChooseGame(int choice) {
        ClickOn(game(), game()->KindButton(choice));
        if (app->restart_dialog->IsActive()) AnswerDialog(app->restart_dialog, true);
        const bool started = RunUntilLive(
            [&] {
                return OnGame() && game()->game_kind == choice &&
                       game()->door_state == AGameWnd::kDoorStill && !app->start_request;
            },
            10000);
        if (!started) Fault("game " + std::to_string(choice) + " did not start");
        return started;
    }

    void StartDemo() {
        if (!OnGame()) return;
        ClickOn(game(), game()->demo_button);
        if (!game()->demo) Fault("the demo button did not start a demonstration");
    }

    // A key ends a demonstration; the player's new game starts at the next tick.
    bool EndDemo() {
        if (!game()->demo) return true;
        Press(vk::kSpace);
        RunWatching(50);
        if (OnGame() && !game()->demo) return true;
        return ReturnToGame() && !game()->demo;
    }

    // Waits for the dialog's doors; Yes (OK) or No (Cancel) then closes it.
    void AnswerDialog(ADialogWnd* dialog, bool yes) {
        if (!WaitOpen(dialog)) return;
        ClickOn(dialog, yes ? dialog->ok_button : dialog->cancel_button);
        RunUntilLive([dialog] { return !dialog->IsActive(); }, 3000);
    }

    bool WaitOpen(const ADialogWnd* dialog) {
        if (ended) return false;
        if (RunUntilLive([dialog] { return dialog->IsOpen(); }, 3000)) return true;
        if (!ended) Fault("a dialog did not open");
        return false;
    }

    // Esc closes whatever dialog is on top until the main game screen is,
    // with no door moving, no game waiting to start and none just over (its
    // buttons would not answer).
    bool ReturnToGame() {
        for (int tries = 0; tries < 12 && !ended; ++tries) {
            RunUntilLive([this] { return Settled() || (!OnGame() && !AnyDoorMoving()); }, 3000);
            if (Settled()) return true;
            if (!OnGame()) Press(vk::kEscape);
        }
        if (!ended) Fault("the main game screen does not come back");
        return false;
    }

    bool Settled() const {
        return OnGame() && game()->door_state == AGameWnd::kDoorStill && !app->start_request &&
               !game()->IsGameOver();
    }

    bool AnyDoorMoving() const {
        const auto* dialog = dynamic_cast<const ADialogWnd*>(app->current_screen);
        return dialog && (dialog->DoorsMoving() || dialog->IsClosing());
    }

    bool OnGame() const { return !ended && app->current_screen == app->game; }

    // --- Input and time -----------------------------------------------------
    void ComeBackToTheWindow() {
        if (ended) return;
        if (fake.Minimized()) Send(platform::SysCommandEvent(platform::SysCommand::kRestore));
        if (!fake.IsForeground()) {
            fake.SetForeground(true);
            Send(platform::Activation(true));
        }
    }

    void ClickInGlass() {
        const int left = app->game->x + 40;
        Click(Uniform(left, left + 430), Uniform(40, 590));
    }

    // RunUntil for conditions on the program's objects, which are gone once
    // it has ended; false then.
    bool RunUntilLive(const std::function<bool()>& done, uint32_t limit_ms) {
        return RunUntil([&] { return ended || done(); }, limit_ms) && !ended;
    }

    // Runs the program, counting the games it starts.
    void RunWatching(uint32_t ms) {
        const uint32_t until = fake.Milliseconds() + ms;
        while (!ended && fake.Milliseconds() < until) {
            Pump();
            WatchGame();
        }
        CountTime();
    }

    // A new game shows as a controller of its own or as counts that fell.
    void WatchGame() {
        if (ended || !app->game) return;
        const RQuadroEngine* engine = app->game->controller.get();
        if (!engine) return;
        const GameSeen now{engine, engine->score, engine->elem_count, engine->level};
        if (now.engine != seen_.engine || now.score < seen_.score ||
            now.elem_count < seen_.elem_count || now.level < seen_.level)
            ++figures_.games_started;
        seen_ = now;
    }

    void CountTime() {
        const uint32_t now = fake.Milliseconds();
        figures_.virtual_ms += now - last_clock_ms_;
        last_clock_ms_ = now;
    }

    // --- Saves and restarts -------------------------------------------------
    void CheckFileIfSaved() {
        const FileVersion version = VersionOf(PlayerFilePath());
        if (version == file_version_) return;
        file_version_ = version;
        ++figures_.saves;
        const PlayerFileContent content = DecodePlayerFile(PlayerFilePath());
        if (!content.problem.empty()) Fault(content.problem);
    }

    // A new application object on the saved file, past its intro: the
    // options it saved are in force and a saved game is back.
    void Restart() {
        CountTime();
        CheckFileIfSaved();
        const PlayerFileContent saved = DecodePlayerFile(PlayerFilePath());
        app.reset();
        // A fresh device each run, so its records stay small.
        auto device = std::make_unique<platform::FakeAudioDevice>();
        audio = device.get();
        fake.SetAudioDevice(std::move(device));
        ended = false;
        ++figures_.restarts;
        seen_ = {};
        if (!Start() || !PassIntro()) {
            faults_ = kMaxFaults;
            return Fault("the program did not start again");
        }
        last_clock_ms_ = fake.Milliseconds();
        if (!saved.problem.empty()) return;
        if (game()->game_kind != saved.options.game_kind ||
            game()->difficulty != saved.options.level || game()->autosave != saved.options.autosave)
            Fault("the restarted program chose other options than it saved");
        if (game()->full_screen != saved.options.window_mode ||
            fake.FullScreen() != saved.options.window_mode)
            Fault("the restarted program is not in the window mode it saved");
        if (saved.options.autosave && saved.game_saved) {
            ++figures_.resumed_games;
            const RQuadroEngine* engine = game()->controller.get();
            if (game()->score != saved.saved_score || engine->level != saved.saved_level ||
                engine->elem_count != saved.saved_elem_count)
                Fault("the saved game did not come back");
        }
    }

    std::string PlayerFilePath() const {
        return (PlayerFolder() / "gravonia2" / kPlayerFileName).string();
    }

    // --- Faults and notes ---------------------------------------------------
    std::string Situation() const {
        if (ended) return "the program has ended";
        std::ostringstream text;
        const OEngine* screen = app->current_screen;
        text << "screen "
             << (screen == app->game ? "game"
                 : screen            ? typeid(*screen).name()
                                     : "none");
        const AMyGame* shown = app->game;
        text << ", game " << shown->game_kind << " at " << shown->difficulty
             << (shown->demo ? ", demo" : "") << (shown->paused ? ", paused" : "") << ", door "
             << shown->door_state << (app->start_request ? ", start requested" : "") << ", score "
             << shown->score;
        if (const RQuadroEngine* engine = shown->controller.get())
            text << ", controller state " << engine->state << " timer " << engine->timer;
        return text.str();
    }

    void Note(const std::string& what) {
        recent_.push_back(std::to_string(figures_.steps) + " " + what);
        if (trace_) std::printf("soak: %s at %u ms\n", recent_.back().c_str(), fake.Milliseconds());
        if (recent_.size() > 12) recent_.pop_front();
    }

    void Fault(const std::string& what) {
        ++faults_;
        std::ostringstream steps;
        for (const std::string& line : recent_)
            steps << "\n    " << line;
        if (!ended && faults_ <= 5) SaveFrame("fault" + std::to_string(faults_));
        ADD_FAILURE() << what << " (step " << figures_.steps << ", seed " << seed_ << "; "
                      << Situation() << "); recent steps:" << steps.str();
    }

    AMyGame* game() const { return app->game; }

    void PrintFigures() const {
        const double hours = static_cast<double>(figures_.virtual_ms) / 3600000.0;
        std::printf(
            "soak: seed %u\n"
            "  virtual hours played   %.2f\n"
            "  steps                  %d\n"
            "  games started (seen)   %d\n"
            "  games switched to      %d (%zu of %d selections)\n"
            "  dialogs                %d\n"
            "  pauses                 %d\n"
            "  window mode toggles    %d\n"
            "  focus changes          %d\n"
            "  saves (file decoded)   %d\n"
            "  restarts               %d (%d with a saved game)\n"
            "  resident after %3.0f s   %.1f MiB\n"
            "  resident at the end    %.1f MiB\n"
            "  live heap (sanitizer)  %.1f MiB, then %.1f MiB\n"
            "  faults                 %d\n",
            seed_, hours, figures_.steps, figures_.games_started, figures_.switches,
            figures_.selections_played.count(), kSelectionCount, figures_.dialogs, figures_.pauses,
            figures_.mode_toggles, figures_.focus_changes, figures_.saves, figures_.restarts,
            figures_.resumed_games, figures_.baseline_seconds,
            figures_.resident_at_baseline / 1048576.0, figures_.resident_at_end / 1048576.0,
            figures_.heap_at_baseline / 1048576.0, figures_.heap_at_end / 1048576.0, faults_);
        std::fflush(stdout);
    }

    struct GameSeen {
        const RQuadroEngine* engine = nullptr;
        int score = 0;
        int elem_count = 0;
        int level = 0;
    };

    unsigned seed_ = 0;
    double minutes_ = 0;
    // GV_SOAK_TRACE prints every step, to follow a replayed run.
    const bool trace_ = std::getenv("GV_SOAK_TRACE") != nullptr;
    std::mt19937 random_;
    Figures figures_;
    GameSeen seen_;
    std::vector<int> selection_order_;
    std::deque<std::string> recent_;
    FileVersion file_version_;
    uint32_t last_clock_ms_ = 0;
    size_t messages_seen_ = 0;
    int faults_ = 0;
};

// Under AddressSanitizer the resident size also holds the sanitizer's shadow
// memory and freed blocks it keeps back, which fill over many minutes; there
// the heap the program holds is what must not grow.
TEST_F(SoakRun, PlaysOnWithoutFaultOrGrowth) {
    RunAll();
    PrintFigures();
    const bool sanitized = LiveHeapBytes() > 0;
    const long baseline = sanitized ? figures_.heap_at_baseline : figures_.resident_at_baseline;
    const long end = sanitized ? figures_.heap_at_end : figures_.resident_at_end;
    ASSERT_GT(baseline, 0) << "no memory figure to compare";
    EXPECT_LE(end, baseline + baseline / 20)
        << (sanitized ? "the live heap" : "the resident size") << " grew by more than 5 %";
    EXPECT_EQ(faults_, 0);
}

}  // namespace

// The player's data through whole runs of the game without a screen: the
// options, the high-score table and the running game go into the real file
// at exit and come back at the next start, called in the order the main game
// screen calls them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "config/PlayerFile.h"
#include "config/PlayerOptions.h"
#include "game/SavedGame.h"
#include "game/TScoresTable.h"
#include "platform/FakeAudioDevice.h"
#include "platform/Platform.h"
#include "tests/game/GameFixtures.h"
#include "tests/support/ScopedDataHome.h"

namespace {

using namespace game_test;

// What the main game screen owns of the player's data, and its start-up and
// save sequences.
struct ScreenRun {
    explicit ScreenRun(platform::FakeAudioDevice& device)
        : sound(device), music(device, device.Mci()) {}

    void StartUp() {
        from_file = options.LoadOptions(file, sound.GetVolume(), music.GetVolume());
        sound.SetVolume(options.sound_volume);
        sound.SetEnabled(options.sound);
        music.SetVolume(options.music_volume);
        scores.LoadFromText(options.scores_table);
        StartGame();
        if (SavedGame::MayResume(options.autosave, from_file)) resumed = saved.Resume(*engine);
    }

    void StartGame() {
        host.difficulty = options.level;
        host.game_speed = options.game_speed;
        host.paused = options.paused;
        engine.reset();
        engine = NewEngine(&host, KindOfChoice(options.game_kind), GridOfChoice(options.game_kind));
        engine->NewGame();
    }

    bool SaveState() {
        options.score = host.score;
        options.sound_volume = sound.GetVolume();
        options.music_volume = music.GetVolume();
        options.scores_table = scores.ToText();
        saved.Store(engine.get(), options.autosave);
        return options.SaveOptions(file);
    }

    // Ticks until a figure other than the one in play has entered the glass.
    bool NextFigureEnters() {
        const RFigure* before = engine->current;
        for (int i = 0; i < 20000; ++i) {
            engine->Tick(kTick);
            if (engine->state == StateEnter && engine->current != before) return true;
        }
        return false;
    }

    GameWideScope scope;
    PlayerFile file;
    PlayerOptions options;
    TScoresTable scores;
    OSound sound;
    OMusic music;
    PlainGameHost host;
    SavedGame saved{host.snapshot, file.tree};
    std::unique_ptr<RQuadroEngine> engine;
    bool from_file = false;
    bool resumed = false;
};

TEST(PlayerDataTest, EverythingTheGameKeepsComesBackAtTheNextStart) {
    ScopedDataHome home;
    platform::FakeAudioDevice device;
    const std::string game_key = TScoresTable::GameKey(GameChoice(kVivoro, kTriangle), kMaster);
    PlayerOptions at_exit;
    std::map<std::string, std::string> game_at_exit;
    int score_at_exit = 0;
    {
        ScreenRun run(device);
        run.StartUp();
        EXPECT_FALSE(run.from_file);
        EXPECT_FALSE(run.resumed);

        // The player sets the options and plays.
        run.options.autosave = true;
        run.options.game_kind = GameChoice(kVivoro, kTriangle);
        run.options.level = kMaster;
        run.options.player_name = "Ann \"A\"\tB\\";
        run.sound.SetVolume(1234);
        run.music.SetVolume(4321);
        run.StartGame();
        ASSERT_TRUE(run.NextFigureEnters());
        run.engine->AddRemoved(3);
        ASSERT_TRUE(run.NextFigureEnters());
        score_at_exit = run.host.score;
        ASSERT_GT(score_at_exit, 0);

        // An earlier game went into the table, and the table was looked at.
        ASSERT_TRUE(run.scores.EarnsPlace(game_key, 1500));
        run.scores.AddResult({3, 4, 2026}, run.options.player_name, game_key, 1500);
        run.scores.TopUp(game_key);

        // The exit comes while the figure falls.
        for (int i = 0; i < 30; ++i)
            run.engine->Tick(kTick);
        ASSERT_TRUE(run.SaveState());
        EXPECT_EQ(1, run.file.tree.GetInt(kGameSavedKey, 0));
        game_at_exit = SavedGameNow(*run.engine);  // gone back to the last figure entry
        EXPECT_EQ(StateEnter, run.engine->state);
        at_exit = run.options;
    }
    {
        ScreenRun run(device);
        run.StartUp();
        EXPECT_TRUE(run.from_file);
        EXPECT_TRUE(run.resumed);
        EXPECT_EQ(at_exit, run.options);
        EXPECT_EQ(1234, run.sound.GetVolume());
        EXPECT_EQ(4321, run.music.GetVolume());
        EXPECT_EQ(kVivoro, g_game_wide.kind);
        EXPECT_EQ(kTriangle, g_game_wide.grid);
        EXPECT_EQ(kMaster, g_game_wide.difficulty);
        EXPECT_EQ(score_at_exit, run.host.score);
        EXPECT_EQ(game_at_exit, SavedGameNow(*run.engine));
        EXPECT_EQ(game_at_exit, run.host.snapshot.values) << "the snapshot agrees";

        const std::vector<TScoresResult> shown = run.scores.Results(game_key);
        ASSERT_EQ(10u, shown.size());
        EXPECT_EQ("Ann \"A\" B\\", shown[0].record.name);
        EXPECT_EQ("3-4-126", shown[0].record.date);
        EXPECT_EQ(1500, shown[0].score);
        EXPECT_EQ("NOBODY", shown[9].record.name);

        // Game over, then the exit: the next start begins afresh.
        run.engine->EndGame();
        ASSERT_TRUE(run.SaveState());
        EXPECT_EQ(0, run.file.tree.GetInt(kGameSavedKey, -1));
    }
    {
        ScreenRun run(device);
        run.StartUp();
        EXPECT_TRUE(run.from_file);
        EXPECT_FALSE(run.resumed);
        EXPECT_EQ(StateCheck, run.engine->state);
        EXPECT_EQ(0, run.host.score);
        EXPECT_EQ(1500, run.scores.Results(game_key)[0].score);
    }
}

}  // namespace

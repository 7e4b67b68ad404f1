// The player's file: where it lives, the options it keeps, and that no bad
// file or failed write ever costs the player what the file held.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "config/ConfigFile.h"
#include "config/OConfig.h"
#include "config/PlayerFile.h"
#include "config/PlayerOptions.h"
#include "tests/support/FileHazards.h"
#include "tests/support/ScopedDataHome.h"

namespace {

namespace fs = std::filesystem;

// These are passed to LoadOptions as the current volumes, which a fresh start and a file lacking
// the volume keys both take.
constexpr int kSoundVolumeNow = 40000;
constexpr int kMusicVolumeNow = 20000;

// Options unlike the fresh-start ones in every value.
PlayerOptions Customised() {
    PlayerOptions options;
    options.autosave = true;
    options.sound = false;
    options.sound_volume = 1234;
    options.music = false;
    options.music_volume = 4321;
    options.paused = true;
    options.level = 2;
    options.game_speed = 5;
    options.score = 98765;
    options.game_kind = 17;
    // The tab, quotes and backslashes check that string escaping survives a save; the score table
    // adds tabs and newlines.
    options.player_name = "Tab\there \"quoted\" back\\slash\\";
    options.window_mode = true;
    options.scores_table = "12-12-126\tAlice\t1701\t500\n00-00-00\tNOBODY\t1701\t0\n";
    return options;
}

// These are default-constructed options, except for the two volumes, which LoadOptions fills in
// from its arguments.
PlayerOptions FreshStart() {
    PlayerOptions options;
    options.sound_volume = kSoundVolumeNow;
    options.music_volume = kMusicVolumeNow;
    return options;
}

// Encodes text the way the player file is stored. The default key length leaves out the array's
// closing NUL.
std::vector<uint8_t> Stored(const std::string& text, const char* key = kPlayerFileKey,
                            size_t key_length = sizeof kPlayerFileKey - 1) {
    return EncodeConfigBytes(text, key, key_length);
}

class PlayerFileTest : public ::testing::Test {
  protected:
    // One run of the game: the options as the start-up reads them.
    bool Load(PlayerOptions* options) {
        // Each load and save uses a new PlayerFile, just as a separate run of the game would.
        PlayerFile file;
        return options->LoadOptions(file, kSoundVolumeNow, kMusicVolumeNow);
    }
    bool Save(const PlayerOptions& options) {
        PlayerFile file;
        return options.SaveOptions(file);
    }
    // Gives the bytes of a valid saved file, which the damage tests then alter.
    std::vector<uint8_t> GoodFileBytes() {
        EXPECT_TRUE(Save(Customised()));
        return ScopedDataHome::ReadBytes(home.PlayerFile());
    }

    ScopedDataHome home;
};

TEST_F(PlayerFileTest, LivesInTheUsersDataFolder) {
    EXPECT_EQ(home.PlayerFile().string(), PlayerFile::DefaultPath());
}

TEST_F(PlayerFileTest, FirstStartTakesFreshDefaultsAndTouchesNothing) {
    PlayerOptions options = Customised();
    // With no file, Load returns false and resets every option, even ones the caller had set.
    EXPECT_FALSE(Load(&options));
    EXPECT_EQ(FreshStart(), options);
    EXPECT_TRUE(options.sound);
    EXPECT_TRUE(options.music);
    EXPECT_EQ(3, options.game_speed);
    EXPECT_EQ("", options.scores_table);
    // Reading alone never creates the player folder.
    EXPECT_FALSE(fs::exists(home.PlayerFolder()));
}

TEST_F(PlayerFileTest, FirstSaveMakesAPrivateFolder) {
    ASSERT_TRUE(Save(Customised()));
    struct stat st;
    ASSERT_EQ(0, ::stat(home.PlayerFolder().c_str(), &st));
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(0700u, st.st_mode & 0777);
    EXPECT_TRUE(fs::is_regular_file(home.PlayerFile()));
}

TEST_F(PlayerFileTest, SavedOptionsComeBackWhole) {
    ASSERT_TRUE(Save(Customised()));
    PlayerOptions options;
    EXPECT_TRUE(Load(&options));
    EXPECT_EQ(Customised(), options);

    // The fresh-start values too: an empty table still makes a usable file.
    ASSERT_TRUE(Save(FreshStart()));
    EXPECT_TRUE(Load(&options));
    EXPECT_EQ(FreshStart(), options);
}

TEST_F(PlayerFileTest, MissingKeysTakeTheirOwnValues) {
    // The file holds only the score table key, whose absence would make it unusable (see the "no
    // high-score table" case below). So every other option here comes from its own missing-key
    // value.
    ScopedDataHome::WriteBytes(home.PlayerFile(), Stored("Game.Scores.Table=\"\"\n"));
    PlayerOptions options;
    ASSERT_TRUE(Load(&options));
    EXPECT_FALSE(options.autosave);
    EXPECT_FALSE(options.sound) << "a missing sound key means off, unlike a fresh start";
    EXPECT_EQ(kSoundVolumeNow, options.sound_volume);
    EXPECT_TRUE(options.music);
    EXPECT_EQ(kMusicVolumeNow, options.music_volume);
    EXPECT_EQ(3, options.game_speed);
    EXPECT_EQ(0, options.game_kind);
    EXPECT_EQ("", options.player_name);
}

TEST_F(PlayerFileTest, GameAndDifficultyOutOfRangeAreNotTaken) {
    struct Case {
        const char* text;
        int level;
        int game_kind;
    };
    // Level 2 and GameKind 17 are taken. The values 3 and 18, the negatives, and values that read
    // as INT_MAX (0x7fffffff, or a decimal clamped to it) all leave both at 0.
    const Case cases[] = {
        {"Game.Options.Level=2\nGame.Options.GameKind=17\n", 2, 17},
        {"Game.Options.Level=3\nGame.Options.GameKind=18\n", 0, 0},
        {"Game.Options.Level=-1\nGame.Options.GameKind=-1\n", 0, 0},
        {"Game.Options.Level=0x7fffffff\nGame.Options.GameKind=99999999999\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The table key is appended so that the file counts as usable and only the range checks
        // decide.
        const std::string text = std::string(c.text) + "Game.Scores.Table=\"\"\n";
        ScopedDataHome::WriteBytes(home.PlayerFile(), Stored(text));
        PlayerOptions options;
        ASSERT_TRUE(Load(&options));
        EXPECT_EQ(c.level, options.level);
        EXPECT_EQ(c.game_kind, options.game_kind);
    }
}

TEST_F(PlayerFileTest, KeysSetEarlierStayInTheFile) {
    PlayerFile file;
    file.tree.SetInt("GameSaved", 1);
    file.tree.SetInt("game.current_score", 77);
    // SaveOptions writes into the tree that already holds the earlier keys, so those keys are
    // saved with the options.
    ASSERT_TRUE(Customised().SaveOptions(file));

    PlayerFile again;
    PlayerOptions options;
    ASSERT_TRUE(options.LoadOptions(again, 0, 0));
    EXPECT_EQ(1, again.tree.GetInt("GameSaved", 0));
    EXPECT_EQ(77, again.tree.GetInt("game.current_score", 0));
}

// Every way a file can be unusable: the defaults apply, the file is kept
// byte for byte beside, and the next save loses nothing.
TEST_F(PlayerFileTest, UnusableFilesAreKeptAsideAndTheDefaultsApply) {
    const std::vector<uint8_t> good = GoodFileBytes();
    std::vector<uint8_t> flipped = good;
    // XOR with 0x10 flips a single bit in the middle of the file.
    flipped[flipped.size() / 2] ^= 0x10;
    std::vector<uint8_t> noise(10 << 20);
    // A fixed seed makes the 10 MiB of noise the same on every run.
    std::mt19937 random(13);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    std::string text;
    ASSERT_TRUE(DecodeConfigBytes(good.data(), good.size(), &text, kPlayerFileKey, 9));

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 5)},
        {"one bit flipped", flipped},
        {"wrong key", Stored(text, "QWZKQWZK", 8)},
        {"empty", {}},
        {"10 MB of noise", noise},
        {"no high-score table", Stored("Game.Options.Sound=0\n")},
        {"text that stops parsing after the table", Stored("Game.Scores.Table=\"\"\nbroken\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A small earlier damaged copy is put in place first, so each case shows that the new bad
        // file replaces it.
        ScopedDataHome::WriteBytes(home.DamagedFile(), {'o', 'l', 'd'});
        ScopedDataHome::WriteBytes(home.PlayerFile(), c.bytes);

        PlayerOptions options = Customised();
        ::testing::internal::CaptureStderr();
        // Loading fails, and the options become the fresh-start ones rather than keeping the
        // caller's.
        EXPECT_FALSE(Load(&options));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(FreshStart(), options);
        // The bad file is moved aside unchanged, so its name no longer exists and the copy holds
        // exactly its bytes.
        EXPECT_EQ(c.bytes, ScopedDataHome::ReadBytes(home.DamagedFile()));
        EXPECT_FALSE(fs::exists(home.PlayerFile()));
        EXPECT_NE(std::string::npos, said.find("gravonia.dat.bad")) << said;
        // Exactly one line is written to standard error, and it names the copy.
        EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;

        ASSERT_TRUE(Save(options));
        // A save after the failure writes a new file and leaves the kept copy untouched.
        EXPECT_EQ(c.bytes, ScopedDataHome::ReadBytes(home.DamagedFile()));
        EXPECT_TRUE(Load(&options));
    }
}

// What stands at the file's name but cannot be read as one is moved aside
// unread, without waiting on it.
TEST_F(PlayerFileTest, NonFilesAndHugeFilesAreKeptUnread) {
    fs::create_directories(home.PlayerFolder());
    const std::string path = home.PlayerFile().string();
    struct Case {
        const char* name;
        std::function<bool()> make;
        fs::file_type type;
    };
    const Case cases[] = {
        {"too large to be one",
         [&] { return file_hazards::MakeSparseFile(path, kMaxStoredFileSize + 1); },
         fs::file_type::regular},
        {"named pipe", [&] { return file_hazards::MakeFifo(path); }, fs::file_type::fifo},
        {"folder", [&] { return fs::create_directory(path); }, fs::file_type::directory},
        {"link to nothing", [&] { return ::symlink("nowhere", path.c_str()) == 0; },
         fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home.DamagedFile());
        ASSERT_TRUE(c.make());
        PlayerOptions options;
        ::testing::internal::CaptureStderr();
        // Load must return while nothing writes to the path; the pipe case shows that Load does
        // not wait on it.
        EXPECT_TRUE(
            file_hazards::ReturnsWithoutAWriter(path, [&] { EXPECT_FALSE(Load(&options)); }));
        ::testing::internal::GetCapturedStderr();
        // symlink_status looks at the link itself, not at its missing target, so this shows the
        // link was moved aside as it stood.
        EXPECT_EQ(c.type, fs::symlink_status(home.DamagedFile()).type());
        EXPECT_TRUE(Save(options));
        EXPECT_TRUE(Load(&options));
        // The saved file is removed so the next hazard can be made at a free name.
        fs::remove(home.PlayerFile());
    }
}

TEST_F(PlayerFileTest, ADamagedFileThatCannotBeKeptIsNeverOverwritten) {
    const std::vector<uint8_t> damaged = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ScopedDataHome::WriteBytes(home.PlayerFile(), damaged);
    // A folder in the way of the copy's name: the rename cannot happen.
    fs::create_directories(home.DamagedFile() / "in_the_way");

    PlayerFile file;
    PlayerOptions options;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(options.LoadOptions(file, 0, 0));
    // With the damaged file not kept aside, saving refuses and returns false rather than write
    // over it.
    EXPECT_FALSE(options.SaveOptions(file));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(damaged, ScopedDataHome::ReadBytes(home.PlayerFile()));
    EXPECT_NE(std::string::npos, said.find("not be overwritten")) << said;

    // Once the way is clear, the next save keeps it and writes.
    fs::remove_all(home.DamagedFile());
    ::testing::internal::CaptureStderr();
    // The same PlayerFile now moves the damaged file aside before writing, and then the save
    // succeeds.
    EXPECT_TRUE(options.SaveOptions(file));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(damaged, ScopedDataHome::ReadBytes(home.DamagedFile()));
    EXPECT_TRUE(Load(&options));
}

// A write that fails (here: the file size limit, as a full disk would) leaves
// the old file byte for byte and no temporary file behind.
TEST_F(PlayerFileTest, AFailedWriteLeavesTheOldFileByteForByte) {
    const std::vector<uint8_t> before = GoodFileBytes();
    PlayerOptions bigger = Customised();
    // A 4096-byte table makes the saved file larger than the 1024-byte limit set below.
    bigger.scores_table.assign(4096, 'x');

    rlimit old_limit;
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &old_limit));
    rlimit small = old_limit;
    small.rlim_cur = 1024;
    // SIGXFSZ is ignored so that passing the size limit makes the write fail with an error instead
    // of ending the test process.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    ::testing::internal::CaptureStderr();
    const bool written = Save(bigger);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(written);
    EXPECT_NE(std::string::npos, said.find("could not write")) << said;
    EXPECT_EQ(before, ScopedDataHome::ReadBytes(home.PlayerFile()));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home.PlayerFolder()))
        names.push_back(entry.path().filename().string());
    // Only the player file is left in the folder: the old file is whole and no temporary file
    // stayed.
    EXPECT_EQ(std::vector<std::string>{"gravonia.dat"}, names);
}

// Two copies of the game saving at once: every read sees one whole file, and
// the last save wins.
TEST_F(PlayerFileTest, TwoCopiesSavingAtOnceNeverMixTheirFiles) {
    // A first save means the reader always finds a file, even before either thread has written.
    ASSERT_TRUE(Save(FreshStart()));
    PlayerOptions first = Customised();
    PlayerOptions second = FreshStart();
    second.player_name = "Second";
    // The 3000-byte table makes the two saved files differ in size, so a file mixing both would
    // not read as whole.
    second.scores_table.assign(3000, 'y');

    // Both start every save together, so their writes overlap.
    std::barrier together(2);
    std::atomic<int> failed_saves = 0;
    const auto save_many = [&](const PlayerOptions& options) {
        PlayerFile file;
        for (int i = 0; i < 150; ++i) {
            together.arrive_and_wait();
            failed_saves += options.SaveOptions(file) ? 0 : 1;
        }
    };
    std::thread one(save_many, first);
    std::thread two(save_many, second);
    int damaged_reads = 0;
    for (int i = 0; i < 150; ++i) {
        PlayerFile reader;
        // Every read must give a whole file; any other result is counted as damaged.
        damaged_reads += reader.Read() == PlayerFileRead::kRead ? 0 : 1;
    }
    one.join();
    two.join();
    EXPECT_EQ(0, damaged_reads);
    EXPECT_EQ(0, failed_saves.load());

    PlayerOptions last;
    ASSERT_TRUE(Load(&last));
    // The last save wins whole, with no mix of the two option sets.
    EXPECT_TRUE(last == first || last == second);
    for (const auto& entry : fs::directory_iterator(home.PlayerFolder()))
        EXPECT_EQ("gravonia.dat", entry.path().filename().string()) << "a temporary file stayed";
}

}  // namespace

/*
 * Drives OMusic, the background-music player, against a fake MCI interpreter and checks the exact
 * command strings its worker thread sends. Requests such as PlayTrack, Stop and RemoveTrack come
 * from the test thread and are handed to a worker that opens, plays, polls and closes one
 * sequencer under a fixed alias, so the tests wait on the fake's counters instead of assuming
 * timing. RemoveTrack of an id that was never added serves as a barrier: its return is taken as
 * proof that every earlier request has been handled. The fixture writes three small MIDI files
 * into a temporary folder before each test.
 */
#include "audio/OMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "board/FigureFactory.h"
#include "board/RFigure.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "platform/FakeAudioDevice.h"
#include "platform/Files.h"
#include "tests/support/AudioTestFiles.h"

namespace {

using platform::FakeMciInterpreter;
using platform::VolumeLine;
using Clock = std::chrono::steady_clock;

// A play request sends kCloseWait first; only when a track is found do kClose, the open and kPlay
// follow, as the expectations below show.
const std::string kCloseWait = "close OMusic_Bkground_Music wait";
const std::string kClose = "close OMusic_Bkground_Music";
const std::string kPlay = "play OMusic_Bkground_Music";
// The poll the worker sends to learn whether the current track is still playing.
const std::string kStatus = "status OMusic_Bkground_Music mode wait";

// Longer than one poll of the worker, with room for a busy machine.
constexpr int kPollTimeoutMs = 2500;

// Builds the open string the worker is expected to send for `file`, with the path quoted so spaces
// in it survive parsing.
std::string Open(const std::string& file) {
    return "open \"" + file + "\" type sequencer alias OMusic_Bkground_Music";
}

// The next random figure of the game, written out whole (shape and colours).
std::string DrawFigure() {
    const std::unique_ptr<RFigure> figure(CreateSquareFigure(kVivoro));
    OConfig tree;
    // Saving the figure into a config tree and serializing it captures the random choices made
    // while creating it, so two draws can be compared as strings.
    figure->Save(tree, "figure");
    return tree.Serialize();
}

class MusicTest : public ::testing::Test {
  protected:
    // mci refers to the fake interpreter owned by device, which works because device is declared
    // before mci and so is built first.
    MusicTest() : mci(device.FakeMci()) {
        for (const char* name : {"a.mid", "b.mid", "c.mid"}) {
            audio_test::WriteFile(dir.File(name), audio_test::TinyMidi());
        }
    }

    // Adds a.mid, b.mid and c.mid as tracks 0, 1 and 2.
    void AddThreeTracks(OMusic* music) {
        ASSERT_TRUE(music->AddTrack(0, dir.File("a.mid")));
        ASSERT_TRUE(music->AddTrack(1, dir.File("b.mid")));
        ASSERT_TRUE(music->AddTrack(2, dir.File("c.mid")));
    }

    size_t OpenCount() const { return mci.OpenedFiles().size(); }

    bool WaitForOpens(size_t count, int timeout_ms = kPollTimeoutMs) const {
        // The open count is cumulative over the whole test, so each wait names the total expected
        // so far.
        return mci.WaitUntil([&] { return OpenCount() >= count; }, timeout_ms);
    }

    // Commands sent from index `from` on.
    std::vector<std::string> CommandsSince(size_t from) const {
        const std::vector<std::string> all = mci.Commands();
        // A `from` past the end is clamped to the size, giving an empty list rather than an
        // iterator beyond the end.
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    audio_test::TempDir dir;
    platform::FakeAudioDevice device;
    FakeMciInterpreter& mci;
};

TEST_F(MusicTest, PlaySendsTheCommandStringsInOrder) {
    OMusic music(device, device.Mci());
    AddThreeTracks(&music);
    music.PlayTrack(1);
    ASSERT_TRUE(WaitForOpens(1));
    // kPlay follows the open, so the test also waits until the fake reports playing before it
    // reads the full command list.
    ASSERT_TRUE(mci.WaitUntil([&] { return mci.IsPlaying(); }, kPollTimeoutMs));
    const std::vector<std::string> expected = {kCloseWait, kClose, Open(dir.File("b.mid")), kPlay};
    EXPECT_EQ(CommandsSince(0), expected);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MusicTest, RandomTrackIsADrawModuloTheCountStepsFromTheFirst) {
    constexpr OMusic::Random::result_type kSeed = 12345;
    OMusic music(device, device.Mci(), kSeed);
    AddThreeTracks(&music);
    OMusic::Random expected_draws(kSeed);
    for (size_t play = 1; play <= 6; ++play) {
        // The engine is seeded like the player's, so it predicts each pick as a step from track 0:
        // a draw of 7, say, gives 7 % 3 = 1, which is b.mid.
        const auto expected = static_cast<char>('a' + expected_draws() % 3);
        music.PlayTrack(OMusic::kRandomTrack);
        ASSERT_TRUE(WaitForOpens(play));
        EXPECT_EQ(mci.OpenedFiles().back(), dir.File(std::string(1, expected) + ".mid"))
            << "play " << play;
    }
}

TEST_F(MusicTest, PlaylistComesFromTheMusicFolderInNameOrder) {
    const std::string game = dir.File("game");
    std::filesystem::create_directories(game + "/Music");
    // The names differ in case and one file is not MIDI; notes.txt must be left out while b.MID is
    // kept.
    for (const char* name : {"c.mid", "a.mid", "b.MID", "notes.txt"}) {
        audio_test::WriteFile(game + "/Music/" + name, audio_test::TinyMidi());
    }
    const audio_test::ScopedCurrentDirectory in_game(game);
    // The player is expected to open paths spelled as the current directory plus a
    // backslash-separated, lower-case music folder, although the folder on disk is Music.
    const std::string folder = platform::CurrentDirectory() + "\\music\\";
    {
        OMusic music(device, device.Mci(), 99);
        // The first track the playlist starts is the seeded engine's first draw modulo the three
        // MIDI files.
        const auto expected = OMusic::Random(99)() % 3;
        music.BuildPlaylist(true);
        ASSERT_TRUE(WaitForOpens(1));
        const char* const names[] = {"a.mid", "b.MID", "c.mid"};
        EXPECT_EQ(mci.OpenedFiles()[0], folder + names[expected]);
        // Every entry can be played by its number.
        for (int id = 0; id < 3; ++id) {
            music.PlayTrack(id);
            ASSERT_TRUE(WaitForOpens(static_cast<size_t>(id) + 2));
            EXPECT_EQ(mci.OpenedFiles().back(), folder + names[id]);
        }
    }
}

TEST_F(MusicTest, TheWorkerLeavesTheGamesRandomFiguresAlone) {
    constexpr unsigned kGameSeed = 4242;
    constexpr size_t kFigures = 8;
    // Both runs reseed std::rand with the same value, so equal figure lists show the worker took
    // no numbers from the game's std::rand sequence.
    std::srand(kGameSeed);
    std::vector<std::string> alone;
    for (size_t i = 0; i < kFigures; ++i)
        alone.push_back(DrawFigure());

    const audio_test::ScopedCurrentDirectory in_game(dir.Path());
    std::filesystem::create_directory("music");
    for (const char* name : {"a.mid", "b.mid", "c.mid"})
        audio_test::WriteFile(std::string("music/") + name, audio_test::TinyMidi());
    std::srand(kGameSeed);
    std::vector<std::string> with_music;
    {
        // The worker starts, builds the playlist and picks a track between
        // every figure the game draws.
        OMusic music(device, device.Mci());
        music.BuildPlaylist(true);
        for (size_t i = 0; i < kFigures; ++i) {
            // Waiting for each open makes sure the worker has made its pick before the game draws
            // the next figure, so the two interleave.
            ASSERT_TRUE(WaitForOpens(i + 1));
            with_music.push_back(DrawFigure());
            music.PlayTrack(OMusic::kRandomTrack);
        }
    }
    EXPECT_EQ(with_music, alone);
}

TEST_F(MusicTest, PlaylistWithTheMusicOptionOffStaysSilent) {
    const audio_test::ScopedCurrentDirectory in_game(dir.Path());
    std::filesystem::create_directory("music");
    audio_test::WriteFile("music/a.mid", audio_test::TinyMidi());
    {
        OMusic music(device, device.Mci());
        // With the option off the playlist is still built, but no track starts.
        music.BuildPlaylist(false);
        EXPECT_FALSE(music.IsPlaying());
        music.RemoveTrack(5);  // waits until the worker is past the build
        EXPECT_EQ(OpenCount(), 0u);
        music.PlayTrack(0);
        // The playlist holds a.mid, so an explicit play still works.
        EXPECT_TRUE(WaitForOpens(1));
    }
}

TEST_F(MusicTest, AddTrackRejectsFilesThatCannotBeOpened) {
    OMusic music(device, device.Mci());
    EXPECT_FALSE(music.AddTrack(0, dir.File("missing.mid")));
    EXPECT_FALSE(music.AddTrack(0, dir.Path() + "/no/such/folder/x.mid"));
    music.PlayTrack(0);
    music.RemoveTrack(9);  // the play has been handled once this returns
    // Neither failed AddTrack left an entry, so track 0 is unknown and the worker sends only the
    // leading close.
    EXPECT_EQ(CommandsSince(0), std::vector<std::string>{kCloseWait});
}

TEST_F(MusicTest, AnEndedTrackIsFollowedWithinAboutASecond) {
    OMusic music(device, device.Mci());
    AddThreeTracks(&music);
    music.PlayTrack(0);
    ASSERT_TRUE(WaitForOpens(1));
    ASSERT_TRUE(mci.WaitUntil([&] { return mci.IsPlaying(); }, kPollTimeoutMs));
    const auto ended = Clock::now();
    // EndTrack makes the fake report the sequencer as stopped, as if the tune had run out.
    mci.EndTrack();
    ASSERT_TRUE(WaitForOpens(2));
    // The next track must start within kPollTimeoutMs of the end, which depends on the worker's
    // periodic status poll.
    EXPECT_LT(Clock::now() - ended, std::chrono::milliseconds(kPollTimeoutMs));
    // The poll found the device open but stopped, then started a track anew.
    const std::vector<std::string> commands = mci.Commands();
    const std::vector<std::string> restart = {kStatus, kCloseWait, kClose};
    EXPECT_NE(std::search(commands.begin(), commands.end(), restart.begin(), restart.end()),
              commands.end());
}

TEST_F(MusicTest, APlayingTrackIsLeftAlone) {
    OMusic music(device, device.Mci());
    AddThreeTracks(&music);
    music.PlayTrack(2);
    ASSERT_TRUE(WaitForOpens(1));
    // Once at least one status poll has found the track playing, no second open may have followed.
    ASSERT_TRUE(mci.WaitUntil([&] { return mci.StatusQueries() >= 1; }, kPollTimeoutMs));
    EXPECT_EQ(OpenCount(), 1u);
    EXPECT_TRUE(mci.IsPlaying());
}

TEST_F(MusicTest, AfterStopNothingStartsUntilTheNextPlay) {
    OMusic music(device, device.Mci());
    AddThreeTracks(&music);
    music.PlayTrack(0);
    ASSERT_TRUE(WaitForOpens(1));
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // The count taken here lets the wait below tell apart a poll that came after Stop.
    const int polls = mci.StatusQueries();
    // The next poll fails on the closed device and starts nothing.
    ASSERT_TRUE(mci.WaitUntil([&] { return mci.StatusQueries() > polls; }, kPollTimeoutMs));
    EXPECT_FALSE(mci.IsOpen());
    EXPECT_EQ(OpenCount(), 1u);
    music.PlayTrack(OMusic::kRandomTrack);
    EXPECT_TRUE(WaitForOpens(2));
}

TEST_F(MusicTest, TheLaterOfStopAndPlayWins) {
    OMusic music(device, device.Mci());
    AddThreeTracks(&music);
    // The fake holds the next command the worker sends until Unblock, pinning the worker inside
    // the leading close of the first play.
    mci.BlockNextCommand();
    music.PlayTrack(0);  // the worker is held inside its first command
    // One command sent means the worker is now stuck inside it.
    ASSERT_TRUE(mci.WaitUntil([&] { return mci.Commands().size() == 1; }, kPollTimeoutMs));
    music.Stop();
    music.PlayTrack(1);  // both wait while the worker is busy
    mci.Unblock();
    // The Stop is overtaken by the later play of b.mid, so a second open follows once the worker
    // is free.
    ASSERT_TRUE(WaitForOpens(2));
    ASSERT_TRUE(mci.WaitUntil([&] { return mci.IsPlaying(); }, kPollTimeoutMs));
    music.RemoveTrack(9);  // every request before it has been handled
    EXPECT_EQ(mci.OpenedFiles().back(), dir.File("b.mid"));
    EXPECT_TRUE(mci.IsPlaying());

    // In the reverse order, play then stop, the device ends up closed.
    music.PlayTrack(2);
    music.Stop();
    music.RemoveTrack(9);
    EXPECT_FALSE(mci.IsOpen());
}

TEST_F(MusicTest, PlayOfAnUnknownIdClosesAndPlaysNothing) {
    OMusic music(device, device.Mci());
    AddThreeTracks(&music);
    music.PlayTrack(0);
    ASSERT_TRUE(WaitForOpens(1));
    ASSERT_TRUE(mci.WaitUntil([&] { return mci.IsPlaying(); }, kPollTimeoutMs));
    const size_t sent = mci.Commands().size();
    // Id 7 was never added: the current track is closed and nothing else is opened.
    music.PlayTrack(7);
    music.RemoveTrack(9);
    EXPECT_EQ(CommandsSince(sent), std::vector<std::string>{kCloseWait});
    EXPECT_FALSE(mci.IsOpen());
}

TEST_F(MusicTest, EmptiedPlaylistPlaysNothing) {
    OMusic music(device, device.Mci());
    AddThreeTracks(&music);
    // -1 empties the whole playlist, so even a random pick finds nothing to open.
    music.RemoveTrack(-1);
    music.PlayTrack(OMusic::kRandomTrack);
    music.RemoveTrack(9);
    EXPECT_EQ(CommandsSince(0), std::vector<std::string>{kCloseWait});
}

TEST_F(MusicTest, RemoveTrackTakesOneEntry) {
    OMusic music(device, device.Mci());
    AddThreeTracks(&music);
    // Only id 1 goes; id 2 stays, so of the two plays only c.mid is opened.
    music.RemoveTrack(1);
    music.PlayTrack(1);
    music.PlayTrack(2);
    ASSERT_TRUE(WaitForOpens(1));
    music.RemoveTrack(9);
    EXPECT_EQ(mci.OpenedFiles(), std::vector<std::string>{dir.File("c.mid")});
}

TEST_F(MusicTest, DestroyingWhileTheWorkerIsStuckReturnsAfterASecond) {
    std::optional<OMusic> music(std::in_place, device, device.Mci());
    AddThreeTracks(&*music);
    mci.BlockNextCommand();
    music->PlayTrack(0);
    ASSERT_TRUE(mci.WaitUntil([&] { return mci.Commands().size() == 1; }, kPollTimeoutMs));

    const auto start = Clock::now();
    // Destruction waits about a second for the blocked worker and then gives up on it; the bounds
    // allow 900 ms to 3 s.
    music.reset();
    const Clock::duration took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(900));
    EXPECT_LT(took, std::chrono::milliseconds(3000));
    // The owner closed the device itself.
    const size_t sent = mci.Commands().size();
    // Having abandoned the worker, the owner sends the plain close itself.
    EXPECT_EQ(mci.Commands().back(), kClose);

    // Once free, the abandoned worker sends nothing more.
    const int finished = mci.FinishedCalls();
    mci.Unblock();
    ASSERT_TRUE(mci.WaitUntil([&] { return mci.FinishedCalls() > finished; }, kPollTimeoutMs));
    // A short pause gives any stray command time to appear before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(mci.Commands().size(), sent);
}

TEST_F(MusicTest, QuitClosesTheDevice) {
    {
        OMusic music(device, device.Mci());
        AddThreeTracks(&music);
        music.PlayTrack(0);
        ASSERT_TRUE(WaitForOpens(1));
    }
    // Leaving scope ends with the plain close, and the fake reports the device shut.
    EXPECT_EQ(mci.Commands().back(), kClose);
    EXPECT_FALSE(mci.IsOpen());
}

TEST_F(MusicTest, VolumeIsTheSynthesizerLineAndIsRestoredAtTheEnd) {
    // The synthesizer line starts at 40000 so that the restore after destruction can be told apart
    // from other values.
    device.SetLineVolume(VolumeLine::kSynthesizer, 40000);
    {
        OMusic music(device, device.Mci());
        // The player reports 32768 at first, not the line's 40000.
        EXPECT_EQ(music.GetVolume(), 32768);
        music.SetVolume(10000);
        EXPECT_EQ(device.GetLineVolume(VolumeLine::kSynthesizer), 10000);
        // 70000 is out of range and ignored, leaving both the player and the line at 10000.
        music.SetVolume(70000);
        EXPECT_EQ(music.GetVolume(), 10000);
        EXPECT_EQ(device.GetLineVolume(VolumeLine::kSynthesizer), 10000);
        // Music volume acts on the synthesizer line; the wave line keeps its value.
        EXPECT_EQ(device.GetLineVolume(VolumeLine::kWave), 65535);
    }
    EXPECT_EQ(device.GetLineVolume(VolumeLine::kSynthesizer), 40000);
}

TEST_F(MusicTest, SilentDeviceRunsWithoutMusic) {
    // The base AudioDevice gives no output, yet the player must accept tracks, plays and volume
    // changes and report back the volume it was given.
    platform::AudioDevice silent;
    OMusic music(silent, silent.Mci());
    ASSERT_TRUE(music.AddTrack(0, dir.File("a.mid")));
    music.PlayTrack(OMusic::kRandomTrack);
    music.SetVolume(1000);
    EXPECT_EQ(music.GetVolume(), 1000);
    music.Stop();
}

}  // namespace

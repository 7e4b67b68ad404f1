/*
 * Exercises the SDL_mixer-backed audio device end to end, covering effects, the shared channel,
 * volume lines and the MCI-style sequencer, each checked by listening to what the mixer produces.
 * A post-mix hook feeds every mixed buffer into Output counters, and the fixture waits on the
 * count of mixed samples rather than on wall time, so timing holds on a slow machine. Tests are
 * skipped when no audio output opens, and the music tests also when no soundfont is found. The
 * last test checks how FindSoundFont reads its environment list.
 */
#include "platform/SdlAudioDevice.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/OMusic.h"
#include "tests/support/AudioTestFiles.h"
#include "tests/support/HeapInUse.h"

namespace {

using audio_test::SquareWave;
using Clock = std::chrono::steady_clock;

const platform::PcmFormat kMono16{1, 22050, 16};
const std::string kAlias = "OMusic_Bkground_Music";

// What the mixer sends to the (dummy) output, watched after every mix.
struct Output {
    // Samples louder than 64 in magnitude since the last Reset; any count above zero means
    // something was heard.
    std::atomic<int> loud_samples{0};
    // Highest magnitude seen since the last Reset.
    std::atomic<int> peak{0};
    // Reset leaves this alone, so it only grows; WaitMixed measures progress as growth from its
    // current value.
    std::atomic<int64_t> mixed_samples{0};  // every channel counted

    void Reset() {
        loud_samples = 0;
        peak = 0;
    }

    // Runs on the mixer's thread after each mix and reads the buffer as signed 16-bit samples, so
    // `length`, given in bytes, halves into the sample count.
    static void Watch(void* self, Uint8* stream, int length) {
        auto* output = static_cast<Output*>(self);
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        int loud = 0;
        // Starting from the stored peak carries it across mixes until the test calls Reset.
        int peak = output->peak;
        for (int i = 0; i < length / 2; ++i) {
            const int level = std::abs(static_cast<int>(samples[i]));
            if (level > 64) ++loud;
            if (level > peak) peak = level;
        }
        output->loud_samples += loud;
        output->peak = peak;
        output->mixed_samples += length / 2;
    }
};

using test_support::HeapInUse;

// Polls `done` every 5 ms and returns false once the deadline passes without it becoming true.
bool WaitFor(const std::function<bool()>& done, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = platform::CreateSdlAudioDevice();
        // Skipping in SetUp leaves the hook unset, which is why TearDown checks IsOpen before
        // clearing it.
        if (!device->IsOpen()) GTEST_SKIP() << "no audio output";
        Mix_SetPostMix(Output::Watch, &output);
    }
    void TearDown() override {
        if (device->IsOpen()) Mix_SetPostMix(nullptr, nullptr);
    }

    // The device again, with `soundfont` for its music.
    void Reopen(const std::string& soundfont) {
        // The hook is taken off before the old device is destroyed and put back once the new
        // device is open.
        Mix_SetPostMix(nullptr, nullptr);
        device.reset();
        device = platform::CreateSdlAudioDevice(soundfont);
        ASSERT_TRUE(device->IsOpen());
        Mix_SetPostMix(Output::Watch, &output);
    }

    // Waits until the mixer has produced `ms` more milliseconds of output, so
    // a busy machine that starves the audio thread does not upset the timing.
    void WaitMixed(int ms) {
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
        // The target counts samples of every channel: at 44100 Hz stereo, 250 ms is 44100 * 2 *
        // 250 / 1000 = 22050 more samples. The timeout, twenty times the span plus two seconds,
        // leaves room for a starved audio thread.
        const int64_t target = output.mixed_samples + int64_t{rate} * channels * ms / 1000;
        ASSERT_TRUE(WaitFor([&] { return output.mixed_samples >= target; }, 20 * ms + 2000));
    }

    // The peak level of effect 1 played once from the start.
    int PeakOfEffect() {
        // Resetting first and restarting the effect keeps the measured peak to this one playing.
        output.Reset();
        device->PlayEffect(1, true);
        WaitMixed(250);
        return output.peak;
    }

    bool Send(const std::string& command, std::string* reply = nullptr) {
        return device->Mci()->SendString(command, reply);
    }

    // Writes `midi` as `name` in the temporary folder and opens it.
    bool OpenTune(const std::string& name, const std::vector<uint8_t>& midi) {
        audio_test::WriteFile(dir.File(name), midi);
        return Send("open \"" + dir.File(name) + "\" type sequencer alias " + kAlias);
    }

    bool Stopped() {
        std::string reply;
        // A failed send, as on a closed sequencer, counts as not stopped.
        return Send("status " + kAlias + " mode wait", &reply) && reply == "stopped";
    }

    // Waits until the output has been silent for `ms` in a row.
    bool WaitForQuiet(int ms, int timeout_ms) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
        // Each round measures a fresh window of `ms`, and the first window with no loud sample
        // ends the wait.
        do {
            output.Reset();
            WaitMixed(ms);
            if (output.loud_samples == 0) return true;
        } while (Clock::now() < deadline);
        return false;
    }

    std::unique_ptr<platform::AudioDevice> device;
    Output output;
    audio_test::TempDir dir;
};

TEST_F(SdlAudioDeviceTest, EffectIsHeardAndEndsOnItsOwn) {
    // At kMono16 this is a tenth of a second: the sound tests show SquareWave(n) gives 2n bytes, n
    // samples of 16 bits, and 2205 / 22050 = 0.1.
    ASSERT_TRUE(device->CreateEffect(1, kMono16, SquareWave(2205)));
    device->PlayEffect(1, false);
    // IsEffectPlaying is true right after the call, before any mix has run.
    EXPECT_TRUE(device->IsEffectPlaying(1));
    EXPECT_TRUE(WaitFor([&] { return output.loud_samples > 0; }, 2000));
    EXPECT_TRUE(WaitFor([&] { return !device->IsEffectPlaying(1); }, 2000));
}

TEST_F(SdlAudioDeviceTest, RestartStartsOverAndWithoutItThePlayingSoundIsLeftAlone) {
    // 50 ms of sound, then over a second of silence.
    ASSERT_TRUE(device->CreateEffect(1, kMono16, SquareWave(1100, 30000)));
    device->PlayEffect(1, false);
    ASSERT_TRUE(WaitFor([&] { return output.loud_samples > 0; }, 2000));
    // 300 ms more of mixing is well past the 50 ms of sound.
    WaitMixed(300);  // now in the silent part

    output.Reset();
    // Without restart a still-playing effect keeps its place, so the silent tail goes on and
    // nothing loud is mixed.
    device->PlayEffect(1, false);
    WaitMixed(150);
    EXPECT_EQ(output.loud_samples, 0);
    EXPECT_TRUE(device->IsEffectPlaying(1));

    // With restart the effect jumps back to its loud start.
    device->PlayEffect(1, true);
    EXPECT_TRUE(WaitFor([&] { return output.loud_samples > 0; }, 1000));
}

TEST_F(SdlAudioDeviceTest, AttenuationAndLinesAreAppliedAsGain) {
    ASSERT_TRUE(device->CreateEffect(1, kMono16, SquareWave(4410)));
    // The unscaled peak is the reference for the ratios below.
    const int full = PeakOfEffect();
    ASSERT_GT(full, 10000);

    device->SetEffectAttenuation(1, -3000);  // -30 dB: about 1/32
    const double quiet = PeakOfEffect() / double(full);
    EXPECT_GT(quiet, 0.02);
    EXPECT_LT(quiet, 0.045);

    device->SetEffectAttenuation(1, 0);
    // A wave line of 32768, about half the scale, should roughly halve the peak, hence the 0.45 to
    // 0.55 window.
    device->SetLineVolume(platform::VolumeLine::kWave, 32768);
    const double half = PeakOfEffect() / double(full);
    EXPECT_GT(half, 0.45);
    EXPECT_LT(half, 0.55);

    device->SetLineMuted(platform::VolumeLine::kWave, true);
    // Muting the line silences effects whatever the line's volume is.
    EXPECT_EQ(PeakOfEffect(), 0);
}

TEST_F(SdlAudioDeviceTest, StoppedEffectFallsSilentAtOnce) {
    ASSERT_TRUE(device->CreateEffect(1, kMono16, SquareWave(22050)));
    device->PlayEffect(1, false);
    ASSERT_TRUE(WaitFor([&] { return output.loud_samples > 0; }, 2000));
    device->StopEffect(1);
    // Stop reports not playing at once; the first 50 ms are skipped so a mix already under way is
    // not counted, then 150 ms must be silent.
    EXPECT_FALSE(device->IsEffectPlaying(1));
    WaitMixed(50);
    output.Reset();
    WaitMixed(150);
    EXPECT_EQ(output.loud_samples, 0);
}

TEST_F(SdlAudioDeviceTest, DestroyedEffectNoLongerPlays) {
    ASSERT_TRUE(device->CreateEffect(1, kMono16, SquareWave(22050)));
    device->PlayEffect(1, false);
    // Destroying while playing stops the effect, and a later play of the id finds nothing to
    // start.
    device->DestroyEffect(1);
    EXPECT_FALSE(device->IsEffectPlaying(1));
    device->PlayEffect(1, true);
    EXPECT_FALSE(device->IsEffectPlaying(1));
}

TEST_F(SdlAudioDeviceTest, EffectKeepsNoMoreThanItsConvertedSamples) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    // One second at the mixer's rate and layout, 16-bit.
    const size_t converted = size_t(rate) * channels * 2;
    const size_t before = HeapInUse();
    ASSERT_TRUE(device->CreateEffect(1, kMono16, SquareWave(22050)));
    const size_t held = HeapInUse() - before;
    EXPECT_GE(held, converted);
    EXPECT_LT(held, converted + converted / 4);
}

TEST_F(SdlAudioDeviceTest, UnplayableFormatsAreRefused) {
    // Twelve bits per sample, zero channels and a zero rate are each refused, as is an empty
    // sample list below.
    const platform::PcmFormat formats[] = {{1, 22050, 12}, {0, 22050, 16}, {1, 0, 16}};
    for (const platform::PcmFormat& format : formats) {
        EXPECT_FALSE(device->CreateEffect(2, format, SquareWave(100)));
    }
    EXPECT_FALSE(device->CreateEffect(2, kMono16, {}));
}

TEST_F(SdlAudioDeviceTest, SharedChannelIsHeard) {
    device->PlayShared(kMono16, SquareWave(2205), false);
    EXPECT_TRUE(device->IsSharedPlaying());
    EXPECT_TRUE(WaitFor([&] { return output.loud_samples > 0; }, 2000));
}

TEST_F(SdlAudioDeviceTest, SequencerRefusesCommandsWithoutAnOpenTrack) {
    std::string reply;
    const char* const refused[] = {
        "status OMusic_Bkground_Music mode wait",
        "play OMusic_Bkground_Music",
        "close OMusic_Bkground_Music wait",
        "",
        "open \"unterminated type sequencer alias OMusic_Bkground_Music",
        "jump OMusic_Bkground_Music",
    };
    // Every command but open needs an open track; the empty string, the unclosed quote and the
    // verb jump are refused as well.
    for (const char* command : refused)
        EXPECT_FALSE(Send(command, &reply)) << command;
    // Opening a file that does not exist fails too.
    EXPECT_FALSE(Send("open \"" + dir.File("none.mid") + "\" type sequencer alias " + kAlias));
}

bool HasSoundFont() {
    return !platform::FindSoundFont().empty();
}

TEST_F(SdlAudioDeviceTest, MidiFilePlaysOnceThroughTheSynthesizer) {
    if (!HasSoundFont()) GTEST_SKIP() << "no soundfont";
    // Backslashes and case as the game writes its music folder.
    std::filesystem::create_directory(dir.File("Music"));
    audio_test::WriteFile(dir.File("Music/Tune.mid"), audio_test::TinyMidi());
    // The command spells the file with backslashes, a lower-case folder and an upper-case
    // extension while on disk it is Music/Tune.mid, and the device must still find it.
    const std::string file = dir.Path() + "\\music\\tune.MID";

    // Only the sequencer type is accepted.
    EXPECT_FALSE(Send("open \"" + file + "\" type waveaudio alias " + kAlias));
    ASSERT_TRUE(Send("open \"" + file + "\" type sequencer alias " + kAlias));
    // A second open of the alias is refused while the first stays open.
    EXPECT_FALSE(Send("open \"" + file + "\" type sequencer alias " + kAlias));
    std::string reply;
    // Status answers only for the alias that is open.
    EXPECT_FALSE(Send("status other mode wait", &reply));
    ASSERT_TRUE(Send("play " + kAlias));
    ASSERT_TRUE(Send("status " + kAlias + " mode wait", &reply));
    EXPECT_EQ(reply, "playing");

    EXPECT_TRUE(WaitFor([&] { return output.loud_samples > 0; }, 3000));
    // Played once: the sequencer stops by itself and stays open.
    EXPECT_TRUE(WaitFor([&] { return Stopped(); }, 5000));
    EXPECT_TRUE(Send("close " + kAlias + " wait"));
    // After close the alias is unknown again, so status is refused.
    EXPECT_FALSE(Send("status " + kAlias + " mode wait", &reply));
}

TEST_F(SdlAudioDeviceTest, MusicPlayerPlaysThroughTheDeviceAndHearsEachTrackEnd) {
    if (!HasSoundFont()) GTEST_SKIP() << "no soundfont";
    audio_test::WriteFile(dir.File("a.mid"), audio_test::TinyMidi());
    {
        OMusic music(*device, device->Mci());
        music.SetVolume(65535);
        ASSERT_TRUE(music.AddTrack(0, dir.File("a.mid")));
        music.PlayTrack(OMusic::kRandomTrack);
        ASSERT_TRUE(WaitFor([&] { return output.loud_samples > 0; }, 5000));
        // Three hundred quiet milliseconds in a row mark the end of the first play.
        ASSERT_TRUE(WaitForQuiet(300, 5000));
        // A poll, once a second, finds the track ended and starts another.
        output.Reset();
        // Sound again within four seconds means a poll saw the stop and started a track once more.
        EXPECT_TRUE(WaitFor([&] { return output.loud_samples > 0; }, 4000));
    }
    // The worker closed the sequencer as it ended.
    std::string reply;
    EXPECT_FALSE(Send("status " + kAlias + " mode wait", &reply));
}

TEST_F(SdlAudioDeviceTest, MusicFollowsTheSynthesizerAndSpeakersLines) {
    if (!HasSoundFont()) GTEST_SKIP() << "no soundfont";
    struct Case {
        int synth_volume;
        bool synth_muted;
        bool speakers_muted;
        bool heard;
    };
    const Case cases[] = {
        {65535, false, false, true},
        {0, false, false, false},
        {65535, true, false, false},
        {65535, false, true, false},
    };
    for (const Case& c : cases) {
        device->SetLineVolume(platform::VolumeLine::kSynthesizer, c.synth_volume);
        device->SetLineMuted(platform::VolumeLine::kSynthesizer, c.synth_muted);
        device->SetLineMuted(platform::VolumeLine::kSpeakers, c.speakers_muted);
        output.Reset();
        // Each case opens the tune anew because the previous case closed it.
        ASSERT_TRUE(OpenTune("a.mid", audio_test::OneNoteMidi(0, 0x50, 60, 192)));  // a second
        ASSERT_TRUE(Send("play " + kAlias));
        WaitMixed(500);
        // Silence comes from the lines, not from the tune ending: the sequencer still does not
        // report stopped.
        EXPECT_FALSE(Stopped());  // silent or not, the tune plays on
        EXPECT_EQ(output.loud_samples > 0, c.heard)
            << c.synth_volume << " " << c.synth_muted << " " << c.speakers_muted;
        EXPECT_TRUE(Send("close " + kAlias + " wait"));
    }
}

TEST_F(SdlAudioDeviceTest, CloseSilencesTheMusicAtOnce) {
    if (!HasSoundFont()) GTEST_SKIP() << "no soundfont";
    // Four seconds of one note.
    ASSERT_TRUE(OpenTune("long.mid", audio_test::OneNoteMidi(0, 0x50, 60, 768)));
    ASSERT_TRUE(Send("play " + kAlias));
    ASSERT_TRUE(WaitFor([&] { return output.loud_samples > 0; }, 3000));
    EXPECT_FALSE(Stopped());
    // A plain close, without wait, must still cut the note off, so the next 200 ms must hold no
    // loud sample.
    ASSERT_TRUE(Send("close " + kAlias));
    output.Reset();
    WaitMixed(200);
    EXPECT_EQ(output.loud_samples, 0);
}

TEST_F(SdlAudioDeviceTest, WithoutAUsableSoundFontOnlyTheMusicIsSilent) {
    audio_test::WriteFile(dir.File("junk.sf2"), std::vector<uint8_t>(4096, 0x5A));
    // An empty soundfont path and a file of junk bytes are both tried, each on a freshly opened
    // device.
    for (const std::string& soundfont : {std::string(), dir.File("junk.sf2")}) {
        testing::internal::CaptureStderr();
        Reopen(soundfont);
        output.Reset();
        // Opening and playing music fail, while effects on the same device are still heard.
        EXPECT_FALSE(OpenTune("a.mid", audio_test::TinyMidi())) << soundfont;
        EXPECT_FALSE(Send("play " + kAlias)) << soundfont;
        ASSERT_TRUE(device->CreateEffect(1, kMono16, SquareWave(2205)));
        device->PlayEffect(1, false);
        EXPECT_TRUE(WaitFor([&] { return output.loud_samples > 0; }, 2000)) << soundfont;
        // Neither case may write anything to standard error.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << soundfont;
    }
}

TEST(FindSoundFontTest, TakesTheFirstReadableFileOfTheEnvironmentList) {
    audio_test::TempDir dir;
    audio_test::WriteFile(dir.File("mine.sf2"), {1, 2, 3});
    const char* old = std::getenv("SDL_SOUNDFONTS");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("SDL_SOUNDFONTS", (dir.File("missing.sf2") + ";" + dir.File("mine.sf2")).c_str(), 1);
    EXPECT_EQ(platform::FindSoundFont(), dir.File("mine.sf2"));
    ::setenv("SDL_SOUNDFONTS", dir.File("missing.sf2").c_str(), 1);
    // With only a missing file listed, the result must be anything but that path.
    EXPECT_NE(platform::FindSoundFont(), dir.File("missing.sf2"));
    // The variable is put back as it was, or removed if it was unset, so later tests see the
    // starting environment.
    if (old != nullptr) {
        ::setenv("SDL_SOUNDFONTS", saved.c_str(), 1);
    } else {
        ::unsetenv("SDL_SOUNDFONTS");
    }
}

}  // namespace

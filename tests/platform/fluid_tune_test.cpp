/*
 * Checks that FluidTune, given a soundfont and MIDI bytes, renders audible audio that stops by
 * itself, and that every input it cannot play yields a null tune without printing anything to
 * stderr. The fixture looks for a soundfont in SetUp and skips the test when none is found. The
 * playing test pulls audio through RenderToEnd, which keeps rendering fixed blocks while the tune
 * reports that it is sounding.
 */
#include "platform/FluidTune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/SdlAudioDevice.h"
#include "tests/support/AudioTestFiles.h"

namespace {

using platform::FluidTune;

// Sample rate given to every Open, and also used to turn counts of rendered frames into seconds.
constexpr int kRate = 44100;

class FluidTuneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        soundfont = platform::FindSoundFont();
        if (soundfont.empty()) GTEST_SKIP() << "no soundfont";
    }

    std::string soundfont;
    audio_test::TempDir dir;
};

// Largest absolute sample seen over the whole rendering, and how long the tune sounded, counted in
// whole blocks.
struct Rendering {
    float peak = 0.0f;
    double seconds_sounding = 0.0;
};

// Renders until the tune falls silent, at most `max_seconds`.
Rendering RenderToEnd(FluidTune& tune, double max_seconds) {
    Rendering result;
    // Holds 512 frames of two floats each, which is the frame count passed to Render.
    std::vector<float> block(2 * 512);
    // Ends when IsSounding turns false or after max_seconds of frames, whichever comes first; 10 s
    // at 44100 Hz is 441000 frames, which is 862 blocks.
    for (int rendered = 0; tune.IsSounding() && rendered < max_seconds * kRate; rendered += 512) {
        tune.Render(block.data(), 512);
        for (const float value : block)
            result.peak = std::max(result.peak, std::fabs(value));
        // Includes the block just rendered, so a tune that stops after a single block reports 512
        // / 44100, about 0.0116 s.
        result.seconds_sounding = double(rendered + 512) / kRate;
    }
    return result;
}

TEST_F(FluidTuneTest, EveryChannelSoundsWithOrWithoutAProgramChange) {
    struct Case {
        const char* what;
        int channel;
        int program;
        int key;
    };
    const Case cases[] = {
        {"square lead", 0, 0x50, 60},
        {"default instrument", 3, -1, 64},
        {"drums without a program", 9, -1, 38},
    };
    for (const Case& c : cases) {
        const auto tune =
            FluidTune::Open(soundfont, audio_test::OneNoteMidi(c.channel, c.program, c.key), kRate);
        ASSERT_NE(tune, nullptr) << c.what;
        // Open alone does not start playback, so the tune is silent until Start is called.
        EXPECT_FALSE(tune->IsSounding()) << c.what;
        ASSERT_TRUE(tune->Start());
        const Rendering rendering = RenderToEnd(*tune, 10.0);
        EXPECT_GT(rendering.peak, 0.02f) << c.what;
        // An eighth of a second of note and its release, then it ends by itself.
        EXPECT_FALSE(tune->IsSounding()) << c.what;
        // Over 0.1 s shows that the note was held and released, and was not cut off within the
        // first few blocks.
        EXPECT_GT(rendering.seconds_sounding, 0.1) << c.what;
    }
}

TEST_F(FluidTuneTest, RefusesWhatItCannotPlayWithoutAWord) {
    // Each file fails in a different way: a soundfont made of one repeated filler byte, a .mid
    // that holds plain text, a valid MIDI padded by resize_file to one byte over kMaxMidiBytes,
    // and a directory with a .mid name.
    audio_test::WriteFile(dir.File("junk.sf2"), std::vector<uint8_t>(4096, 0x5A));
    audio_test::WriteFile(dir.File("text.mid"), {'h', 'e', 'l', 'l', 'o'});
    audio_test::WriteFile(dir.File("huge.mid"), audio_test::TinyMidi());
    std::filesystem::resize_file(dir.File("huge.mid"), FluidTune::kMaxMidiBytes + 1);
    std::filesystem::create_directory(dir.File("folder.mid"));
    const std::vector<uint8_t> tiny = audio_test::TinyMidi();

    // stderr is captured so that the last check can require every failed Open and OpenFile to stay
    // silent.
    testing::internal::CaptureStderr();
    // Empty bytes, and then only the first four bytes of a valid MIDI, must both be refused.
    EXPECT_EQ(FluidTune::Open(soundfont, {}, kRate), nullptr);
    EXPECT_EQ(
        FluidTune::Open(soundfont, std::vector<uint8_t>(tiny.begin(), tiny.begin() + 4), kRate),
        nullptr);
    EXPECT_EQ(FluidTune::Open(dir.File("missing.sf2"), tiny, kRate), nullptr);
    EXPECT_EQ(FluidTune::Open(dir.File("junk.sf2"), tiny, kRate), nullptr);
    for (const char* name : {"missing.mid", "text.mid", "huge.mid", "folder.mid"}) {
        EXPECT_EQ(FluidTune::OpenFile(soundfont, dir.File(name), kRate), nullptr) << name;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

/*
 * Tests OSound against a fake audio device that records every effect and every play on the shared
 * channel. OSound has two modes: in mode 1, the device path, each loaded sound gets its own device
 * effect whose volume is an attenuation; in mode 0, the fallback, sounds play one at a time on the
 * shared channel and volume is the wave line. LoadSound keeps the file image per id and, in mode
 * 1, builds a device buffer from it, so the tests check both OSound's records and the fake's
 * effects. The last test loads sounds from the game's WAV folder through the installed platform.
 */
#include "audio/OSound.h"

#include <gtest/gtest.h>

#include "platform/FakeAudioDevice.h"
#include "platform/FakePlatform.h"
#include "platform/Platform.h"
#include "tests/support/AudioTestFiles.h"

namespace {

using audio_test::SquareWave;
using audio_test::WavImage;
using platform::VolumeLine;

class SoundTest : public ::testing::Test {
  protected:
    // Writes `image` as `name` in the temporary folder and returns its path.
    std::string Wav(const std::string& name, const std::vector<uint8_t>& image) {
        const std::string path = dir.File(name);
        audio_test::WriteFile(path, image);
        return path;
    }
    // The default sound holds SquareWave(100), which the checks below see as 200 sample bytes.
    std::string Wav(const std::string& name) { return Wav(name, WavImage(SquareWave(100))); }

    audio_test::TempDir dir;
    platform::FakeAudioDevice device;
};

TEST(VolumeToAttenuationTest, MapsTheScaleOntoThirtyDecibels) {
    struct Case {
        int volume;
        int attenuation;
    };
    // The expected numbers fit a straight map of 0..65535 onto -3000..0 with the fraction dropped
    // toward zero: 32768 is 32767 steps below the top, and 3000 * 32767 / 65535 is about 1499.95,
    // expected as -1499.
    const Case cases[] = {{0, -3000}, {65535, 0}, {32768, -1499}, {1, -2999}, {65534, -0}};
    for (const Case& c : cases) {
        EXPECT_EQ(VolumeToAttenuation(c.volume), c.attenuation) << "volume " << c.volume;
    }
}

TEST_F(SoundTest, PlayOfUnknownIdOrWhileDisabledDoesNothing) {
    OSound sound(device);
    ASSERT_TRUE(sound.SetMode(1));
    ASSERT_TRUE(sound.LoadSound(3, Wav("g3.wav")));
    // Id 4 was never loaded and -1 names no sound, so neither plays.
    sound.Play(4, false);
    sound.Play(-1, true);
    sound.SetEnabled(false);
    sound.Play(3, true);
    // While disabled, even a loaded id does not start.
    EXPECT_EQ(device.Find(3)->starts, 0);
    EXPECT_FALSE(device.IsSharedPlaying());

    // In the fallback the disabled check still holds, so nothing reaches the shared channel until
    // SetEnabled(true).
    sound.SetMode(0);
    sound.Play(3, true);
    EXPECT_TRUE(device.SharedPlays().empty());

    sound.SetEnabled(true);
    sound.Play(3, true);
    EXPECT_EQ(device.SharedPlays().size(), 1u);
}

TEST_F(SoundTest, DevicePathNeverOverlapsASoundAndRestartsOnRequest) {
    OSound sound(device);
    ASSERT_TRUE(sound.SetMode(1));
    ASSERT_TRUE(sound.LoadSound(3, Wav("g3.wav")));
    ASSERT_TRUE(sound.LoadSound(101, Wav("i1.wav")));

    sound.Play(3, false);
    sound.Play(3, false);  // still playing: left alone
    EXPECT_EQ(device.Find(3)->starts, 1);
    EXPECT_TRUE(device.IsEffectPlaying(3));

    sound.Play(101, true);
    // Each restart counts as a new start, while id 3, a different sound, is untouched.
    sound.Play(101, true);  // starts over from the beginning
    EXPECT_EQ(device.Find(101)->starts, 2);
    EXPECT_EQ(device.Find(3)->starts, 1);  // different sounds mix

    // FinishAll ends every effect, so the next play without restart starts again.
    device.FinishAll();
    sound.Play(3, false);
    EXPECT_EQ(device.Find(3)->starts, 2);
}

TEST_F(SoundTest, FallbackSharesOneChannel) {
    OSound sound(device);
    // A new OSound starts in the fallback, mode 0.
    ASSERT_EQ(sound.GetMode(), 0);
    ASSERT_TRUE(sound.LoadSound(100, Wav("i0.wav")));
    ASSERT_TRUE(sound.LoadSound(101, Wav("i1.wav")));
    ASSERT_TRUE(sound.LoadSound(102, Wav("i2.wav", WavImage(SquareWave(10)))));

    sound.Play(101, false);
    ASSERT_EQ(device.SharedPlays().size(), 1u);
    sound.Play(100, false);  // another effect plays: dropped
    EXPECT_EQ(device.SharedPlays().size(), 1u);
    sound.Play(102, true);  // interrupts it
    ASSERT_EQ(device.SharedPlays().size(), 2u);
    // The second shared play carries the 20 sample bytes of SquareWave(10) and its restart flag.
    EXPECT_EQ(device.SharedPlays()[1].samples.size(), 20u);
    EXPECT_TRUE(device.SharedPlays()[1].restart);
}

TEST_F(SoundTest, VolumeSetsEveryBufferOnTheDevicePath) {
    OSound sound(device);
    ASSERT_TRUE(sound.SetMode(1));
    ASSERT_TRUE(sound.LoadSound(0, Wav("g0.wav")));
    ASSERT_TRUE(sound.LoadSound(5, Wav("g5.wav")));
    // A new buffer starts at the attenuation of volume 32768.
    EXPECT_EQ(device.Find(0)->attenuation, VolumeToAttenuation(32768));

    sound.SetVolume(0);
    EXPECT_EQ(device.Find(0)->attenuation, -3000);
    EXPECT_EQ(device.Find(5)->attenuation, -3000);
    EXPECT_EQ(sound.GetVolume(), 0);
    sound.SetVolume(65535);
    EXPECT_EQ(device.Find(0)->attenuation, 0);
    EXPECT_EQ(device.Find(5)->attenuation, 0);
    sound.SetVolume(70000);  // out of the scale: ignored
    EXPECT_EQ(sound.GetVolume(), 65535);
    EXPECT_EQ(device.Find(5)->attenuation, 0);
    // The device path leaves the wave line alone.
    EXPECT_EQ(device.GetLineVolume(VolumeLine::kWave), 65535);
}

TEST_F(SoundTest, FallbackVolumeIsTheWaveLineAndIsRestoredAtTheEnd) {
    device.SetLineVolume(VolumeLine::kWave, 40000);
    {
        OSound sound(device);
        // The fallback reads the wave line when created, so it reports 40000.
        EXPECT_EQ(sound.GetVolume(), 40000);
        sound.SetVolume(1000);
        EXPECT_EQ(device.GetLineVolume(VolumeLine::kWave), 1000);
        EXPECT_EQ(sound.GetVolume(), 1000);
        sound.SetVolume(70000);
        EXPECT_EQ(device.GetLineVolume(VolumeLine::kWave), 1000);
    }
    // Destroying the sound puts the wave line back to the value it read.
    EXPECT_EQ(device.GetLineVolume(VolumeLine::kWave), 40000);
}

TEST_F(SoundTest, FallbackWithoutLinesReportsNoVolume) {
    device.SetHasVolumeLines(false);
    OSound sound(device);
    // Without volume lines the fallback reports -1, and a set is ignored.
    EXPECT_EQ(sound.GetVolume(), -1);
    sound.SetVolume(3000);
    EXPECT_EQ(sound.GetVolume(), -1);
}

TEST_F(SoundTest, DataLengthBeyondTheFileKeepsTheImageButGivesNoBuffer) {
    // The data length field, 100000, claims far more than the file holds.
    const std::vector<uint8_t> image = WavImage(SquareWave(100), 16, 1, 22050, 100000);
    OSound sound(device);
    ASSERT_TRUE(sound.SetMode(1));
    ASSERT_TRUE(sound.LoadSound(2, Wav("g2.wav", image)));
    const OSound::WavInfoStruct* info = sound.Find(2);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->image, image);
    // The image is kept whole, but no device buffer is made from it.
    EXPECT_EQ(info->buffer, nullptr);
    EXPECT_EQ(device.Find(2), nullptr);
    sound.Play(2, true);  // silent on the device path, and harmless

    // The fallback still plays what the file holds.
    ASSERT_TRUE(sound.SetMode(0));
    sound.Play(2, true);
    ASSERT_EQ(device.SharedPlays().size(), 1u);
    // 200 bytes are the samples of SquareWave(100) actually in the file, not the claimed length.
    EXPECT_EQ(device.SharedPlays()[0].samples.size(), 200u);
}

TEST_F(SoundTest, SamplesMissingAtTheEndOfTheFilePlayAsSilence) {
    // Data length 60 fits the 84-byte file but only 40 sample bytes follow.
    struct Case {
        int bits;
        uint8_t silence;
    };
    for (const Case c : {Case{8, 128}, Case{16, 0}}) {
        std::vector<uint8_t> samples(40, 7);
        OSound sound(device);
        ASSERT_TRUE(sound.SetMode(1));
        ASSERT_TRUE(sound.LoadSound(1, Wav("short.wav", WavImage(samples, c.bits, 1, 22050, 60))));
        const auto* effect = device.Find(1);
        ASSERT_NE(effect, nullptr) << c.bits << " bits";
        ASSERT_EQ(effect->samples.size(), 60u);
        EXPECT_EQ(effect->samples[39], 7);
        // Missing bytes take the silent value of each width: 128 for unsigned 8-bit samples, 0 for
        // signed 16-bit ones.
        EXPECT_EQ(effect->samples[40], c.silence);
        EXPECT_EQ(effect->samples[59], c.silence);
        EXPECT_EQ(effect->format.bits_per_sample, c.bits);
    }
}

TEST_F(SoundTest, DamagedFilesLoadWithoutABuffer) {
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        size_t fallback_plays;  // the fallback plays what samples the file holds
    };
    // Each case loads under id 4, replacing the previous one; LoadSound succeeds even for a
    // damaged file, but no buffer is made.
    const Case cases[] = {
        {"empty", {}, 0},
        {"shorter than the header", std::vector<uint8_t>(43, 0), 0},
        {"not PCM", WavImage(SquareWave(10), 16, 1, 22050, 0, 3), 0},
        {"length field of 4 GB", WavImage(SquareWave(10), 16, 1, 22050, 0xFFFFFFFF), 1},
    };
    OSound sound(device);
    ASSERT_TRUE(sound.SetMode(1));
    for (const Case& c : cases) {
        ASSERT_TRUE(sound.LoadSound(4, Wav("bad.wav", c.image))) << c.what;
        EXPECT_EQ(sound.Find(4)->buffer, nullptr) << c.what;
        // Playing the buffer-less id on the device path must not fail.
        sound.Play(4, true);
        ASSERT_TRUE(sound.SetMode(0));
        const size_t before = device.SharedPlays().size();
        sound.Play(4, true);
        EXPECT_EQ(device.SharedPlays().size() - before, c.fallback_plays) << c.what;
        ASSERT_TRUE(sound.SetMode(1));
    }
}

TEST_F(SoundTest, MissingFileFailsAndLeavesTheIdUnloaded) {
    OSound sound(device);
    ASSERT_TRUE(sound.SetMode(1));
    ASSERT_TRUE(sound.LoadSound(0, Wav("g0.wav")));
    // The failed load also drops the sound loaded earlier under id 0, in OSound and on the device.
    EXPECT_FALSE(sound.LoadSound(0, dir.File("nothing.wav")));
    EXPECT_EQ(sound.Find(0), nullptr);
    EXPECT_EQ(device.Find(0), nullptr);
}

TEST_F(SoundTest, LoadingAnIdTwiceReplacesTheSound) {
    OSound sound(device);
    ASSERT_TRUE(sound.SetMode(1));
    ASSERT_TRUE(sound.LoadSound(5, Wav("long.wav", WavImage(SquareWave(100)))));
    ASSERT_TRUE(sound.LoadSound(5, Wav("short.wav", WavImage(SquareWave(10)))));
    EXPECT_EQ(sound.Find(5)->path, dir.File("short.wav"));
    EXPECT_EQ(sound.Find(5)->image.size(), 64u);
    EXPECT_EQ(device.Find(5)->samples.size(), 20u);
}

TEST_F(SoundTest, UnloadRemovesOneOrAll) {
    OSound sound(device);
    ASSERT_TRUE(sound.SetMode(1));
    for (int id : {0, 1, 100})
        ASSERT_TRUE(sound.LoadSound(id, Wav("s.wav")));
    sound.Unload(1);
    EXPECT_EQ(sound.Find(1), nullptr);
    EXPECT_EQ(device.Find(1), nullptr);
    EXPECT_NE(device.Find(100), nullptr);
    // -1 unloads every id.
    sound.Unload(-1);
    EXPECT_EQ(sound.Find(0), nullptr);
    EXPECT_EQ(device.Find(0), nullptr);
    EXPECT_EQ(device.Find(100), nullptr);
}

TEST_F(SoundTest, SwitchingModesMakesAndReleasesBuffers) {
    OSound sound(device);
    ASSERT_TRUE(sound.LoadSound(100, Wav("i0.wav")));
    // In mode 0 no device buffers exist.
    EXPECT_EQ(device.Find(100), nullptr);
    // Setting the current mode again succeeds and changes nothing.
    EXPECT_TRUE(sound.SetMode(0));  // already there
    EXPECT_TRUE(sound.SetMode(1));
    EXPECT_EQ(sound.GetMode(), 1);
    EXPECT_NE(device.Find(100), nullptr);
    EXPECT_TRUE(sound.SetMode(1));
    EXPECT_TRUE(sound.SetMode(0));
    EXPECT_EQ(sound.GetMode(), 0);
    // Returning to mode 0 releases the device buffers.
    EXPECT_EQ(device.Find(100), nullptr);
}

TEST_F(SoundTest, NoDeviceKeepsTheFallback) {
    // With the device closed the device path cannot be entered, and the mode stays 0.
    device.SetOpen(false);
    OSound sound(device);
    EXPECT_FALSE(sound.SetMode(1));
    EXPECT_EQ(sound.GetMode(), 0);

    // The base AudioDevice has neither output nor volume lines: loading and playing still succeed,
    // and the volume is -1.
    platform::AudioDevice silent;
    OSound quiet(silent);
    EXPECT_FALSE(quiet.SetMode(1));
    ASSERT_TRUE(quiet.LoadSound(0, Wav("g0.wav")));
    quiet.Play(0, true);
    EXPECT_EQ(quiet.GetVolume(), -1);
}

TEST_F(SoundTest, DestructionReleasesEveryBuffer) {
    {
        OSound sound(device);
        ASSERT_TRUE(sound.SetMode(1));
        ASSERT_TRUE(sound.LoadSound(0, Wav("g0.wav")));
    }
    EXPECT_EQ(device.Find(0), nullptr);
}

TEST_F(SoundTest, GameAndInterfaceSoundsLoadFromTheWavFolder) {
    std::filesystem::create_directory(dir.File("WAV"));
    // g3 is missing, so of g0 to g4 only the first three load.
    for (int i : {0, 1, 2, 4})
        Wav("WAV/g" + std::to_string(i) + ".wav");
    // Interface files have upper-case names I0 and I9 with a gap between them; both load, as ids
    // 100 and 109.
    for (int i : {0, 9})
        Wav("WAV/I" + std::to_string(i) + ".WAV");
    const audio_test::ScopedCurrentDirectory in_game(dir.Path());

    platform::FakePlatform fake;
    platform::Install(&fake);
    // A default-constructed OSound uses the audio device of the installed platform.
    fake.SetAudioDevice(std::make_unique<platform::FakeAudioDevice>());
    {
        OSound sound;
        ASSERT_TRUE(sound.SetMode(1));
        // The first missing game sound stops the loading.
        EXPECT_EQ(sound.LoadGameSounds(), 3);
        EXPECT_NE(sound.Find(2), nullptr);
        EXPECT_EQ(sound.Find(4), nullptr);
        // The gap at I1 does not stop interface loading, unlike game sounds.
        EXPECT_EQ(sound.LoadInterfaceSounds(), 2);
        EXPECT_NE(sound.Find(100), nullptr);
        EXPECT_NE(sound.Find(109), nullptr);
        sound.Play(109, true);
        const auto& installed = static_cast<platform::FakeAudioDevice&>(fake.Audio());
        EXPECT_EQ(installed.Find(109)->starts, 1);
    }
    // Uninstalling the fake keeps later tests from using it.
    platform::Install(nullptr);
}

}  // namespace

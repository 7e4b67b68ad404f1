/*
 * Checks OVolumeOut, a handle on one output volume line of an audio device, against a fake device
 * and a bare platform::AudioDevice. Each test builds a line for a kind, checks whether it is
 * available and what its bounds are, drives SetVolume, EnableLine or DisableLine, and reads the
 * outcome back through the device's per-line volume and mute state. The callback tests register
 * Record with a vector as context and count the notices it collects. They show that only an
 * accepted change of value produces a notice. They also show that notices go to the latest line
 * built for a kind, and to nobody once that line is destroyed.
 */
#include "audio/OVolumeOut.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/FakeAudioDevice.h"

namespace {

using platform::VolumeLine;

// One callback call as Record saw it: the value passed and the context pointer, kept so a test can
// check that the context comes back unchanged.
struct Notice {
    int value;
    void* context;
};

// Has the shape of a change callback; context must point at a std::vector<Notice>, and the context
// itself is stored with each value.
void Record(int value, void* context) {
    static_cast<std::vector<Notice>*>(context)->push_back({value, context});
}

// With no volume lines every getter reports -1 and EnableLine fails; turning the lines back on at
// the end shows that SetVolume(30000) left the wave line at the fake's starting level of 65535.
TEST(OVolumeOutTest, WithoutMixerNothingIsAvailableAndNothingChanges) {
    platform::FakeAudioDevice device;
    device.SetHasVolumeLines(false);
    OVolumeOut line(OVolumeOut::kWaveOut, device);
    EXPECT_FALSE(line.IsAvailable());
    EXPECT_EQ(line.GetVolume(), -1);
    EXPECT_EQ(line.GetMinimum(), -1);
    EXPECT_EQ(line.GetMaximum(), -1);
    EXPECT_EQ(line.GetSteps(), -1);
    EXPECT_FALSE(line.EnableLine());
    line.SetVolume(30000);
    device.SetHasVolumeLines(true);
    EXPECT_EQ(device.GetLineVolume(VolumeLine::kWave), 65535);
}

// A plain AudioDevice rather than the fake offers no lines, so the line reports -1 and SetVolume
// is only called to show it returns.
TEST(OVolumeOutTest, SilentDeviceHasNoLines) {
    platform::AudioDevice silent;
    OVolumeOut line(OVolumeOut::kSynthesizer, silent);
    EXPECT_FALSE(line.IsAvailable());
    EXPECT_EQ(line.GetVolume(), -1);
    line.SetVolume(100);
}

TEST(OVolumeOutTest, UnknownLineKindIsNotFound) {
    platform::FakeAudioDevice device;
    // 7 is not one of the line kinds OVolumeOut names, so no line is found.
    OVolumeOut line(7, device);
    EXPECT_FALSE(line.IsAvailable());
    EXPECT_EQ(line.GetVolume(), -1);
}

TEST(OVolumeOutTest, SetVolumeKeepsToTheBounds) {
    platform::FakeAudioDevice device;
    OVolumeOut line(OVolumeOut::kWaveOut, device);
    ASSERT_TRUE(line.IsAvailable());
    EXPECT_EQ(line.GetMinimum(), 0);
    EXPECT_EQ(line.GetMaximum(), 65535);

    struct Case {
        int value;
        int expected;
    };
    // Out-of-range values leave the previous volume instead of being clamped: 70000 and -1 both
    // leave 65535 standing, and 65536 leaves the 12345 set just before it.
    const Case cases[] = {{40000, 40000}, {0, 0},         {65535, 65535}, {70000, 65535},
                          {-1, 65535},    {12345, 12345}, {65536, 12345}};
    for (const Case& c : cases) {
        line.SetVolume(c.value);
        EXPECT_EQ(line.GetVolume(), c.expected) << "after SetVolume(" << c.value << ")";
    }
}

// Two lines of different kinds on one device change separate channels; the speakers line nobody
// touched stays at the fake's 65535.
TEST(OVolumeOutTest, EachLineGovernsItsOwnChannel) {
    platform::FakeAudioDevice device;
    OVolumeOut wave(OVolumeOut::kWaveOut, device);
    OVolumeOut synth(OVolumeOut::kSynthesizer, device);
    wave.SetVolume(1000);
    synth.SetVolume(2000);
    EXPECT_EQ(device.GetLineVolume(VolumeLine::kWave), 1000);
    EXPECT_EQ(device.GetLineVolume(VolumeLine::kSynthesizer), 2000);
    EXPECT_EQ(device.GetLineVolume(VolumeLine::kSpeakers), 65535);
}

// DisableLine mutes only the synthesizer channel and leaves wave alone; EnableLine unmutes it
// again, and both report success.
TEST(OVolumeOutTest, EnableAndDisableSwitchTheLine) {
    platform::FakeAudioDevice device;
    OVolumeOut line(OVolumeOut::kSynthesizer, device);
    EXPECT_TRUE(line.DisableLine());
    EXPECT_TRUE(device.IsLineMuted(VolumeLine::kSynthesizer));
    EXPECT_FALSE(device.IsLineMuted(VolumeLine::kWave));
    EXPECT_TRUE(line.EnableLine());
    EXPECT_FALSE(device.IsLineMuted(VolumeLine::kSynthesizer));
}

TEST(OVolumeOutTest, ChangeCallbackReceivesNewValueAndContext) {
    platform::FakeAudioDevice device;
    std::vector<Notice> notices;
    OVolumeOut line(OVolumeOut::kWaveOut, device);
    line.SetChangeCallback(Record, &notices);
    line.SetVolume(500);
    line.SetVolume(500);    // unchanged: no notice
    line.SetVolume(90000);  // ignored: no notice
    // Of the three calls only the first, 500, is both new and in range, so exactly one notice is
    // expected.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].value, 500);
    // Record stores the context it was handed, so this shows the pointer given to
    // SetChangeCallback is passed back unchanged.
    EXPECT_EQ(notices[0].context, &notices);
}

TEST(OVolumeOutTest, OnlyTheLatestLineReceivesNoticesAndAGoneOneNone) {
    platform::FakeAudioDevice device;
    std::vector<Notice> first_notices;
    std::vector<Notice> second_notices;
    OVolumeOut first(OVolumeOut::kWaveOut, device);
    first.SetChangeCallback(Record, &first_notices);
    {
        // second is built and registers a callback after first has registered its own.
        OVolumeOut second(OVolumeOut::kWaveOut, device);
        second.SetChangeCallback(Record, &second_notices);
        // The change is made through first, yet the notice lands in second's vector and none in
        // first's.
        first.SetVolume(100);
        EXPECT_TRUE(first_notices.empty());
        ASSERT_EQ(second_notices.size(), 1u);
        EXPECT_EQ(second_notices[0].value, 100);
    }
    // The receiver is gone; a change must reach nobody rather than a dead line.
    first.SetVolume(200);
    // second's vector still holds the single notice from before; the change at 200 was delivered
    // to neither line.
    EXPECT_TRUE(first_notices.empty());
    EXPECT_EQ(second_notices.size(), 1u);
}

}  // namespace

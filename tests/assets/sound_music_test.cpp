// Every sound loads through the game's sound loader as short, unclipped
// 16-bit mono at 22050 Hz; every tune is a well-formed General MIDI file of
// one to three minutes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "audio/OSound.h"
#include "platform/FakeAudioDevice.h"
#include "tests/assets/GameFolder.h"

namespace {

using assets_test::InGame;
using assets_test::ReadGameFile;

TEST(GeneratedSoundsTest, EverySoundLoadsShortAndUnclipped) {
    platform::FakeAudioDevice device;
    OSound sound(device);
    // The test stops if SetMode(1) fails, before any sound is loaded.
    ASSERT_TRUE(sound.SetMode(1));
    std::vector<std::pair<int, std::string>> files;
    // Game sounds use ids from 0, while interface sounds start at kSoundInterfaceFirst. Each id
    // must then have its own buffer on the fake device.
    for (int i = 0; i < kGameSoundCount; ++i)
        files.push_back({i, "wav/g" + std::to_string(i) + ".wav"});
    for (int i = 0; i < kInterfaceSoundCount; ++i) {
        files.push_back({kSoundInterfaceFirst + i, "wav/i" + std::to_string(i) + ".wav"});
    }
    for (const auto& [id, name] : files) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sound.LoadSound(id, InGame(name)));
        const platform::FakeAudioDevice::Effect* effect = device.Find(id);
        ASSERT_NE(effect, nullptr) << "no buffer was made";
        EXPECT_EQ(effect->format.channels, 1);
        EXPECT_EQ(effect->format.samples_per_second, 22050);
        EXPECT_EQ(effect->format.bits_per_sample, 16);

        const std::vector<uint8_t>& samples = effect->samples;
        ASSERT_GT(samples.size(), 100u);
        // Two seconds of 16-bit mono at 22050 Hz is 2 * 22050 * 2 = 88200 bytes.
        EXPECT_LT(samples.size(), 2u * 22050 * 2) << "longer than two seconds";
        int peak = 0;
        for (size_t i = 0; i + 1 < samples.size(); i += 2) {
            // Samples are little-endian byte pairs, and an odd trailing byte is ignored. For
            // example, bytes 0x10 and 0xFF give 0xFF10, which is -240.
            const int16_t s = static_cast<int16_t>(samples[i] | (samples[i + 1] << 8));
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_LT(peak, 32000) << "clipped";
        EXPECT_GT(peak, 6000) << "too quiet to hear";
    }
}

// ---- MIDI ----

uint32_t BigEndian(const uint8_t* p, int bytes) {
    // Reads the most significant byte first. For example, bytes 00 00 00 06 give 6.
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// Summary of one MTrk chunk. ok turns false at the first event the reader cannot parse.
struct TrackSummary {
    bool ended = false;
    uint32_t last_tick = 0;
    int notes = 0;
    uint32_t tempo = 0;  // microseconds per quarter, 0 when none
    bool ok = true;
};

TrackSummary ReadTrack(const uint8_t* p, size_t length) {
    TrackSummary s;
    size_t i = 0;
    uint32_t tick = 0;
    uint8_t status = 0;
    // Reads a variable-length quantity of up to four bytes, seven bits each, ending at the first
    // byte without the high bit. For example, 0x81 0x00 gives 128. It returns false when no such
    // byte arrives within four bytes or the data runs out.
    const auto var = [&](uint32_t* out) {
        *out = 0;
        for (int n = 0; n < 4 && i < length; ++n) {
            const uint8_t b = p[i++];
            *out = (*out << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return true;
        }
        return false;
    };
    while (i < length && !s.ended) {
        uint32_t delta;
        if (!var(&delta)) return s.ok = false, s;
        tick += delta;
        if (i >= length) return s.ok = false, s;
        // Running status: a data byte without the high bit reuses the previous status.
        if (p[i] & 0x80) status = p[i++];
        // Meta events: type 0x2F, end of track, ends the loop, and type 0x51 with three bytes sets
        // the tempo. Any other meta event is skipped by its size.
        if (status == 0xFF) {
            const uint8_t type = p[i++];
            uint32_t size;
            if (!var(&size) || i + size > length) return s.ok = false, s;
            if (type == 0x2F) s.ended = true;
            if (type == 0x51 && size == 3) s.tempo = BigEndian(p + i, 3);
            i += size;
        } else if ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) {
            i += 1;
        } else if (status >= 0x80 && status < 0xF0) {
            // A note-on with non-zero velocity counts as a note. Velocity 0 acts as a note-off by
            // MIDI convention.
            if ((status & 0xF0) == 0x90 && i + 1 < length && p[i + 1] > 0) ++s.notes;
            i += 2;
        } else {
            // System exclusive messages, or a first event with no status yet, make the track
            // unreadable.
            return s.ok = false, s;
        }
        // Updated after each event, so after the end marker it holds the track's final tick.
        s.last_tick = tick;
    }
    return s;
}

TEST(GeneratedMusicTest, AtLeastFourTunesOfOneToThreeMinutesWithEveryPart) {
    const std::vector<std::string> tunes = platform::ListFiles(InGame("music"), "*.mid");
    ASSERT_GE(tunes.size(), 4u);
    std::set<uint32_t> tempos;
    for (const std::string& tune : tunes) {
        SCOPED_TRACE(tune);
        const std::vector<uint8_t> file = ReadGameFile("music/" + tune);
        ASSERT_GE(file.size(), 14u);
        ASSERT_EQ(std::memcmp(file.data(), "MThd", 4), 0);
        EXPECT_EQ(BigEndian(&file[4], 4), 6u);
        // The header holds a length of 6, format 1, the track count, and ticks per quarter note.
        EXPECT_EQ(BigEndian(&file[8], 2), 1u) << "format 1";
        const uint32_t track_count = BigEndian(&file[10], 2);
        const uint32_t division = BigEndian(&file[12], 2);
        ASSERT_GT(division, 0u);
        EXPECT_GE(track_count, 5u) << "tempo, melody, harmony, bass and drums";

        size_t at = 14;
        // 500000 microseconds per quarter is the MIDI default when no tempo event appears.
        // Otherwise the last tempo found in any track is used for the whole tune.
        uint32_t tempo = 500000, last_tick = 0;
        int tracks_with_notes = 0;
        for (uint32_t t = 0; t < track_count; ++t) {
            ASSERT_LE(at + 8, file.size());
            ASSERT_EQ(std::memcmp(&file[at], "MTrk", 4), 0) << "track " << t;
            const uint32_t length = BigEndian(&file[at + 4], 4);
            ASSERT_LE(at + 8 + length, file.size());
            const TrackSummary summary = ReadTrack(&file[at + 8], length);
            EXPECT_TRUE(summary.ok) << "track " << t;
            EXPECT_TRUE(summary.ended) << "track " << t << " has no end marker";
            if (summary.tempo != 0) tempo = summary.tempo;
            if (summary.notes > 0) ++tracks_with_notes;
            last_tick = std::max(last_tick, summary.last_tick);
            // Skips the 8-byte chunk header and the track body, so at always points at the next
            // MTrk.
            at += 8 + length;
        }
        EXPECT_EQ(at, file.size()) << "bytes after the last track";
        EXPECT_GE(tracks_with_notes, 4);
        tempos.insert(tempo);
        // Ticks divided by division gives quarter notes, and the tempo gives microseconds per
        // quarter. For example, 57600 ticks at division 480 and tempo 500000 give 120 quarters ×
        // 0.5 s = 60 s.
        const double seconds = static_cast<double>(last_tick) / division * tempo / 1e6;
        EXPECT_GE(seconds, 60);
        EXPECT_LE(seconds, 180);
    }
    // At least four distinct tempos are required across the tunes.
    EXPECT_GE(tempos.size(), 4u) << "tunes differ in tempo";
}

}  // namespace

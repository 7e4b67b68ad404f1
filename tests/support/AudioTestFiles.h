#pragma once

// Small files for the audio tests: a temporary folder, WAV images with the
// canonical 44-byte header and tiny standard MIDI files.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace audio_test {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gv_audio_XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Works in `folder` until the end of the scope, as the game works in its own.
class ScopedCurrentDirectory {
  public:
    explicit ScopedCurrentDirectory(const std::string& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentDirectory() { std::filesystem::current_path(before_); }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

  private:
    std::filesystem::path before_;
};

inline void Put16(std::vector<uint8_t>* out, uint32_t value) {
    out->push_back(static_cast<uint8_t>(value));
    out->push_back(static_cast<uint8_t>(value >> 8));
}

inline void Put32(std::vector<uint8_t>* out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A canonical WAV image; `data_length` overrides the length field when not 0.
inline std::vector<uint8_t> WavImage(const std::vector<uint8_t>& samples, int bits = 16,
                                     int channels = 1, int rate = 22050, uint32_t data_length = 0,
                                     uint16_t format_tag = 1) {
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    Put32(&out, static_cast<uint32_t>(36 + samples.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(&out, 16);
    Put16(&out, format_tag);
    Put16(&out, static_cast<uint32_t>(channels));
    Put32(&out, static_cast<uint32_t>(rate));
    Put32(&out, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(&out, static_cast<uint32_t>(channels * bits / 8));
    Put16(&out, static_cast<uint32_t>(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(&out, data_length != 0 ? data_length : static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// 16-bit mono samples: `loud_frames` of a square wave, then `quiet_frames` of silence.
inline std::vector<uint8_t> SquareWave(int loud_frames, int quiet_frames = 0) {
    std::vector<uint8_t> samples;
    for (int i = 0; i < loud_frames; ++i)
        Put16(&samples, (i / 25) % 2 ? 0x3000 : 0xD000);
    for (int i = 0; i < quiet_frames; ++i)
        Put16(&samples, 0);
    return samples;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A MIDI variable-length quantity.
inline void PutVariable(std::vector<uint8_t>* out, uint32_t value) {
    uint8_t bytes[5];
    int count = 0;
    do {
        bytes[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out->push_back(static_cast<uint8_t>(bytes[--count] | 0x80));
    out->push_back(bytes[0]);
}

// Format 0, one track at 96 ticks a beat and 120 beats a minute: one note of
// `key` on `channel` held for `ticks` (0x18: an eighth of a second), after a
// program change to `program` unless it is -1 (then the channel keeps its
// default instrument).
inline std::vector<uint8_t> OneNoteMidi(int channel, int program, int key, uint32_t ticks = 0x18) {
    const auto status = [channel](int kind) { return static_cast<uint8_t>(kind | channel); };
    const auto note = static_cast<uint8_t>(key);
    std::vector<uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};  // 120 a minute
    if (program >= 0)
        track.insert(track.end(), {0x00, status(0xC0), static_cast<uint8_t>(program)});
    track.insert(track.end(), {0x00, status(0x90), note, 0x64});
    PutVariable(&track, ticks);
    track.insert(track.end(), {status(0x80), note, 0x40, 0x00, 0xFF, 0x2F, 0x00});
    const uint8_t header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    const uint8_t track_header[] = {'M', 'T', 'r', 'k',
                                    0,   0,   0,   static_cast<uint8_t>(track.size())};
    // Filled in place: growing a list-made vector draws false bounds warnings
    // from GCC's optimiser.
    std::vector<uint8_t> out(std::size(header) + std::size(track_header) + track.size());
    auto at = std::copy(std::begin(header), std::end(header), out.begin());
    at = std::copy(std::begin(track_header), std::end(track_header), at);
    std::copy(track.begin(), track.end(), at);
    return out;
}

// A square lead plays middle C for an eighth of a second.
inline std::vector<uint8_t> TinyMidi() {
    return OneNoteMidi(0, 0x50, 0x3C);
}

}  // namespace audio_test

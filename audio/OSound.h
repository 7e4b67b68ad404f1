#pragma once

// The game's sound effects: WAV files loaded once and played by small integer
// ids, fire and forget. Two paths: the device path (mode 1), one channel per
// sound so different sounds mix and none overlaps itself, and the fallback
// (mode 0), where every sound goes to one shared channel and the effect volume
// is the wave line of the mixer.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/OVolumeOut.h"
#include "platform/AudioDevice.h"

// Ids 0..5: the game sounds "wav/g0.wav".."wav/g5.wav", played without
// restart; 100..109: the interface sounds "wav/i0.wav".."wav/i9.wav", of which
// 100, 105 and 106 play without restart and the others with it.
// The game sounds are named where the game plays them (board/RGameCore.h).
enum SoundId {
    kSoundInterfaceFirst = 100,
    kSoundClick = 100,
    kSoundDoorClose = 103,
    kSoundDoorOpen = 104,
};
constexpr int kGameSoundCount = 6;
constexpr int kInterfaceSoundCount = 10;

// Level in hundredths of a decibel for an effect volume 0..65535:
// -3000 (-30 dB) at 0, 0 (full level) at 65535.
int VolumeToAttenuation(int volume);

// The layout of a WAV file with the canonical 44-byte header: the PCM format
// block at offset 20, the data length at 40, the samples from 44. Chunk
// identifiers are not checked.
struct WaveImage {
    static constexpr size_t kHeaderSize = 44;

    uint16_t format_tag = 0;
    platform::PcmFormat format;
    uint32_t data_length = 0;

    // False when the image is shorter than the header.
    bool Parse(std::span<const uint8_t> image);
    // The samples present in the file, at most data_length bytes.
    std::span<const uint8_t> AvailableSamples(std::span<const uint8_t> image) const;
};

// One sound on the device's channel for its id, made from a WAV image.
class OSoundData {
  public:
    OSoundData(platform::AudioDevice& device, int id) : owner_device(device), id(id) {}
    ~OSoundData();
    OSoundData(const OSoundData&) = delete;
    OSoundData& operator=(const OSoundData&) = delete;

    // False when the data length exceeds the file, the format is not PCM or the
    // device refuses it. Samples missing at the end of the file play as silence.
    bool Create(std::span<const uint8_t> image);
    void SetAttenuation(int hundredths_db) { owner_device.SetEffectAttenuation(id, hundredths_db); }
    void Play(bool restart) { owner_device.PlayEffect(id, restart); }

  private:
    platform::AudioDevice& owner_device;
    const int id;
    bool created = false;
};

class OSound {
  public:
    struct WavInfoStruct {
        std::string path;
        std::vector<uint8_t> image;
        std::unique_ptr<OSoundData> buffer;
    };

    // Uses the audio device of the installed platform. The device must outlive
    // the player: the sounds live on it and the wave line is put back at the end.
    OSound();
    explicit OSound(platform::AudioDevice& device);
    ~OSound();
    OSound(const OSound&) = delete;
    OSound& operator=(const OSound&) = delete;

    // 1 selects the device path, 0 the fallback. False when the device path is
    // asked for and there is no device.
    bool SetMode(int mode);
    int GetMode() const { return mode; }

    // Replaces `id` with the file at `path`; false when it cannot be read whole.
    bool LoadSound(int id, const std::string& path);
    // Id -1 removes every sound.
    void Unload(int id);
    void Play(int id, bool restart);

    // 0..65535; other values are ignored.
    void SetVolume(int new_volume);
    // The effect volume as the options keep it; -1 when the fallback has no line.
    int GetVolume() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }

    const WavInfoStruct* Find(int id) const;

    // "wav/g0.wav".."wav/g5.wav" as ids 0..5, stopping at the first failure;
    // the number loaded.
    int LoadGameSounds();
    // "wav/i0.wav".."wav/i9.wav" as ids 100..109; the number loaded.
    int LoadInterfaceSounds();

  private:
    bool UsesDevice() const { return mode == 1; }
    void CreateBuffer(int id, WavInfoStruct* info);
    void ReleaseBuffers();
    void PlayShared(const WavInfoStruct& info, bool restart);

    bool enabled = true;
    platform::AudioDevice& device;
    OVolumeOut mixer;
    int32_t saved_wave_volume;
    int32_t volume = 0x8000;
    int32_t mode = 0;
    std::map<int32_t, WavInfoStruct> sounds;
};

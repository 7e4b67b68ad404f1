/*
 * Loads WAV images into a map keyed by sound id and plays them on one of two paths chosen by mode.
 * On the device path each loaded image gets an OSoundData that owns an effect on the device under
 * the same id, and the volume becomes an attenuation sent to each one. On the fallback the image
 * is parsed again at each play and sent to the device's shared channel, and the volume goes to the
 * wave line. Switching mode builds or drops the per-id effects but keeps the images, so sounds can
 * move between the paths.
 */
#include "audio/OSound.h"

#include <algorithm>
#include <cstdio>

#include "platform/Files.h"
#include "platform/Platform.h"

namespace {

constexpr uint16_t kPcmFormatTag = 1;
constexpr size_t kFormatOffset = 20;
constexpr size_t kDataLengthOffset = 40;

// Little endian; Parse checks the size first, so every offset it reads ends before byte 44.
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

// Linear in hundredths of a decibel and truncated toward zero: 32768 gives 1500.02 - 3000 =
// -1499.98, which becomes -1499.
int VolumeToAttenuation(int volume) {
    return static_cast<int>(3000.0 * volume / 65535.0 - 3000.0);
}

// On a short image it returns before touching any field, so the defaults stay.
bool WaveImage::Parse(std::span<const uint8_t> image) {
    if (image.size() < kHeaderSize) return false;
    format_tag = ReadU16(image, kFormatOffset);
    format.channels = ReadU16(image, kFormatOffset + 2);
    format.samples_per_second = static_cast<int>(ReadU32(image, kFormatOffset + 4));
    format.bits_per_sample = ReadU16(image, kFormatOffset + 14);
    data_length = ReadU32(image, kDataLengthOffset);
    return true;
}

// An image of exactly 44 bytes yields nothing; 144 bytes with data_length 200 yields the 100 bytes
// present.
std::span<const uint8_t> WaveImage::AvailableSamples(std::span<const uint8_t> image) const {
    if (image.size() <= kHeaderSize) return {};
    const size_t present = image.size() - kHeaderSize;
    return image.subspan(kHeaderSize, std::min<size_t>(present, data_length));
}

OSoundData::~OSoundData() {
    if (created) owner_device.DestroyEffect(id);
}

bool OSoundData::Create(std::span<const uint8_t> image) {
    WaveImage wave;
    // The bound is the whole image, header included, so a data_length up to 44 bytes past the
    // samples present is accepted and padded.
    if (!wave.Parse(image) || wave.data_length > image.size()) return false;
    if (wave.format_tag != kPcmFormatTag) return false;
    // The buffer is data_length long; what the file lacks at its end is silence.
    std::vector<uint8_t> samples(wave.data_length, wave.format.bits_per_sample == 8 ? 128 : 0);
    const std::span<const uint8_t> present = wave.AvailableSamples(image);
    std::copy(present.begin(), present.end(), samples.begin());
    created = owner_device.CreateEffect(id, wave.format, samples);
    return created;
}

OSound::OSound() : OSound(platform::Get().Audio()) {}

OSound::OSound(platform::AudioDevice& audio_device)
    : device(audio_device),
      mixer(OVolumeOut::kWaveOut, audio_device),
      saved_wave_volume(mixer.GetVolume()) {}

OSound::~OSound() {
    // Clearing the map destroys every OSoundData, which removes its effect while the device is
    // still alive.
    Unload(-1);
    mode = 0;
    // The wave line is only ever changed by the fallback, but putting it back
    // unconditionally also covers a switch of path after a change.
    if (saved_wave_volume != -1) mixer.SetVolume(saved_wave_volume);
}

bool OSound::SetMode(int new_mode) {
    if (new_mode == mode) return true;
    if (UsesDevice()) {
        // Dropping the buffers destroys their effects, but the images stay, so a later switch back
        // can rebuild them.
        ReleaseBuffers();
        mode = 0;
        return true;
    }
    mode = 0;
    // Without an open device the mode stays 0.
    if (!device.IsOpen()) return false;
    for (auto& [id, info] : sounds)
        CreateBuffer(id, &info);
    mode = 1;
    return true;
}

bool OSound::LoadSound(int id, const std::string& path) {
    // Unloading first means a failed read leaves this id with no sound at all, not the old one.
    Unload(id);
    std::vector<uint8_t> image;
    if (!platform::ReadWholeFile(path, &image)) return false;
    WavInfoStruct& info = sounds[id];
    info.path = path;
    info.image = std::move(image);
    // It returns true even when the device refuses the buffer; that sound then plays nothing.
    if (UsesDevice()) CreateBuffer(id, &info);
    return true;
}

void OSound::Unload(int id) {
    if (id == -1) {
        sounds.clear();
    } else {
        sounds.erase(id);
    }
}

void OSound::Play(int id, bool restart) {
    if (!enabled) return;
    const auto it = sounds.find(id);
    if (it == sounds.end()) return;
    const WavInfoStruct& info = it->second;
    if (UsesDevice()) {
        if (info.buffer == nullptr) return;
        // The attenuation is set again at every play, so it always follows the current volume.
        info.buffer->SetAttenuation(VolumeToAttenuation(volume));
        info.buffer->Play(restart);
    } else {
        PlayShared(info, restart);
    }
}

void OSound::Stop(int id) {
    const auto it = sounds.find(id);
    // The fallback's shared channel has no per-sound stop.
    if (it == sounds.end() || !UsesDevice() || it->second.buffer == nullptr) return;
    it->second.buffer->Stop();
}

void OSound::SetVolume(int new_volume) {
    if (new_volume < 0 || new_volume > platform::kLineVolumeMax) return;
    volume = new_volume;
    if (UsesDevice()) {
        for (auto& [id, info] : sounds) {
            if (info.buffer != nullptr) info.buffer->SetAttenuation(VolumeToAttenuation(volume));
        }
    } else {
        mixer.SetVolume(volume);
    }
}

int OSound::GetVolume() const {
    return UsesDevice() ? volume : mixer.GetVolume();
}

const OSound::WavInfoStruct* OSound::Find(int id) const {
    const auto it = sounds.find(id);
    return it == sounds.end() ? nullptr : &it->second;
}

int OSound::LoadGameSounds() {
    int loaded = 0;
    for (int i = 0; i < kGameSoundCount; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "wav/g%d.wav", i);
        // Stops at the first gap: g0..g2 present and g3 missing give 3, and g4 and g5 are never
        // tried.
        if (!LoadSound(i, path)) break;
        ++loaded;
    }
    return loaded;
}

int OSound::LoadInterfaceSounds() {
    int loaded = 0;
    for (int i = 0; i < kInterfaceSoundCount; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "wav/i%d.wav", i);
        // Unlike the game sounds, a missing file does not stop the loop.
        if (LoadSound(kSoundInterfaceFirst + i, path)) ++loaded;
    }
    return loaded;
}

void OSound::CreateBuffer(int id, WavInfoStruct* info) {
    // When Create fails the object is dropped with created false, so it does not destroy an effect
    // it never made.
    auto buffer = std::make_unique<OSoundData>(device, id);
    // A sound the device cannot take stays loaded but silent on this path.
    if (buffer->Create(info->image)) {
        buffer->SetAttenuation(VolumeToAttenuation(volume));
        info->buffer = std::move(buffer);
    }
}

void OSound::ReleaseBuffers() {
    for (auto& [id, info] : sounds)
        info.buffer.reset();
}

void OSound::PlayShared(const WavInfoStruct& info, bool restart) {
    WaveImage wave;
    if (!wave.Parse(info.image) || wave.format_tag != kPcmFormatTag) return;
    // Here the samples are not padded to data_length: only the bytes present in the file are
    // played.
    device.PlayShared(wave.format, wave.AvailableSamples(info.image), restart);
}

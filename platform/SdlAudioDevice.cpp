/*
 * Implements AudioDevice on SDL_mixer. Each effect is converted once to the mixer's own sample
 * format and gets a mixer channel of its own, while channel 0 is reserved for the single shared
 * sound. When a soundfont is available, a hook mixes music in from a MusicStream fed by a
 * FluidMciInterpreter. Volume lines are stored locally and turned into channel volumes and a music
 * gain whenever a line or an effect's attenuation changes. CreateSdlAudioDevice opens the audio
 * subsystem and the mixer first and falls back to the base AudioDevice when either fails, so the
 * device class can rely on an open mixer.
 */
#include "platform/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/FluidMciInterpreter.h"
#include "platform/MusicStream.h"

namespace platform {

namespace {

constexpr int kSharedChannel = 0;
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
// The lowest attenuation in hundredths of a decibel, that is -100 dB; SetEffectAttenuation clamps
// into [kSilenceDb, 0].
constexpr int kSilenceDb = -10000;

const char* const kDefaultSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

bool Readable(const std::string& path) {
    return !path.empty() && ::access(path.c_str(), R_OK) == 0;
}

// Maps a line's volume linearly onto 0..1; a muted line gives 0 whatever its volume.
double LineGain(int volume, bool muted) {
    return muted ? 0.0 : std::clamp(volume, 0, kLineVolumeMax) / double(kLineVolumeMax);
}

// Example: gain 0.5 becomes lround(0.5 * 128) = 64 on SDL_mixer's 0..128 volume scale.
int MixLevel(double gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// The music stream's part of the mixer's output, in the mixer's 16-bit stereo.
void SDLCALL MixMusic(void* stream, Uint8* out, int length) {
    // length is in bytes; the value passed on counts stereo frames of four bytes each.
    static_cast<MusicStream*>(stream)->Mix(reinterpret_cast<int16_t*>(out),
                                           length / static_cast<int>(2 * sizeof(int16_t)));
}

class SdlAudioDevice : public AudioDevice {
  public:
    // Music plays only with a soundfont; effects need none.
    explicit SdlAudioDevice(const std::string& soundfont) {
        // One channel exists before any effect, so channel 0 is the shared channel and NextChannel
        // hands effects channels 1, 2 and so on.
        Mix_AllocateChannels(1);
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        // Music is enabled only when the opened mixer really runs 16-bit native-endian stereo, the
        // layout MixMusic assumes; otherwise mci_ stays null and Mci() returns the silent
        // interpreter.
        if (!soundfont.empty() && Mix_QuerySpec(&rate, &format, &channels) != 0 &&
            format == AUDIO_S16SYS && channels == 2) {
            music_ = std::make_shared<MusicStream>();
            mci_ = std::make_shared<FluidMciInterpreter>(soundfont, rate, music_);
            Mix_HookMusic(MixMusic, music_.get());
        }
        // Pushes the initial line gains into the music stream; without music it returns at once.
        ApplyMusicLevel();
    }

    ~SdlAudioDevice() override {
        if (mci_ != nullptr) {
            // The hook is removed before the interpreter shuts down, so the mixer no longer calls
            // into the stream; channels are halted before their chunks are freed because a playing
            // chunk is still being read.
            Mix_HookMusic(nullptr, nullptr);
            mci_->Shutdown();
        }
        Mix_HaltChannel(-1);
        for (auto& [id, effect] : effects_)
            Mix_FreeChunk(effect.sound.chunk);
        if (shared_.chunk != nullptr) Mix_FreeChunk(shared_.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool IsOpen() const override { return true; }

    bool CreateEffect(int id, const PcmFormat& format, std::span<const uint8_t> samples) override {
        Sound sound;
        // Conversion runs first, so a failed replacement leaves any existing effect with this id
        // untouched; DestroyEffect then frees the old channel, which NextChannel can hand straight
        // back.
        if (!Convert(format, samples, &sound)) return false;
        DestroyEffect(id);
        Effect& effect = effects_[id];
        effect.sound = std::move(sound);
        effect.channel = NextChannel();
        ApplyEffectLevel(effect);
        return true;
    }

    void DestroyEffect(int id) override {
        const auto it = effects_.find(id);
        if (it == effects_.end()) return;
        Mix_HaltChannel(it->second.channel);
        Mix_FreeChunk(it->second.sound.chunk);
        // The channel stays allocated and is recycled, since the mixer's channel count is only
        // ever raised, in NextChannel.
        free_channels_.push_back(it->second.channel);
        effects_.erase(it);
    }

    void SetEffectAttenuation(int id, int hundredths_db) override {
        const auto it = effects_.find(id);
        if (it == effects_.end()) return;
        it->second.attenuation = std::clamp(hundredths_db, kSilenceDb, 0);
        ApplyEffectLevel(it->second);
    }

    void PlayEffect(int id, bool restart) override {
        const auto it = effects_.find(id);
        if (it == effects_.end()) return;
        const Effect& effect = it->second;
        // Without restart, a sound still playing is left alone; a finished one is started again.
        if (Mix_Playing(effect.channel) && !restart) return;
        // Playing on a busy channel halts it first: the sound starts over.
        Mix_PlayChannel(effect.channel, effect.sound.chunk, 0);
    }

    void StopEffect(int id) override {
        const auto it = effects_.find(id);
        if (it != effects_.end()) Mix_HaltChannel(it->second.channel);
    }

    bool IsEffectPlaying(int id) const override {
        const auto it = effects_.find(id);
        return it != effects_.end() && Mix_Playing(it->second.channel);
    }

    void PlayShared(const PcmFormat& format, std::span<const uint8_t> samples,
                    bool restart) override {
        // The busy check comes before conversion, so an ignored request costs nothing; the old
        // chunk is freed only after its channel has been halted.
        if (Mix_Playing(kSharedChannel) && !restart) return;
        Sound sound;
        if (!Convert(format, samples, &sound)) return;
        Mix_HaltChannel(kSharedChannel);
        if (shared_.chunk != nullptr) Mix_FreeChunk(shared_.chunk);
        shared_ = std::move(sound);
        Mix_Volume(kSharedChannel, MixLevel(WaveGain()));
        Mix_PlayChannel(kSharedChannel, shared_.chunk, 0);
    }

    bool IsSharedPlaying() const override { return Mix_Playing(kSharedChannel) != 0; }

    bool HasVolumeLines() const override { return true; }

    int GetLineVolume(VolumeLine line) const override {
        return lines_[static_cast<int>(line)].volume;
    }

    void SetLineVolume(VolumeLine line, int volume) override {
        // Out-of-range volumes are ignored rather than clamped, so every stored volume lies in
        // 0..kLineVolumeMax.
        if (volume < 0 || volume > kLineVolumeMax) return;
        lines_[static_cast<int>(line)].volume = volume;
        ApplyAllLevels();
    }

    bool IsLineMuted(VolumeLine line) const override {
        return lines_[static_cast<int>(line)].muted;
    }

    void SetLineMuted(VolumeLine line, bool muted) override {
        lines_[static_cast<int>(line)].muted = muted;
        ApplyAllLevels();
    }

    std::shared_ptr<MciInterpreter> Mci() override {
        if (mci_ == nullptr) return SilentMciInterpreter();
        return mci_;
    }

  private:
    // Converted samples and the chunk that plays them; the chunk does not own
    // the samples.
    struct Sound {
        std::vector<uint8_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    struct Effect {
        Sound sound;
        int channel = 0;
        int attenuation = 0;
    };
    struct Line {
        int volume = kLineVolumeMax;
        bool muted = false;
    };

    // Samples in the mixer's own format, so playing costs nothing.
    static bool Convert(const PcmFormat& format, std::span<const uint8_t> samples, Sound* sound) {
        SDL_AudioFormat source_format;
        switch (format.bits_per_sample) {
            case 8:
                source_format = AUDIO_U8;
                break;
            case 16:
                source_format = AUDIO_S16LSB;
                break;
            case 32:
                source_format = AUDIO_S32LSB;
                break;
            default:
                return false;
        }
        if (format.channels < 1 || format.channels > 8 || format.samples_per_second < 1000 ||
            format.samples_per_second > 384000) {
            return false;
        }
        int rate = 0;
        Uint16 mix_format = 0;
        int channels = 0;
        if (Mix_QuerySpec(&rate, &mix_format, &channels) == 0) return false;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, source_format, static_cast<Uint8>(format.channels),
                              format.samples_per_second, mix_format, static_cast<Uint8>(channels),
                              rate) < 0) {
            return false;
        }
        const size_t frame = static_cast<size_t>(format.channels) * (format.bits_per_sample / 8);
        // A trailing partial frame is dropped: 16-bit stereo has 4-byte frames, so 1003 bytes keep
        // 1000, and input shorter than one frame fails.
        const size_t length = samples.size() / frame * frame;
        if (length == 0) return false;
        // SDL converts in place and needs len * len_mult bytes of room, so the buffer starts that
        // large and is zero-filled beyond the copied input.
        sound->samples.assign(length * static_cast<size_t>(cvt.len_mult), 0);
        std::copy(samples.begin(), samples.begin() + static_cast<ptrdiff_t>(length),
                  sound->samples.begin());
        cvt.buf = sound->samples.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
        // len_cvt is the converted length; when no conversion is needed, the input bytes are
        // already in the mixer's format.
        sound->samples.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length);
        // The conversion's room is several times the result: an effect keeps
        // its own size only.
        sound->samples.shrink_to_fit();
        // The chunk points into samples without copying them, so shrink_to_fit must come first;
        // moving the Sound later keeps the vector's buffer, so the pointer stays valid.
        sound->chunk =
            Mix_QuickLoad_RAW(sound->samples.data(), static_cast<Uint32>(sound->samples.size()));
        return sound->chunk != nullptr;
    }

    int NextChannel() {
        if (!free_channels_.empty()) {
            const int channel = free_channels_.back();
            free_channels_.pop_back();
            return channel;
        }
        // With -1 the call only reports the current channel count, which is the index of the next
        // channel; allocating one more channel makes that index exist.
        const int channel = Mix_AllocateChannels(-1);
        Mix_AllocateChannels(channel + 1);
        return channel;
    }

    // Effects and the shared sound follow the wave line, scaled by the speakers line.
    double WaveGain() const {
        const Line& wave = lines_[static_cast<int>(VolumeLine::kWave)];
        const Line& speakers = lines_[static_cast<int>(VolumeLine::kSpeakers)];
        return LineGain(wave.volume, wave.muted) * LineGain(speakers.volume, speakers.muted);
    }

    void ApplyEffectLevel(const Effect& effect) const {
        // Converts hundredths of a decibel to amplitude: -2000 (-20 dB) gives 0.1, -600 gives
        // about 0.5, and kSilenceDb gives 10^-5, which MixLevel rounds to 0.
        const double level = std::pow(10.0, effect.attenuation / 2000.0);
        Mix_Volume(effect.channel, MixLevel(level * WaveGain()));
    }

    void ApplyMusicLevel() const {
        if (music_ == nullptr) return;
        // Music follows the synthesizer line, scaled by the speakers line.
        const Line& synth = lines_[static_cast<int>(VolumeLine::kSynthesizer)];
        const Line& speakers = lines_[static_cast<int>(VolumeLine::kSpeakers)];
        music_->SetGain(static_cast<float>(LineGain(synth.volume, synth.muted) *
                                           LineGain(speakers.volume, speakers.muted)));
    }

    void ApplyAllLevels() const {
        for (const auto& [id, effect] : effects_)
            ApplyEffectLevel(effect);
        Mix_Volume(kSharedChannel, MixLevel(WaveGain()));
        ApplyMusicLevel();
    }

    std::map<int, Effect> effects_;
    std::vector<int> free_channels_;
    Sound shared_;
    Line lines_[3];
    std::shared_ptr<MusicStream> music_;
    std::shared_ptr<FluidMciInterpreter> mci_;
};

// Splits on ';' or ':' and skips empty pieces: "a::b;" gives "a" and "b".
std::vector<std::string> SplitSoundFontList(const char* list) {
    std::vector<std::string> paths;
    std::string current;
    for (const char* c = list; *c != '\0'; ++c) {
        if (*c == ';' || *c == ':') {
            if (!current.empty()) paths.push_back(current);
            current.clear();
        } else {
            current += *c;
        }
    }
    if (!current.empty()) paths.push_back(current);
    return paths;
}

}  // namespace

std::string FindSoundFont() {
    // The first readable path in SDL_SOUNDFONTS wins, then the fixed defaults; an empty result
    // leaves the device without music.
    if (const char* list = std::getenv("SDL_SOUNDFONTS")) {
        for (const std::string& path : SplitSoundFontList(list)) {
            if (Readable(path)) return path;
        }
    }
    for (const char* path : kDefaultSoundFonts) {
        if (Readable(path)) return path;
    }
    return {};
}

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
    return CreateSdlAudioDevice(FindSoundFont());
}

std::unique_ptr<AudioDevice> CreateSdlAudioDevice(const std::string& soundfont) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<AudioDevice>();
    // The device's own rate saves a conversion; the layout stays 16-bit
    // stereo, which the music stream writes.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kChunkSize, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        // On failure the subsystem is released again and a base AudioDevice is returned, so the
        // caller always gets a device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<AudioDevice>();
    }
    return std::make_unique<SdlAudioDevice>(soundfont);
}

}  // namespace platform

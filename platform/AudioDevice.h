#pragma once

// Sound output as the audio subsystem needs it: effect channels, one per sound
// id, a shared channel for the fallback path, three volume lines kept inside
// the application and a command-string interpreter for the music. This base
// class is the silent device: every call is a harmless no-op, used where there
// is no sound card or no soundfont.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/MciCommand.h"

namespace platform {

// The sample layout of a PCM wave ("fmt " block of a WAV file).
struct PcmFormat {
    int channels = 1;
    int samples_per_second = 22050;
    int bits_per_sample = 16;
};

// The volume lines of the application's own mixer: the wave line governs the
// effect channels, the synthesizer line the music, the speakers line both.
enum class VolumeLine { kWave = 0, kSynthesizer = 1, kSpeakers = 2 };

constexpr int kLineVolumeMax = 65535;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // True when sounds reach an output; the silent device answers false.
    virtual bool IsOpen() const { return false; }

    // --- Effect channels, one per sound id, so a sound never overlaps itself.
    // Makes (or replaces) the sound of `id` from raw samples; false when the
    // format cannot be played.
    virtual bool CreateEffect(int /*id*/, const PcmFormat& /*format*/,
                              std::span<const uint8_t> /*samples*/) {
        return false;
    }
    virtual void DestroyEffect(int /*id*/) {}
    // Level of the sound in hundredths of a decibel, -10000 (silence) .. 0.
    virtual void SetEffectAttenuation(int /*id*/, int /*hundredths_db*/) {}
    // Starts the sound once; a playing sound is restarted from its beginning
    // only when `restart` is set, otherwise it is left alone.
    virtual void PlayEffect(int /*id*/, bool /*restart*/) {}
    virtual bool IsEffectPlaying(int /*id*/) const { return false; }
    // Silences the effect at once if it is playing.
    virtual void StopEffect(int /*id*/) {}

    // --- The one shared channel of the fallback path: `restart` cuts off
    // whatever plays on it, otherwise nothing starts while it is busy.
    virtual void PlayShared(const PcmFormat& /*format*/, std::span<const uint8_t> /*samples*/,
                            bool /*restart*/) {}
    virtual bool IsSharedPlaying() const { return false; }

    // --- Volume lines, 0..65535 on every line; -1 where there are none.
    virtual bool HasVolumeLines() const { return false; }
    virtual int GetLineVolume(VolumeLine /*line*/) const { return -1; }
    virtual void SetLineVolume(VolumeLine /*line*/, int /*volume*/) {}
    virtual bool IsLineMuted(VolumeLine /*line*/) const { return false; }
    virtual void SetLineMuted(VolumeLine /*line*/, bool /*muted*/) {}

    // --- Music: the interpreter of the music player's command strings. It is
    // shared so a worker thread that outlives its owner still holds it.
    virtual std::shared_ptr<MciInterpreter> Mci() { return SilentMciInterpreter(); }
};

}  // namespace platform

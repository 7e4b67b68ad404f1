#pragma once

// One MIDI tune on a FluidSynth synthesiser of its own, rendered on demand.
// The soundfont's samples are loaded only as the tune's instruments are
// chosen, so a tune costs a few megabytes instead of the whole soundfont;
// channels the tune never gives a program get the General MIDI default at
// their first note, so an unused piano is never loaded either.
//
// Not thread-safe: the owner serialises every call.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <fluidsynth/types.h>

#include "platform/MusicStream.h"

namespace platform {

class FluidTune : public MusicSource {
  public:
    // Larger files are refused before they are read; real tunes are a few
    // kilobytes.
    static constexpr size_t kMaxMidiBytes = 16 << 20;

    // The tune in `midi` (a standard MIDI file) on the soundfont at
    // `soundfont`, rendered at `sample_rate`. Null when the soundfont cannot
    // be loaded or `midi` is not a MIDI file. Says nothing either way.
    static std::unique_ptr<FluidTune> Open(const std::string& soundfont,
                                           std::span<const uint8_t> midi, int sample_rate);
    // The same for a file named as the game names it; null when it is
    // missing, unreadable or absurdly large.
    static std::unique_ptr<FluidTune> OpenFile(const std::string& soundfont,
                                               const std::string& midi_file, int sample_rate);
    ~FluidTune() override;
    FluidTune(const FluidTune&) = delete;
    FluidTune& operator=(const FluidTune&) = delete;

    // Starts the tune from its beginning; it plays once.
    bool Start();
    void Render(float* frames, int count) override;
    // The tune still plays or its last notes still ring.
    bool IsSounding() const override;

  private:
    FluidTune() = default;
    bool Load(const std::string& soundfont, std::span<const uint8_t> midi, int sample_rate);
    static int HandleEvent(void* tune, fluid_midi_event_t* event);

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    // Channels that have an instrument, given by the tune or by default.
    std::array<bool, 16> has_program_{};
};

}  // namespace platform

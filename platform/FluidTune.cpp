#include "platform/FluidTune.h"

#include <fluidsynth.h>
#include <glib.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/Files.h"

namespace platform {

namespace {

// Output level at full volume: FluidSynth's default (0.2) leaves the music far
// below the effects. Most tunes peak below full scale here; the mixer clips
// what a hot one exceeds.
constexpr double kGain = 1.2;

constexpr int kProgramChange = 0xC0;
constexpr int kNoteOn = 0x90;

void IgnoreGlibMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// FluidSynth writes its warnings and errors to stderr, and the instrument file
// library it tries on a file that is no soundfont complains through GLib; the
// game says nothing about music it cannot play.
void SilenceFluidSynth() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = 0; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        g_log_set_handler(nullptr,
                          static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                                      G_LOG_LEVEL_MESSAGE),
                          IgnoreGlibMessage, nullptr);
    });
}

bool IsMidiFile(std::span<const uint8_t> bytes) {
    return bytes.size() >= 14 && std::memcmp(bytes.data(), "MThd", 4) == 0;
}

}  // namespace

std::unique_ptr<FluidTune> FluidTune::Open(const std::string& soundfont,
                                           std::span<const uint8_t> midi, int sample_rate) {
    if (!IsMidiFile(midi) || midi.size() > kMaxMidiBytes) return nullptr;
    SilenceFluidSynth();
    std::unique_ptr<FluidTune> tune(new FluidTune);
    if (!tune->Load(soundfont, midi, sample_rate)) return nullptr;
    return tune;
}

std::unique_ptr<FluidTune> FluidTune::OpenFile(const std::string& soundfont,
                                               const std::string& midi_file, int sample_rate) {
    std::error_code error;
    const auto size = std::filesystem::file_size(ResolvePath(midi_file), error);
    if (error || size > kMaxMidiBytes) return nullptr;
    std::vector<uint8_t> midi;
    if (!ReadWholeFile(midi_file, &midi)) return nullptr;
    return Open(soundfont, midi, sample_rate);
}

bool FluidTune::Load(const std::string& soundfont, std::span<const uint8_t> midi, int sample_rate) {
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", sample_rate);
    fluid_settings_setnum(settings_, "synth.gain", kGain);
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    // Pinning the samples in memory needs a privilege the game does not have.
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) return false;
    // No preset is chosen yet: choosing one loads its samples.
    if (fluid_synth_sfload(synth_, soundfont.c_str(), 0) == FLUID_FAILED) return false;
    player_ = new_fluid_player(synth_);
    if (player_ == nullptr) return false;
    fluid_player_set_playback_callback(player_, HandleEvent, this);
    return fluid_player_add_mem(player_, midi.data(), midi.size()) == FLUID_OK;
}

FluidTune::~FluidTune() {
    if (player_ != nullptr) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
    }
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
}

bool FluidTune::Start() {
    return fluid_player_play(player_) == FLUID_OK;
}

void FluidTune::Render(float* frames, int count) {
    fluid_synth_write_float(synth_, count, frames, 0, 2, frames, 1, 2);
}

bool FluidTune::IsSounding() const {
    return fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING ||
           fluid_synth_get_active_voice_count(synth_) > 0;
}

// Every event of the tune passes here on its way to the synthesiser.
int FluidTune::HandleEvent(void* data, fluid_midi_event_t* event) {
    auto* tune = static_cast<FluidTune*>(data);
    const int type = fluid_midi_event_get_type(event);
    const int channel = fluid_midi_event_get_channel(event);
    if (channel >= 0 && channel < static_cast<int>(tune->has_program_.size())) {
        bool& has_program = tune->has_program_[static_cast<size_t>(channel)];
        if (type == kProgramChange) {
            has_program = true;
        } else if (type == kNoteOn && fluid_midi_event_get_velocity(event) > 0 && !has_program) {
            // General MIDI's default: program 0, the drum kit on the drum channel.
            fluid_synth_program_change(tune->synth_, channel, 0);
            has_program = true;
        }
    }
    return fluid_synth_handle_midi_event(tune->synth_, event);
}

}  // namespace platform

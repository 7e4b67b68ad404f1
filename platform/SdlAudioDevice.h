#pragma once

// The sound device of real play: SDL2_mixer, one mixing channel per effect id
// plus one shared channel, MIDI music synthesised by FluidSynth from a General
// MIDI soundfont on the mixer's music channel, and the application's volume
// lines applied as gain.

#include <memory>
#include <string>

#include "platform/AudioDevice.h"

namespace platform {

// The first readable soundfont: from SDL_SOUNDFONTS, then the system's
// default General MIDI soundfont. Empty when there is none.
std::string FindSoundFont();

// The SDL device with the soundfont FindSoundFont gives, or the silent device
// when there is no audio output. Says nothing either way.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();
// The same with `soundfont`; without one (empty) the effects play and the
// music is silent, as it is when the soundfont cannot be loaded.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice(const std::string& soundfont);

}  // namespace platform

#pragma once

// The sound device of real play: SDL2_mixer, one mixing channel per effect id
// plus one shared channel, MIDI music through its FluidSynth decoder with a
// General MIDI soundfont, and the application's volume lines applied as gain.

#include <memory>
#include <string>

#include "platform/AudioDevice.h"

namespace platform {

// The first readable soundfont: from SDL_SOUNDFONTS, then the system's
// default General MIDI soundfont. Empty when there is none.
std::string FindSoundFont();

// The SDL device, or the silent device when there is no audio output or no
// soundfont. Says nothing either way.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

}  // namespace platform

#pragma once

// Sound output as the audio subsystem needs it: effect channels, one per sound
// id, and one music stream. This base class is the silent device: every call
// is a harmless no-op, used where there is no sound card or no soundfont.

#include <cstdint>
#include <string>

namespace platform {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The audio subsystem completes this interface; every operation has a
    // silent default here.
};

}  // namespace platform

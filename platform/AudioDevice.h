#pragma once

// Sound output as the audio subsystem needs it: effect channels, one per sound
// id, and one music stream. Silent (every call a harmless no-op returning
// false) when no device or no soundfont is there.

#include <cstdint>
#include <string>

namespace platform {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The audio subsystem completes this interface.
};

}  // namespace platform

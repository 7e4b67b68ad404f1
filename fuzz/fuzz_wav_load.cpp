// Hostile WAV images through the sound loader: the header is read, the data
// length checked and the samples handed to a recording device.

#include <cstddef>
#include <cstdint>
#include <span>

#include "audio/OSound.h"
#include "platform/FakeAudioDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> image(data, size);
    platform::FakeAudioDevice device;
    {
        OSoundData sound(device, 1);
        if (sound.Create(image)) sound.Play(true);
    }
    WaveImage wave;
    if (wave.Parse(image)) {
        const std::span<const uint8_t> samples = wave.AvailableSamples(image);
        device.PlayShared(wave.format, samples, true);
    }
    return 0;
}

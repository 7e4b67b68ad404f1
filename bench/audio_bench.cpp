// Costs the game thread pays for sound: turning a loaded WAV into a mixer
// channel's samples (sixteen at start-up) and starting an effect (every game
// event). Runs on SDL's dummy output unless another driver is asked for.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/SdlAudioDevice.h"

namespace {

std::unique_ptr<platform::AudioDevice> OpenDevice() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return platform::CreateSdlAudioDevice();
}

// `frames` of 16-bit mono samples, a plain saw tooth.
std::vector<uint8_t> Samples(int frames) {
    std::vector<uint8_t> samples(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<uint16_t>(i * 97);
        samples[2 * i] = static_cast<uint8_t>(value);
        samples[2 * i + 1] = static_cast<uint8_t>(value >> 8);
    }
    return samples;
}

void BM_CreateEffect(benchmark::State& state) {
    const auto device = OpenDevice();
    if (!device->IsOpen()) {
        state.SkipWithError("no audio output or no soundfont");
        return;
    }
    const int frames = static_cast<int>(state.range(0));
    const std::vector<uint8_t> samples = Samples(frames);
    const platform::PcmFormat format{1, 22050, 16};
    for (auto _ : state)
        benchmark::DoNotOptimize(device->CreateEffect(1, format, samples));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(samples.size()));
}
BENCHMARK(BM_CreateEffect)->Arg(2205)->Arg(22050);

void BM_PlayEffect(benchmark::State& state) {
    const auto device = OpenDevice();
    if (!device->IsOpen()) {
        state.SkipWithError("no audio output or no soundfont");
        return;
    }
    device->CreateEffect(1, {1, 22050, 16}, Samples(4410));
    for (auto _ : state)
        device->PlayEffect(1, true);
}
BENCHMARK(BM_PlayEffect);

}  // namespace

BENCHMARK_MAIN();

// Costs the game thread pays for sound: turning a loaded WAV into a mixer
// channel's samples (sixteen at start-up) and starting an effect (every game
// event). Runs on SDL's dummy output unless another driver is asked for.
// And the synthesiser thread's: rendering a second of each generated tune,
// so CPU time per iteration is that thread's share of a core while the tune
// plays.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FluidTune.h"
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
        state.SkipWithError("no audio output");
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
        state.SkipWithError("no audio output");
        return;
    }
    device->CreateEffect(1, {1, 22050, 16}, Samples(4410));
    for (auto _ : state)
        device->PlayEffect(1, true);
}
BENCHMARK(BM_PlayEffect);

// The generated tunes, in name order.
std::vector<std::string> Tunes() {
    std::vector<std::string> tunes;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GV_GAME_DIR) + "/music", error)) {
        if (entry.path().extension() == ".mid") tunes.push_back(entry.path().string());
    }
    std::sort(tunes.begin(), tunes.end());
    return tunes;
}

// Its first minute, a second at a time, at the mixer's rate.
void BM_RenderTuneSecond(benchmark::State& state) {
    constexpr int kRate = 44100;
    constexpr int kBlock = 512;
    const std::vector<std::string> tunes = Tunes();
    const auto index = static_cast<size_t>(state.range(0));
    if (index >= tunes.size()) {
        state.SkipWithError("no generated tune: build game_data first");
        return;
    }
    const auto tune = platform::FluidTune::OpenFile(platform::FindSoundFont(), tunes[index], kRate);
    if (tune == nullptr || !tune->Start()) {
        state.SkipWithError("no soundfont");
        return;
    }
    state.SetLabel(std::filesystem::path(tunes[index]).filename().string());
    std::vector<float> block(2 * kBlock);
    for (auto _ : state) {
        for (int frames = 0; frames < kRate; frames += kBlock)
            tune->Render(block.data(), kBlock);
    }
}
BENCHMARK(BM_RenderTuneSecond)->DenseRange(0, 4)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Presenting composed images on the SDL platform: converting a changed
// rectangle of the bottom-up 24-bit store into the client canvas, showing
// the window, and enlarging a canvas rectangle into the window (doubled, or
// full screen over a 1920 by 1080 display). Runs on SDL's dummy video driver
// unless SDL_VIDEODRIVER says otherwise. Items are pixels written.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/Letterbox.h"
#include "platform/NearestScale.h"
#include "platform/SdlPlatform.h"

namespace {

struct Sizes {
    int width;
    int height;
};

Sizes SizeFor(int64_t arg) {
    switch (arg) {
        case 28:
            return {28, 28};
        case 40:
            return {40, 36};
        default:
            return {643, 600};
    }
}

// One SDL window for the whole run: SDL starts once per process.
platform::SdlPlatform* Platform() {
    static platform::SdlPlatform* sdl = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        auto* made = new platform::SdlPlatform;
        if (!made->Initialize() || !made->CreateWindow("bench", 800, 600, false)) return made;
        made->ShowWindow();
        return made;
    }();
    return sdl;
}

struct Image {
    explicit Image(Sizes size)
        : pitch(((24 * size.width + 31) & ~31) / 8), bytes(pitch * (size.height + 1)) {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 7);
        view = {bytes.data(), pitch, size.width, size.height};
    }
    int pitch;
    std::vector<uint8_t> bytes;
    platform::ImageView view;
};

void Ours_PresentRect(benchmark::State& state) {
    const Sizes size = SizeFor(state.range(0));
    const Image image(size);
    platform::SdlPlatform* sdl = Platform();
    for (auto _ : state)
        sdl->PresentImage(image.view, {0, 0, size.width, size.height}, 79, 0);
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

// The converted rectangle and one showing of the window, as a tick does.
void Ours_PresentAndShow(benchmark::State& state) {
    const Sizes size = SizeFor(state.range(0));
    const Image image(size);
    platform::SdlPlatform* sdl = Platform();
    for (auto _ : state) {
        sdl->PresentImage(image.view, {0, 0, size.width, size.height}, 79, 0);
        sdl->WaitForInput(0);
    }
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

BENCHMARK(Ours_PresentRect)->Arg(28)->Arg(40)->Arg(643);
BENCHMARK(Ours_PresentAndShow)->Arg(28)->Arg(40)->Arg(643);

// Client rectangle of the given size copied into a window: Arg 1 doubled
// (1286 by 1200), Arg 0 full screen on 1920 by 1080 (1440 by 1080).
void Ours_ScaleNearest(benchmark::State& state) {
    const Sizes size = SizeFor(state.range(0));
    const bool doubled = state.range(1) == 1;
    const int client_width = doubled ? 643 : 800;
    const int window_width = doubled ? 1286 : 1920;
    const int window_height = doubled ? 1200 : 1080;
    const platform::Rect area =
        doubled ? platform::Rect{0, 0, 1286, 1200}
                : platform::LetterboxArea(window_width, window_height, client_width, 600);
    std::vector<uint32_t> client(static_cast<size_t>(client_width) * 600, 0x123456);
    std::vector<uint32_t> window(static_cast<size_t>(window_width) * window_height);
    const platform::PixelRows from{reinterpret_cast<uint8_t*>(client.data()), client_width * 4,
                                   client_width, 600};
    const platform::PixelRows to{reinterpret_cast<uint8_t*>(window.data()), window_width * 4,
                                 window_width, window_height};
    int64_t written = 0;
    for (auto _ : state) {
        const platform::Rect out =
            platform::ScaleNearest(from, {0, 0, size.width, size.height}, area, to);
        written += static_cast<int64_t>(out.Width()) * out.Height();
        benchmark::DoNotOptimize(window.data());
    }
    state.SetItemsProcessed(written);
}

BENCHMARK(Ours_ScaleNearest)->Args({28, 1})->Args({643, 1})->Args({28, 0})->Args({643, 0});

}  // namespace

BENCHMARK_MAIN();

// Presenting composed images on the SDL platform: converting a changed
// rectangle of the bottom-up 24-bit store into the window's texture, and
// showing the window. Runs on SDL's dummy video driver unless
// SDL_VIDEODRIVER says otherwise. Items are pixels.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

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

}  // namespace

BENCHMARK_MAIN();

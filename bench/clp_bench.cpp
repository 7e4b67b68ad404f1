// Loading clp files: the game loads its 35 full-window backgrounds (enciphered
// JPEG) and its button and cell sprite sets (raw with masks, in atlases)
// while the player waits at start-up.

#include <benchmark/benchmark.h>

#include <vector>

#include "gfx/ClpReader.h"
#include "gfx/ClpWriter.h"
#include "gfx/OClip.h"

namespace {

// Soft shapes and gradients, which is what the backgrounds look like.
ClpImage Picture(int width, int height, int32_t kind) {
    ClpImage image;
    image.width = width;
    image.height = height;
    image.kind = kind;
    image.jpeg_quality = 85;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int ring =
                ((x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2)) / 97;
            image.bgr.push_back(static_cast<uint8_t>(x * 255 / width));
            image.bgr.push_back(static_cast<uint8_t>(ring));
            image.bgr.push_back(static_cast<uint8_t>(y * 255 / height));
            if (kind == kClpRawMask) image.mask.push_back(ring > 4 ? 255 : 0);
        }
    }
    return image;
}

std::vector<uint8_t> Serialize(const ClpWriter& writer) {
    std::vector<uint8_t> bytes;
    writer.Serialize(&bytes);
    return bytes;
}

void LoadLoop(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    OClip clip;
    for (auto _ : state) {
        if (!LoadClpFromMemory(&clip, bytes.data(), bytes.size())) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(clip.frames.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}

void BM_LoadJpegBackground(benchmark::State& state) {
    ClpWriter writer;
    writer.AddImage(Picture(800, 600, kClpJpeg));
    LoadLoop(state, Serialize(writer));
}
BENCHMARK(BM_LoadJpegBackground)->Unit(benchmark::kMillisecond);

// A cell sprite set: 64 masked 40 x 40 frames in one atlas, four animations.
void BM_LoadMaskedSpriteAtlas(benchmark::State& state) {
    ClpWriter writer;
    for (int i = 0; i < 64; ++i)
        writer.AddImage(Picture(40, 40, kClpRawMask));
    writer.SetAtlas(64 * 40, 40);
    for (int j = 0; j < 4; ++j) {
        ClpAnimation& animation = writer.AddAnimation();
        for (int i = 0; i < 16; ++i)
            animation.frames.push_back({0, 0, j * 16 + i, 0xFF00FF, 0, 0, 0});
    }
    LoadLoop(state, Serialize(writer));
}
BENCHMARK(BM_LoadMaskedSpriteAtlas)->Unit(benchmark::kMicrosecond);

void BM_WriteJpegBackground(benchmark::State& state) {
    ClpWriter writer;
    writer.AddImage(Picture(800, 600, kClpJpeg));
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        writer.Serialize(&bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WriteJpegBackground)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

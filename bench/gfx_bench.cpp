// Our software drawing beside SDL's keyed blits and pixman's masked OVER on
// the same pixels. items_per_second counts destination pixels.

// SDL and pixman are included only as yardsticks; the game itself reaches
// SDL through platform/ alone.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "gfx/OBitmap.h"

namespace {

// Pixels of this colour are the sprites' background and are what the keyed draws skip.
constexpr uint32_t kKey = 0xFF00FF;

struct Size {
    int width;
    int height;
};

// 28 gives 28 x 28, 40 gives 40 x 36, and any other argument, 643 here, gives 643 x 600.
Size SizeFor(int64_t arg) {
    switch (arg) {
        case 28:
            return {28, 28};
        case 40:
            return {40, 36};
        default:
            return {643, 600};
    }
}

// How far inside the sprite's ellipse a pixel lies: < 0 outside, 0..1 across
// a soft two-pixel edge, 1 inside.
double Coverage(int col, int row, const Size& size) {
    const double rx = size.width / 2.0, ry = size.height / 2.0;
    const double dx = (col + 0.5 - rx) / rx, dy = (row + 0.5 - ry) / ry;
    // For 28 x 28, rx = ry = 14, so edge = (1 - distance) * 7: the centre clamps to 1, distance 1
    // gives 0, and distance 13/14 gives 0.5.
    const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry) / 2.0;
    return std::clamp(edge, -1.0, 1.0);
}

// A round sprite with varied colours on a key background and a mask whose
// edge is soft, like the game's cells and figures.
std::unique_ptr<OBitmap> MakeSprite(const Size& size, bool masked) {
    auto sprite = std::make_unique<OBitmap>(size.width, size.height);
    if (masked) sprite->CreateMask();
    for (int r = 0; r < size.height; ++r) {
        for (int c = 0; c < size.width; ++c) {
            const double cover = Coverage(c, r, size);
            // Both added terms stay below 0x40, so no byte carries and the colour tops out at
            // 0x5F40BF, never equal to kKey.
            const uint32_t colour = 0x204080 + ((c * 7) & 0x3F) * 0x10000 + ((r * 5) & 0x3F);
            sprite->SetPixel(c, r, cover > 0 ? colour : kKey);
            if (masked) {
                // The mask holds transparency: 255 outside the ellipse, 0 where cover is 1, and
                // 127 where cover is 0.5.
                const int mask = cover <= 0 ? 255 : static_cast<int>(255 * (1 - cover));
                sprite->SetMaskAt(c, r, static_cast<uint8_t>(mask));
            }
        }
    }
    sprite->SetColourKey(kKey);
    return sprite;
}

std::unique_ptr<OBitmap> MakeBackground(const Size& size) {
    auto background = std::make_unique<OBitmap>();
    background->Create(size.width, size.height, 0x103050);
    return background;
}

// Items are destination pixels per draw, for example 643 x 600 = 385,800 for the largest size.
void CountPixels(benchmark::State& state, const Size& size) {
    state.SetItemsProcessed(state.iterations() * int64_t{size.width} * size.height);
}

// A sprite without a mask and with no transparency set exercises OBitmap::Draw's keyed path.
void Ours_KeyedDraw(benchmark::State& state) {
    const Size size = SizeFor(state.range(0));
    auto sprite = MakeSprite(size, false);
    auto background = MakeBackground(size);
    for (auto _ : state) {
        OBitmap::Draw(background.get(), sprite.get(), 0, 0);
        benchmark::DoNotOptimize(background->Bits());
    }
    CountPixels(state, size);
}

// The same call as the keyed case, but the sprite now carries a soft-edged mask.
void Ours_MaskedDraw(benchmark::State& state) {
    const Size size = SizeFor(state.range(0));
    auto sprite = MakeSprite(size, true);
    auto background = MakeBackground(size);
    for (auto _ : state) {
        OBitmap::Draw(background.get(), sprite.get(), 0, 0);
        benchmark::DoNotOptimize(background->Bits());
    }
    CountPixels(state, size);
}

void Ours_BlendDraw(benchmark::State& state) {
    const Size size = SizeFor(state.range(0));
    auto sprite = MakeSprite(size, false);
    // A transparency of 128 sends Draw through its blending path.
    sprite->transparency = 128;
    auto background = MakeBackground(size);
    for (auto _ : state) {
        OBitmap::Draw(background.get(), sprite.get(), 0, 0);
        benchmark::DoNotOptimize(background->Bits());
    }
    CountPixels(state, size);
}

void Ours_SmoothDraw(benchmark::State& state) {
    const Size size = SizeFor(state.range(0));
    auto sprite = MakeSprite(size, true);
    auto background = MakeBackground(size);
    for (auto _ : state) {
        OBitmap::DrawSmooth(background.get(), sprite.get(), 0.5, 0.25);
        benchmark::DoNotOptimize(background->Bits());
    }
    CountPixels(state, size);
}

void Ours_Fill(benchmark::State& state) {
    const Size size = SizeFor(state.range(0));
    auto background = MakeBackground(size);
    for (auto _ : state) {
        background->Fill();
        benchmark::DoNotOptimize(background->Bits());
    }
    CountPixels(state, size);
}

// A 24-bit SDL surface holding the same pixels, top-down as SDL keeps them.
SDL_Surface* SurfaceFrom(const OBitmap& image) {
    // Rows are copied one at a time because the surface's pitch is SDL's own, and PixelAt(0, r)
    // gives each row's start whatever order OBitmap stores its rows in.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 24, SDL_PIXELFORMAT_BGR24);
    for (int r = 0; r < image.Height(); ++r) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + r * surface->pitch;
        std::memcpy(row, image.PixelAt(0, r), size_t{3} * image.Width());
    }
    return surface;
}

void SdlKeyedBlit(benchmark::State& state, bool rle) {
    const Size size = SizeFor(state.range(0));
    SDL_Surface* sprite = SurfaceFrom(*MakeSprite(size, false));
    SDL_Surface* background = SurfaceFrom(*MakeBackground(size));
    // SDL's key is mapped from the same colour as kKey, so SDL skips exactly the pixels that
    // Ours_KeyedDraw skips.
    SDL_SetColorKey(sprite, SDL_TRUE, SDL_MapRGB(sprite->format, 0xFF, 0x00, 0xFF));
    SDL_SetSurfaceRLE(sprite, rle ? 1 : 0);
    // With blending off, only the colour key decides which pixels are copied.
    SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_BlitSurface(sprite, nullptr, background, nullptr);
        benchmark::DoNotOptimize(background->pixels);
    }
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(background);
    CountPixels(state, size);
}

void SDL_KeyedBlit(benchmark::State& state) {
    SdlKeyedBlit(state, false);
}
void SDL_KeyedBlitRLE(benchmark::State& state) {
    SdlKeyedBlit(state, true);
}

// The destructor body unrefs the image before the members are destroyed, so bits outlives the
// pixman image that points into it.
struct PixmanImage {
    std::unique_ptr<uint32_t[]> bits;
    pixman_image_t* image = nullptr;
    ~PixmanImage() {
        if (image) pixman_image_unref(image);
    }
};

void MakePixman24(const OBitmap& from, PixmanImage* out) {
    // Rows are laid out at the bitmap's own pitch, and the buffer is sized as stride / 4 words per
    // row.
    const int stride = DibSection::PitchFor(from.Width());
    out->bits.reset(new uint32_t[stride / 4 * from.Height()]);
    auto* bytes = reinterpret_cast<uint8_t*>(out->bits.get());
    for (int r = 0; r < from.Height(); ++r)
        std::memcpy(bytes + r * stride, from.PixelAt(0, r), size_t{3} * from.Width());
    out->image = pixman_image_create_bits(PIXMAN_r8g8b8, from.Width(), from.Height(),
                                          out->bits.get(), stride);
}

void Pixman_MaskedOver(benchmark::State& state) {
    const Size size = SizeFor(state.range(0));
    const auto sprite = MakeSprite(size, true);
    PixmanImage source, destination, mask;
    MakePixman24(*sprite, &source);
    MakePixman24(*MakeBackground(size), &destination);
    // pixman's a8 is coverage, our mask is transparency.
    const int mask_stride = (size.width + 3) & ~3;
    mask.bits.reset(new uint32_t[mask_stride / 4 * size.height]);
    auto* alpha = reinterpret_cast<uint8_t*>(mask.bits.get());
    for (int r = 0; r < size.height; ++r)
        for (int c = 0; c < size.width; ++c)
            alpha[r * mask_stride + c] = static_cast<uint8_t>(255 - sprite->MaskAt(c, r));
    mask.image =
        pixman_image_create_bits(PIXMAN_a8, size.width, size.height, mask.bits.get(), mask_stride);
    for (auto _ : state) {
        // OVER composites the whole sprite through the mask onto the destination at the origin.
        pixman_image_composite32(PIXMAN_OP_OVER, source.image, mask.image, destination.image, 0, 0,
                                 0, 0, 0, 0, size.width, size.height);
        benchmark::DoNotOptimize(destination.bits.get());
    }
    CountPixels(state, size);
}

}  // namespace

// Each case runs at the three sizes that SizeFor maps from these arguments.
BENCHMARK(Ours_KeyedDraw)->Arg(28)->Arg(40)->Arg(643);
BENCHMARK(Ours_MaskedDraw)->Arg(28)->Arg(40)->Arg(643);
BENCHMARK(Ours_BlendDraw)->Arg(28)->Arg(40)->Arg(643);
BENCHMARK(Ours_SmoothDraw)->Arg(28)->Arg(40)->Arg(643);
BENCHMARK(Ours_Fill)->Arg(28)->Arg(40)->Arg(643);
BENCHMARK(SDL_KeyedBlit)->Arg(28)->Arg(40)->Arg(643);
BENCHMARK(SDL_KeyedBlitRLE)->Arg(28)->Arg(40)->Arg(643);
BENCHMARK(Pixman_MaskedOver)->Arg(28)->Arg(40)->Arg(643);

BENCHMARK_MAIN();

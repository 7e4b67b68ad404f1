// Text through the SDL2_ttf rasteriser: one short line drawn into a bitmap,
// and a help-sized text laid out into shadowed, justified pages. Text is
// drawn when a screen is built, never per frame; these show what that costs
// with the fonts kept open.

#include <benchmark/benchmark.h>

#include <string>

#include "gfx/AClipText.h"
#include "gfx/OBitmap.h"
#include "gfx/TextStyle.h"
#include "platform/FakePlatform.h"
#include "platform/SdlTextRasterizer.h"

namespace {

void InstallPlatform() {
    static platform::FakePlatform fake;
    static const bool installed = [] {
        platform::Install(&fake);
        fake.SetTextRasterizer(platform::CreateSdlTextRasterizer());
        return true;
    }();
    (void)installed;
}

std::string HelpSizedText() {
    const std::string paragraph =
        "In all games the goal is to keep the board from filling up as long as possible "
        "while scoring as high as possible. Full lines vanish, and more lines at once give "
        "more points.\n";
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += paragraph;
    return text;
}

void Sdl_DrawShortLine(benchmark::State& state) {
    InstallPlatform();
    CurrentTextStyle() = TextStyle();
    OBitmap bitmap(200, 30);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bitmap.DrawText("Score: 1234567", 2, 4));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Sdl_DrawShortLine);

void Sdl_LayOutHelpText(benchmark::State& state) {
    InstallPlatform();
    TextStyle style;
    style.SetFace("Times New Roman");
    style.size = 12;
    style.style_flags = kTextBold;
    style.text_colour = 0xFFFFFF;
    style.back_colour = 0x000100;
    const std::string text = HelpSizedText();
    for (auto _ : state) {
        AClipText clip(&style, 10, 40, 620, 480);
        clip.shadow = state.range(0) != 0;
        clip.SetText(text.c_str(), 1);
        benchmark::DoNotOptimize(clip.frame_count);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(Sdl_LayOutHelpText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// One full search of the automatic player, from Begin to the last Next, for
// every kind on every grid, on a glass half full of rubble as in mid-game.
// Demo play runs one search per figure inside a 10 ms tick.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "board/GameWide.h"
#include "board/GridGeometry.h"
#include "board/RFigure.h"
#include "board/RGlass.h"
#include "board/RThinker.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "game/PlainGameHost.h"
#include "game/RMosaicEngine.h"

namespace {

constexpr int kRubbleRows = 8;

// Rows of blocks with two gaps each, coloured so that no group is complete.
void FillRubble(RGlass* glass) {
    for (int r = glass->height - kRubbleRows; r < glass->height; ++r) {
        for (int c = 0; c < glass->width; ++c) {
            if ((c * 3 + r * 7) % glass->width < 2) continue;
            glass->SetCellByte(c, r, static_cast<uint8_t>(1 + (c + 2 * r) % 6));
        }
    }
}

void BM_ThinkerSearch(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int grid = static_cast<int>(state.range(1));
    g_game_wide.Reset();
    PlainGameHost host;
    host.difficulty = kExpert;
    // The picture kind needs a picture to start from: one special block.
    const GridLayout& layout = LayoutOfGrid(grid);
    const char* const level_keys[] = {"Square", "Hexagon", "Triangle"};
    std::string picture = "{";
    for (int r = kFirstVisibleRow; r < layout.height; ++r)
        picture += std::string(r == 6 ? "[R" : "[.") +
                   std::string(static_cast<size_t>(layout.width - 1), '.') + "]";
    host.game_data.SetInt(std::string(level_keys[grid]) + "LevelCount", 1);
    host.game_data.values[std::string(level_keys[grid]) + "Level0"] = picture + "}";
    std::srand(7);
    std::unique_ptr<RQuadroEngine> engine;
    if (IsPlacementKind(kind)) {
        engine = std::make_unique<RMosaicEngine>(&host, kind, grid);
    } else {
        engine = std::make_unique<RQuadroEngine>(&host, kind, grid);
    }
    engine->NewGame();
    engine->Tick(10);  // the first two figures; the current one at the entry
    FillRubble(engine->glass);
    if (engine->current == nullptr) {
        state.SkipWithError("no figure came into play");
        return;
    }
    RThinker* thinker = engine->thinker;
    RGlass* glass = engine->glass;
    thinker->figure = engine->current;
    thinker->glass = glass;
    glass->drawing = false;
    for (auto _ : state) {
        thinker->Search();
        benchmark::DoNotOptimize(thinker->best_rating);
    }
    glass->drawing = true;
    state.SetLabel(std::string(kKindKeys[kind]) + "/" + std::string(kGridKeys[grid]));
}

BENCHMARK(BM_ThinkerSearch)
    ->ArgsProduct({{kQuadro, kVivoro, kColumns, kPictris, kMosaic, kColorMosaic},
                   {kSquare, kHexagon, kTriangle}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

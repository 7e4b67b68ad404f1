// The board work the automatic player repeats thousands of times per move:
// dropping a clone, stamping it and resolving the glass, with drawing off.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "board/FigureFactory.h"
#include "board/GameWide.h"
#include "board/GlassFactory.h"
#include "board/GridGeometry.h"
#include "board/RFigure.h"
#include "board/RGlass.h"

namespace {

std::unique_ptr<RGlass> MakeGlass(int grid, bool colour) {
    std::unique_ptr<RGlass> glass(NewGlass(grid, colour));
    LayOutGlass(glass.get(), grid);
    glass->Attach(nullptr);
    glass->drawing = false;
    return glass;
}

// The lower half of the board filled at random, with holes.
void FillLowerHalf(RGlass* glass) {
    srand(42);
    for (int r = glass->height / 2; r < glass->height; ++r) {
        for (int c = 0; c < glass->width; ++c) {
            if (rand() % 4 != 0) glass->SetCellByte(c, r, static_cast<uint8_t>(rand() % 6 + 1));
        }
    }
}

// One probe of the falling thinker: drop a clone from the entry point,
// stamp it, resolve the glass, put the area back.
void BM_DropStampResolve(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(0));
    g_game_wide.Reset();
    g_game_wide.kind = kQuadro;
    auto glass = MakeGlass(grid, false);
    FillLowerHalf(glass.get());
    const std::vector<uint8_t> saved = glass->area;
    srand(7);
    std::unique_ptr<RFigure> figure(CreateFigure(grid, kQuadro));
    figure->AttachToGlass(glass.get());
    const GridLayout& layout = LayoutOfGrid(grid);
    figure->SetPosition(layout.entry_x, layout.entry_y);
    figure->Layout();
    for (auto _ : state) {
        std::unique_ptr<RFigure> probe(figure->Clone());
        probe->Layout();
        while (probe->CanMoveDown()) {
            probe->MoveDown();
            probe->Layout();
        }
        if (probe->Fits()) {
            probe->Stamp();
            for (int n = glass->FindRemovable(); n != 0; n = glass->FindRemovable()) {
                glass->MarkRemovable();
                glass->RemoveMarked();
                while (!glass->CollapseStep()) {
                }
            }
        }
        glass->area = saved;
        benchmark::DoNotOptimize(glass->area.data());
    }
}
BENCHMARK(BM_DropStampResolve)->Arg(kSquare)->Arg(kHexagon)->Arg(kTriangle);

void BM_FindColourGroups(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(0));
    g_game_wide.Reset();
    g_game_wide.kind = kColorMosaic;
    auto glass = MakeGlass(grid, true);
    FillLowerHalf(glass.get());
    for (auto _ : state) {
        benchmark::DoNotOptimize(glass->FindRemovable());
    }
}
BENCHMARK(BM_FindColourGroups)->Arg(kSquare)->Arg(kHexagon)->Arg(kTriangle);

void BM_FindLines(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(0));
    g_game_wide.Reset();
    auto glass = MakeGlass(grid, false);
    FillLowerHalf(glass.get());
    for (auto _ : state) {
        benchmark::DoNotOptimize(glass->FindRemovable());
    }
}
BENCHMARK(BM_FindLines)->Arg(kSquare)->Arg(kHexagon)->Arg(kTriangle);

}  // namespace

BENCHMARK_MAIN();

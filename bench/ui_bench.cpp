// One screen update of a full game screen: a 643x600 screen with a
// background image, a full board of 28x28 cells, a falling figure, digit
// displays and buttons (about 300 clips), redrawn whole (mode 1) or by dirty
// rectangles while only the figure moves (mode 3).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/OWindow.h"
#include "platform/FakePlatform.h"
#include "ui/OEngine.h"

namespace {

constexpr int kScreenWidth = 643;
constexpr int kScreenHeight = 600;
constexpr int kCell = 28;
constexpr int kBoardColumns = 12;
constexpr int kBoardRows = 20;
constexpr uint32_t kKey = 0xFF00FF;

class BenchWindow : public OWindow {
  public:
    bool OnCreate() override { return true; }
};

// A rounded cell with a soft-edged mask, like the game's cell sprites.
OBitmap* Cell(uint32_t colour) {
    auto* cell = new OBitmap(kCell, kCell);
    cell->CreateMask();
    for (int r = 0; r < kCell; ++r)
        for (int c = 0; c < kCell; ++c) {
            const int edge = std::min({c, r, kCell - 1 - c, kCell - 1 - r});
            cell->SetPixel(c, r, colour + ((c * 3 + r) & 0x1F));
            cell->SetMaskAt(c, r, edge == 0 ? 255 : edge == 1 ? 128 : 0);
        }
    return cell;
}

// A keyed image, like buttons and digits.
OBitmap* Keyed(int width, int height, uint32_t colour) {
    auto* image = new OBitmap(width, height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            image->SetPixel(c, r, (c + r) % 7 == 0 ? kKey : colour + ((c ^ r) & 0x3F));
    image->SetColourKey(kKey);
    return image;
}

OClip* ClipOf(OBitmap* frame, double x, double y, double depth) {
    auto* clip = new OClip;
    clip->AddFrame(frame);
    clip->x = x;
    clip->y = y;
    clip->depth = depth;
    return clip;
}

struct GameScreen {
    GameScreen() {
        platform::Install(&fake);
        window.SetTickPeriod(10);
        window.Create("Gravonia 2", "OMainWindow", 800, 600, kShowNormal);
        engine = std::make_unique<OEngine>(&window, 0, 0, kScreenWidth, kScreenHeight);
        engine->AddClip(ClipOf(Keyed(kScreenWidth, kScreenHeight, 0x203040), 0, 0, 100));
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardColumns; ++c)
                engine->AddClip(ClipOf(Cell(0x400000 * (1 + (r + c) % 3)), 150 + kCell * c,
                                       20 + kCell * r, 10));
        for (int i = 0; i < 4; ++i) {
            figure.push_back(ClipOf(Cell(0x00C000), 234 + kCell * i, 40, 1));
            engine->AddClip(figure.back());
        }
        for (int i = 0; i < 30; ++i)
            engine->AddClip(
                ClipOf(Keyed(18, 30, 0x808000), 510 + 20 * (i % 6), 40 + 40 * (i / 6), 5));
        for (int i = 0; i < 10; ++i)
            engine->AddClip(ClipOf(Keyed(90, 32, 0x606060), 20, 40 + 45 * i, 5));
        engine->Activate(nullptr);
    }
    ~GameScreen() {
        engine.reset();
        platform::Install(nullptr);
    }

    platform::FakePlatform fake;
    BenchWindow window;
    std::unique_ptr<OEngine> engine;
    std::vector<OClip*> figure;
};

void Ui_UpdateMode1(benchmark::State& state) {
    GameScreen screen;
    screen.engine->redraw_mode = 1;
    for (auto _ : state)
        screen.engine->Update(10);
    state.counters["clips"] = static_cast<double>(screen.engine->clips.size());
}

void Ui_UpdateMode3OneFigureMoves(benchmark::State& state) {
    GameScreen screen;
    screen.engine->redraw_mode = 3;
    int step = 0;
    for (auto _ : state) {
        // Down a pixel per update, back up after a while, as a falling figure.
        const double dy = (step++ / 200) % 2 == 0 ? 1 : -1;
        for (OClip* block : screen.figure)
            block->y += dy;
        screen.engine->Update(10);
    }
    state.counters["clips"] = static_cast<double>(screen.engine->clips.size());
}

}  // namespace

BENCHMARK(Ui_UpdateMode1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ui_UpdateMode3OneFigureMoves)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

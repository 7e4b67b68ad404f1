/*
 * Plays one selection without a window: RunDemo builds a DemoRun, which resets the shared
 * game-wide state, seeds rand, builds the engine for the kind and grid, and ticks it in fixed
 * virtual steps. After each tick, Observe adds up figures, removal units, best score and top
 * level, then checks the invariants; the run stops at the first one that breaks. Search time is
 * measured around the tick in which the engine moves from StateEnter to StateGuided. The host
 * counts games by the zero count that each new game shows.
 */
#include "game/DemoPlayer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "board/GameWide.h"
#include "board/RFigure.h"
#include "board/RGlass.h"
#include "config/GameData.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "game/PlainGameHost.h"
#include "game/RMosaicEngine.h"

namespace {

// Virtual milliseconds per tick: Play runs virtual_seconds * 1000 / kTickMs ticks, so the default
// 60 seconds give 6000 ticks.
constexpr int kTickMs = 10;

// Counts the games: every new game shows a count of 0, which a running game
// never shows again.
class DemoHost : public PlainGameHost {
  public:
    void ShowCount(int value) override {
        if (value == 0) ++games;
        PlainGameHost::ShowCount(value);
    }
    // Sounds are dropped and only the last message is kept, unlike the base host, which records
    // every one.
    void PlaySound(int) override {}
    void ShowMessage(const char* text) override { last_message = text; }

    int games = 0;
    std::string last_message;
};

// Placement kinds need the mosaic engine's enter and guided-move handlers; every other kind uses
// the base engine.
std::unique_ptr<RQuadroEngine> NewEngine(GameHost* host, int kind, int grid) {
    if (IsPlacementKind(kind)) return std::make_unique<RMosaicEngine>(host, kind, grid);
    return std::make_unique<RQuadroEngine>(host, kind, grid);
}

// Whether the blocks of a falling figure lie on empty cells. The pivot of a
// hollow figure has no block, so its cell may be filled.
bool FigureOverlaps(RFigure& figure, RGlass& glass) {
    // The pivot cell is only read and cleared when it lies inside the glass.
    const bool hollow = figure.HasFlag(FIGURE_HOLLOW_ROOT) && glass.Inside(figure.col, figure.row);
    const uint8_t under_pivot = hollow ? glass.Cell(figure.col, figure.row) : 0;
    // The pivot cell is emptied only for the Fits test, and its byte is put back afterwards, so
    // the glass is unchanged on return.
    if (hollow) glass.SetCellByte(figure.col, figure.row, 0);
    const bool overlaps = !figure.Fits();
    if (hollow) glass.SetCellByte(figure.col, figure.row, under_pivot);
    return overlaps;
}

bool CellsValid(const RGlass& glass) {
    for (const uint8_t cell : glass.area) {
        // Only the content bits are tested, so flags kept in a cell do not count; the picture
        // letters map to colours 1 to 6.
        if ((cell & kCellContentMask) > 6) return false;
    }
    return true;
}

class DemoRun {
  public:
    DemoRun(const DemoRequest& request, const GameTables& tables, const OConfig& game_data)
        : request_(request) {
        host_.tables = tables;
        host_.game_data = game_data;
        host_.demo = true;
        host_.difficulty = request.difficulty;
        host_.game_speed = request.game_speed;
    }

    DemoStats Play() {
        // The reset comes before the engine is built because the engine's constructor writes kind,
        // grid and speeds into g_game_wide; the seed makes the run repeatable.
        g_game_wide.Reset();
        std::srand(request_.seed);
        engine_ = NewEngine(&host_, request_.kind, request_.grid);
        engine_->NewGame();
        // The loop also ends at the first broken invariant, so broken names only that one.
        const int ticks = request_.virtual_seconds * 1000 / kTickMs;
        for (int i = 0; i < ticks && stats_.broken.empty(); ++i)
            Step();
        stats_.games = host_.games;
        return stats_;
    }

  private:
    void Step() {
        const int state_before = engine_->state;
        const int games_before = host_.games;
        // The start time is taken before the tick, so a recorded search includes the whole tick in
        // which the thinker ran.
        const auto start = std::chrono::steady_clock::now();
        engine_->Tick(kTickMs);
        // The search runs when a figure has entered the view.
        if (state_before == StateEnter && engine_->state == StateGuided) RecordSearch(start);
        // A new game puts the score back to 0, so the reference score is reset too and the score
        // check does not report that drop.
        if (host_.games != games_before) last_score_ = 0;
        Observe();
    }

    bool IsPlacementKindNow() const { return IsPlacementKind(request_.kind); }

    void RecordSearch(std::chrono::steady_clock::time_point start) {
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        stats_.think_us_total += micros;
        if (micros > stats_.think_us_max) stats_.think_us_max = micros;
        ++stats_.searches;
    }

    void Observe() {
        RQuadroEngine& engine = *engine_;
        // A figure is counted each time current changes to a non-null figure.
        if (engine.current != nullptr && engine.current != last_current_) ++stats_.figures;
        last_current_ = engine.current;
        // Only growth of elem_count is added, so its reset to 0 at a new game takes nothing away.
        if (engine.elem_count > last_units_) stats_.units += engine.elem_count - last_units_;
        last_units_ = engine.elem_count;
        if (engine.score > stats_.best_score) stats_.best_score = engine.score;
        if (engine.level > stats_.max_level) stats_.max_level = engine.level;
        CheckInvariants(engine);
    }

    void CheckInvariants(RQuadroEngine& engine) {
        // The checks are tried in order and only the first failing one is recorded; last_score_ is
        // updated in every case.
        if (!CellsValid(*engine.glass)) {
            stats_.broken = "a cell holds a content above 6";
        } else if (engine.score < last_score_) {
            stats_.broken = "the score fell within a game";
        } else if (!IsPlacementKindNow() && engine.current != nullptr && FallingState(engine) &&
                   FigureOverlaps(*engine.current, *engine.glass)) {
            stats_.broken = "the falling figure overlaps a filled cell";
        }
        last_score_ = engine.score;
    }

    // The states in which a figure is in the glass and moving.
    static bool FallingState(const RQuadroEngine& engine) {
        return engine.state == StateFall || engine.state == StateDrop ||
               engine.state == StateEnter || engine.state == StateGuided;
    }

    DemoRequest request_;
    DemoHost host_;
    std::unique_ptr<RQuadroEngine> engine_;
    DemoStats stats_;
    const RFigure* last_current_ = nullptr;
    int last_units_ = 0;
    int last_score_ = 0;
};

}  // namespace

DemoStats RunDemo(const DemoRequest& request, const GameTables& tables, const OConfig& game_data) {
    DemoRun run(request, tables, game_data);
    return run.Play();
}

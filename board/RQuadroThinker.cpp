#include "board/RQuadroThinker.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "board/GameWide.h"
#include "board/RFigure.h"
#include "board/RGlass.h"
#include "config/Selection.h"

namespace {

// The weights of the board rating, in thousandths: in whole numbers the
// rating is exact (floating point moved some whole ratings one step towards
// zero).
constexpr int64_t kDepthWeight = 3166;
constexpr int64_t kBumpinessWeight = -17186;
constexpr int64_t kHoleWeight = -70898;
constexpr int64_t kWeightScale = 1000;

// One column of the visible board seen from the top: filled flags in order.
struct ColumnProfile {
    int depth = 0;  // empty cells above the first filled one
    int holes = 0;  // empty cells below it
};

ColumnProfile Profile(const std::vector<bool>& filled) {
    ColumnProfile profile;
    size_t i = 0;
    while (i < filled.size() && !filled[i])
        ++i;
    profile.depth = static_cast<int>(i);
    for (; i < filled.size(); ++i) {
        if (!filled[i]) ++profile.holes;
    }
    return profile;
}

// The visible cells of each column, top first; on the triangle grid a column
// is a strip of two cell columns ordered by their top edges.
std::vector<std::vector<bool>> VisibleColumns(const RGlass& glass) {
    const int visible_rows = glass.height - kFirstVisibleRow;
    std::vector<std::vector<bool>> columns;
    if (glass.GridIndex() != kTriangle) {
        for (int c = 0; c < glass.width; ++c) {
            std::vector<bool>& column = columns.emplace_back(visible_rows);
            for (int r = kFirstVisibleRow; r < glass.height; ++r) {
                column[r - kFirstVisibleRow] = glass.Cell(c, r) != 0;
            }
        }
        return columns;
    }
    for (int strip = 0; strip < glass.width / 2; ++strip) {
        std::vector<bool>& column = columns.emplace_back(2 * visible_rows);
        for (int c = 2 * strip; c <= 2 * strip + 1; ++c) {
            const int shift = TriangleCellRaised(c) ? 10 : 9;
            for (int r = kFirstVisibleRow; r < glass.height; ++r) {
                column[2 * r - shift] = glass.Cell(c, r) != 0;
            }
        }
    }
    return columns;
}

}  // namespace

RQuadroThinker::~RQuadroThinker() {
    delete probe;
}

int RQuadroThinker::OrientationCount() const {
    if (g_game_wide.kind == kColumns) return 3;
    return glass->GridIndex() == kSquare ? 4 : 6;
}

void RQuadroThinker::ReplaceProbe() {
    delete probe;
    probe = figure->Clone();
    probe->Layout();
}

void RQuadroThinker::Begin() {
    RThinker::Begin();
    best_x = figure->x;
    best_y = figure->y;
    best_turns = 0;
    going_right = false;
    turns = 0;
    ReplaceProbe();
}

bool RQuadroThinker::Next() {
    if (turns >= OrientationCount()) return false;
    if (!going_right) {
        if (probe->CanMoveLeft()) {
            probe->MoveLeft();
            probe->Layout();
            return true;
        }
        going_right = true;
        ReplaceProbe();
    }
    if (probe->CanMoveRight()) {
        probe->MoveRight();
        probe->Layout();
        return true;
    }
    going_right = false;
    delete probe;
    probe = nullptr;
    // A refused turn counts all the same, so the search always ends.
    figure->TryRotateCcw();
    figure->Layout();
    ReplaceProbe();
    ++turns;
    return turns < OrientationCount();
}

void RQuadroThinker::DropProbe() {
    while (probe->CanMoveDown()) {
        probe->MoveDown();
        probe->Layout();
    }
}

void RQuadroThinker::TryPlace() {
    removed = 0;
    const int start_x = probe->x;
    const int start_y = probe->y;
    DropProbe();
    if (probe->Fits()) {
        probe->Stamp();
        removed = ResolveRemovals();
    }
    probe->x = start_x;
    probe->y = start_y;
    probe->Layout();
}

int RQuadroThinker::RateBoard(const RGlass& glass) {
    int depth_sum = 0;
    int bumpiness = 0;
    int holes = 0;
    int previous_depth = 0;
    bool first = true;
    for (const std::vector<bool>& column : VisibleColumns(glass)) {
        const ColumnProfile profile = Profile(column);
        depth_sum += profile.depth;
        holes += profile.holes;
        if (!first) bumpiness += std::abs(profile.depth - previous_depth);
        previous_depth = profile.depth;
        first = false;
    }
    return Rating(depth_sum, bumpiness, holes);
}

int RQuadroThinker::Rating(int depth_sum, int bumpiness, int holes) {
    // Integer division truncates towards zero, as the rating asks.
    return static_cast<int>(
        (kDepthWeight * depth_sum + kBumpinessWeight * bumpiness + kHoleWeight * holes) /
        kWeightScale);
}

int RQuadroThinker::Rate() {
    if (IsColourKind(g_game_wide.kind) && removed > 0) return removed * 10000;
    return RateBoard(*glass);
}

void RQuadroThinker::Remember() {
    best_x = probe->x;
    best_y = probe->y;
    best_turns = turns;
}

void RQuadroThinker::PreparePath() {
    turns = 0;
    going_right = best_x >= figure->x;
}

bool RQuadroThinker::Step() {
    if (turns < best_turns) {
        ++turns;
        figure->TryRotateCcw();
        figure->Layout();
        return true;
    }
    if (!going_right && best_x < figure->x) {
        if (!figure->CanMoveLeft()) return false;
        figure->MoveLeft();
        figure->Layout();
        return true;
    }
    if (going_right && figure->x < best_x) {
        if (!figure->CanMoveRight()) return false;
        figure->MoveRight();
        figure->Layout();
        return true;
    }
    return false;
}

/*
 * Drives a placement figure by key actions and by pointer. While the engine is in StateFall, Tick
 * keeps a marker clone of the current figure on the visible cell nearest the pointer, updated only
 * when the pointer has moved and lies within the board bounds. PointerClicked hands that cell to
 * the mosaic thinker, which guides the figure there in StateGuided. PutDown stamps the figure
 * where it stands if it fits, frees it and sends the engine to StateCheck.
 */
#include "board/RMosaicController.h"

#include <cstdlib>

#include "board/GridGeometry.h"
#include "board/RFigure.h"
#include "board/RGameCore.h"
#include "board/RGlass.h"
#include "board/RMosaicThinker.h"
#include "ui/OEngine.h"

namespace {

// Where a placement lies from the pointer: distance of its box centre.
int DistanceToPointer(const RFigure& figure, int x, int y) {
    // Manhattan distance from the box centre. A box of 100..140 by 200..220 has centre (120, 210);
    // a pointer at (130, 200) gives 10 + 10 = 20.
    const int centre_x = (figure.left + figure.right) / 2;
    const int centre_y = (figure.top + figure.bottom) / 2;
    return std::abs(centre_x - x) + std::abs(centre_y - y);
}

bool InsideVisibleBoard(const RFigure& figure, const RGlass& glass) {
    // The whole cell box must lie within the visible rows and the glass columns.
    return figure.min_row >= kFirstVisibleRow && figure.max_row < glass.height &&
           figure.min_col >= 0 && figure.max_col < glass.width;
}

}  // namespace

RMosaicController::~RMosaicController() = default;

void RMosaicController::PointerMoved(int x, int y) {
    pointer_x = x;
    pointer_y = y;
}

void RMosaicController::Apply() {
    // Outside StateFall nothing happens. The turn bit moves the figure up here, and both special
    // actions run before the base class sees the rest.
    if (engine->state != StateFall) return;
    if (actions & kMoveDrop) PutDown();
    if (actions & kMoveTurn) MoveUp();
    RQuadroController::Apply();
}

void RMosaicController::PutDown() {
    // actions is cleared first, so a refused drop is not repeated on the next Apply.
    actions = 0;
    RFigure* figure = engine->current;
    if (figure == nullptr) return;
    if (!figure->Fits()) {
        engine->PlaySound(kSoundRefused);
        return;
    }
    figure->Stamp();
    // Clips are released before the figure is deleted, and current is nulled so nothing touches
    // the freed figure.
    figure->ReleaseSprites();
    delete figure;
    engine->current = nullptr;
    engine->glass->Refresh();
    engine->state = StateCheck;
    engine->timer = 0;
    engine->PlaySound(kSoundLanded);
}

void RMosaicController::MoveUp() {
    actions = 0;
    RFigure* figure = engine->current;
    if (figure == nullptr || !figure->CanMoveUp()) return;
    figure->MoveUp();
    figure->Layout();
}

void RMosaicController::RemoveMarker() {
    if (engine->marker != nullptr) {
        engine->marker->ReleaseSprites();
        delete engine->marker;
        engine->marker = nullptr;
    }
    // -1 makes the next Tick see a change and rebuild the marker, and it makes PointerClicked
    // refuse until then.
    last_x = -1;
    last_y = -1;
}

void RMosaicController::EnsureMarker() {
    if (engine->marker != nullptr || engine->current == nullptr) return;
    // The marker is a clone in kMarkerColour with its own clips from figure_set.
    RFigure* marker = engine->current->Clone();
    marker->SetColor(kMarkerColour);
    marker->CreateSprites(engine->glass->figure_set);
    if (marker->scene != nullptr) marker->scene->SortByDepth();
    engine->marker = marker;
}

void RMosaicController::FollowPointer() {
    RFigure* marker = engine->marker;
    const RGlass& glass = *engine->glass;
    const bool triangle = glass.GridIndex() == kTriangle;
    // On the triangle grid only columns matching the marker's current column parity are tried,
    // stepping by two.
    const int first_col = triangle ? (marker->col & 1) : 0;
    const int col_step = triangle ? 2 : 1;
    // The nearest box wins, and the first one found wins a tie. If no placement fits the visible
    // board, the marker goes to cell (0, 0).
    int best_distance = 1000000;
    int best_col = 0;
    int best_row = 0;
    for (int c = first_col; c < glass.width; c += col_step) {
        for (int r = kFirstVisibleRow; r < glass.height; ++r) {
            marker->SetCell(c, r);
            marker->Layout();
            if (!InsideVisibleBoard(*marker, glass)) continue;
            const int distance = DistanceToPointer(*marker, pointer_x, pointer_y);
            if (distance < best_distance) {
                best_distance = distance;
                best_col = c;
                best_row = r;
            }
        }
    }
    marker->SetCell(best_col, best_row);
    marker->Layout();
}

void RMosaicController::Tick(int /*elapsed_ms*/) {
    if (engine->state != StateFall) {
        RemoveMarker();
        return;
    }
    // Nothing is done unless the pointer moved since the last Tick.
    if (pointer_x == last_x && pointer_y == last_y) return;
    last_x = pointer_x;
    last_y = pointer_y;
    if (pointer_x < kBoardLeft || pointer_x > kBoardRight || pointer_y < kBoardTop ||
        pointer_y > kBoardBottom) {
        RemoveMarker();
        return;
    }
    EnsureMarker();
    if (engine->marker != nullptr) FollowPointer();
}

void RMosaicController::PointerClicked() {
    // Needs a marker placed by Tick. A marker that does not fit, or a missing mosaic thinker or
    // current figure, is refused with a sound.
    if (last_x < 0 || last_y < 0 || engine->marker == nullptr) return;
    auto* thinker = dynamic_cast<RMosaicThinker*>(engine->thinker);
    if (!engine->marker->Fits() || thinker == nullptr || engine->current == nullptr) {
        engine->PlaySound(kSoundRefused);
        return;
    }
    // The thinker gets the marker's cell as its target and the figure's present pixel position as
    // the start of its path.
    thinker->figure = engine->current;
    thinker->glass = engine->glass;
    thinker->cell_col = engine->marker->col;
    thinker->cell_row = engine->marker->row;
    thinker->move_x = engine->current->x;
    thinker->move_y = engine->current->y;
    thinker->PreparePath();
    engine->state = StateGuided;
    engine->timer = 0;
    engine->PlaySound(kSoundAccepted);
}

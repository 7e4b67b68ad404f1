/*
 * Searches placements for the placement kinds by scanning cells row by row from the first visible
 * row and keeping the figure at each cell where it fits, then glides the figure there in pixel
 * steps. Begin finds the first fitting cell and sets no_placement if there is none, and Next moves
 * on to the next one. PreparePath must follow Remember: it turns the remembered cell into a pixel
 * target and puts the figure back at its gliding position for Step.
 */
#include "board/RMosaicThinker.h"

#include "board/GameWide.h"
#include "board/GridGeometry.h"
#include "board/RFigure.h"
#include "board/RGlass.h"

namespace {

// One glide step towards the target, never past it.
int StepTowards(int from, int to, int step) {
    if (step < 1) step = 1;  // a glide must always arrive
    // From 10 to 14 with step 3 gives 13 and then 14, never 16.
    if (from < to) return from + step < to ? from + step : to;
    if (from > to) return from - step > to ? from - step : to;
    return from;
}

}  // namespace

void RMosaicThinker::PlaceAt(int col, int row) {
    figure->SetCell(col, row);
    figure->Layout();
}

bool RMosaicThinker::Advance() {
    // When the column passes the glass width, the scan restarts at the first column of the next
    // row.
    scan_col_ += ScanColumnStep();
    if (scan_col_ >= glass->width) {
        scan_col_ = FirstScanColumn();
        ++scan_row_;
    }
    return scan_row_ < glass->height;
}

void RMosaicThinker::Begin() {
    RThinker::Begin();
    move_x = figure->x;
    move_y = figure->y;
    scan_col_ = FirstScanColumn();
    scan_row_ = kFirstVisibleRow;
    do {
        PlaceAt(scan_col_, scan_row_);
        // Only the first placement must keep every figure cell at or below the first visible row;
        // Next checks Fits alone.
        if (figure->min_row >= kFirstVisibleRow && figure->Fits()) return;
    } while (Advance());
    no_placement = true;
}

bool RMosaicThinker::Next() {
    while (Advance()) {
        PlaceAt(scan_col_, scan_row_);
        if (figure->Fits()) return true;
    }
    return false;
}

void RMosaicThinker::TryPlace() {
    removed = 0;
    // An unfitting figure leaves the glass untouched and removed at 0.
    if (!figure->Fits()) return;
    figure->Stamp();
    removed = ResolveRemovals();
}

int RMosaicThinker::Rate() {
    // A single removed unit (10000) outweighs any depth; for example, row 12 with one removal
    // rates 12 * 31 + 10000 = 10372.
    return figure->row * 31 + removed * 10000;
}

void RMosaicThinker::Remember() {
    cell_col = figure->col;
    cell_row = figure->row;
}

void RMosaicThinker::PreparePath() {
    // Placing the figure on the remembered cell yields its pixel position, which then replaces the
    // cell as the glide target.
    PlaceAt(cell_col, cell_row);
    cell_col = figure->x;
    cell_row = figure->y;
    figure->x = move_x;
    figure->y = move_y;
    figure->Layout();
}

bool RMosaicThinker::Step() {
    move_x = StepTowards(move_x, cell_col, g_game_wide.mosaic_step_x);
    move_y = StepTowards(move_y, cell_row, g_game_wide.mosaic_step_y);
    figure->x = move_x;
    figure->y = move_y;
    figure->Layout();
    // Stays true until both coordinates reach the target.
    return move_x != cell_col || move_y != cell_row;
}

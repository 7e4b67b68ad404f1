/*
 * A new figure moves down one row per step until it is wholly in view, then waits with nothing to
 * do while falling. A guided path is stepped at the fixed mosaic step time until it ends, and then
 * the figure is fixed.
 */
#include "game/RMosaicEngine.h"

#include "board/GameWide.h"
#include "board/GridGeometry.h"
#include "board/RFigure.h"
#include "board/RThinker.h"

void RMosaicEngine::OnEnter() {
    if (current == nullptr) return;
    current->MoveDown();
    current->Layout();
    timer = g_game_wide.MinFallTime;
    if (current->min_row >= kFirstVisibleRow) {
        state = StateFall;
        timer = g_game_wide.figure_fall_time;
        PlaySound(kSoundFigureReady);
    }
}

void RMosaicEngine::OnGuidedMove() {
    if (thinker->Step()) {
        timer = g_game_wide.MosaicStepTime;
        return;
    }
    if (current != nullptr) FixCurrentFigure();
}

/*
 * Turns the pending action bits into moves of the engine's current figure, but only while the
 * engine is in the fall or drop state. Apply checks the bits in a fixed order: drop, left, right,
 * down, turn. Each move asks the figure whether it can go, moves it, and lays it out again, so a
 * refused move changes nothing.
 */
#include "board/RQuadroController.h"

#include "board/GameWide.h"
#include "board/RFigure.h"
#include "board/RGameCore.h"

void RQuadroController::Apply() {
    if (engine->state != StateFall && engine->state != StateDrop) return;
    // Drop clears actions, so every later bit in this same call reads zero and a drop swallows
    // them.
    if (actions & kMoveDrop) Drop();
    if (actions & kMoveLeft) StepLeft();
    if (actions & kMoveRight) StepRight();
    if (actions & kMoveDown) StepDown();
    if (actions & kMoveTurn) Turn();
}

void RQuadroController::Drop() {
    actions = 0;
    engine->state = StateDrop;
    engine->timer = 0;
    engine->PlaySound(kSoundAccepted);
}

void RQuadroController::StepLeft() {
    RFigure* figure = engine->current;
    if (figure == nullptr || !figure->CanMoveLeft()) return;
    figure->MoveLeft();
    figure->Layout();
}

void RQuadroController::StepRight() {
    RFigure* figure = engine->current;
    if (figure == nullptr || !figure->CanMoveRight()) return;
    figure->MoveRight();
    figure->Layout();
}

void RQuadroController::StepDown() {
    RFigure* figure = engine->current;
    if (figure == nullptr || !figure->CanMoveDown()) return;
    figure->MoveDown();
    figure->Layout();
    // The next automatic step waits a whole period, so repeated Down presses
    // are never overtaken by the fall.
    engine->timer = g_game_wide.figure_fall_time;
}

void RQuadroController::Turn() {
    RFigure* figure = engine->current;
    // Layout runs only when the rotation is accepted.
    if (figure != nullptr && figure->TryRotateCcw()) figure->Layout();
}

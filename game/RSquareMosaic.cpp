#include "game/RSquareMosaic.h"

#include "config/Selection.h"

namespace {
// The player cannot turn these figures, so each comes in one of the turns.
constexpr int kTurnChoices = 4;
}  // namespace

RFigure* RSquareMosaic::MakeFigure() {
    RFigure* figure = RSquareQuadro::MakeFigure();
    if (figure != nullptr) TurnRandomly(figure, kTurnChoices);
    return figure;
}

bool RSquareMosaic::BringIntoPlay() {
    PlaceAtEntry(kSquare);
    return PlacementExists();
}

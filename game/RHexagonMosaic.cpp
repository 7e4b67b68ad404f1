#include "game/RHexagonMosaic.h"

#include "config/Selection.h"

namespace {
// The player cannot turn these figures, so each comes in one of the turns.
constexpr int kTurnChoices = 6;
}  // namespace

RFigure* RHexagonMosaic::MakeFigure() {
    RFigure* figure = RHexagonQuadro::MakeFigure();
    if (figure != nullptr) TurnRandomly(figure, kTurnChoices);
    return figure;
}

bool RHexagonMosaic::BringIntoPlay() {
    PlaceAtEntry(kHexagon);
    return PlacementExists();
}

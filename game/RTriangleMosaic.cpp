#include "game/RTriangleMosaic.h"

#include "config/Selection.h"

namespace {
// The player cannot turn these figures, so each comes in one of the turns.
constexpr int kTurnChoices = 3;
}  // namespace

RFigure* RTriangleMosaic::MakeFigure() {
    RFigure* figure = RTriangleQuadro::MakeFigure();
    if (figure != nullptr) TurnRandomly(figure, kTurnChoices);
    return figure;
}

bool RTriangleMosaic::BringIntoPlay() {
    PlaceAtEntry(kTriangle);
    return PlacementExists();
}

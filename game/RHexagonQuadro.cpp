/*
 * Binds the shared grid steps to the hexagon grid; the constructor builds the glass, so the engine
 * has one as soon as its rules exist.
 */
#include "game/RHexagonQuadro.h"

#include "config/Selection.h"

RHexagonQuadro::RHexagonQuadro(RQuadroEngine* owner) : RBaseQuadro(owner) {
    CreateGlass(kHexagon);
}

RFigure* RHexagonQuadro::MakeFigure() {
    return NewFigure(kHexagon);
}

bool RHexagonQuadro::BringIntoPlay() {
    return PlaceAtEntry(kHexagon);
}

void RHexagonQuadro::ShowAsNext(RFigure* figure) {
    ShowPreview(figure, kHexagon);
}
